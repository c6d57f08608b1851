// The area effects' hit rules: a blast hurts characters in the open by how near they stand and
// spares those behind cover, damages doors and animals by how near their bounds come, pushes
// loose bodies once each; a flash blinds who faces it; a fire burns every half second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "city/sc_animal.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_door.h"
#include "tests/game/shot/shot_fixture.h"
#include "weapons/sc_explosion.h"

namespace shot_test {
namespace {

constexpr float kDt = 0.02f;
// A character here stands 5 m from a blast at (0, 1, 0): twice the rim's nearness.
const eng::Vector3 kFiveMetres{0, 0, std::sqrt(24.0f)};

class ExplosionTest : public ShotTest {
 protected:
  // An area effect of `type` at `at`: radius 10, damage 100, force 2000, credited to nobody.
  sc_explosion* Blast(const eng::Vector3& at, sc_explosion::EnumType type, bool check_walls = true) {
    eng::Object* ob = rt_.CreateObject("Blast");
    ob->transform().set_position(at);
    auto* effect = ob->AddComponent<sc_explosion>();
    effect->type = type;
    effect->script_game = game_;
    effect->radius = 10;
    effect->damage = 100;
    effect->force = 2000;
    effect->check_walls = check_walls;
    effect->destroy_timer = 3;
    return effect;
  }

  // A character the blasts find in the registry's list (the round's start empties it; a
  // later one is listed twice, and still hit once).
  sc_man* Victim(const eng::Vector3& at) {
    sc_man* man = Man("Victim", at);
    game_->man.emplace_back(man);
    return man;
  }

  // A wall across the line between z 2 and z 3.
  void Wall() {
    eng::Object* wall = rt_.CreateObject("Cover");
    wall->transform().set_position({0, 1, 2.5f});
    wall->AddComponent<eng::BoxCollider>()->set_size({6, 4, 0.5f});
  }
};

TEST_F(ExplosionTest, ABlastHurtsByNearnessAndCoverSpares) {
  const struct {
    const char* name;
    bool wall;
    bool check_walls;
    int damage;
  } cases[] = {
      {"in the open", false, true, 200},
      {"behind a wall", true, true, 0},
      {"behind a wall, walls not checked", true, false, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wall) Wall();
    sc_man* man = Victim(kFiveMetres);
    const int before = man->health;
    Blast({0, 1, 0}, sc_explosion::EnumType::Explode, c.check_walls);
    rt_.Step(2, kDt);
    EXPECT_NEAR(before - man->health, c.damage, 1);
    rt_->Destroy(&man->object());
    if (eng::Object* wall = rt_->active_scene().Find("Cover")) rt_->Destroy(wall);
    rt_.Step(1, kDt);
  }
}

TEST_F(ExplosionTest, ABlastAtTheCentreSaturatesInsteadOfDividingByZero) {
  sc_man* man = Victim({0, 0, 0});
  man->health = 100;
  Blast(man->transform().position(), sc_explosion::EnumType::Explode, false);
  rt_.Step(2, kDt);
  EXPECT_TRUE(man->death);
}

TEST_F(ExplosionTest, DoorsAndAnimalsTakeDamageOnceByTheirBounds) {
  // Each stands with its near face 5 m from the blast; the door has two colliders.
  eng::Object* door_ob = rt_.CreateObject("Door");
  door_ob->transform().set_position({5.5f, 1, 0});
  door_ob->AddComponent<eng::BoxCollider>()->set_size({1, 2, 1});
  eng::Object* frame = rt_.CreateObject("Frame");
  frame->transform().SetParent(&door_ob->transform(), false);
  frame->AddComponent<eng::BoxCollider>()->set_size({1, 2, 1});
  auto* door = door_ob->AddComponent<sc_door>();
  door->health = 1000000;
  door->bullet_damage = true;
  eng::Object* animal_ob = rt_.CreateObject("Animal");
  animal_ob->transform().set_position({-5.5f, 1, 0});
  animal_ob->AddComponent<eng::BoxCollider>()->set_size({1, 2, 1});
  auto* animal = animal_ob->AddComponent<sc_animal>();
  animal->health = 100000;
  rt_.Step(1, kDt);
  Blast({0, 1, 0}, sc_explosion::EnumType::Explode);
  rt_.Step(2, kDt);
  EXPECT_EQ(door->health, 1000000 - 50000);
  EXPECT_EQ(animal->health, 100000 - 5000);
}

TEST_F(ExplosionTest, LooseBodiesArePushedAwayButNotProjectiles) {
  auto crate = [&](const char* name, const char* tag, const eng::Vector3& at) {
    eng::Object* ob = rt_.CreateObject(name);
    ob->set_tag(tag);
    ob->transform().set_position(at);
    ob->AddComponent<eng::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    auto* body = ob->AddComponent<eng::Rigidbody>();
    body->set_use_gravity(false);
    return body;
  };
  eng::Rigidbody* box = crate("Box", "Untagged", {3, 1, 0});
  eng::Rigidbody* shell = crate("Shell", "Projectile", {-3, 1, 0});
  rt_.Step(1, kDt);
  Blast({0, 1, 0}, sc_explosion::EnumType::Explode);
  rt_.Step(3, kDt);
  EXPECT_GT(box->velocity().x, 0.1f);
  EXPECT_LT(shell->velocity().Magnitude(), 1e-4f);
}

TEST_F(ExplosionTest, AFlashBlindsByHowSquarelyTheCharacterFacesIt) {
  const struct {
    const char* name;
    float yaw;
  } cases[] = {{"facing it", 180}, {"turned away", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sc_man* man = Victim(kFiveMetres);
    man->transform().set_rotation(eng::Quaternion::Euler(0, c.yaw, 0));
    Blast({0, 1, 0}, sc_explosion::EnumType::Flash)->damage = 10;
    rt_.Step(2, kDt);
    // The angle between the way from the flash and the character's forward, 180 facing it.
    const float alpha = eng::Vector3::Angle(kFiveMetres - eng::Vector3(0, 1, 0),
                                            man->transform().forward());
    EXPECT_NEAR(man->flash_effect, std::trunc(alpha * (2.0f / 30) * 10), 1);
    rt_->Destroy(&man->object());
    rt_.Step(1, kDt);
  }
}

TEST_F(ExplosionTest, AFireBurnsEveryHalfSecondUntilItGoes) {
  sc_man* man = Victim({0, 0, 3});
  const int before = man->health;
  sc_explosion* fire = Blast({0, 0, 0}, sc_explosion::EnumType::Fire);
  fire->damage = 10;
  fire->destroy_timer = 1.9f;
  rt_.Step(150, kDt);
  // Burns at 0.5, 1.0 and 1.5 s; gone at 1.9 s.
  EXPECT_EQ(before - man->health, 30);
}

TEST_F(ExplosionTest, ImpossibleValuesAreClampedAtStart) {
  sc_explosion* effect = Blast({0, 1, 0}, sc_explosion::EnumType::Smoke);
  effect->radius = 1e9f;
  effect->force = std::nanf("");
  effect->damage = -50;
  effect->destroy_timer = 1e9f;
  rt_.Step(1, kDt);
  EXPECT_EQ(effect->radius, sc_explosion::kMaxRadius);
  EXPECT_EQ(effect->force, 0);
  EXPECT_EQ(effect->damage, 0);
  EXPECT_EQ(effect->destroy_timer, sc_explosion::kMaxLifetime);
}

TEST_F(ExplosionTest, TheRegistryCreatesAnEntryWithTheGivenValues) {
  sc_man* man = Victim(kFiveMetres);
  const int before = man->health;
  game_->CreateExplosion(1, {0, 1, 0}, 10, 100, 2000, nullptr, 100);
  game_->CreateExplosion(0, {0, 1, 0}, 10, 100, 2000, nullptr, 100);
  rt_.Step(2, kDt);
  EXPECT_NEAR(before - man->health, 200, 1);
}

}  // namespace
}  // namespace shot_test
