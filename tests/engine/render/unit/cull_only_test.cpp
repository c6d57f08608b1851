/*
 * Checks that the render server works out the same visibility, LOD level and pass counts when its
 * backend takes no draw batches, and that the bounds it keeps for still renderers follow later
 * changes. CullRig builds one scene on a null backend of either kind. The tests change that scene,
 * step the runtime to run a frame and then read the results, so visibility flags are current only
 * after a step. The last test reads a renderer's bounds directly, without the rig.
 */
#include <gtest/gtest.h>

#include <functional>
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
    // Keeps a plain pointer for the checks before ownership moves into the server.
    backend = b.get();
    server = rt->AddSubsystem(std::make_unique<RenderServer>(std::move(b)));
    // The main camera draws every layer except 8 and the second camera draws only layer 8. They
    // share a position, so only the mask can make their results differ.
    main = MakeCamera({0, 2, -10}, "MainCamera", -1 & ~(1 << 8), 0);
    layer = MakeCamera({0, 2, -10}, "Untagged", 1 << 8, 1);
    Object* sun = rt.CreateObject("Sun");
    sun->transform().set_rotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>()->shadows = LightShadows::kHard;
    // In order: in view, in view, behind the cameras at z = -10, far off to the side, and in view
    // but on layer 8. Tests refer to these by index in boxes.
    const Vector3 spots[] = {{0, 0, 0}, {3, 0, 5}, {0, 0, -30}, {40, 0, 0}, {1, 1, 0}};
    for (int i = 0; i < 5; ++i) boxes.push_back(MakeBox(spots[i], i == 4 ? 8 : 0));
    // Both LOD boxes stand at the same point, so the choice between them depends on distance and
    // not on the view. They become boxes 5 and 6.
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
  MeshRenderer* MakeBox(const Vector3& pos, int layer, const char* mesh = "builtin:box") {
    Object* o = rt.CreateObject("Box");
    o->set_layer(layer);
    o->transform().set_position(pos);
    o->AddComponent<MeshFilter>()->set_mesh_path(mesh);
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
    // Draw calls are left out of the comparison, since they are meant to differ between the two
    // backends.
    out.push_back(lod->current_lod());
    out.push_back(server->stats().passes);
    out.push_back(server->stats().visible_renderers);
    return out;
  }
};

TEST(CullOnlyTest, BackendWithoutBatchesSeesWhatTheDrawingOneSees) {
  CullRig drawn(true), culled(false);
  // The LOD group is about 10.4, 30.1, 60.0 and 23.4 from these positions, which covers both sides
  // of the limits at 15 and 40. The last position also looks away from most of the boxes.
  for (const Vector3 pos :
       {Vector3(0, 2, -10), Vector3(0, 2, -30), Vector3(-2, 2, -60), Vector3(10, 2, 20)}) {
    drawn.MoveCameras(pos);
    culled.MoveCameras(pos);
    drawn.rt.Step();
    culled.rt.Step();
    EXPECT_EQ(drawn.Seen(), culled.Seen()) << pos;
  }
  // Shows that the first rig really draws; otherwise the equal results above could come from two
  // idle backends.
  EXPECT_GT(drawn.server->stats().draw_calls, 0);
  EXPECT_GT(drawn.backend->shadow_maps(), 0);
  EXPECT_GT(drawn.backend->passes(), 0);
  // Nothing reaches a backend that takes no batches.
  EXPECT_EQ(culled.server->stats().draw_calls, 0);
  // This counts what reached the backend, unlike stats().passes, which the server counts even when
  // nothing is drawn.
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

// The server keeps a still renderer's box: each way its box can change, applied to a box out
// of view (or in view), must show in the next frame's visibility.
TEST(CullOnlyTest, KeptBoxesFollowMovesAndMeshChanges) {
  struct Case {
    const char* name;
    const char* mesh;
    Vector3 start;
    // The renderer must have the opposite visibility before the change, so a case cannot pass if
    // its change does nothing.
    bool seen_after;
    std::function<void(CullRig&, MeshRenderer&)> change;
  };
  const Case cases[] = {
      {"moved into view", "builtin:box", {40, 0, 0}, true,
       [](CullRig&, MeshRenderer& r) { r.transform().set_position({0, 0, 0}); }},
      {"moved out of view", "builtin:box", {0, 0, 0}, false,
       [](CullRig&, MeshRenderer& r) { r.transform().set_position({0, 0, -30}); }},
      {"its parent moved into view", "builtin:box", {40, 0, 0}, true,
       [](CullRig& rig, MeshRenderer& r) {
         Object* parent = rig.rt.CreateObject("Parent");
         r.transform().SetParent(&parent->transform());
         // This frame lets the server keep a box under the new parent. After it only the parent
         // moves, so the renderer's own local position is never written.
         rig.rt.Step();
         parent->transform().set_position({-40, 0, 0});
       }},
      {"its mesh grew into view", "builtin:box", {40, 0, 0}, true,
       [](CullRig&, MeshRenderer& r) {
         Mesh* mesh = r.GetComponent<MeshFilter>()->mesh();
         // Half extents grow from 0.5 to 50, so the box at x = 40 now spans -10 to 90 and reaches
         // into view without its transform changing.
         for (Vertex& v : mesh->vertices) v.position *= 100;
         mesh->Apply();
       }},
      {"its filter took a bigger mesh", "builtin:box", {0, 2, -13}, true,
       [](CullRig&, MeshRenderer& r) {
         // The object is 3 m behind the camera. The box's near side ends at z = -12.5, out of
         // view, while the plane is wide enough to reach past the camera.
         r.GetComponent<MeshFilter>()->set_mesh_path("builtin:plane");
       }},
      {"its filter went", "builtin:plane", {0, 2, -13}, false,
       [](CullRig& rig, MeshRenderer& r) { rig.rt->Destroy(r.GetComponent<MeshFilter>()); }},
      {"it came back moved", "builtin:box", {0, 0, 0}, false,
       [](CullRig& rig, MeshRenderer& r) {
         // A frame passes while the renderer is off and the move comes after it. Once enabled
         // again, it must get a new box and not the one kept from before.
         r.set_enabled(false);
         rig.rt.Step();
         r.transform().set_position({40, 0, 0});
         r.set_enabled(true);
       }},
  };
  for (const Case& c : cases) {
    CullRig rig(false);
    MeshRenderer* box = rig.MakeBox(c.start, 0, c.mesh);
    // The first frame gives the server a box to keep; without it the change would have nothing
    // stale to expose.
    rig.rt.Step();
    EXPECT_NE(box->is_visible(), c.seen_after) << c.name << ", before";
    c.change(rig, *box);
    rig.rt.Step();
    EXPECT_EQ(box->is_visible(), c.seen_after) << c.name;
  }
}

// One transform is watched for one renderer; a second one on it takes its box every frame.
TEST(CullOnlyTest, TwoRenderersOnOneTransformBothFollowIt) {
  CullRig rig(false);
  MeshRenderer* first = rig.MakeBox({40, 0, 0}, 0);
  auto* second = first->object().AddComponent<MeshRenderer>();
  rig.rt.Step();
  EXPECT_FALSE(first->is_visible());
  EXPECT_FALSE(second->is_visible());
  first->transform().set_position({0, 0, 0});
  rig.rt.Step();
  EXPECT_TRUE(first->is_visible());
  EXPECT_TRUE(second->is_visible());
  // With the first renderer off, the one left must still follow the transform they shared.
  first->set_enabled(false);
  rig.rt.Step();
  first->transform().set_position({40, 0, 0});
  rig.rt.Step();
  EXPECT_FALSE(second->is_visible());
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
  // Destruction waits for the next step, so for a while the object holds two filters and the
  // bounds must come from the live one.
  rt->Destroy(first);
  auto* second = o->AddComponent<MeshFilter>();
  second->set_mesh_path("builtin:plane");
  // Pending destruction already hides the first filter.
  EXPECT_GT(r->bounds().extents.x, 1);
  // Checks again once the first filter is really gone, as its removal must not drop the link to
  // the second.
  rt.Step();
  EXPECT_GT(r->bounds().extents.x, 1);
  rt->Destroy(second);
  rt.Step();
  EXPECT_NEAR(r->bounds().extents.x, 0, 1e-4f);  // no filter: a point at the object
}

}  // namespace
}  // namespace eng
