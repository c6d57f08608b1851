// The character's skinned body: generated on the rig, loaded with its weights, bent by the bones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_server.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/characters/man_fixture.h"

namespace {

const std::string kScene =
    std::string(R"({"format": 1, "objects": [)") + std::string(kManSceneWorld) + "]}";

class BodyTest : public ManSceneTest {
 protected:
  // The render server loads the meshes; it draws nothing here.
  BodyTest() : ManSceneTest(3) {
    rt_->AddSubsystem(std::make_unique<eng::RenderServer>(std::make_unique<eng::NullBackend>()));
    Load(kScene);
  }
};

TEST_F(BodyTest, TheBodyBendsWithTheForearmAndStaysJoinedAtTheElbow) {
  sc_man* man = Spawn({0, 0, 0});
  ASSERT_NE(man, nullptr);
  auto* body = man->object().GetComponentInChildren<eng::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  const eng::Mesh* rest = body->GetComponent<eng::MeshFilter>()->shared_mesh();
  ASSERT_NE(rest, nullptr);
  ASSERT_TRUE(rest->skinned());
  ASSERT_EQ(rest->bind_poses.size(), body->bones.size());
  int forearm = -1;
  for (size_t i = 0; i < body->bones.size(); ++i) {
    ASSERT_NE(body->bones[i].Get(), nullptr) << i;
    if (body->bones[i]->object().name() == "forearm_l") forearm = static_cast<int>(i);
  }
  ASSERT_GE(forearm, 0);
  // Posed before any frame runs, so that only this bend moves the bones from their rest.
  body->bones[forearm]->set_local_rotation(eng::Quaternion::Euler(-90, 0, 0));
  const eng::Mesh* posed = body->Pose();
  const eng::Vector3 elbow = body->bones[forearm]->position();
  int moved = 0;
  for (size_t v = 0; v < rest->vertices.size(); ++v) {
    const eng::BoneWeights& w = rest->skin[v];
    const bool on_forearm = w.bone[0] == forearm || w.bone[1] == forearm;
    const float shift =
        (posed->vertices[v].position - body->transform().TransformPoint(rest->vertices[v].position))
            .Magnitude();
    if (!on_forearm) {
      EXPECT_LT(shift, 0.02f) << "vertex " << v << " away from the forearm moved";
      continue;
    }
    ++moved;
    // Each vertex keeps its distance from the elbow, whatever its weight.
    EXPECT_LT(eng::Vector3::Distance(posed->vertices[v].position, elbow), 0.4f) << v;
  }
  EXPECT_GT(moved, 20);
}

}  // namespace
