#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_types.h"
#include "engine/render/render_server.h"
#include "engine/render/water.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// One scene on a server whose backend takes batches or not: a main camera and a first-person
// layer camera, a shadowing sun, boxes in and out of view, a LOD group and a reflective water.
struct CullRig {
  test::TestRuntime rt;
  RenderServer* server = nullptr;
  NullBackend* backend = nullptr;
  Camera* main = nullptr;
  Camera* layer = nullptr;
  LODGroup* lod = nullptr;
  std::vector<MeshRenderer*> boxes;

  explicit CullRig(bool batches) {
    RegisterRenderTypes();
    auto b = std::make_unique<NullBackend>(batches);
    backend = b.get();
    server = rt->AddSubsystem(std::make_unique<RenderServer>(std::move(b)));
    main = MakeCamera({0, 2, -10}, "MainCamera", -1 & ~(1 << 8), 0);
    layer = MakeCamera({0, 2, -10}, "Untagged", 1 << 8, 1);
    Object* sun = rt.CreateObject("Sun");
    sun->transform().set_rotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->shadows = LightShadows::kHard;
    const Vector3 spots[] = {{0, 0, 0}, {3, 0, 5}, {0, 0, -30}, {40, 0, 0}, {1, 1, 0}};
    for (int i = 0; i < 5; ++i) boxes.push_back(MakeBox(spots[i], i == 4 ? 8 : 0));
    MeshRenderer* near_r = MakeBox({-2, 0, 0}, 0);
    MeshRenderer* far_r = MakeBox({-2, 0, 0}, 0);
    boxes.push_back(near_r);
    boxes.push_back(far_r);
    lod = rt.CreateWith<LODGroup>("Lod");
    lod->transform().set_position({-2, 0, 0});
    std::vector<LOD> lods(2);
    lods[0].distance = 15;
    lods[0].renderers = {near_r};
    lods[1].distance = 40;
    lods[1].renderers = {far_r};
    lod->SetLODs(lods);
    Object* sea = rt.CreateObject("Sea");
    sea->transform().set_position({0, -1, 10});
    sea->AddComponent<Water>()->mode = WaterMode::kReflective;
  }
  Camera* MakeCamera(const Vector3& pos, const char* tag, int mask, float depth) {
    Object* o = rt.CreateObject("Camera");
    o->set_tag(tag);
    o->transform().set_position(pos);
    auto* c = o->AddComponent<Camera>();
    c->culling_mask = mask;
    c->depth = depth;
    return c;
  }
  MeshRenderer* MakeBox(const Vector3& pos, int layer) {
    Object* o = rt.CreateObject("Box");
    o->set_layer(layer);
    o->transform().set_position(pos);
    o->AddComponent<MeshFilter>()->set_mesh_path("builtin:box");
    return o->AddComponent<MeshRenderer>();
  }
  void MoveCameras(const Vector3& pos) {
    main->transform().set_position(pos);
    layer->transform().set_position(pos);
  }
  // What game code can see of a frame.
  std::vector<int> Seen() const {
    std::vector<int> out;
    for (const MeshRenderer* r : boxes) {
      out.push_back(r->is_visible());
      out.push_back(r->IsVisibleFrom(*main));
      out.push_back(r->IsVisibleFrom(*layer));
    }
    out.push_back(lod->current_lod());
    out.push_back(server->stats().passes);
    out.push_back(server->stats().visible_renderers);
    return out;
  }
};

TEST(CullOnlyTest, BackendWithoutBatchesSeesWhatTheDrawingOneSees) {
  CullRig drawn(true), culled(false);
  for (const Vector3 pos :
       {Vector3(0, 2, -10), Vector3(0, 2, -30), Vector3(-2, 2, -60), Vector3(10, 2, 20)}) {
    drawn.MoveCameras(pos);
    culled.MoveCameras(pos);
    drawn.rt.Step();
    culled.rt.Step();
    EXPECT_EQ(drawn.Seen(), culled.Seen()) << pos;
  }
  EXPECT_GT(drawn.server->stats().draw_calls, 0);
  EXPECT_GT(drawn.backend->shadow_maps(), 0);
  EXPECT_GT(drawn.backend->passes(), 0);
  // Nothing reaches a backend that takes no batches.
  EXPECT_EQ(culled.server->stats().draw_calls, 0);
  EXPECT_EQ(culled.backend->passes(), 0);
  EXPECT_EQ(culled.backend->shadow_maps(), 0);
}

TEST(CullOnlyTest, FirstFrameCountsCameraAndReflectionPasses) {
  CullRig culled(false);
  culled.rt.Step();
  // Two cameras, and the main camera's reflection of the water (the layer camera sees it too).
  EXPECT_EQ(culled.server->stats().passes, 4);
  EXPECT_TRUE(culled.boxes[0]->IsVisibleFrom(*culled.main));
  EXPECT_FALSE(culled.boxes[0]->IsVisibleFrom(*culled.layer));
  EXPECT_TRUE(culled.boxes[4]->IsVisibleFrom(*culled.layer));
  EXPECT_FALSE(culled.boxes[2]->is_visible());  // behind
  EXPECT_EQ(culled.lod->current_lod(), 0);
}

TEST(MeshRendererTest, BoundsFollowAFilterThatReplacesTheFirst) {
  test::TestRuntime rt;
  RegisterRenderTypes();
  rt->AddSubsystem(std::make_unique<RenderServer>());
  Object* o = rt.CreateObject("Box");
  auto* first = o->AddComponent<MeshFilter>();
  first->set_mesh_path("builtin:box");
  auto* r = o->AddComponent<MeshRenderer>();
  EXPECT_NEAR(r->bounds().extents.x, 0.5f, 1e-4f);
  rt->Destroy(first);
  auto* second = o->AddComponent<MeshFilter>();
  second->set_mesh_path("builtin:plane");
  // Pending destruction already hides the first filter.
  EXPECT_GT(r->bounds().extents.x, 1);
  rt.Step();
  EXPECT_GT(r->bounds().extents.x, 1);
  rt->Destroy(second);
  rt.Step();
  EXPECT_NEAR(r->bounds().extents.x, 0, 1e-4f);  // no filter: a point at the object
}

}  // namespace
}  // namespace eng
