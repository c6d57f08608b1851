// Skinned meshes: vertices follow their bones by weight, bad weights are dropped on Apply.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/register_types.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// A one-triangle-strip rod along y from 0 to 2: the bottom vertex on bone 0 (at 0), the top
// on bone 1 (at 1), the middle shared half and half, and one vertex on neither.
std::unique_ptr<Mesh> Rod() {
  auto mesh = std::make_unique<Mesh>();
  mesh->name = "rod";
  for (float y : {0.0f, 1.0f, 2.0f, 1.0f}) mesh->vertices.push_back({{0, y, 0}, {1, 0, 0}});
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->bind_poses = {Matrix4::Identity(), Matrix4::Translate({0, -1, 0})};
  BoneWeights bottom, middle, top, none;
  bottom.weight[0] = 1;
  middle.bone[1] = 1;
  middle.weight[0] = middle.weight[1] = 0.5f;
  top.bone[0] = 1;
  top.weight[0] = 1;
  mesh->skin = {bottom, middle, top, none};
  mesh->Apply();
  return mesh;
}

struct Fixture {
  test::TestRuntime rt;
  Transform* bones[2] = {};
  SkinnedMeshRenderer* renderer = nullptr;

  Fixture() {
    RegisterRenderTypes();
    Object* root = rt.CreateObject("Rod");
    root->transform().set_position({10, 0, 0});
    for (int i = 0; i < 2; ++i) {
      Object* bone = rt.CreateObject(i ? "upper" : "lower");
      bone->transform().SetParent(i ? bones[0] : &root->transform(), false);
      bone->transform().set_local_position({0, i ? 1.0f : 0.0f, 0});
      bones[i] = &bone->transform();
    }
    root->AddComponent<MeshFilter>()->set_mesh(Rod());
    renderer = root->AddComponent<SkinnedMeshRenderer>();
    renderer->bones = {bones[0], bones[1]};
  }
};

TEST(SkinnedMeshTest, VerticesFollowTheirBonesByWeight) {
  Fixture f;
  // At rest the rod stands where the renderer is.
  const Mesh* posed = f.renderer->Pose();
  ASSERT_NE(posed, nullptr);
  EXPECT_NEAR(posed->vertices[2].position.y, 2, 1e-5f);
  EXPECT_NEAR(posed->vertices[2].position.x, 10, 1e-5f);
  // The upper bone turns a quarter about z: the top swings sideways, the middle half as far.
  f.bones[1]->set_local_rotation(Quaternion::Euler(0, 0, 90));
  f.rt.Step();
  posed = f.renderer->Pose();
  const Vector3 top = posed->vertices[2].position, middle = posed->vertices[1].position;
  EXPECT_NEAR(top.y, 1, 1e-4f);
  EXPECT_NEAR(std::abs(top.x - 10), 1, 1e-4f);
  EXPECT_NEAR(middle.y, 1, 1e-4f) << "the joint itself does not move";
  EXPECT_NEAR(posed->vertices[0].position.y, 0, 1e-5f);
  EXPECT_NEAR(posed->vertices[3].position.x, 10, 1e-5f) << "unweighted: with the renderer";
  EXPECT_NEAR(std::abs(posed->vertices[2].normal.y), 1, 1e-4f) << "normals turn too";
  EXPECT_TRUE(posed->bounds().Contains(top));
  // A bone that is gone holds its part at rest.
  f.rt->Destroy(&f.bones[1]->object());
  f.rt.Step();
  EXPECT_NEAR(f.renderer->Pose()->vertices[2].position.y, 2, 1e-4f);
}

// Culling takes the bones' boxes, not the posed mesh: the box still holds every posed vertex.
TEST(SkinnedMeshTest, TheCullingBoxHoldsThePosedMesh) {
  Fixture f;
  for (float angle : {0.0f, 90.0f, 150.0f}) {
    SCOPED_TRACE(angle);
    f.bones[1]->set_local_rotation(Quaternion::Euler(0, 0, angle));
    f.bones[0]->set_local_position({0, angle / 100, 0});
    f.rt.Step();
    Bounds box = f.renderer->bounds();
    box.extents += Vector3{1e-4f, 1e-4f, 1e-4f};
    for (const Vertex& v : f.renderer->Pose()->vertices) {
      EXPECT_TRUE(box.Contains(v.position)) << v.position.x << ", " << v.position.y;
    }
  }
}

TEST(SkinnedMeshTest, ApplyDropsWeightsItCannotUse) {
  struct Case {
    const char* what;
    size_t skin_size;
    uint16_t bone;
    float weight;
    bool skinned;
    float kept;
  };
  const Case cases[] = {{"good", 4, 1, 1, true, 1},
                        {"bone without a bind pose", 4, 7, 1, true, 0},
                        {"negative weight", 4, 1, -2, true, 0},
                        {"skin of the wrong length", 3, 1, 1, false, 0}};
  for (const Case& c : cases) {
    auto mesh = Rod();
    mesh->skin[2].bone[0] = c.bone;
    mesh->skin[2].weight[0] = c.weight;
    mesh->skin.resize(c.skin_size);
    mesh->Apply();
    EXPECT_EQ(mesh->skinned(), c.skinned) << c.what;
    if (mesh->skinned()) EXPECT_FLOAT_EQ(mesh->skin[2].weight[0], c.kept) << c.what;
  }
}

}  // namespace
}  // namespace eng
