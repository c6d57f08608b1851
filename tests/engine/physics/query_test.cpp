/*
 * Checks rays, sphere casts and overlap queries against walls and other shapes at known places, so
 * the expected distances can be worked out by hand. Layer masks and the trigger setting decide
 * what a query may see, and bad arguments or bad shape data must lead to no hit. Further tests
 * cover a body that turns solid after moving and the collecting of static geometry.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace eng::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // The wall is 1 m thick and centred on x, so a ray along +x from the origin meets it at x - 0.5.
  BoxCollider* Wall(const std::string& name, float x, int layer, const std::string& material) {
    Object* o = Create(name, {x, 0, 0});
    o->set_layer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->set_size({1, 10, 10});
    PhysicMaterial m;
    m.name = material;
    box->set_material(m);
    return box;
  }
};

TEST_F(QueryTest, RayByMaskSkipsOtherLayersAndReportsMaterial) {
  Wall("Near", 5, 8, "Glass");
  BoxCollider* far = Wall("Far", 10, 9, "Concrete");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, 1u << 9));
  EXPECT_EQ(hit.collider, far);
  EXPECT_EQ(hit.object, &far->object());
  EXPECT_EQ(hit.material_name, "Concrete");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, kAllLayers));
  EXPECT_EQ(hit.material_name, "Glass");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 4, kAllLayers));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, 1u << 3));

  const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {6, 0, 0}, &hit, kAllLayers));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4, 0, 0}, &hit, kAllLayers));
}

TEST_F(QueryTest, TriggersOnlyWhenAsked) {
  BoxCollider* zone = Wall("Zone", 5, 0, "");
  zone->set_is_trigger(true);
  Wall("Solid", 10, 0, "");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, kAllLayers,
                               QueryTriggerInteraction::kIgnore));
  EXPECT_EQ(hit.object->name(), "Solid");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, kAllLayers,
                               QueryTriggerInteraction::kCollide));
  EXPECT_EQ(hit.collider, zone);
  // Changes the default for queries that do not name a trigger mode, such as the next one.
  Physics::set_queries_hit_triggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, 100, kAllLayers));
  EXPECT_EQ(hit.object->name(), "Solid");
}

TEST_F(QueryTest, SphereCastOverlapAndClosestPoint) {
  Wall("Wall", 5, 0, "");
  RaycastHit hit;
  // A ray passes above the wall's top edge; a fat sphere does not.
  EXPECT_FALSE(Physics::Raycast({0, 5.3f, 0}, {1, 0, 0}, &hit, 20, kAllLayers));
  // The wall's top is at y = 5. The sphere's lowest point is 5.3 - 0.5 = 4.8, so it strikes the
  // edge that the ray misses by 0.3.
  ASSERT_TRUE(Physics::SphereCast({0, 5.3f, 0}, 0.5f, {1, 0, 0}, &hit, 20, kAllLayers));
  EXPECT_EQ(hit.object->name(), "Wall");

  Rigidbody* ball = Ball("Ball", {0, 0, 3});
  // The ball's nearest point is 2.5 m away (3 - 0.5) and the wall's face 4.5 m, so radius 3.2
  // finds the ball alone and radius 2 finds nothing.
  const auto found = Physics::OverlapSphere({0, 0, 0}, 3.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->attached_rigidbody(), ball);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2).size(), 0u);

  const Collider* wall = Physics::OverlapSphere({5, 0, 0}, 0.1f).at(0);
  EXPECT_EQ(wall->ClosestPointOnBounds({0, 0, 0}), Vector3(4.5f, 0, 0));
  EXPECT_EQ(wall->ClosestPointOnBounds({5, 1, 1}), Vector3(5, 1, 1));  // inside
}

TEST_F(QueryTest, BadQueryArgumentsFindNothing) {
  Wall("Wall", 5, 0, "");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, &hit, 100, kAllLayers));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, -1, kAllLayers));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));  // infinite length
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(QueryTest, ShapesAreHitWhereTheyAre) {
  Object* cap = Create("Capsule", {0, 0, 10});
  cap->AddComponent<CapsuleCollider>()->set_direction(0);  // along X, 2 long
  Object* mesh = Create("Mesh", {0, 0, 20});
  auto* mc = mesh->AddComponent<MeshCollider>();
  ASSERT_TRUE(mc->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
  Object* terrain = Create("Terrain", {-10, 0, 30});
  auto* tc = terrain->AddComponent<TerrainCollider>();
  // A ramp rising along x from 0 to 4 m over 20 m.
  ASSERT_TRUE(tc->SetHeights(3, 2, {0, 0.5f, 1, 0, 0.5f, 1}, {20, 4, 10}));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.9f, 5, 10}, {0, -1, 0}, &hit));
  // The straight part ends at x = 0.5 and the ray is 0.4 beyond it, over a cap of radius 0.5, so
  // the height is 0.3.
  EXPECT_NEAR(hit.point.y, std::sqrt(0.25f - 0.16f), 0.02f);  // the rounded end
  ASSERT_TRUE(Physics::Raycast({1, 5, 20}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({5, 10, 35}, {0, -1, 0}, &hit));
  // x = 5 is 15 m along the ramp, which starts at -10: 15 / 20 of 4 m is 3.
  EXPECT_NEAR(hit.point.y, 3.0f, 0.02f);
  EXPECT_NEAR(tc->SampleHeight({5, 0, 35}), 3.0f, 1e-4f);
}

// A kinematic body whose only collider is a trigger sleeps while it moves (its box is not
// kept); once the collider turns solid, rays find the body where it is now.
TEST_F(QueryTest, ABodyMadeSolidIsHitWhereItMovedTo) {
  Rigidbody* rb = Box("Bone", {0, 0, 0});
  rb->set_is_kinematic(true);
  auto* box = rb->object().GetComponent<BoxCollider>();
  box->set_is_trigger(true);
  for (int i = 1; i <= 10; ++i) {
    rb->MovePosition({0, 0, 0.5f * static_cast<float>(i)});
    Steps(1);
  }
  box->set_is_trigger(false);
  Steps(1);
  RaycastHit hit;
  // Ten moves of 0.5 m took the body from z = 0 to 5. A hit here and none at z = 0 below show that
  // no stale box is left behind.
  ASSERT_TRUE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, &hit, 10));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10));
}

TEST_F(QueryTest, BadMeshAndHeightDataAreRefused) {
  LogCapture log;
  Object* mesh = Create("Mesh", {0, 0, 0});
  auto* mc = mesh->AddComponent<MeshCollider>();
  // Three kinds of bad index list: an index past the two vertices, a count that is not a multiple
  // of three, and a negative index.
  EXPECT_FALSE(mc->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_FALSE(mc->SetMesh({{0, 0, 0}}, {0, 0}));
  EXPECT_FALSE(mc->SetMesh({{0, 0, 0}}, {-1, 0, 0}));
  auto* tc = Create("Terrain", {0, 0, 0})->AddComponent<TerrainCollider>();
  EXPECT_FALSE(tc->SetHeights(3, 3, {0, 0, 0}, {10, 1, 10}));
  EXPECT_FALSE(tc->SetHeights(1, 1, {0}, {10, 1, 10}));
  // The product is ten billion, more than 32 bits can hold, so a 32-bit sample count would wrap
  // round.
  EXPECT_FALSE(tc->SetHeights(100000, 100000, {}, {10, 1, 10}));
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(QueryTest, StaticGeometryListsBoxesAndMeshesByMask) {
  Object* a = Create("A", {0, 0, 0});
  a->AddComponent<BoxCollider>()->set_size({2, 2, 2});
  Object* b = Create("B", {10, 0, 0});
  b->set_layer(4);
  b->AddComponent<BoxCollider>();
  Box("Dynamic", {0, 10, 0});
  std::vector<Vector3> verts;
  std::vector<int> tris;
  // Layer 0 alone leaves out B on layer 4, and Dynamic is left out because it has a Rigidbody. One
  // box gives 8 corners and 12 triangles, hence 36 indices.
  world_->CollectStaticGeometry(verts, tris, 1u << 0);
  EXPECT_EQ(verts.size(), 8u);
  EXPECT_EQ(tris.size(), 36u);
  for (const Vector3& v : verts) EXPECT_NEAR(std::abs(v.x), 1.0f, 1e-5f);
  world_->CollectStaticGeometry(verts, tris, kAllLayers);
  // The arrays are appended to, not cleared: the 8 corners from the first call stay, and A and B
  // add 8 each.
  EXPECT_EQ(verts.size(), 8u + 16u);
}

}  // namespace
}  // namespace eng::test
