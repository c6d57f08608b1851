// The mounted gun: aim limits and turning rate, the fire timer, muzzle order, recoil, launched
// projectiles and the shot effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game_base/functions.h"
#include "tests/vehicles/vehicle_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

namespace {

// The fixed step these tests pass to Step(), so durations turn into step counts: 0.9 s is 45
// steps, and at 100 degrees a second one step turns 2 degrees.
constexpr float kDt = 0.02f;

// Start() has to run before the pointers below are used, and each call loads the scene anew and
// fetches them again. Tests that loop over a table call it once per case, so shots, launches and
// flashes of one case do not leak into the next.
class TurretTest : public VehicleTest {
 protected:
  // A floating gun carrier (no gravity, 1000 kg) with a ring, a barrel, three muzzle spots and
  // a seated driver; the gun's fields are merged from `fields`.
  void Start(const std::string& fields = "") {
    AddTemplates();
    // The literal is cut inside the turret's field list so that `fields` can be appended after a
    // comma. A key given again there comes later in the JSON and wins, which is how the projectile
    // test replaces the tracer bullet with the rocket.
    Load(R"({"name": "Driver", "components": [{"type": "FakeCharacter"}]},
      {"name": "Gun", "position": [0, 50, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 1000, "use_gravity": false, "drag": 0,
                                         "angular_drag": 0}},
        {"type": "sc_vehicle"},
        {"type": "sc_vehicle_turret", "fields": {
          "turret": {"ref": "Gun/Mount/Ring"}, "dulo": {"ref": "Gun/Mount/Ring/Barrel"},
          "dir_point": {"ref": "Gun/Mount/Aim"}, "dir_point2": {"ref": "Gun/Mount/AimFrom"},
          "shot_point": {"ref": "Gun/Mount/Ring/Barrel/Muzzle"},
          "bullet": "test/tracer", "muzzle_flash": "test/flash",
          "muzzle_flash_lod": "test/flash_lod")" +
         (fields.empty() ? "" : ", " + fields) + R"(}}],
       "children": [{"name": "Mount", "position": [0, 1, 0], "children": [
         {"name": "AimFrom"}, {"name": "Aim"},
         {"name": "Ring", "children": [{"name": "Barrel", "children": [
           {"name": "Muzzle", "position": [0, 0, 1]},
           {"name": "M0", "position": [-0.2, 0, 1]}, {"name": "M1", "position": [0, 0, 1]},
           {"name": "M2", "position": [0.2, 0, 1]}]}]}]}]})");
    vehicle_ = Find("Gun");
    gun_ = vehicle_->GetComponent<sc_vehicle_turret>();
    driver_ = rt_->Find("Driver")->GetComponent<FakeCharacter>();
    // The scene describes no seats, so the single driver's seat is made here. Without a living man
    // in place 0 the gun drops its trigger and the firing tests would count no shots.
    vehicle_->place.resize(1);
    vehicle_->place[0].man = driver_;
    body_ = vehicle_->GetComponent<eng::Rigidbody>();
  }

  void AddTemplates() {
    // Start() may run several times in one test on the same runtime, while the templates need
    // adding only once.
    if (templates_added_) return;
    templates_added_ = true;
    eng::Resources& r = rt_->resources();
    r.AddTemplate("test/tracer", {{"name", "tracer"}});
    r.AddTemplate("test/flash", {{"name", "flash_full"}});
    r.AddTemplate("test/flash_lod", {{"name", "flash_lod"}});
    r.AddTemplate("test/rocket", nlohmann::json::parse(R"({"name": "rocket",
                    "components": [{"type": "Rigidbody", "fields": {"mass": 1,
                      "use_gravity": false, "drag": 0}}]})"));
  }

  eng::Transform& Part(const std::string& path) {
    return rt_->Find("Gun/Mount/" + path)->transform();
  }

  // The aim pointer's local pitch, −180..180.
  float PointerPitch() { return Functions::AngleSingle180(Part("Aim").local_euler_angles().x); }

  sc_vehicle* vehicle_ = nullptr;
  sc_vehicle_turret* gun_ = nullptr;
  FakeCharacter* driver_ = nullptr;
  eng::Rigidbody* body_ = nullptr;
  bool templates_added_ = false;
};

TEST_F(TurretTest, PointerPitchStaysInsideTheLimits) {
  Start();
  // The expected pitches show the limits: 50 degrees up and 5 degrees down. An elevation of 20
  // passes through as -20, while 70 is held at -50 and -80 at 5.
  struct Case {
    float elevation;  // degrees above the horizon toward the aim point
    float pitch;      // the pointer's local pitch (negative is upward)
  };
  for (const Case& c : {Case{70, -50}, Case{20, -20}, Case{-3, 3}, Case{-10, 5}, Case{-80, 5}}) {
    const float rad = c.elevation * 3.14159265f / 180;
    // The point lies 100 m from AimFrom, not from the gun's origin, so the angle the pointer sees
    // is exactly the elevation of the case.
    gun_->target_pos = Part("AimFrom").position() +
                       eng::Vector3(0, std::sin(rad), std::cos(rad)) * 100;
    rt_.Step(1, kDt);
    EXPECT_NEAR(PointerPitch(), c.pitch, 0.05f) << c.elevation;
    // Checks the direction in space as well as the angle, so a pointer with the right number but
    // the wrong sign convention would fail.
    if (c.elevation > 0) EXPECT_GT(Part("Aim").forward().y, 0) << c.elevation;
  }
}

TEST_F(TurretTest, TurretAndBarrelTurnAHundredDegreesASecond) {
  struct Case {
    float yaw;
    float seconds;
  };
  for (const Case& c : {Case{45, 0.45f}, Case{90, 0.9f}, Case{180, 1.8f}}) {
    Start();
    const float rad = c.yaw * 3.14159265f / 180;
    gun_->target_pos = Part("AimFrom").position() +
                       eng::Vector3(std::sin(rad), 0, std::cos(rad)) * 100;
    // Stops two steps short of the full turn. For 90 degrees, 0.9 s is 45 steps, so 43 steps leave
    // about 4 degrees and the 4 further steps pass the end. Rounding keeps a quotient just under
    // 45 from being cut to 44.
    const int before = static_cast<int>(std::lround(c.seconds / kDt)) - 2;
    rt_.Step(before, kDt);
    // turret_angle holds what is still left to turn, so it shrinks to zero as the gun comes round.
    EXPECT_GT(gun_->turret_angle.y, 1.0f) << c.yaw;
    rt_.Step(4, kDt);
    EXPECT_LT(gun_->turret_angle.y, 0.01f) << c.yaw;
  }
  // Pitch turns at the same rate: 50 degrees up in half a second.
  Start();
  // Almost straight up, so the pointer stops at its limit of 50 degrees. At 2 degrees a step that
  // takes 25 steps: after 23 some 4 degrees remain, after 27 none.
  gun_->target_pos = Part("AimFrom").position() + eng::Vector3(0, 100, 1);
  rt_.Step(23, kDt);
  EXPECT_GT(gun_->turret_angle.x, 1.0f);
  rt_.Step(4, kDt);
  EXPECT_LT(gun_->turret_angle.x, 0.01f);
}

TEST_F(TurretTest, HeldTriggerFiresAtOnceThenEveryFireRate) {
  Start(R"("fire_rate": 0.1)");
  gun_->target_pos = {0, 51, 100};
  rt_.Step(10, kDt);  // at rest the timer fills up to the fire rate
  gun_->fire = true;
  rt_.Step(1, kDt);
  EXPECT_EQ(game_->shots, 1);
  rt_.Step(49, kDt);  // 1 s held in all
  // One second at 0.1 s a shot makes ten; one either way is allowed because the timer only
  // advances in whole steps.
  EXPECT_GE(game_->shots, 9);
  EXPECT_LE(game_->shots, 11);
  EXPECT_EQ(game_->tracers.size(), static_cast<size_t>(game_->shots));
}

TEST_F(TurretTest, NoLivingDriverReleasesTheTrigger) {
  Start();
  rt_.Step(10, kDt);
  // The two halves cover both ways of having no living driver: a dead man still in the seat, then
  // an empty seat. In each the step itself clears the trigger.
  driver_->death = true;
  gun_->fire = true;
  rt_.Step(1, kDt);
  EXPECT_FALSE(gun_->fire);
  EXPECT_EQ(game_->shots, 0);
  vehicle_->place[0].man.Reset();
  gun_->fire = true;
  rt_.Step(1, kDt);
  EXPECT_FALSE(gun_->fire);
  EXPECT_EQ(game_->shots, 0);
}

TEST_F(TurretTest, MuzzlesAreUsedInTurnFromTheNextOne) {
  Start(R"("shot_points": [{"ref": "Gun/Mount/Ring/Barrel/M0"}, {"ref": "Gun/Mount/Ring/Barrel/M1"},
                           {"ref": "Gun/Mount/Ring/Barrel/M2"}])");
  const float x[] = {-0.2f, 0, 0.2f};
  // The index moves on before the shot, so the first one leaves from muzzle 1, and after 2 it
  // wraps to 0.
  for (const int expected : {1, 2, 0, 1}) {
    // Called directly, so neither the trigger nor the fire timer takes part.
    gun_->Shot();
    EXPECT_EQ(gun_->shot_point_num, expected);
    EXPECT_FLOAT_EQ(gun_->shot_point->local_position().x, x[expected]);
  }
  // Offline the effect's muzzle index is −1 and leaves the muzzle where the shot put it.
  gun_->ShootEffect({0, 0, 0}, -1);
  EXPECT_FLOAT_EQ(gun_->shot_point->local_position().x, x[1]);
}

TEST_F(TurretTest, EveryShotPushesTheVehicleBackTwiceTheForce) {
  Start(R"("accuracy": 0)");
  rt_.Step(1, kDt);
  // With no spread and the crosshair straight ahead of the muzzle, the recoil has to lie along z
  // alone, which the check on x relies on.
  gun_->cross_pos = gun_->shot_point->position() + eng::Vector3(0, 0, 50);
  const eng::Vector3 before = body_->velocity();
  gun_->Shot();
  // The push only shows in the velocity once physics has stepped. The expected change is 30000 /
  // 1000 * 0.02 = 0.6 m/s backwards.
  rt_.Step(1, kDt);
  // 30000 N for one 0.02 s step on 1000 kg.
  const eng::Vector3 change = body_->velocity() - before;
  EXPECT_NEAR(change.z, -30000.0f / 1000 * kDt, 0.05f);
  EXPECT_NEAR(change.x, 0, 0.01f);
}

TEST_F(TurretTest, ProjectileIsPushedByTheDistanceToTheCrosshair) {
  struct Case {
    float distance;
  };
  for (const Case& c : {Case{100}, Case{10}}) {
    Start(R"("type": "projectile", "bullet": "test/rocket", "accuracy": 0, "bullet_speed": 200,
             "damage": 55.9, "damage_radius": 7)");
    vehicle_->kill_list_image = 104;
    rt_.Step(1, kDt);
    const eng::Vector3 from = gun_->shot_point->position();
    gun_->cross_pos = from + eng::Vector3(0, 0, c.distance);
    gun_->Shot();
    ASSERT_EQ(game_->launches.size(), 1u);
    const WorldAssets::ProjectileLaunch& launch = game_->launches[0];
    EXPECT_EQ(launch.shooter, driver_);
    // The fraction is cut, not rounded: 55.9 arrives as 55.
    EXPECT_EQ(launch.damage, 55);
    EXPECT_FLOAT_EQ(launch.radius, 7);
    EXPECT_FLOAT_EQ(launch.speed, 200);
    EXPECT_EQ(launch.weapon, 104);
    EXPECT_NEAR((launch.rotation * eng::Vector3::Forward()).z, 1, 1e-4f);
    EXPECT_TRUE(game_->tracers.empty());  // a projectile shot draws no tracer
    eng::Object* rocket = rt_->Find("rocket");
    ASSERT_NE(rocket, nullptr);
    // The speed gained grows with the distance: 100 m gives 100 * 200 * 0.02 = 400 m/s and 10 m
    // gives 40 m/s, each within one percent.
    rt_.Step(1, kDt);
    // Force distance × speed on 1 kg for one step.
    EXPECT_NEAR(rocket->GetComponent<eng::Rigidbody>()->velocity().z,
                c.distance * 200 * kDt, c.distance * 200 * kDt * 0.01f)
        << c.distance;
  }
}

TEST_F(TurretTest, MuzzleFlashByQualityAndOption) {
  struct Case {
    int quality;
    bool option;
    const char* shown;  // none when null
    int frames_alive;   // frames of 0.02 s it lasts at least
  };
  // Quality 4 still gets the reduced flash and 5 the full one; with the option off nothing shows
  // even at 5.
  for (const Case& c : {Case{4, true, "flash_lod", 2}, Case{5, true, "flash_full", 9},
                        Case{5, false, nullptr, 0}}) {
    Start();
    game_->quality = c.quality;
    game_->muzzle_flash = c.option;
    gun_->ShootEffect({0, 0, 0}, -1);
    rt_.Step(1, kDt);
    const bool full = rt_->Find("flash_full") != nullptr;
    const bool lod = rt_->Find("flash_lod") != nullptr;
    // The null test must come first, because building a std::string from a null pointer is
    // undefined.
    EXPECT_EQ(full, c.shown && std::string(c.shown) == "flash_full") << c.quality;
    EXPECT_EQ(lod, c.shown && std::string(c.shown) == "flash_lod") << c.quality;
    if (!c.shown) continue;
    // One step has already run, hence the minus one. The full flash must live through 9 steps
    // (0.18 s) and be gone after 13; the reduced one lives through 2 and is gone after 6.
    rt_.Step(c.frames_alive - 1, kDt);
    EXPECT_NE(rt_->Find(c.shown), nullptr) << c.quality;
    rt_.Step(4, kDt);
    EXPECT_EQ(rt_->Find(c.shown), nullptr) << c.quality;
  }
}

TEST_F(TurretTest, TracerRunsFromTheMuzzleToTheEndPoint) {
  Start();
  rt_.Step(1, kDt);
  gun_->ShootEffect({5, 50, 80}, -1);
  ASSERT_EQ(game_->tracers.size(), 1u);
  // No step runs between the effect and this check, so the muzzle has not moved and exact equality
  // holds.
  EXPECT_EQ(game_->tracers[0].from, gun_->shot_point->position());
  EXPECT_EQ(game_->tracers[0].to, eng::Vector3(5, 50, 80));
  gun_->ShootEffect({0, 0, 0}, -1);  // the zero vector draws none
  EXPECT_EQ(game_->tracers.size(), 1u);
}

}  // namespace
