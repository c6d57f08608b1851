/*
 * Drives the player controller with scripted input and checks what reaches the character, the
 * camera and the HUD. The usual path is SetPlayer to hand over the character, SetScript to queue
 * events by frame, Step to run frames, and then reads of the shared fixture objects. A few cases
 * skip the frames and call a method or static helper directly, so its effect is seen before an
 * update can change it.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game_base/game_rules_records.h"
#include "gui/gui_label.h"
#include "gui/in_joystick.h"
#include "tests/player/player_fixture.h"
#include "weapons/sc_weapon.h"

namespace player_test {
namespace {

using eng::KeyCode;
using eng::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Vertical input lands on z and horizontal on x, with only the sign kept: 0.3 and 0.2 give (1, 0,
// 1), the same as two fully held keys.
TEST(KeyDirectionTest, EightDirectionsKeepDiagonalLength) {
  struct Case {
    float vertical, horizontal;
    Vector3 v;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0}},   {1, 0, {0, 0, 1}},   {-1, 0, {0, 0, -1}},
      {0, 1, {1, 0, 0}},   {0, -1, {-1, 0, 0}}, {0.3f, 0.2f, {1, 0, 1}},
      {1, -1, {-1, 0, 1}}, {-1, 1, {1, 0, -1}}, {-0.5f, -0.5f, {-1, 0, -1}},
  };
  for (const Case& c : cases) {
    ExpectNear(sc_player::KeyDirection(c.vertical, c.horizontal), c.v);
  }
  // The diagonal is not normalised: (1, 0, 1) keeps its length of about 1.414.
  EXPECT_NEAR(sc_player::KeyDirection(1, 1).Magnitude(), std::sqrt(2.0f), 1e-5f);
}

class ControllerTest : public PlayerFixture {};

TEST_F(ControllerTest, ScriptedKeysWalkDiagonally) {
  player_->SetPlayer(man_);
  // Both keys stay held through the 30 frames, as nothing releases them until the next script.
  SetScript().At(0).KeyDown(KeyCode::W).KeyDown(KeyCode::D);
  Step(30);
  ExpectNear(man_->direction, {1, 0, 1});
  SetScript().At(0).KeyUp(KeyCode::W).KeyUp(KeyCode::D);
  Step(30);
  ExpectNear(man_->direction, {0, 0, 0});
}

TEST_F(ControllerTest, ScriptedStickGivesItsDirectionInTheCharactersFrame) {
  auto* stick = rt_.CreateWith<in_joystick>("Stick");
  stick->transform().set_local_position({0.15f, 0.75f, 0});
  stick->statical = true;
  stick->radius_min = 0.5f;
  windows_->class_input.joystick = stick;
  man_->transform().set_euler_angles({0, 90, 0});
  player_->SetPlayer(man_);
  // The stick runs a frame before its scale is read for the travel r below.
  Step();
  const eng::Vector2 centre{0.15f * kWidth, 0.75f * kHeight};
  const float r = stick->radius_min * stick->scale;
  // Half the travel right and the whole travel up.
  SetScript().At(0).TouchDown(0, TouchAt(centre.x, centre.y));
  // Up the screen means a smaller y, so a move of (r / 2, -r) reads as (0.5, 0, 1) once divided by
  // the travel r.
  script_->At(1).TouchMove(0, TouchAt(centre.x + r / 2, centre.y - r));
  Step(4);
  ExpectNear(stick->GetDirection(), {0.5f, 0, 1});
  // Turned 90 degrees: local forward is world +x, local right world -z.
  ExpectNear(man_->direction, {1, 0, -0.5f});
}

TEST_F(ControllerTest, MoveLockedBuyStepTurnsButDoesNotMove) {
  auto* network = rt_.CreateWith<FakeRules>("Network");
  player_->script_network = network;
  network->game_step = WorldRules::EnumGameStep::buy;
  network->game_mod.resize(11);
  // Locking every mode makes the result independent of which one CurrentMod picks.
  for (ClassGameMod& mod : network->game_mod) mod.move_locked = true;
  player_->SetPlayer(man_);
  // Without a current mode there would be no lock to test, and the zero direction below would
  // prove nothing about it.
  ASSERT_NE(network->CurrentMod(), nullptr);
  camera_->transform().set_euler_angles({0, 45, 0});
  SetScript().At(0).KeyDown(KeyCode::W);
  Step(10);
  ExpectNear(man_->direction, {0, 0, 0});
  // Compared with the camera's yaw at the end rather than with 45, so the check holds even if the
  // rig turned during the ten frames.
  EXPECT_NEAR(man_->rotation.y, camera_->transform().euler_angles().y, 1e-3f);
}

TEST_F(ControllerTest, HudLabelsFollowTheirTables) {
  struct BulletCase {
    int bullets, clips;
    const char* text;
  };
  // Above 1000 bullets the text is empty, while 1000 itself is still written out.
  const BulletCase bullets[] = {{1001, 0, ""}, {1000, 2, "1000 / 2"}, {30, 4, "30 / 4"}};
  for (const BulletCase& c : bullets) EXPECT_EQ(sc_player::BulletsText(c.bullets, c.clips), c.text);
  struct SpriteCase {
    int health, index;
  };
  // Zero has its own index, 1 to 25 share the next, 26 starts index 2, and anything past 100 stays
  // at 4.
  const SpriteCase sprites[] = {{0, 0}, {1, 1}, {25, 1}, {26, 2}, {100, 4}, {250, 4}};
  for (const SpriteCase& c : sprites)
    EXPECT_EQ(sc_player::SpriteIndex(c.health), c.index) << c.health;
  EXPECT_EQ(sc_player::BlockedIndex(0), 24);
  EXPECT_EQ(sc_player::BlockedIndex(3), 0);
}

TEST_F(ControllerTest, HudShowsArmourAndHidesAnEmptyWeaponLabel) {
  game_->sprite_armor = {"a0", "a1", "a2", "a3", "a4"};
  auto* armour = rt_.CreateWith<gui_label>("Armour");
  windows_->class_input.img_bar_armor = armour;
  auto* bullets = rt_.CreateWith<gui_label>("Bullets");
  player_->lab_bullets = bullets;
  auto* weapons = man_->object().AddComponent<sc_weapon>();
  // The slot is filled by hand instead of through AddWeapon, so the test sets both counts itself.
  weapons->weapon.resize(1);
  weapons->weapon[0].bullets = 0;
  weapons->weapon[0].clips = 0;
  player_->SetPlayer(man_);
  man_->armor = 1;
  man_->health_armor = 1;
  Step();
  EXPECT_TRUE(armour->object().active_self());
  EXPECT_EQ(armour->texture, "a1");
  EXPECT_FALSE(bullets->object().active_self());  // 0 bullets and 0 clips
  // The armour label must go when armor is 0, although health_armor is still 1. The bullets label
  // does the opposite: 1001 keeps it shown with empty text, where 0 and 0 hid the whole object.
  man_->armor = 0;
  weapons->weapon[0].bullets = 1001;
  Step();
  EXPECT_FALSE(armour->object().active_self());
  EXPECT_TRUE(bullets->object().active_self());
  EXPECT_EQ(bullets->text, "");
}

TEST_F(ControllerTest, HealthBarGlidesAndColoursRisingHealth) {
  eng::Object* bar = rt_.CreateObject("Bar");
  player_->bar_health = bar;
  auto* image = rt_.CreateWith<gui_label>("BarImage");
  windows_->class_input.img_bar_health = image;
  player_->SetPlayer(man_);
  // Starting at 0.4 with a target of 80 / 100 = 0.8 makes this a rise. Five frames must not finish
  // the glide, and 200 more must bring it within 0.01.
  bar->transform().set_local_scale({0.4f, 1, 1});
  man_->health = 80;
  Step(5);
  EXPECT_LT(bar->transform().local_scale().x, 0.79f);
  EXPECT_GT(image->color.g, image->color.r);  // toward col_health_plus
  Step(200);
  EXPECT_NEAR(bar->transform().local_scale().x, 0.8f, 0.01f);
}

TEST_F(ControllerTest, DamageFlashSaturatesAndFades) {
  auto* flash = rt_.CreateWith<gui_label>("Flash");
  player_->lab_damage = flash;
  auto* indicator = rt_.CreateWith<gui_label>("Indicator");
  windows_->class_input.img_damage_indicator = indicator;
  player_->PlayerDamage(50, {1, 0, 0});
  EXPECT_FLOAT_EQ(player_->damage_index, 1);
  EXPECT_TRUE(flash->enabled());
  EXPECT_NEAR(indicator->transform().local_euler_angles().z, 90, 0.01f);  // -(90 + 180) wrapped
  // One hit of 50 already fills the index, so a harder one cannot push it past 1.
  player_->PlayerDamage(100, {0, 0, 1});
  EXPECT_FLOAT_EQ(player_->damage_index, 1);
  Step(260);  // 5.2 s
  EXPECT_FALSE(flash->enabled());
  EXPECT_FALSE(indicator->enabled());
}

TEST_F(ControllerTest, TargetCyclingWrapsBothWays) {
  for (int i = 1; i < 5; ++i) CreateMan("Other" + std::to_string(i), {float(i) * 3, 0, 0});
  // Five characters give indices 0 to 4, so 7 and later -1 are both out of range. The index is
  // moved after the character is shown: next shows 0 and leaves 1, previous wraps to 4 and leaves
  // 3.
  player_->target_index = 7;
  player_->NextTargetCam();
  EXPECT_EQ(camera_->target.Get(), game_->man[0].Get());
  EXPECT_EQ(player_->script_man.Get(), game_->man[0].Get());
  EXPECT_FALSE(player_->controll) << "the watched character stays its own";
  EXPECT_EQ(player_->target_index, 1);
  player_->target_index = -1;
  player_->PrevTargetCam();
  EXPECT_EQ(camera_->target.Get(), game_->man[4].Get());
  EXPECT_EQ(player_->target_index, 3);
  // With an empty list the index must stay at 3.
  game_->man.clear();
  player_->NextTargetCam();  // nothing to watch
  EXPECT_EQ(player_->target_index, 3);
}

TEST_F(ControllerTest, KeyBGivesUpControlAndKeyKDamages) {
  CreateMan("Other", {5, 0, 0});
  player_->SetPlayer(man_);
  SetScript().At(0).KeyDown(KeyCode::K);
  // A single press and release, so the damage is taken once and leaves 50.
  script_->At(1).KeyUp(KeyCode::K);
  Step(3);
  EXPECT_EQ(man_->health, 50);
  SetScript().At(0).KeyDown(KeyCode::B);
  Step(2);
  EXPECT_FALSE(player_->controll);
  EXPECT_NE(camera_->target.Get(), nullptr);
}

TEST_F(ControllerTest, LeftControlTogglesWalkingAndRunning) {
  player_->SetPlayer(man_);
  EXPECT_FLOAT_EQ(man_->speed, 6);
  SetScript().At(0).KeyDown(KeyCode::LeftControl);
  // The key is already up when the speed is read, which tells a toggle from a hold.
  script_->At(1).KeyUp(KeyCode::LeftControl);
  Step(3);
  EXPECT_FLOAT_EQ(man_->speed, man_->speed_walk);
}

TEST_F(ControllerTest, CursorLockToggleHoldsAcrossFrames) {
  player_->SetPlayer(man_);
  SetScript().At(0).KeyDown(KeyCode::L);
  script_->At(1).KeyUp(KeyCode::L);
  Step(2);
  EXPECT_TRUE(player_->cursor_lock);
  for (int i = 0; i < 4; ++i) {
    Step();
    EXPECT_EQ(eng::Cursor::lock_state, eng::CursorLockMode::Locked) << i;
  }
  // The second press also puts the static cursor state back to None before the next test.
  SetScript().At(0).KeyDown(KeyCode::L);
  script_->At(1).KeyUp(KeyCode::L);
  Step(3);
  EXPECT_FALSE(player_->cursor_lock);
  EXPECT_EQ(eng::Cursor::lock_state, eng::CursorLockMode::None);
}

TEST_F(ControllerTest, HudOptionsWindowStopsControls) {
  player_->SetPlayer(man_);
  windows_->window_index = sc_player::kHudOptionsWindow;
  // W would normally walk the character, so a zero direction shows that the open window blocks it.
  SetScript().At(0).KeyDown(KeyCode::W);
  Step(10);
  ExpectNear(man_->direction, {0, 0, 0});
}

TEST_F(ControllerTest, DeathPlayerFreezesAndShowsTheFpsDeathView) {
  player_->SetPlayer(man_);
  man_->fps = true;
  man_->direction = {1, 0, 0};
  // No frame runs after this call, so the checks see what DeathPlayer does by itself. With fps
  // set, it picks preset 11.
  player_->DeathPlayer();
  EXPECT_EQ(camera_->current_index, 11);
  ExpectNear(man_->direction, {0, 0, 0});
  EXPECT_FALSE(camera_->zoom);
}

TEST_F(ControllerTest, ActivateInputShowsOnePanel) {
  std::vector<eng::Object*> panels;
  for (int i = 0; i < 4; ++i) {
    panels.push_back(rt_.CreateObject("Panel" + std::to_string(i)));
    player_->inputs.push_back(panels.back());
  }
  // Panels are indexed by input set, and 2 is Driver. Going back to 0 afterwards shows that a
  // panel hidden by one call can be shown again.
  player_->ActivateInput(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panels[i]->active_self(), i == 2) << i;
  EXPECT_EQ(player_->input_set, sc_player::EnumInputSet::Driver);
  player_->ActivateInput(0);
  EXPECT_TRUE(panels[0]->active_self());
}

}  // namespace
}  // namespace player_test
