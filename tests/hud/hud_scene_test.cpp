// The HUD of a map scene, played as a player would: it is drawn at start, the stick walks (with
// the mouse as the finger), the fire button shoots, and the buttons jump, reload, switch the
// camera, board a car and take a weapon lying on the ground.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_camera_new.h"
#include "engine/core/transform.h"
#include "engine/gui/gui_texture.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/in_joystick.h"
#include "tests/hud/hud_fixture.h"
#include "game/sc_game.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

namespace hud_test {
namespace {

using HudSceneTest = HudFixture;

// Plays the HUD through the runtime with scripted fingers, mouse and keys, then checks two things:
// the quads the recording backend captured for the last frame, and the state of the character,
// weapon, camera or car behind each button. Input is queued or tapped first and takes effect only
// as frames are stepped, so every check comes after enough steps for the HUD to read the input and
// the game to answer. The fixture supplies the running scene, and each test starts from its own
// fresh copy.
bool EndsWith(const std::string& text, const std::string& tail) {
  // The length test must come first: the sizes are unsigned, so a shorter text would wrap the
  // start index and make compare throw.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Quads drawn with the HUD picture of that name.
int QuadsOf(const eng::GuiDrawList& list, const std::string& picture) {
  int quads = 0;
  for (const eng::GuiDrawCmd& cmd : list.commands()) {
    // The folder is part of the tail, so the whole file name has to match: asking for "car" does
    // not count a picture called "scar". Commands without a texture are skipped before their name
    // is read.
    if (cmd.texture && EndsWith(cmd.texture->name, "textures/hud/" + picture + ".png")) {
      // A quad is two triangles, six indices. Quads sharing a picture can be batched in one
      // command, so 18 indices count as three.
      quads += static_cast<int>(cmd.index_count / 6);
    }
  }
  return quads;
}

TEST_F(HudSceneTest, TheHudIsDrawnAtStart) {
  const eng::GuiDrawList& list = backend_->last();
  for (const char* picture : {"stick_base", "stick_knob", "fire", "jump", "run", "aim", "reload",
                              "camera", "bar_back", "bar_fill"}) {
    EXPECT_EQ(QuadsOf(list, picture) > 0, true) << picture;
  }
  // On foot the driving controls and the car button (no car near) are hidden.
  EXPECT_EQ(QuadsOf(list, "arrow_up"), 0);
  // The picture name is exact, so this zero speaks for the car button alone.
  EXPECT_EQ(QuadsOf(list, "car"), 0);
}

TEST_F(HudSceneTest, TheSpawnProtectionBarShowsOnlyWhileTheCharacterIsProtected) {
  const eng::Object* bar = in_->input_blocked.Get();
  ASSERT_NE(bar, nullptr);
  // Compared with the flag rather than with true, so the check holds whether or not the character
  // starts protected.
  EXPECT_EQ(bar->active_in_hierarchy(), man_->blocked);
  // The bound turns protection that never ends into a failure of the assertion below instead of an
  // endless loop.
  for (int i = 0; i < 250 && man_->blocked; ++i) Step();
  ASSERT_FALSE(man_->blocked);
  // One more frame lets the HUD react to a flag that may have been cleared after the bar was
  // updated.
  Step();
  EXPECT_FALSE(bar->active_in_hierarchy());
}

TEST_F(HudSceneTest, KeyCHidesTheWholeHudAndShowsItAgain) {
  eng::test::TapKey(rt_, *input_, eng::KeyCode::C, 0.02f);
  Step();
  EXPECT_EQ(QuadsOf(backend_->last(), "fire"), 0);
  EXPECT_EQ(QuadsOf(backend_->last(), "stick_base"), 0);
  eng::test::TapKey(rt_, *input_, eng::KeyCode::C, 0.02f);
  Step();
  EXPECT_GT(QuadsOf(backend_->last(), "fire"), 0);
}

TEST_F(HudSceneTest, DraggingTheMouseUpOnTheStickWalksForward) {
  const in_joystick* stick = in_->joystick.Get();
  ASSERT_NE(stick, nullptr);
  const eng::Vector2 c = stick->position1;
  // Position and heading are copied before any input, so the walk is measured against where the
  // character stood and faced at the start.
  const eng::Vector3 start = man_->transform().position();
  const eng::Vector3 forward = man_->transform().forward();
  eng::InputScript& s = Script();
  s.At(0).MouseMove(At(c)).MouseDown(0);
  // The pointer climbs 16 pixels a frame and rests 80 above the centre from frame 5 on. GUI y
  // grows downward, so up is a smaller y and the stick's direction comes out negative.
  for (int i = 1; i <= 5; ++i) s.At(i).MouseMove(At({c.x, c.y - 16.0f * i}));
  // Released at frame 80: the first 60 steps see the stick held, and the 25 after them run past
  // the release, when the direction must be back to zero.
  s.At(80).MouseUp(0);
  Step(60);
  EXPECT_LT(stick->direction.y, -0.9f);
  const eng::Vector3 moved = man_->transform().position() - start;
  // The dot product counts only progress along the starting heading; sideways drift adds nothing.
  EXPECT_GT(eng::Vector3::Dot(moved, forward), 1.5f);
  Step(25);
  EXPECT_EQ(stick->direction, eng::Vector2());
}

TEST_F(HudSceneTest, HoldingTheFireButtonShootsAndTheReloadButtonReloads) {
  const gui_button_fire* fire = in_->but_fire.Get();
  sc_weapon* weapons = man_->script_weapon.Get();
  ASSERT_NE(fire, nullptr);
  ASSERT_NE(weapons, nullptr);
  ASSERT_NE(weapons->Current(), nullptr);
  const int before = weapons->Current()->bullets;
  ASSERT_GT(before, 1);
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(fire->position1));
  s.At(40).TouchUp(0, At(fire->position1));
  // Runs past the release at frame 40, so the finger is up again before the reload button is
  // tapped.
  Step(45);
  // Spent rounds also leave the magazine something to reload.
  EXPECT_LT(weapons->Current()->bullets, before);
  Tap(in_->but_reload->rect.center());
  Step(2);
  EXPECT_TRUE(weapons->reload);
}

TEST_F(HudSceneTest, TheJumpButtonLiftsTheCharacter) {
  // Lets the character settle on the ground, so that y is a standing height and not a point in a
  // fall.
  Step(20);
  ASSERT_TRUE(man_->grounded);
  const float y = man_->transform().position().y;
  Tap(in_->but_jump->rect.center());
  float highest = y;
  for (int i = 0; i < 20; ++i) {
    Step();
    // The peak is kept because the character may already be coming down by the last step.
    highest = std::max(highest, man_->transform().position().y);
  }
  EXPECT_GT(highest, y + 0.3f);
}

TEST_F(HudSceneTest, TheCameraButtonSwitchesTheView) {
  const sc_camera_new* camera = player_->script_camera.Get();
  ASSERT_NE(camera, nullptr);
  const int before = camera->current_index;
  Tap(in_->but_next_cam->rect.center());
  Step(3);
  EXPECT_NE(camera->current_index, before);
}

TEST_F(HudSceneTest, TheCarButtonShowsNearACarBoardsItAndGetsOut) {
  eng::Transform& body = man_->transform();
  // Four units ahead and slightly raised, so the car drops onto its wheels; it takes the
  // character's yaw.
  const eng::Vector3 at = body.position() + body.forward() * 4 + eng::Vector3::Up() * 0.6f;
  eng::Object* object =
      rt_->Instantiate("vehicles/Sedan", at, eng::Quaternion::Euler(0, body.euler_angles().y, 0));
  ASSERT_NE(object, nullptr);
  auto* car = object->GetComponent<sc_vehicle>();
  // Time for the car to settle and for the HUD to notice it before the button is looked at.
  Step(100);
  gui_convas_button* use = player_->but_use.Get();
  ASSERT_NE(use, nullptr);
  ASSERT_TRUE(use->enabled());
  Tap(use->rect.center());
  Step(60);
  // Compared with the spawned car itself, so boarding some other vehicle would not pass.
  ASSERT_EQ(man_->script_vehicle.Get(), car);
  EXPECT_EQ(player_->input_set, sc_player::EnumInputSet::Driver);
  EXPECT_GT(QuadsOf(backend_->last(), "arrow_up"), 0);
  EXPECT_EQ(QuadsOf(backend_->last(), "jump"), 0);
  // The pedal drives the car.
  eng::InputScript& s = Script();
  s.At(0).TouchDown(0, At(in_->but_forward->rect.center()));
  // The release is set for frame 100, so the speed is read as the press ends; the next 100 steps
  // run without the pedal before the same button is tapped to get out.
  s.At(100).TouchUp(0, At(in_->but_forward->rect.center()));
  Step(100);
  EXPECT_GT(car->net_speed, 2.0f);
  Step(100);
  Tap(use->rect.center());
  Step(30);
  EXPECT_EQ(man_->script_vehicle.Get(), nullptr);
}

// The button shows within the proximity scan's second, with the lying weapon's picture; a tap
// takes that weapon into the hand and the button goes once the scan finds nothing.
TEST_F(HudSceneTest, TheTakeButtonShowsNearADroppedWeaponAndATapTakesIt) {
  sc_weapon* weapons = man_->script_weapon.Get();
  const sc_game* game = rt_->FindObjectOfType<sc_game>();
  ASSERT_NE(weapons, nullptr);
  ASSERT_NE(game, nullptr);
  constexpr int kRifle = 3;
  // Index 3 is used on the weapon list further down, so the list needs at least four entries.
  ASSERT_GT(static_cast<int>(game->weapon.size()), kRifle);
  // A character already holding this weapon would make the final check pass without any pickup.
  ASSERT_NE(weapons->Current()->index, kRifle);
  eng::Transform& body = man_->transform();
  eng::Object* object =
      rt_->Instantiate("weapons/weapon_drop", body.position() + body.forward() * 0.8f +
                                                  eng::Vector3::Up() * 0.3f,
                       eng::Quaternion::Identity());
  ASSERT_NE(object, nullptr);
  // Set before the first step, so the scan never sees the drop with another weapon.
  object->GetComponent<sc_weapon_network>()->weapon = kRifle;
  gui_convas_button* take = in_->but_take_weapon.Get();
  const gui_label* picture = in_->lab_take_weapon.Get();
  ASSERT_NE(take, nullptr);
  ASSERT_NE(picture, nullptr);
  // No frame has run since the drop appeared, so the button must still be hidden.
  EXPECT_FALSE(take->object().active_in_hierarchy());
  Step(80);
  ASSERT_TRUE(take->object().active_in_hierarchy());
  EXPECT_EQ(picture->texture, game->weapon[kRifle].sprite);
  const eng::Rect over = picture->rect;
  EXPECT_TRUE(over.Contains(take->rect.center())) << "the picture lies on the button";
  Tap(take->rect.center());
  Step(3);
  EXPECT_EQ(weapons->Current()->index, kRifle);
  // The taken weapon must also leave the game's list of drops, or the scan would go on finding it.
  EXPECT_TRUE(game->weapon_drop.empty());
  Step(80);
  EXPECT_FALSE(take->object().active_in_hierarchy());
}

}  // namespace
}  // namespace hud_test
