// The first Training game, played through the game's controls: the tutorial walks the player
// from the first place to the targets, the rifle, the zoom, the reload, the grenade, the
// backpack, the jump and the map, and saves that it is done.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/audio/register_types.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_target.h"
#include "gui/gui_target.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game_manager/played_game_fixture.h"
#include "tests/harness/scripted_keys.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"

namespace game_test {
namespace {

using eng::KeyCode;
constexpr float kDt = 0.02f;

// Load must come first in each test, because the helpers work through the net_ it finds. Input
// goes in as scripted keys and mouse buttons, and the tutorial's progress is read from
// net_->training_step.
class TrainingTest : public PlayedGameTest {
 protected:
  void Load() {
    rt_.settings().SetInt("multyplayer", 0);
    rt_.settings().SetInt("mod", static_cast<int>(sc_net_work::EnumMod::Training));
    // A flag left by an earlier run would make the check at the end of the tutorial pass without
    // the tutorial having saved anything.
    eng::SavedSettings::DeleteKey("training");
    ASSERT_TRUE(rt_.LoadSceneFile("Training"));
    net_ = rt_->FindObjectOfType<sc_net_work>();
    ASSERT_NE(net_, nullptr);
    rt_.Step(1, kDt);
    // What the loadout window's own steps have the player buy: a rifle and a grenade.
    ClassPlayerInfo& loadout = net_->player_current_info;
    // The loadout is filled before StepIntoPlay, so the rifle and the grenade are chosen by the
    // time play begins. The tutorial later asks for both.
    loadout.weapon[2].weapon = WeaponId("AK-47");
    loadout.weapon[2].clips = 2;
    loadout.grenade[0] = WeaponId("Frag Grenade");
    ASSERT_TRUE(StepIntoPlay(rt_));
    windows_ = rt_->FindObjectOfType<sc_windows>();
    ASSERT_NE(windows_, nullptr);
  }

  // Returns the catalogue entry's own index field, not its position in the list, and 0 when no
  // entry has the name.
  int WeaponId(const std::string& name) const {
    const std::vector<ClassWeapon>& catalogue = net_->script_game->weapon;
    for (const ClassWeapon& w : catalogue) {
      if (w.name == name) return w.index;
    }
    return 0;
  }

  // Picks the first weapon slot whose weapon passes `pick`, with its number key.
  template <class Pick>
  void SelectSlot(Pick pick) {
    // Only the first nine slots are tried, one for each number key from 1 to 9.
    const std::vector<ClassWeapon>& list = Weapons().weapon;
    for (size_t k = 0; k < list.size() && k < 9; ++k) {
      if (!pick(list[k])) continue;
      // Slot k = 2, for example, becomes Alpha1 + 2, the key 3. When no slot passes, no key is
      // pressed and the StepPast after it reports the failure.
      return Tap(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + static_cast<int>(k)));
    }
  }

  sc_man& Man() { return *net_->script_man.Get(); }
  sc_weapon& Weapons() { return *Man().Weapons(); }

  // Steps until the tutorial passes `step`, at most `seconds`.
  bool StepPast(int step, float seconds = 10) {
    // The step is tested before every frame, so this returns at once if the tutorial is already
    // past it. The default 10 seconds are 500 frames of 0.02 s.
    for (int i = 0; i < seconds / kDt && net_->training_step <= step; ++i) rt_.Step(1, kDt);
    return net_->training_step > step;
  }

  void Tap(KeyCode key) { eng::test::TapKey(rt_, *input_, key, kDt); }
  void Hold(KeyCode key, int frames) {
    eng::InputScript& s = eng::test::NewScript(*input_);
    s.At(0).KeyDown(key);
    s.At(frames).KeyUp(key);
    // One frame more than the hold, so that the release at frame `frames` is played as well.
    // Hold(W, 5) thus takes six frames.
    rt_.Step(frames + 1, kDt);
  }

  // Turns the camera to the middle of target `index`'s board.
  void AimAt(int index) {
    const sc_target* target = net_->game.training.target[index].Get();
    sc_camera_new* camera = net_->script_player->script_camera.Get();
    const eng::Transform* eye = camera->camera_children;
    // The angles are measured from the camera's child where there is one, otherwise from the
    // camera itself.
    const eng::Vector3 from = eye ? eye->position() : camera->transform().position();
    const eng::Vector3 d = target->transform().position() + eng::Vector3(0, 1.3f, 0) - from;
    // Yaw is 0 along +z and 90 along +x, and 57.2958 turns radians into degrees.
    const float yaw = std::atan2(d.x, d.z) * 57.2958f;
    camera->transform().set_euler_angles({0, yaw, 0});
    // Pitch goes into the camera's own field and is negative upwards: a point as far above the eye
    // as it is away gives -45.
    camera->rotate_y = -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.2958f;
  }

  // Fires at target `index` until it falls, at most two seconds.
  bool ShootDown(int index) {
    const sc_target* target = net_->game.training.target[index].Get();
    if (eng::Cursor::lock_state != eng::CursorLockMode::Locked) Tap(KeyCode::L);
    // At most 20 presses of 20 frames, the button down for the first 10 and up for the rest: 400
    // frames, or 8 seconds of game time. The loop condition is read between presses, so a press
    // that fells the target is still played out.
    for (int i = 0; i < 20 && !target->killed; ++i) {
      eng::InputScript& s = eng::test::NewScript(*input_);
      s.At(0).MouseDown(0);
      s.At(10).MouseUp(0);
      for (int f = 0; f < 20; ++f) {
        // Aiming again before every frame undoes any turn of the view since the last one.
        AimAt(index);
        rt_.Step(1, kDt);
      }
    }
    return target->killed;
  }

  sc_net_work* net_ = nullptr;
  sc_windows* windows_ = nullptr;
};

// The stages build on each other, so each StepPast is an ASSERT: once one stage is missed, the
// later checks would mean nothing. The text after it names the stage that failed.
TEST_F(TrainingTest, TheTutorialRunsToTheEndAndIsSaved) {
  Load();
  ClassInput& hud = windows_->class_input;
  ASSERT_TRUE(StepPast(0));
  EXPECT_FALSE(hud.but_fire->object().active_self());
  EXPECT_FALSE(hud.but_jump->object().active_self());
  // The walk to the first place, with the marker on it.
  Hold(KeyCode::W, 20);
  EXPECT_GE(net_->training_step, 2);
  EXPECT_TRUE(net_->game.training.target_icon->active_self());
  // Walks in short holds and reads the step between them, so the player stops soon after arriving.
  // The bound is 400 holds of six frames, 48 seconds of game time.
  for (int i = 0; i < 400 && net_->training_step < 3; ++i) Hold(KeyCode::W, 5);
  ASSERT_EQ(net_->training_step, 3) << "near the first place";
  EXPECT_FALSE(net_->game.training.target_icon->active_self());
  Tap(KeyCode::Q);
  ASSERT_TRUE(StepPast(3)) << "weapon window";
  Tap(KeyCode::Escape);
  // Inventory type 0 alone is not enough: a weapon of type 0 there is passed over.
  SelectSlot([](const ClassWeapon& w) { return w.type_inventory == 0 && w.type != 0; });
  ASSERT_TRUE(StepPast(4)) << "pistol";
  EXPECT_TRUE(hud.but_fire->object().active_self());
  EXPECT_EQ(hud.help_text->text, "Hit 2 targets");
  const auto& targets = net_->game.training.target;
  EXPECT_TRUE(targets[0]->arrow->object().active_self());
  ASSERT_TRUE(ShootDown(0));
  rt_.Step(1, kDt);
  EXPECT_FALSE(targets[0]->arrow->object().active_self()) << "the arrow goes with its target";
  // The step must stay at 5 after the first hit, which shows that the tutorial counts both
  // targets.
  EXPECT_EQ(net_->training_step, 5) << "one target of two";
  ASSERT_TRUE(ShootDown(1));
  ASSERT_TRUE(StepPast(5)) << "pistol targets";
  SelectSlot([](const ClassWeapon& w) { return w.type_inventory == 2; });
  ASSERT_TRUE(StepPast(6)) << "rifle";
  ASSERT_TRUE(ShootDown(2));
  ASSERT_TRUE(ShootDown(3));
  ASSERT_TRUE(StepPast(7)) << "rifle targets";
  EXPECT_TRUE(hud.but_zoom->object().active_self());
  // The click is only scripted here; the frames that play it are run by StepPast below.
  eng::InputScript& zoom = eng::test::NewScript(*input_);
  zoom.At(0).MouseDown(1);
  zoom.At(5).MouseUp(1);
  ASSERT_TRUE(StepPast(8, 1)) << "zoom";
  ASSERT_TRUE(ShootDown(4));
  ASSERT_TRUE(StepPast(9)) << "far target";
  Tap(KeyCode::R);
  ASSERT_TRUE(StepPast(10, 1)) << "reload";
  // The limit is a second longer than the wait itself, and the default limit is not needed.
  ASSERT_TRUE(StepPast(11, 6)) << "five seconds";
  EXPECT_EQ(hud.help_text->text, "Select a grenade");
  SelectSlot([](const ClassWeapon& w) { return w.type == sc_weapon::kThrownType; });
  ASSERT_TRUE(StepPast(12)) << "grenade";
  EXPECT_FALSE(targets[0]->killed) << "stood up again";
  // Knocking the target directly takes the place of a thrown grenade, so the result does not hang
  // on a throw's flight. It must be standing first, which the line above checks.
  targets[0]->Knock();
  ASSERT_TRUE(StepPast(13)) << "grenade target";
  // Read before the three seconds run, because the tutorial takes 50 health within them.
  const int health = Man().health;
  ASSERT_TRUE(StepPast(14, 4)) << "three seconds";
  EXPECT_EQ(Man().health, health - 50);
  EXPECT_TRUE(hud.but_inventory->object().active_self());
  Tap(KeyCode::I);
  ASSERT_TRUE(StepPast(15)) << "backpack";
  Tap(KeyCode::Escape);
  ASSERT_TRUE(StepPast(16)) << "back to the HUD";
  EXPECT_TRUE(hud.but_grenade->object().active_self());
  Tap(KeyCode::G);
  ASSERT_TRUE(StepPast(17)) << "quick throw";
  Tap(KeyCode::Space);
  ASSERT_TRUE(StepPast(18, 2)) << "jump";
  Tap(KeyCode::Tab);
  ASSERT_TRUE(StepPast(19)) << "map";
  Tap(KeyCode::Tab);
  // Two steps are passed in one wait: the last one checked was 19, and this needs the step to go
  // beyond 21.
  ASSERT_TRUE(StepPast(21, 3)) << "back to the HUD";
  EXPECT_EQ(eng::SavedSettings::GetInt("training", 0), 1);
  EXPECT_EQ(windows_->window_help_index, 1);
}


// A target falls from standing only: once down it is frozen for five seconds, a hit then still
// shows on the panel but marks nothing, and it stands again.
TEST_F(TrainingTest, ATargetFallsOnceAndStandsAgainAfterFiveSeconds) {
  Load();
  sc_target& target = *net_->game.training.target[4].Get();
  // With no offset and a size of 1 by 1, panel coordinates equal distances from the target's
  // origin. The x axis is mirrored: 0.25 to the right gives -0.25.
  target.offset_pos = {};
  target.size = {1, 1};
  const eng::Vector3 corner = target.transform().position();
  const eng::Vector2 uv = target.PanelPoint(corner + eng::Vector3(0.25f, 0.5f, 0));
  EXPECT_FLOAT_EQ(uv.x, -0.25f);
  EXPECT_FLOAT_EQ(uv.y, 0.5f);

  target.AddPoint(corner);
  // 25 frames are half a second, enough for the fall to finish but far short of the five seconds
  // before it stands up.
  rt_.Step(25, kDt);
  EXPECT_EQ(target.condition, sc_target::EnumCondition::Closed);
  EXPECT_TRUE(target.killed);
  EXPECT_LT(target.Tilt(), target.closed_angle);
  // The mark is cleared by hand; if it were left set, the second hit could not show whether it
  // marks the target again.
  target.killed = false;
  target.AddPoint(corner);
  rt_.Step(1, kDt);
  EXPECT_FALSE(target.killed) << "a fallen target is not knocked again";
  // Both hits are on the panel, the one that felled the target and the one while it was down.
  EXPECT_EQ(windows_->class_input.target->GetComponent<gui_target>()->point.size(), 2u);
  // The wait is the whole reopening time plus half a second for the swing back up.
  rt_.Step(static_cast<int>(sc_target::kReopenSeconds / kDt) + 25, kDt);
  EXPECT_EQ(target.condition, sc_target::EnumCondition::Idle);
  EXPECT_FALSE(target.killed);
}

}  // namespace
}  // namespace game_test
