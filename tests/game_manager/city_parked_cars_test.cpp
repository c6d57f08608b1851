// The generated city's parked cars, loaded with the game's types and left to settle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"

namespace {

// The generated City with physics and silent audio.
class CityParkedCarsTest : public ::testing::Test {
 protected:
  // The types are registered before anything is loaded, since the scene's components are looked up
  // by type. The subsystems join the runtime here too, so both are in place when a test loads the
  // City.
  CityParkedCarsTest() {
    RegisterAllGameFolders();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt_->AddSubsystem(
        std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
  }

  eng::test::TestRuntime rt_{3};
};

TEST_F(CityParkedCarsTest, StandOnTheRoadBesideTheKerb) {
  std::string error;
  ASSERT_TRUE(rt_.LoadSceneFile("City", &error)) << error;
  eng::Object* root = rt_->Find("Parked Cars");
  ASSERT_NE(root, nullptr);
  // Each child of the root is a placer that makes one car at run time, so this count is also the
  // number of cars expected after the steps below.
  const int placers = static_cast<int>(root->transform().child_count());
  EXPECT_GE(placers, 60);
  EXPECT_LE(placers, 250);
  rt_.Step(170);  // made at 0.2 s, settled and asleep about 2.5 s later
  int made = 0, asleep = 0;
  for (int i = 0; i < placers; ++i) {
    auto* placer = root->transform().GetChild(i)->object().GetComponent<sc_vehicle_collider>();
    ASSERT_NE(placer, nullptr);
    EXPECT_TRUE(placer->brake);
    // A placer without a car is passed over here, so one missing car does not hide the checks on
    // the rest. The comparison of made with placers after the loop reports it.
    if (!placer->vehicle) continue;
    ++made;
    const sc_vehicle& car = *placer->vehicle;
    const eng::Vector3 p = car.transform().position();
    const std::string where = placer->object().name() + " " + car.object().name();
    // Upright, at rest, where it was placed, with the road (not a kerb or a roof) under it.
    EXPECT_GT(car.transform().up().y, 0.995f) << where;
    EXPECT_LT(car.velocity.Magnitude(), 0.1f) << where;
    // Drift is measured on the ground plane only, because a car rests higher than its placer. The
    // height has its own check: for a placer at y = 0 the car must end between 0.15 and 0.75.
    const eng::Vector3 start = placer->transform().position();
    EXPECT_LT(std::hypot(p.x - start.x, p.z - start.z), 0.3f) << where;
    EXPECT_NEAR(p.y, start.y + 0.45f, 0.3f) << where;
    // The ray starts at world height 0.2 whatever the car's own height and reaches 1 down, so the
    // road must lie between 0.2 and -0.8. The mask ~0 takes in all layers, and triggers are
    // ignored so that an invisible zone cannot be the hit.
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({p.x, 0.2f, p.z}, eng::Vector3::Down(), &hit, 1, ~0,
                                      eng::QueryTriggerInteraction::kIgnore))
        << where;
    EXPECT_TRUE(hit.collider->object().CompareTag("road")) << where;
    if (car.rigid_body && car.rigid_body->IsSleeping()) ++asleep;
  }
  EXPECT_EQ(made, placers);
  // Integer division rounds the bound down: with 65 cars made, 585 / 10 gives 58 that must sleep.
  // A car without a rigid body counts as awake.
  EXPECT_GE(asleep, made * 9 / 10);
}

// A player who spawns in the city sees parked cars: some stand near every spawn zone.
TEST_F(CityParkedCarsTest, SomeStandNearEverySpawnZone) {
  constexpr float kInSight = 80;
  std::string error;
  ASSERT_TRUE(rt_.LoadSceneFile("City", &error)) << error;
  // No steps are run: this test measures from the placers, whose positions come with the scene,
  // and not from the cars they make.
  const eng::Object* root = rt_->Find("Parked Cars");
  const eng::Object* sets = rt_->Find("Team Sets");
  ASSERT_TRUE(root && sets);
  int zones = 0;
  for (const eng::Transform* team : sets->transform().children()) {
    for (const eng::Transform* zone : team->children()) {
      // rfind with position 0 can only match at the start, so "Spawn 1" is taken as a zone and
      // "Old Spawn" is not.
      if (zone->object().name().rfind("Spawn", 0) != 0) continue;
      ++zones;
      int near = 0;
      for (const eng::Transform* placer : root->transform().children()) {
        const eng::Vector3 d = placer->position() - zone->position();
        if (std::hypot(d.x, d.z) < kInSight) ++near;
      }
      EXPECT_GE(near, 2) << zone->object().name();
    }
  }
  // Without this, a scene with no matching zones would pass, as the check inside the loops would
  // not run.
  EXPECT_GE(zones, 2);
}

}  // namespace

// The helicopters wait on their pads on the plaza and the motorbikes beside the start car.
TEST_F(CityParkedCarsTest, HelicoptersOnThePadsAndMotorbikesByTheStart) {
  std::string error;
  ASSERT_TRUE(rt_.LoadSceneFile("City", &error)) << error;
  eng::Object* root = rt_->Find("Parked Vehicles");
  ASSERT_NE(root, nullptr);
  rt_.Step(170);
  int helicopters = 0, bikes = 0;
  for (int i = 0; i < static_cast<int>(root->transform().child_count()); ++i) {
    auto* placer = root->transform().GetChild(i)->object().GetComponent<sc_vehicle_collider>();
    ASSERT_NE(placer, nullptr);
    ASSERT_TRUE(placer->vehicle) << placer->object().name();
    const sc_vehicle& v = *placer->vehicle;
    // 0.99 allows a lean of about 8 degrees; the 0.995 asked of the cars on the road allows about
    // 6.
    EXPECT_GT(v.transform().up().y, 0.99f) << v.object().name();
    EXPECT_LT(v.velocity.Magnitude(), 0.1f) << v.object().name();
    const eng::Vector3 p = v.transform().position(), start = placer->transform().position();
    EXPECT_LT(std::hypot(p.x - start.x, p.z - start.z), 0.3f) << v.object().name();
    // The comparison adds 1 or 0. Another type of vehicle would still go through the checks above
    // but be in neither total.
    helicopters += v.type == sc_vehicle::EnumVehicleType::helicopter;
    bikes += v.type == sc_vehicle::EnumVehicleType::motorbike;
  }
  EXPECT_EQ(helicopters, 2);
  EXPECT_EQ(bikes, 2);
}
