// Projectiles on one peer: the fuse on fixed steps, contact fuses, sticking, the launch from a
// weapon holder, and the area and visual effects an explosion leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "tests/weapons/projectile/projectile_fixture.h"
#include "weapons/sc_explosion.h"
#include "weapons/sc_projectile.h"
#include "weapons/sc_weapon.h"

namespace projectile_test {
namespace {

// Drives projectiles in a single runtime with physics, in fixed steps of 0.02 s. ProjectileTest
// registers the templates and a FakeWorld that collects the blasts; its tests create a shell
// directly, change its fields before the first step and then either let time run or call the
// contact and explosion handlers by hand. LaunchTest builds on it with an armed character, so that
// the shell comes out of sc_weapon instead and carries the weapon's values.
constexpr float kDt = 0.02f;

class ProjectileTest : public ::testing::Test {
 protected:
  ProjectileTest() {
    layers_test::RegisterWeapons();
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    // The runtime is made current before templates are parsed and objects are created in it.
    rt_->MakeCurrent();
    for (auto [path, json] : {std::pair{kShell, kShellJson}, {kBlast, kBlastJson},
                              {kEffect, kEffectJson}, {kGun, kGunJson}}) {
      rt_->resources().AddTemplate(path, nlohmann::json::parse(json));
    }
    game_ = rt_.CreateWith<FakeWorld>("Game");
    game_->explosion = {{}, Ref(kBlast)};
    game_->explosion_effect = {{}, Ref(kEffect)};
  }

  // The path must already have been added to the resources, as the constructor does for the four
  // templates.
  eng::TemplateRef Ref(const char* path) { return {path, rt_->resources().LoadTemplate(path)}; }

  // The shell is returned before it has taken a step, so a test can still replace the template's
  // fuse, contact and speed settings.
  sc_projectile* Shell(const eng::Vector3& at = {}) {
    eng::Object* ob = rt_->Instantiate(*Ref(kShell).get, at, eng::Quaternion::Identity());
    return ob->GetComponent<sc_projectile>();
  }

  int Count(const char* name) {
    int n = 0;
    for (const auto& ob : rt_->active_scene().objects()) {
      if (ob->name() == name && !ob->destroying()) ++n;
    }
    return n;
  }

  eng::test::TestRuntime rt_;
  FakeWorld* game_ = nullptr;
};

TEST_F(ProjectileTest, TheFuseRunsOutOnFixedSteps) {
  const struct {
    const char* name;
    float timer;
    bool by_speed;
    float speed;
    // The expected frame count is the fuse time divided by kDt: 0.5 / 0.02 gives 25, and 1000 m at
    // 200 m/s take 5 s, which gives 250. In the second case the 0.5 s timer is set as well and
    // must not be the one that counts.
    int frames;
  } cases[] = {
      {"its own fuse", 0.5f, false, 50, 25},
      {"the time to fly 1000 m at 200 m/s", 0.5f, true, 200, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Blasts of the previous case would otherwise be counted too, and front() would return an old
    // one.
    game_->blasts.clear();
    sc_projectile* shell = Shell();
    shell->destroy_timer = c.timer;
    shell->destroy_timer_speed = c.by_speed;
    shell->speed = c.speed;
    // The reference turns false once the shell is destroyed, where a raw pointer would dangle, so
    // it is tested before the object is reached.
    eng::Ref<sc_projectile> alive = shell;
    // The checks stand one step either side of the expected end: for 25 frames the shell must live
    // after 24 steps and be gone after 26.
    rt_.Step(c.frames - 1, kDt);
    EXPECT_TRUE(alive && !alive->object().destroying());
    rt_.Step(2, kDt);
    EXPECT_FALSE(alive && !alive->object().destroying());
    // The blast follows 0.01 s later, with the projectile's values.
    rt_.Step(2, kDt);
    ASSERT_EQ(game_->blasts.size(), 1u);
    const sc_explosion& blast = *game_->blasts.front();
    EXPECT_EQ(blast.radius, 6);
    EXPECT_EQ(blast.damage, 80);
    EXPECT_EQ(blast.force, 1500);
    EXPECT_EQ(blast.weapon, 44);
    // This is the template's destroy_effect_timer of 1, not the shell's own fuse of 0.5.
    EXPECT_EQ(blast.destroy_timer, 1);
    EXPECT_EQ(Count("effect"), 1);
    // Sixty steps are 1.2 s, enough to outlast the one-second life of the blast and the effect.
    rt_.Step(60, kDt);
    EXPECT_EQ(Count("effect"), 0);
    EXPECT_EQ(Count("blast"), 0);
  }
}

TEST_F(ProjectileTest, AContactFuseWaitsForItsCount) {
  sc_projectile* shell = Shell();
  shell->hit_exp = true;
  shell->hit_exp_count = 2;
  // A fuse of 100 s keeps the timer from ending the shell before the contacts do.
  shell->destroy_timer = 100;
  rt_.Step(1, kDt);
  eng::Collision contact;
  contact.contacts.push_back({{0, 0, 0}, {0, 0, 1}});
  for (int n = 1; n <= 3; ++n) {
    shell->OnCollisionEnter(contact);
    // With a count of 2 the first two contacts are used up and the third sets the shell off.
    EXPECT_EQ(shell->object().destroying(), n == 3) << "contact " << n;
  }
}

TEST_F(ProjectileTest, ASnappingProjectileSticksToTheBodyItHits) {
  eng::Object* car = rt_.CreateObject("Car");
  car->AddComponent<eng::BoxCollider>();
  // The body sits on the car while the collider that is hit belongs to its child, the door. The
  // shell must therefore end up under the car's transform, not the door's.
  car->AddComponent<eng::Rigidbody>()->set_use_gravity(false);
  eng::Object* door = rt_.CreateObject("Door");
  door->transform().SetParent(&car->transform(), false);
  auto* door_collider = door->AddComponent<eng::BoxCollider>();
  sc_projectile* shell = Shell();
  shell->snap = true;
  shell->destroy_timer = 100;
  rt_.Step(1, kDt);
  eng::Collision contact;
  contact.collider = door_collider;
  contact.object = door;
  shell->OnCollisionEnter(contact);
  EXPECT_TRUE(shell->rigid_body->is_kinematic());
  // With its own collider off, the stuck shell no longer collides with the body that carries it.
  EXPECT_FALSE(shell->GetComponent<eng::SphereCollider>()->enabled());
  EXPECT_EQ(shell->transform().parent(), &car->transform());
  EXPECT_FALSE(shell->object().destroying());
}

TEST_F(ProjectileTest, APeersImpossibleExplosionIsIgnored) {
  eng::LogCapture log;
  sc_projectile* shell = Shell();
  rt_.Step(1, kDt);
  // One position is not a number and the next is finite but absurdly far away, so both kinds of
  // bad value are tried.
  shell->ExplodeRpc({std::nanf(""), 0, 0}, {});
  shell->ExplodeRpc({1e9f, 0, 0}, {});
  rt_.Step(1, kDt);
  EXPECT_EQ(Count("effect"), 0);
  EXPECT_TRUE(log.Contains("impossible place")) << log.text();
}

class LaunchTest : public ProjectileTest {
 protected:
  LaunchTest() {
    ClassWeapon w;
    w.index = 1;
    w.projectile = true;
    w.prefab = Ref(kGun);
    w.bullet = Ref(kShell);
    // The fractions show how the values are passed on: the launched shell must have damage 99 and
    // radius 7, cut down rather than rounded to 100 and 8.
    w.damage = 99.7f;
    w.radius = 7.9f;
    w.bullet_speed = 20;
    w.bullet_speed_up = 0.2f;
    w.fire_rate = 0.1f;
    game_->weapon = {ClassWeapon(), w};
    eng::Object* ob = rt_.CreateObject("Man");
    man_ = ob->AddComponent<FakeCharacter>();
    man_->script_game = game_;
    holder_ = ob->AddComponent<sc_weapon>();
    // A step runs between adding the components and giving the weapon, as in the other tests that
    // use a fresh holder.
    rt_.Step(1, kDt);
    holder_->AddWeapon(1, false, -1, -1, false, false);
    holder_->SelectWeapon(0, false);
  }

  FakeCharacter* man_ = nullptr;
  sc_weapon* holder_ = nullptr;
};

TEST_F(LaunchTest, AThrowGoesAsFarAsThePowerOrTheWallAhead) {
  const struct {
    const char* name;
    float power;
    bool wall;
    float factor;
  } cases[] = {
      {"released at power 9", 9, true, 27.5f},
      {"power 0, a wall 10 m ahead", 0, true, 15},
      {"power 0, nothing within 30 m", 0, false, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* wall = nullptr;
    if (c.wall) {
      wall = rt_.CreateObject("Wall");
      // The box is 1 deep, so its near face is at z = 10, and it spans y from -4 to 6, which
      // covers the shot's height of 1.
      wall->transform().set_position({0, 1, 10.5f});
      wall->AddComponent<eng::BoxCollider>()->set_size({10, 10, 1});
    }
    rt_.Step(1, kDt);
    holder_->Fire({0, 1, 0}, {0, 0, 1}, false);
    // The power is written after Fire so that Fire cannot change the value the case asks for.
    holder_->shot_power = c.power;
    EXPECT_FLOAT_EQ(holder_->LaunchFactor(true, {0, 1, 0}), c.factor);
    // With false as the first argument neither power nor wall matters, and the factor is the
    // weapon's bullet_speed.
    EXPECT_FLOAT_EQ(holder_->LaunchFactor(false, {0, 1, 0}), 20);
    // The wall must be gone before the next case, because the last one expects nothing ahead.
    if (wall) rt_->Destroy(wall);
    rt_.Step(1, kDt);
  }
}

TEST_F(LaunchTest, TheLaunchedProjectileCarriesTheWeaponsValuesAndLeavesTheShooter) {
  holder_->Fire({0, 1, 0}, {0, 0, 1}, true);
  rt_.Step(1, kDt);
  std::vector<sc_projectile*> launched;
  rt_->FindObjectsOfType(launched);
  ASSERT_EQ(launched.size(), 1u);
  const sc_projectile& shell = *launched.front();
  EXPECT_EQ(shell.damage, 99);
  EXPECT_EQ(shell.radius, 7);
  EXPECT_EQ(shell.weapon, 1);
  EXPECT_EQ(shell.speed, 20);
  EXPECT_EQ(shell.parent_man.Get(), man_);
  EXPECT_EQ(holder_->Current()->bullets, holder_->Current()->max_bullets - 1);
  // Pushed along the shot: without gravity it flies straight ahead.
  rt_.Step(2, kDt);
  EXPECT_GT(shell.rigid_body->velocity().z, 1);
  EXPECT_NEAR(shell.rigid_body->velocity().y, 0, 1e-3f);
}

}  // namespace
}  // namespace projectile_test
