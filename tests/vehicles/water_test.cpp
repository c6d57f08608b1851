#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/physics/sc_trigger.h"
#include "vehicles/physics/sc_water.h"

namespace {

// A 20 m deep pool whose surface is at y 0, and a 1 m crate of 100 kg.
const char* kPool = R"({"name": "Pool", "components": [
    {"type": "BoxCollider", "fields": {"is_trigger": true, "center": [0, -10, 0],
                                       "size": [40, 20, 40]}},
    {"type": "sc_water"}]})";

std::string Crate(const char* name, float y, const char* tag = nullptr) {
  std::string o = std::string(R"({"name": ")") + name + R"(", "position": [0, )" +
                  std::to_string(y) + "," + std::to_string(name[0] * 3 % 30 - 15) + "]";
  if (tag) o += std::string(R"(, "tag": ")") + tag + "\"";
  return o + R"(, "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "fields": {"mass": 100, "use_gravity": false}}]})";
}

class WaterTest : public VehicleTest {
 protected:
  sc_water water_;
};

TEST_F(WaterTest, LiftByDepthNearTheSurfaceAndBelow) {
  const float dt = 0.02f;
  struct Case {
    float depth, mass, force, cap;
  } cases[] = {
      {1, 10, 0.1f * 1 * 100 * 10 * dt, 0.1f},  // near the surface: a tenth, slow cap
      {5, 10, 100 * 10 * dt, 1},                // deep: full lift, 1 m/s cap
      {0, 10, 0, 0.1f},                         // at the surface: nothing
      {-2, 10, 0, 0.1f},                        // above it: clamps to nothing
      {2.9f, 1e6f, sc_water::kMaxLiftPerStep, 0.1f},  // never more than 10000 a step
  };
  for (const Case& c : cases) {
    const sc_water::Lift lift = water_.LiftAt(c.depth, c.mass, dt);
    EXPECT_NEAR(lift.force, c.force, 1e-3f) << "depth " << c.depth;
    EXPECT_NEAR(lift.speed_cap, c.cap, 1e-5f) << "depth " << c.depth;
  }
}

TEST_F(WaterTest, BodiesRiseStopAtTheCapAndFastOnesAreBraked) {
  Load(std::string(kPool) + "," + Crate("Deep", -5) + "," + Crate("Fast", -8) + "," +
       Crate("Dry", 3) + "," + Crate("Slow", -6));
  rt_.Step(1);
  auto body = [&](const char* n) { return rt_->Find(n)->GetComponent<eng::Rigidbody>(); };
  body("Fast")->set_velocity({3, 0, 0});
  body("Slow")->set_velocity({1.5f, 0, 0});
  rt_.Step(1);
  EXPECT_NEAR(body("Fast")->velocity().x, 3 * 0.98f, 0.02f);
  EXPECT_NEAR(body("Slow")->velocity().x, 1.5f, 1e-3f);
  rt_.Step(100);
  // No gravity: lift alone pushes it up until it rises at the 1 m/s cap.
  EXPECT_GT(body("Deep")->velocity().y, 0.9f);
  EXPECT_LT(body("Deep")->velocity().y, 1.3f);
  EXPECT_NEAR(body("Dry")->velocity().y, 0, 1e-4f);
}

TEST_F(WaterTest, NotWaterBodiesFloatOnlyWhereTheyAreOwned) {
  Load(std::string(kPool) + "," + Crate("Tagged", -5, "not_water"));
  rt_.Step(30);
  EXPECT_NEAR(rt_->Find("Tagged")->GetComponent<eng::Rigidbody>()->velocity().y, 0, 1e-4f);
}

TEST_F(WaterTest, VehicleInTheWaterIsFlaggedSwimming) {
  Load(std::string(kPool) + R"(, {"template": "vehicles/BikeCross", "position": [5, -1, 5]})");
  sc_vehicle* bike = Find("BikeCross");
  ASSERT_NE(bike, nullptr);
  rt_.Step(3);
  EXPECT_TRUE(bike->swim);
}

TEST_F(WaterTest, TriggerForgetsAfterASecondOrWhenTheObjectLeaves) {
  Load(R"({"name": "Guard", "position": [0, 5, 0], "components": [
      {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 2, 2]}},
      {"type": "Rigidbody", "fields": {"is_kinematic": true}}, {"type": "sc_trigger"}]},
      {"name": "Wall", "position": [0, 5, 0.5], "components": [{"type": "BoxCollider"},
        {"type": "Rigidbody", "fields": {"is_kinematic": true}}]})");
  auto* guard = rt_->Find("Guard")->GetComponent<sc_trigger>();
  rt_.Step(2);
  ASSERT_TRUE(guard->hit_object);
  EXPECT_EQ(guard->hit_object->object().name(), "Wall");
  rt_->Find("Wall")->GetComponent<eng::Rigidbody>()->set_position({0, 5, 50});
  rt_.Step(3);
  EXPECT_FALSE(guard->hit_object);

  guard->hit_object = &rt_->Find("Wall")->transform();
  rt_.Step(45);
  EXPECT_TRUE(guard->hit_object);
  rt_.Step(10);
  EXPECT_FALSE(guard->hit_object);
}

TEST_F(WaterTest, ARiddenBikeInDeepWaterGoesDownSlowlyAndDropsItsRider) {
  // The pool over a bed 20 m down, without the fixture's ground, and a bike in it.
  const std::string scene = std::string(R"({"format": 1, "objects": [{"template": "fakes/Game"},
      {"name": "Bed", "position": [0, -21, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [200, 2, 200]}}]},
      {"name": "Rider", "components": [{"type": "FakeCharacter"}]},
      {"template": "vehicles/BikeSport", "position": [0, -0.2, 0]},)") +
                            kPool + "]}";
  ASSERT_TRUE(rt_.LoadScene(scene));
  sc_vehicle* bike = Find("BikeSport");
  ASSERT_NE(bike, nullptr);
  bike->place[0].man = rt_->Find("Rider")->GetComponent<FakeCharacter>();
  bike->place[0].man_id = 1;
  rt_.Step(1);
  eng::Rigidbody* body = bike->rigid_body.Get();
  ASSERT_NE(body, nullptr);
  rt_.Step(10);
  EXPECT_TRUE(bike->swim);
  EXPECT_TRUE(bike->crash);  // what throws a rider off
  EXPECT_EQ(body->constraints(), eng::kRigidbodyConstraintsNone);
  // Down, it sinks like any other body in the water, not pulled as if it flew off a jump, and
  // settles on the bed without a hard hit.
  float fastest_fall = 0;
  for (int i = 0; i < 400; ++i) {
    rt_.Step(1);
    fastest_fall = std::min(fastest_fall, body->velocity().y);
  }
  EXPECT_GT(fastest_fall, -10);
  EXPECT_TRUE(rt_->Find("Rider")->GetComponent<FakeCharacter>()->damage_taken.empty());
  EXPECT_GT(bike->transform().position().y, -21);  // it comes to rest on the bed
}

}  // namespace
