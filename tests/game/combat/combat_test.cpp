// The combat loop in the city: the player aims at a bot in a vest and helmet, fires with the
// mouse, wears the armour down, kills it and is paid; the body ragdolls and is removed after the
// respawn delay; reloading and switching work with the keys and the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/audio/register_types.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/register_types.h"
#include "game/game_setup_records.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_kills_list.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"

namespace combat_test {
namespace {

using eng::KeyCode;
using eng::Vector3;

constexpr float kDt = 0.02f;
constexpr int kVest = 1;
constexpr int kHelmet = 3;

class CombatTest : public ::testing::Test {
 protected:
  CombatTest() {
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    eng::RegisterAnimTypes();
    RegisterAllGameFolders();
    input_ = rt_->AddSubsystem(std::make_unique<eng::InputSystem>());
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    // The poses move the arms and the muzzle.
    eng::InstallAnimation(rt_.runtime(), eng::AppOptions{});
    rt_->MakeCurrent();
  }

  eng::InputScript& Script() { return eng::test::NewScript(*input_); }
  void Tap(KeyCode key) { eng::test::TapKey(rt_, *input_, key, kDt); }
  void Step(int frames) { rt_.Step(frames, kDt); }

  // Loads the city with the local player's character and no bots of its own.
  void LoadCity() {
    rt_.settings().SetInt("bot_count", 0);
    ASSERT_TRUE(rt_.LoadSceneFile("City"));
    ASSERT_TRUE(game_test::StepIntoPlay(rt_));
    Step(60);
    player_ = rt_->FindObjectOfType<sc_player>();
    net_ = rt_->FindObjectOfType<sc_net_work>();
    game_ = sc_game::Find();
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(net_, nullptr);
    ASSERT_NE(game_, nullptr);
    me_ = player_->script_man.Get();
    ASSERT_NE(me_, nullptr);
    mine_ = me_->player_info.Get();
    ASSERT_NE(mine_, nullptr);
    camera_ = game_->script_camera.Get();
    if (!camera_) camera_ = rt_->FindObjectOfType<sc_camera_new>();
    ASSERT_NE(camera_, nullptr);
    ASSERT_NE(camera_->camera_main_transform, nullptr);
    game_->damage_factor = [] { return 1.0f; };
  }

  // A bot of the other team standing `distance` m down the camera's line of sight, facing it.
  sc_man* TargetAhead(float distance) {
    const int team = net_->game.team.size() > 1 ? 1 - (mine_->team == 1 ? 1 : 0) : mine_->team;
    record_ = net_->AddPlayerNew("Target", "target-bot", team, false, false, false);
    record_->bot = true;
    net_->SpawnBot(*record_);
    sc_man* target = record_->script_man.Get();
    if (!target) return nullptr;
    const eng::Transform& eye = *camera_->camera_main_transform;
    Vector3 ahead = eye.forward();
    ahead.y = 0;
    ahead = ahead.Normalized();
    Vector3 at = eye.position() + ahead * distance;
    at.y = me_->transform().position().y;
    target->transform().set_position(at);
    target->transform().set_rotation(eng::Quaternion::LookRotation(-ahead));
    return target;
  }

  eng::test::TestRuntime rt_{7};
  eng::InputSystem* input_ = nullptr;
  sc_player* player_ = nullptr;
  sc_net_work* net_ = nullptr;
  sc_game* game_ = nullptr;
  sc_man* me_ = nullptr;
  sc_player_network* mine_ = nullptr;
  sc_player_network* record_ = nullptr;
  sc_camera_new* camera_ = nullptr;
};

TEST_F(CombatTest, ShootingABotThroughArmourKillsItAndPays) {
  LoadCity();
  sc_man* target = TargetAhead(8);
  ASSERT_NE(target, nullptr);
  eng::Ref<sc_man> body = target;
  target->AddArmor(kVest, true);
  target->AddHelmet(kHelmet, true);
  // Spawn protection ends.
  Step(200);
  ASSERT_FALSE(target->blocked);
  sc_weapon* weapons = me_->script_weapon.Get();
  ASSERT_NE(weapons, nullptr);
  const int money = net_->money;
  const ClassGameMod* mod = net_->CurrentMod();
  ASSERT_NE(mod, nullptr);
  // A short respawn delay keeps the run brief; the rule is the same.
  net_->re_spawn_timer_max = 2;

  // Capture the mouse, then hold the left button.
  eng::InputScript& s = Script();
  s.At(0).KeyDown(KeyCode::L);
  s.At(1).KeyUp(KeyCode::L);
  s.At(3).MouseDown(0);
  int pose_frame = -1, first_shot_frame = -1, first_hit_frame = -1;
  bool tracer_seen = false, impact_seen = false;
  int armour_left = 200;
  const int start_bullets = weapons->Current()->bullets;
  float worst_aim = 0;
  for (int frame = 0; frame < 400 && !target->death; ++frame) {
    // Looking a little down, at the chest: the shooting arm crosses the camera's line of sight.
    camera_->rotate_y = 8;
    Step(1);
    if (player_->fight_pos && !target->death) {
      const Vector3 chest = target->transform().position() + Vector3::Up() * 1.2f;
      worst_aim = std::max(worst_aim,
                           Vector3::Angle(weapons->shot_direction, chest - weapons->shot_position));
    }
    if (pose_frame < 0 && player_->fight_pos) pose_frame = frame;
    if (first_shot_frame < 0 && weapons->Current()->bullets < start_bullets) {
      first_shot_frame = frame;
    }
    if (first_hit_frame < 0 && target->health < 100) {
      first_hit_frame = frame;
      armour_left = target->health_armor + target->health_helmet;
    }
    tracer_seen |= !game_->all_bl.empty();
    for (const auto& pool : game_->all_particle) impact_seen |= !pool.impact.empty();
  }
  Script().At(0).MouseUp(0);
  Step(1);

  // The first shot waits for the weapon to come up into the aim pose.
  ASSERT_GE(pose_frame, 0);
  ASSERT_GE(first_shot_frame, 0);
  EXPECT_GE((first_shot_frame - pose_frame + 1) * kDt, sc_weapon::kAimPoseSeconds - 0.001f);
  // The hit wore the armour down rather than leaving it untouched.
  ASSERT_GE(first_hit_frame, 0);
  EXPECT_LT(armour_left, 200);
  // The aim follows the camera to the target, never to the shooter's own arm.
  EXPECT_LT(worst_aim, 10);
  EXPECT_TRUE(tracer_seen);
  EXPECT_TRUE(impact_seen);

  // Death: ragdoll, counted on the victim's record, credited to the shooter.
  ASSERT_TRUE(target->death);
  EXPECT_FALSE(target->enabled());
  ASSERT_NE(target->pelvis.Get(), nullptr);
  EXPECT_TRUE(target->pelvis->object().active_self());
  EXPECT_EQ(record_->deaths, 1);
  EXPECT_EQ(mine_->kills, 1);
  EXPECT_EQ(net_->money, money + mod->add_money_for_kill + 500 * record_->rank);
  gui_kills_list* feed =
      net_->script_windows ? net_->script_windows->HudControls().kills_list.Get() : nullptr;
  ASSERT_NE(feed, nullptr);
  ASSERT_EQ(feed->element.size(), 1u);
  EXPECT_EQ(feed->element[0].text1, mine_->name);
  EXPECT_EQ(feed->element[0].text2, "Target");

  // The body stays until the respawn delay has passed, then it is removed.
  const int delay_frames = static_cast<int>(net_->re_spawn_timer_max / kDt);
  Step(delay_frames - 25);
  EXPECT_TRUE(body.Get());
  Step(50);
  EXPECT_FALSE(body.Get());
  EXPECT_FALSE(record_->script_man.Get());
}

TEST_F(CombatTest, ReloadAndSwitchWithKeysAndWheel) {
  LoadCity();
  sc_weapon* weapons = me_->script_weapon.Get();
  ASSERT_NE(weapons, nullptr);
  ASSERT_GE(weapons->weapon.size(), 2u);
  const int slot = weapons->weapon_index;
  ClassWeapon* gun = weapons->Current();
  ASSERT_NE(gun, nullptr);
  gun->bullets = 2;
  const int clips = gun->clips;
  ASSERT_GT(clips, 0);

  Tap(KeyCode::R);
  EXPECT_TRUE(weapons->reload);
  EXPECT_EQ(weapons->Current()->bullets, 0);
  Step(static_cast<int>(gun->reload_timer / kDt) + 2);
  EXPECT_FALSE(weapons->reload);
  EXPECT_EQ(weapons->Current()->bullets, weapons->Current()->max_bullets);
  EXPECT_EQ(weapons->Current()->clips, clips - 1);

  Script().At(0).Wheel(1);
  Step(1);
  EXPECT_NE(weapons->weapon_index, slot);
  const int other = weapons->weapon_index;
  Tap(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + slot));
  EXPECT_EQ(weapons->weapon_index, slot);
  EXPECT_EQ(weapons->weapon_select, weapons->weapon[slot].index);
  Script().At(0).Wheel(-1);
  Step(1);
  EXPECT_EQ(weapons->weapon_index, other);
}

}  // namespace
}  // namespace combat_test
