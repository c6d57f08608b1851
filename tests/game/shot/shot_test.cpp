// Shot rays, hit rules, and the pooled hit effects and tracers they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/sc_door.h"
#include "tests/game/shot/shot_fixture.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_bullet_line.h"

namespace shot_test {
namespace {

using eng::Vector3;

// Captures the hit-effect warnings while alive.
class LogCapture {
 public:
  LogCapture() {
    // The sink keeps a pointer to this object, so a capture must stay where it was built. Setting
    // it replaces the sink that was there, so only one capture should live at a time.
    eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
      if (level >= eng::LogLevel::kWarn && line.find("hit effect") != std::string_view::npos) {
        lines.emplace_back(line);
      }
    });
  }
  ~LogCapture() { eng::Log::SetSink(nullptr); }
  std::vector<std::string> lines;
};

// The pool that holds effects in use, or -1 when none does.
int PoolInUse(const sc_game& game) {
  // Returns the lowest index in use, so the answer is unambiguous only while a single pool holds
  // effects.
  for (size_t k = 0; k < game.all_particle.size(); ++k) {
    if (!game.all_particle[k].impact.empty()) return static_cast<int>(k);
  }
  return -1;
}

// Calls HitPlayer directly, so each case picks its exact hit point instead of depending on where a
// ray lands. A head hit triples 30 to 90; armour or a helmet scales by 10 / defence, so defence 20
// gives 15 and defence 5 gives 60.
TEST_F(ShotTest, HitMultipliersByBoneAndProtection) {
  sc_man* victim = Man("Victim", {0, 0, 10});
  ASSERT_NE(victim, nullptr);
  const Vector3 body{0, 1.1f, 10}, head{0, 1.7f, 10}, hands{0.45f, 1.1f, 10};
  struct Case {
    const char* what;
    Vector3 point;
    // These are catalogue indices, not defence values: 0 is the entry without protection, and
    // kDefence20 is entry 4, whose defence is 20.
    int armor, helmet;
    int want;  // health lost from a 30-point hit
  } cases[] = {
      {"head without helmet: triple", head, 0, 0, 90},
      {"head, helmet of defence 10: unchanged", head, 0, kDefence10, 30},
      {"head, helmet of defence 20: half", head, 0, kDefence20, 15},
      {"head, helmet of defence 0: as without", head, 0, kDefence0, 90},
      {"head ignores body armour", head, kDefence20, 0, 90},
      {"hands: half, armour or not", hands, kDefence20, kDefence20, 15},
      {"body without armour: unchanged", body, 0, kDefence20, 30},
      {"body, armour of defence 20: half", body, kDefence20, 0, 15},
      {"body, armour of defence 5: double", body, kDefence5, 0, 60},
      {"body, armour of defence 0: no division by zero", body, kDefence0, 0, 30},
      {"far from every bone counts as bone 0 (body)", Vector3{0, 5, 10}, kDefence20, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    victim->armor = c.armor;
    victim->helmet = c.helmet;
    // Protection and health are refilled for each case, so nothing an earlier hit used up can
    // change the next result.
    victim->health_armor = 100;
    victim->health_helmet = 100;
    victim->health = 1000;
    game_->HitPlayer(nullptr, victim, c.point, {0, 0, 1}, 30, 0, 7, true);
    EXPECT_EQ(1000 - victim->health, c.want);
  }
}

TEST_F(ShotTest, OwnRaysNeverHurtTheShooterAndTheDeadTakeNothing) {
  sc_man* man = Man("Man", {0, 0, 10});
  // With friendly fire on, the team rule cannot be what spares the man, so the first check sees
  // only the rule about one's own rays.
  net_->friendly_fire = true;
  game_->HitPlayer(man, man, {0, 1.1f, 10}, {0, 0, 1}, 30, 0, 7, true);
  EXPECT_EQ(man->health, 1000);
  // Blasts (ignore_player false) hurt their owner too.
  game_->HitPlayer(man, man, {0, 1.1f, 10}, {0, 0, 1}, 30, 0, 7, false);
  EXPECT_EQ(man->health, 970);
  // Health is still 970 here, so it is the flag alone that must stop both HitPlayer and HitSimple.
  man->death = true;
  game_->HitPlayer(nullptr, man, {0, 1.1f, 10}, {0, 0, 1}, 30, 0, 7, true);
  game_->HitSimple(nullptr, man, 30, 7);
  EXPECT_EQ(man->health, 970);
}

TEST_F(ShotTest, FriendlyFireOffSparesTeamMatesYetShowsTheImpact) {
  ASSERT_NE(net_, nullptr);
  // The catalogue entry has to exist before Arm adds it to the shooter's weapons by index.
  SetWeapon(0);
  sc_man* shooter = Man("Shooter", {0, 0, 0}, 1);
  Arm(*shooter, 0);
  sc_man* victim = Man("Victim", {0, 0, 10}, 1);
  struct Case {
    const char* what;
    bool friendly_fire;
    int victim_team;
    int want;
  } cases[] = {
      {"off, same team: spared", false, 1, 0},
      {"off, other team: hit", false, 2, 30},
      {"on, same team: hit", true, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net_->friendly_fire = c.friendly_fire;
    victim->team = c.victim_team;
    victim->health = 1000;
    // Effects from earlier cases are still in their pool, so each case compares with the count
    // just before its own shot. The spared team mate must add one as well.
    const size_t effects = EffectsInUse();
    const Vector3 end = game_->Shot({0, 1.1f, 0.5f}, {0, 0, 1}, 0, 30, 0, shooter, true);
    // The body's surface lies 0.3 m in front of the victim's centre at z 10.
    EXPECT_NEAR(end.z, 9.7f, 1e-3f);
    EXPECT_EQ(1000 - victim->health, c.want);
    EXPECT_EQ(EffectsInUse(), effects + 1);
    // Health is restored so that HitSimple is measured alone and must follow the same team rule as
    // the ray.
    victim->health = 1000;
    game_->HitSimple(shooter, victim, 30, 7);
    EXPECT_EQ(1000 - victim->health, c.want);
  }
  // A blast without attacker is never spared.
  net_->friendly_fire = false;
  victim->health = 1000;
  game_->HitSimple(nullptr, victim, 30, 7);
  EXPECT_EQ(victim->health, 970);
}

TEST_F(ShotTest, MissEndsAHundredMetresAlongTheAim) {
  sc_man* shooter = Man("Shooter", {50, 0, 0});
  // A range of 10 m leaves the wall at z 20 out of reach. The point returned for a miss is still
  // 100 m out, whatever the weapon's range.
  SetWeapon(0, 1, 10);
  Arm(*shooter, 0);
  struct Case {
    const char* what;
    Vector3 from, dir, want;
  } cases[] = {
      {"nothing there (length of the aim ignored)", {0, 1, 0}, {0, 0, -3}, {0, 1, -100}},
      {"the wall lies beyond the ray's 10 m", {0, 1, 0}, {0, 0, 1}, {0, 1, 100}},
      {"a zero aim stays at the muzzle", {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 end = game_->Shot(c.from, c.dir, 0, 30, 0, shooter, true);
    EXPECT_NEAR((end - c.want).Magnitude(), 0, 1e-3f);
  }
  // A miss returns a point but must leave no hit effect there.
  EXPECT_EQ(EffectsInUse(), 0u);
}

TEST_F(ShotTest, SpreadTurnsTheAimByAtMostHalfTheAccuracyPerAxis) {
  // Up into the empty sky: every ray misses, so the returned point shows its direction.
  const Vector3 from{0, 50, 0}, aim{0, 1, 0};
  float widest = 0;
  // Two hundred draws make the lower bound below meaningful: it would fail if the spread were
  // never applied.
  for (int i = 0; i < 200; ++i) {
    const Vector3 end = game_->Shot(from, aim, 10, 30, 0, nullptr, true);
    // A miss ends 100 m from the start, so dividing by 100 gives back the unit direction of the
    // ray.
    const Vector3 dir = (end - from) / 100;
    EXPECT_NEAR(dir.Magnitude(), 1, 1e-4f);
    // Rounding can push the dot product slightly past 1, where acos yields NaN, hence the clamp.
    // The factor turns radians into degrees.
    const float angle = std::acos(std::clamp(Vector3::Dot(dir, aim), -1.0f, 1.0f)) * 57.29578f;
    widest = std::max(widest, angle);
  }
  // Three turns of up to 5 degrees each stay within sqrt(3) x 5 degrees.
  EXPECT_LE(widest, 8.67f);
  EXPECT_GT(widest, 2.0f);
}

TEST_F(ShotTest, RaysFromInsideTheShootersBodyPassThroughIt) {
  SetWeapon(0);
  sc_man* shooter = Man("Shooter", {0, 0, 0});
  Arm(*shooter, 0);
  // The victim is on another team, so friendly fire plays no part in the damage expected below.
  sc_man* victim = Man("Victim", {0, 0, 10}, 1);
  // From the chest, inside the shooter's own capsule.
  const Vector3 end = game_->Shot({0, 1.1f, 0}, {0, 0, 1}, 0, 30, 0, shooter, true);
  EXPECT_NEAR(end.z, 9.7f, 1e-3f);
  EXPECT_EQ(victim->health, 970);
  EXPECT_EQ(shooter->health, 1000);
}

TEST_F(ShotTest, VehicleHitTakesTheRandomisedDamage) {
  eng::Object* car = rt_->Instantiate("vehicles/Sedan", {0, 0.6f, 10}, eng::Quaternion::Identity());
  ASSERT_NE(car, nullptr);
  auto* vehicle = car->GetComponent<sc_vehicle>();
  ASSERT_NE(vehicle, nullptr);
  rt_.Step(5);
  // Read after the first frames and kept as the one baseline: the losses checked below add up,
  // from 40 to 170 to 180.
  const int health = vehicle->health;
  const Vector3 end = game_->Shot({0, 1, 0}, {0, 0, 1}, 0, 40, 0, nullptr, true);
  EXPECT_LT(end.z, 10);
  EXPECT_EQ(health - vehicle->health, 40);
  game_->damage_factor = [] { return 1.3f; };
  game_->HitVehicle(vehicle, 100, nullptr);
  EXPECT_EQ(health - vehicle->health, 40 + 130);
  // Whole numbers by truncation.
  game_->damage_factor = [] { return 1.0f; };
  // 10.99 must cost 10, for a total of 180; rounding to nearest would give 181.
  game_->HitVehicle(vehicle, 10.99f, nullptr);
  EXPECT_EQ(health - vehicle->health, 180);
  // A wreck takes nothing more.
  vehicle->death = true;
  game_->HitVehicle(vehicle, 100, nullptr);
  EXPECT_EQ(health - vehicle->health, 180);
}

TEST_F(ShotTest, ExactAimHitsTheWallAndShowsItsSurfaceEffect) {
  // The shooter stands at x 50, well away from the ray at x 3, and serves only as the one who
  // fired.
  sc_man* shooter = Man("Shooter", {50, 0, 0});
  SetWeapon(0);
  Arm(*shooter, 0);
  const Vector3 end = game_->Shot({3, 1, 0}, {0, 0, 1}, 0, 30, 0, shooter, true);
  EXPECT_NEAR((end - Vector3{3, 1, kWallZ}).Magnitude(), 0, 1e-3f);
  // The metal wall shows kind 1 (full detail by default), turned so that its up faces the
  // shooter.
  ASSERT_FALSE(game_->bullet_decal.at(1).particle.empty());
  const int pool = PoolInUse(*game_);
  ASSERT_GE(pool, 0);
  const sc_bullet_impact* effect = game_->all_particle[pool].impact.front().Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->object().name().rfind("ImpactSparks", 0), 0u) << effect->object().name();
  // Low-detail templates carry Lod in their name, so its absence shows that the full-detail one
  // was picked.
  EXPECT_EQ(effect->object().name().find("Lod"), std::string::npos) << effect->object().name();
  EXPECT_TRUE(effect->object().active_self());
  EXPECT_NEAR((effect->transform().position() - end).Magnitude(), 0, 1e-3f);
  // The effect's up axis must come out as (0, 0, -1), the reverse of the shot's direction.
  EXPECT_NEAR((effect->transform().rotation() * Vector3::Up() - Vector3{0, 0, -1}).Magnitude(), 0,
              1e-3f);
}

TEST_F(ShotTest, LowDetailSettingPicksTheOtherTemplateAndPool) {
  game_->CreateImpact(0, 0, {0, 0, 0}, {});
  const int full_pool = PoolInUse(*game_);
  // PoolInUse returns the first pool that is not empty, so the full-detail list is emptied before
  // the second effect is looked up. Otherwise the same index could come back.
  game_->all_particle[full_pool].impact.clear();
  game_->bullet_impact = false;
  game_->CreateImpact(0, 0, {0, 0, 0}, {});
  const int lod_pool = PoolInUse(*game_);
  EXPECT_GE(lod_pool, 0);
  EXPECT_GE(full_pool, 0);
  EXPECT_NE(full_pool, lod_pool);
}

TEST_F(ShotTest, HitEffectPoolIsCappedAtTwentyAndReusesTheOldestFirst) {
  // Each effect gets its own z, and new ones join the back of the list, so the front is the one
  // created first.
  for (int i = 0; i < 20; ++i) game_->CreateImpact(0, 0, {0, 0, static_cast<float>(i)}, {});
  const int pool = PoolInUse(*game_);
  ASSERT_GE(pool, 0);
  ASSERT_EQ(game_->all_particle[pool].impact.size(), 20u);
  const sc_bullet_impact* oldest = game_->all_particle[pool].impact.front().Get();
  // Effects are handed back during a frame, not inside CreateImpact, so one step is needed before
  // the free list can be checked.
  rt_.Step(1);
  // At the cap the registry hands back effects still showing, the oldest first.
  ASSERT_FALSE(game_->free_particle[pool].impact.empty());
  EXPECT_EQ(game_->free_particle[pool].impact.front().Get(), oldest);
  game_->CreateImpact(0, 0, {5, 0, 0}, {});
  // Reuse puts the same object at the back of the list in use, which makes it the newest, and
  // moves it to the new hit.
  EXPECT_EQ(game_->all_particle[pool].impact.back().Get(), oldest);
  EXPECT_NEAR((oldest->transform().position() - Vector3{5, 0, 0}).Magnitude(), 0, 1e-4f);
  // Steady fire, a few hits per frame, and a burst of 30 within one frame: the pool never
  // grows past its cap.
  for (int f = 0; f < 100; ++f) {
    // Frame 50 asks for 30 effects, more than the cap of 20, with no step in between to hand any
    // back.
    for (int i = 0; i < (f == 50 ? 30 : 3); ++i) game_->CreateImpact(0, 0, {0, 0, 0}, {});
    rt_.Step(1);
    ASSERT_EQ(EffectObjects(), 20u) << "frame " << f;
  }
  // The two lists together must hold exactly 20 entries, so an effect listed in both, or lost from
  // both, would show here.
  EXPECT_EQ(game_->all_particle[pool].impact.size() + game_->free_particle[pool].impact.size(),
            20u);
}

TEST_F(ShotTest, TwoHitsOnAnEmptyPoolComeBackAfterThreeSecondsAndAreReused) {
  game_->CreateImpact(0, 0, {0, 0, 0}, {});
  game_->CreateImpact(0, 0, {1, 0, 0}, {});
  const int pool = PoolInUse(*game_);
  ASSERT_GE(pool, 0);
  EXPECT_EQ(EffectObjects(), 2u);
  rt_.Step(145, 0.02f);  // 2.9 s
  EXPECT_EQ(game_->all_particle[pool].impact.size(), 2u);
  // Ten more frames bring the time to 3.1 s, so the two checks sit on either side of the
  // three-second mark.
  rt_.Step(10, 0.02f);
  EXPECT_TRUE(game_->all_particle[pool].impact.empty());
  ASSERT_EQ(game_->free_particle[pool].impact.size(), 2u);
  for (const auto& idle : game_->free_particle[pool].impact) {
    EXPECT_FALSE(idle->object().active_self());
  }
  game_->CreateImpact(0, 0, {0, 0, 0}, {});
  game_->CreateImpact(0, 0, {1, 0, 0}, {});
  // The object count stays at 2 and the free list is empty, so both hits took idle effects and
  // created nothing.
  EXPECT_EQ(EffectObjects(), 2u);
  EXPECT_TRUE(game_->free_particle[pool].impact.empty());
}

TEST_F(ShotTest, BadSurfaceKindOrEffectIndexIsIgnoredWithALogLine) {
  LogCapture log;
  // Covers both arguments below zero, kind 10 as a small value already out of range, and very
  // large values. Each case must add exactly one warning and create no object.
  struct Case {
    int kind, impact;
  } cases[] = {{-1, 0}, {10, 0}, {1 << 30, 0}, {0, -1}, {0, 1000000}};
  for (const Case& c : cases) game_->CreateImpact(c.kind, c.impact, {0, 0, 0}, {});
  EXPECT_EQ(EffectsInUse(), 0u);
  EXPECT_EQ(EffectObjects(), 0u);
  EXPECT_EQ(log.lines.size(), std::size(cases));
}

TEST_F(ShotTest, TracerShowsForATenthOfASecondAtAnyFrameRate) {
  for (float dt : {0.02f, 0.05f, 0.0333f}) {
    SCOPED_TRACE(dt);
    eng::Object* ob = rt_->Instantiate(kTracer, {0, 1, 0}, eng::Quaternion::Identity());
    ASSERT_NE(ob, nullptr);
    auto* line = ob->GetComponent<sc_bullet_line>();
    line->Enabled({0, 0, 12});
    // The test made this tracer itself, so it also enters it in the list in use, from which the
    // registry later moves it to the free list.
    game_->all_bl.emplace_back(line);
    EXPECT_TRUE(line->enabled());
    EXPECT_TRUE(line->line_render->enabled());
    EXPECT_NEAR(line->line_render->positions.at(1).z, 12, 1e-6f);
    float shown = 0;
    // The limit of one second ends the loop even if the tracer never switches off; the upper bound
    // below then fails.
    while (line->enabled() && shown < 1) {
      rt_.Step(1, dt);
      shown += dt;
    }
    EXPECT_GE(shown, 0.1f - 1e-4f);
    // A tracer can go out only on a frame boundary, so it may overrun by up to one frame: at 0.05
    // s per frame it must be gone before 0.15 s.
    EXPECT_LT(shown, 0.1f + dt + 1e-4f);
    EXPECT_FALSE(line->line_render->enabled());
    // The tracer has already switched itself off; the registry gets one more frame to move it
    // between the lists.
    rt_.Step(1, dt);
    EXPECT_TRUE(game_->all_bl.empty());
    ASSERT_FALSE(game_->free_bl.empty());
    EXPECT_EQ(game_->free_bl.back().Get(), line);
  }
}

TEST_F(ShotTest, ShotgunCastsEightRaysWithTracersAndSpendsOneBullet) {
  // Eight pellets with the fixture's accuracy of 0 fly straight at the wall, so all eight rays hit
  // and none is lost to spread.
  SetWeapon(0, 8);
  sc_man* shooter = Man("Shooter", {0, 0, 0});
  Arm(*shooter, 0);
  sc_weapon& holder = *shooter->script_weapon;
  ASSERT_NE(holder.Current(), nullptr);
  const int bullets = holder.Current()->bullets;
  holder.Fire({0, 1.5f, 0.5f}, {0, 0, 1}, false);
  holder.Shot(0);
  // The ammunition, tracers and effects are checked only after this frame has run. One bullet is
  // spent although eight rays were cast.
  rt_.Step(1, 0.03f);
  EXPECT_EQ(holder.Current()->bullets, bullets - 1);
  EXPECT_EQ(game_->all_bl.size(), 8u);
  EXPECT_EQ(EffectsInUse(), 8u);
}

TEST_F(ShotTest, DispatchByWhatWasHit) {
  // A loose box, a standing door in front of a loose box, and a broken door on a loose box.
  auto make = [&](const char* name, float x, bool body, int door_health) {
    eng::Object* ob = rt_.CreateObject(name);
    ob->transform().set_position({x, 1, 10});
    ob->AddComponent<eng::BoxCollider>()->set_size({1, 2, 1});
    // The body pointer stays null for an object made without one, so the mass is set only when
    // there is a body.
    eng::Rigidbody* rb = body ? ob->AddComponent<eng::Rigidbody>() : nullptr;
    if (rb) rb->set_mass(1);
    sc_door* door = nullptr;
    // A negative health means no door at all, while 0 makes a door that is already broken. The
    // returned door is null in the first case.
    if (door_health >= 0) {
      door = ob->AddComponent<sc_door>();
      door->health = door_health;
      door->bullet_damage = true;
    }
    return std::pair{rb, door};
  };
  auto [box, none] = make("Box", -10, true, -1);
  auto [door_body, door] = make("Door", -5, true, 100);
  auto [broken_body, broken] = make("Broken", 0, true, 0);
  rt_.Step(1);
  // Each x lines up with one of the objects, which stand at z 10, in front of the wall. The shots
  // carry 30 damage and a force of 5.
  for (float x : {-10.0f, -5.0f, 0.0f}) game_->Shot({x, 1, 0}, {0, 0, 1}, 0, 30, 5, nullptr, true);
  rt_.Step(1);
  EXPECT_GT(box->velocity().z, 0.01f);
  EXPECT_EQ(door->health, 70);
  // A standing door takes the damage, from 100 to 70, and its body must not be pushed.
  EXPECT_NEAR(door_body->velocity().z, 0, 1e-3f);
  EXPECT_EQ(broken->health, 0);
  // A broken door loses nothing more, and the shot pushes its body as it does the plain box.
  EXPECT_GT(broken_body->velocity().z, 0.01f);
}

}  // namespace
}  // namespace shot_test
