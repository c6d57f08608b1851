// Offline: crash damage, a vehicle's death with its occupants, the wreck, its removal and revival.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "tests/fakes/fake_world.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/vehicle_driver.h"

namespace {

// Adds nothing to VehicleDriver; it gives the AI driver test a component on which to read back
// what Damage() changes.
class TestDriver : public VehicleDriver {
  ENG_TYPE(TestDriver, VehicleDriver)
};

// Every test starts with the sedan settled for two steps, a second body 12 m ahead and a wall that
// has a collider but no rigidbody. car_ dangles once the vehicle is removed, so tests then ask
// Exists(), which searches by name.
class VehicleDeathTest : public VehicleTest {
 protected:
  void SetUp() override {
    Load(R"({"template": "vehicles/Sedan", "position": [0, 0.6, 0]},
            {"name": "Other", "position": [0, 0.6, 12], "components": [
              {"type": "BoxCollider"}, {"type": "Rigidbody"}]},
            {"name": "Wall", "position": [9, 1, 0], "components": [{"type": "BoxCollider"}]})");
    car_ = Find("Sedan");
    ASSERT_NE(car_, nullptr);
    rt_.Step(2);
  }

  // A man in seat `seat`, alive.
  FakeCharacter* Seat(int seat) {
    eng::Object* o = rt_.CreateObject("Man" + std::to_string(seat));
    auto* man = o->AddComponent<FakeCharacter>();
    car_->place[static_cast<size_t>(seat)].man = man;
    // Any id but 0 would do, since 0 marks a cleared seat; 10 + seat also keeps the men apart.
    car_->place[static_cast<size_t>(seat)].man_id = 10 + seat;
    return man;
  }

  void AddHealthBar() {
    // Crash damage needs this reference, so tests that never call it see none.
    car_->script_health = car_->object().AddComponent<sc_health>();
  }

  // The collision callback as the physics world would call it.
  void Hit(const char* other, float speed) {
    eng::Collision c;
    c.object = rt_->Find(other);
    // The whole closing speed is put on z; the one contact names the car's own collider as the
    // side that was hit.
    c.relative_velocity = {0, 0, speed};
    eng::ContactPoint contact;
    contact.this_collider = car_->GetComponent<eng::Collider>();
    c.contacts.push_back(contact);
    car_->OnCollisionEnter(c);
  }

  bool Exists() { return rt_->Find("Sedan") != nullptr; }

  sc_vehicle* car_ = nullptr;
};

TEST_F(VehicleDeathTest, CrashDamageFollowsTheClosingSpeedAndTheOtherBody) {
  // The damage fits 20 for each whole metre a second: 12.9 counts as 12 and costs 240, 25 costs
  // 500. In the last row 2e8 * 20 is 4e9, more than an int holds, and the car must still lose all
  // its health.
  struct Case {
    const char* other;
    float speed;
    bool health_bar;
    int damage;
  } cases[] = {
      {"Other", 5, true, 0},      // at the threshold: nothing
      {"Other", 12.9f, true, 240},
      {"Other", 25, true, 500},
      {"Wall", 30, true, 0},      // scenery without a body
      {"Other", 25, false, 0},    // no health bar, no crash damage
      {"Other", 2e8f, true, 1000},  // damage past the int range still wrecks: last row
  };
  for (const Case& c : cases) {
    car_->health = 1000;
    // Only the reference is dropped and the component stays on the car, so later rows link the
    // existing bar again instead of adding a second.
    car_->script_health.Reset();
    if (c.health_bar && !car_->GetComponent<sc_health>()) AddHealthBar();
    if (c.health_bar) car_->script_health = car_->GetComponent<sc_health>();
    Hit(c.other, c.speed);
    EXPECT_EQ(car_->health, 1000 - c.damage) << c.other << " at " << c.speed;
  }
}

TEST_F(VehicleDeathTest, DeathKillsTheOccupantsOnceAndLeavesABurningWreck) {
  FakeCharacter* driver = Seat(0);
  FakeCharacter* passenger = Seat(2);
  car_->health = 100;
  car_->Damage(150);
  car_->Damage(150);  // a second hit in the same frame
  EXPECT_TRUE(car_->death);
  // Comparing the whole list checks the amount and also that the second hit added no further
  // entry.
  EXPECT_EQ(driver->damage_taken, std::vector<int>{sc_vehicle::kOccupantDeathDamage});
  EXPECT_EQ(passenger->damage_taken, std::vector<int>{sc_vehicle::kOccupantDeathDamage});
  EXPECT_EQ(car_->place[0].man_id, 0) << "the seats are cleared";
  // The burnt paint and the missing glass are there as soon as Damage() returns, whereas the
  // control component and the wheels are checked after a step.
  EXPECT_EQ(car_->detail_color[0]->material().color, game_->death_material.color);
  EXPECT_FALSE(car_->glass[0]->enabled());
  rt_.Step(1);
  EXPECT_EQ(car_->GetComponent<VehicleControl>(), nullptr);
  EXPECT_FALSE(car_->wheels);
  EXPECT_NE(rt_->Find("WreckFire"), nullptr);
  // With the step before it this makes 176 steps, about 3.5 s.
  rt_.Step(175);
  EXPECT_EQ(rt_->Find("WreckFire"), nullptr) << "the fire goes out after 3 s";
}

TEST_F(VehicleDeathTest, TheWreckGoesAfter15SecondsUnlessSomeoneAliveSitsInIt) {
  FakeCharacter* survivor = Seat(1);
  car_->Damage(5000);
  survivor->death = false;  // a stand-in does not die of the blast
  // 800 steps are 16 s, just past the 15 s after which an empty wreck would go.
  rt_.Step(800);
  EXPECT_TRUE(Exists());
  car_->place[1].man.Reset();
  // With the seat empty the call now goes through; the object itself is gone after the next step,
  // and the registry's vehicle list is emptied with it.
  car_->DestroyVehicle();
  rt_.Step(1);
  EXPECT_FALSE(Exists());
  EXPECT_TRUE(game_->vehicle.empty());
}

TEST_F(VehicleDeathTest, ATrafficVehicleGoesWhoeverSitsInIt) {
  // A living man in a seat keeps DestroyVehicle() from removing the car, but must not hold up
  // DestroyTrafficVehicle().
  Seat(0);
  car_->DestroyTrafficVehicle();
  rt_.Step(1);
  EXPECT_FALSE(Exists());
}

TEST_F(VehicleDeathTest, RevivalRestoresHealthAndWithRespawnTheStartPose) {
  // Both rounds use the same car, so the second also shows that a revived vehicle can die and be
  // revived again.
  for (bool respawn : {true, false}) {
    SCOPED_TRACE(respawn);
    car_->respawn = respawn;
    car_->start_position = {0, 0.6f, 0};
    car_->Damage(5000);
    // Body and transform are both moved, because no step runs before ReSpawn() to bring one in
    // line with the other.
    car_->rigid_body->set_position({40, 0.6f, 3});
    car_->transform().set_position({40, 0.6f, 3});
    car_->ReSpawn();
    EXPECT_FALSE(car_->death);
    EXPECT_EQ(car_->health, car_->health_max);
    const float x = car_->transform().position().x;
    EXPECT_NEAR(x, respawn ? 0 : 40, 0.01f);
  }
  // 16 s is longer than the wreck's 15 s, so a removal left over from either death would have
  // struck by now.
  rt_.Step(800);
  EXPECT_TRUE(Exists()) << "a revived vehicle is not removed as a wreck";
}

TEST_F(VehicleDeathTest, OfflineHitsHideALowBarAndSendAnAIDriverRacing) {
  AddHealthBar();
  auto* driver = car_->object().AddComponent<TestDriver>();
  driver->max_speed = 50;
  car_->Damage(100);
  EXPECT_TRUE(driver->racer);
  EXPECT_EQ(driver->max_speed, 150);
  EXPECT_EQ(driver->throttle, 1);
  car_->Damage(100);
  EXPECT_EQ(driver->max_speed, 150) << "once";
  EXPECT_TRUE(car_->script_health);
  // Set by hand, since no step runs here to work it out. Damage() goes by this stored percentage,
  // so 14 hides the bar although little health has been lost.
  car_->health_procent = 14;  // the owner's last frame
  car_->Damage(10);
  EXPECT_FALSE(car_->script_health);
}

// Fallen below the world: someone alive aboard is put back where the car last stood on the
// ground (or at its start when it never did); an empty car or a wreck is removed.
TEST_F(VehicleDeathTest, AVehicleThatFallsOutOfTheWorldIsPutBackOrRemoved) {
  struct Case {
    const char* name;
    bool occupant;
    bool wreck;
    bool stood_elsewhere;
    bool kept;
    float put_back_x;
  } cases[] = {
      {"driver aboard", true, false, true, true, 30},
      {"driver aboard, never on the ground elsewhere", true, false, false, true, 0},
      {"empty", false, false, true, false, 0},
      {"wreck with its dead driver", true, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads a fresh scene for each row, as the row before may have removed the car and left car_
    // dangling.
    SetUp();
    if (c.occupant) Seat(0);
    if (c.stood_elsewhere) {
      // The 60 steps (1.2 s) on the ground at x = 30 make this the remembered pose, so the car
      // must return there and not to its start.
      car_->rigid_body->set_position({30, 0.6f, 0});
      rt_.Step(60);
    } else {
      // SetUp() has already let the car stand, so the remembered pose is discarded to force the
      // fallback to the start at x = 0.
      car_->ground_pose_known = false;
    }
    if (c.wreck) car_->Damage(5000);
    car_->rigid_body->set_position({60, sc_vehicle::kWorldFloor - 1, 0});
    car_->transform().set_position({60, sc_vehicle::kWorldFloor - 1, 0});
    rt_.Step(2);
    ASSERT_EQ(Exists(), c.kept);
    // The car no longer exists here, so car_ must not be touched.
    if (!c.kept) continue;
    const eng::Vector3 at = car_->transform().position();
    EXPECT_NEAR(at.x, c.put_back_x, 0.5f);
    EXPECT_GT(at.y, 0);
    // The speed of the fall must not survive the return, or the car would set off again at once.
    EXPECT_LT(car_->rigid_body->velocity().Magnitude(), 1);
  }
}

}  // namespace
