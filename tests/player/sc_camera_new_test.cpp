#include <cmath>

#include "characters/camera/camera_rig.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_button_fire.h"
#include "tests/player/player_fixture.h"
#include "weapons/sc_weapon.h"

namespace player_test {
namespace {

using eng::Vector3;

class CameraTest : public PlayerFixture {
 protected:
  float Yaw() const { return camera_->transform().euler_angles().y; }
};

TEST_F(CameraTest, SetTypeOutsideThePresetsIsIgnoredWithALogLine) {
  eng::LogCapture log;
  camera_->SetType(2);
  camera_->SetType(15);
  camera_->SetType(-1);
  EXPECT_EQ(camera_->current_index, 2);
  EXPECT_TRUE(log.Contains("no camera preset 15"));
}

TEST_F(CameraTest, SnapsAfterALongTeleportAndGlidesAfterAShortOne) {
  player_->SetPlayer(man_);
  Step(100);
  camera_->snap = false;
  man_->transform().set_position({5, 0, 0});
  Step();
  const float after_one = camera_->transform().position().x;
  EXPECT_GT(after_one, 0.5f);
  EXPECT_LT(after_one, 2.0f);
  EXPECT_FALSE(camera_->snap);
  Step(100);
  EXPECT_NEAR(camera_->transform().position().x, 5, 0.01f);

  camera_->snap = false;
  man_->transform().set_position({305, 0, 0});
  Step();
  EXPECT_TRUE(camera_->snap);  // 240 m left after the first glide step
  Step();
  EXPECT_FLOAT_EQ(camera_->transform().position().x, 305);
}

TEST_F(CameraTest, DragAcrossTheScreenTurnsByTheClampedLook) {
  player_->SetPlayer(man_);
  Step(2);
  const float before = Yaw();
  // 1000 pixels in one frame on a 1000-pixel screen: view.x = 400 clamped to 2.
  SetScript().At(0).TouchDown(0, TouchAt(0, 300));
  script_->At(1).TouchMove(0, TouchAt(999, 300));
  Step(2);  // the drag is read after all updates
  EXPECT_NEAR(camera_->rotation.x, 999, 1e-3f);
  Step();
  EXPECT_FLOAT_EQ(camera_->view.x, 2);
  // rotation_speed 50 × 0.02 s = 1; 1 × 2 × preset rotate_speed 50 = 100 degrees.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(before, Yaw()), 100, 0.05f);
}

TEST(MouseLookDegreesTest, TurnsByPixelsAtTheSensitivityWithoutAClamp) {
  struct Case {
    eng::Vector2 pixels;
    float sensitivity, turn_factor;
    eng::Vector2 degrees;
  } cases[] = {
      {{1, 0}, 50, 1, {0.1f, 0}},           // the default: a tenth of a degree a pixel
      {{-3, 2}, 50, 1, {-0.3f, 0.2f}},      // both ways, pitch as yaw
      {{1, 0}, 100, 1, {0.2f, 0}},          // twice the sensitivity, twice the turn
      {{10, 0}, 1, 1, {0.02f, 0}},          // the slider's lowest still turns
      {{600, -900}, 50, 1, {60, -90}},      // a long move is not cut short
      {{100, 0}, 50, 0.1f, {1, 0}},         // the zoomed view turns slower
      {{100, 100}, -20, 1, {0, 0}},         // a broken saved sensitivity turns nothing
  };
  for (const Case& c : cases) {
    const eng::Vector2 d = MouseLookDegrees(c.pixels, c.sensitivity, c.turn_factor);
    EXPECT_NEAR(d.x, c.degrees.x, 1e-4f) << c.pixels.x << " px at " << c.sensitivity;
    EXPECT_NEAR(d.y, c.degrees.y, 1e-4f) << c.pixels.y << " px at " << c.sensitivity;
  }
}

TEST_F(CameraTest, CapturedMouseTurnsByItsMoveAndLeavesTouchLookAlone) {
  player_->SetPlayer(man_);
  eng::InputScript& script = SetScript();
  script.At(0).MouseMove(TouchAt(500, 300));
  // 30 pixels right and 20 up, in three frames: 3 degrees of yaw and 2 of pitch at any frame rate.
  script.At(3).MouseMove(TouchAt(510, 295));
  script.At(4).MouseMove(TouchAt(520, 290));
  script.At(5).MouseMove(TouchAt(530, 280));
  Step(3);
  const float yaw = Yaw();
  const float pitch = camera_->rotate_y;
  player_->cursor_lock = true;
  Step(5);
  player_->cursor_lock = false;
  Step(1);
  EXPECT_EQ(camera_->rotation.x, 0);  // the touch drag stays empty
  EXPECT_NEAR(eng::Mathf::DeltaAngle(yaw, Yaw()), 3, 0.01f);
  EXPECT_NEAR(camera_->rotate_y - pitch, -2, 0.01f);
}

// While a window is open the view eases to the aim pitch plus the preset's tilt; the aim pitch
// comes back from the view as the player fights, so every visit used to tilt it once more.
TEST_F(CameraTest, AWindowVisitLeavesThePitchThePlayerGaveTheView) {
  camera_->type[3].rotate_angle.x = 10;  // the third person view the character gets
  player_->SetPlayer(man_);
  player_->controll_local = false;  // the loadout window before the first play
  Step(100);
  EXPECT_NEAR(camera_->rotate_y, 10, 0.1f);  // a fresh view takes the tilt once
  for (int visit = 0; visit < 3; ++visit) {
    player_->controll_local = true;
    player_->fight_pos = true;
    Step(5);
    EXPECT_NEAR(man_->rotation.x, camera_->rotate_y, 0.1f);
    player_->controll_local = false;
    Step(100);
    EXPECT_NEAR(camera_->rotate_y, 10, 0.1f) << "visit " << visit;
  }
}

TEST_F(CameraTest, PitchStaysWithinNinetyDegrees) {
  player_->SetPlayer(man_);
  eng::InputScript& script = SetScript();
  script.At(0).TouchDown(0, TouchAt(500, 590));
  for (int i = 1; i < 40; ++i) {
    script.At(i).TouchMove(0, TouchAt(500, i % 2 ? 10 : 590));
  }
  Step(40);
  EXPECT_GE(camera_->rotate_y, -90);
  EXPECT_LE(camera_->rotate_y, 90);
}

TEST_F(CameraTest, TouchStartingOnTheFireButtonTurnsOnlyAfterAFifthOfASecond) {
  auto* fire = rt_.CreateWith<gui_button_fire>("Fire");
  fire->transform().set_local_position({0.85f, 0.7f, 0});
  fire->radius_min = 0.3f;
  windows_->class_input.but_fire = fire;
  player_->SetPlayer(man_);
  Step(20);  // the button takes touches 0.3 s after it is shown
  const eng::Vector2 at{0.85f * kWidth, 0.7f * kHeight};
  eng::InputScript& script = SetScript();
  script.At(0).TouchDown(0, TouchAt(at.x, at.y));
  for (int i = 1; i < 30; ++i) script.At(i).TouchMove(0, TouchAt(at.x + float(i % 2), at.y));
  int first_turn = -1;
  for (int frame = 0; frame < 30 && first_turn < 0; ++frame) {
    Step();
    if (camera_->rotation.x != 0) first_turn = frame;
  }
  // Down at frame 0; 0.2 s at 0.02 s a frame is 10 frames.
  EXPECT_GE(first_turn, 9);
  EXPECT_LE(first_turn, 11);
}

TEST_F(CameraTest, AHiddenFireButtonDoesNotHoldTheView) {
  auto* fire = rt_.CreateWith<gui_button_fire>("VehicleFire");
  windows_->class_input.but_fire_veh = fire;
  fire->object().SetActive(false);  // never ran: its view lock is still on
  player_->SetPlayer(man_);
  eng::InputScript& script = SetScript();
  script.At(0).TouchDown(0, TouchAt(500, 300));
  for (int i = 1; i < 5; ++i) script.At(i).TouchMove(0, TouchAt(500.0f + float(i) * 4, 300));
  Step(5);
  EXPECT_FALSE(fire->can_rotate);
  EXPECT_NE(camera_->rotation.x, 0);
}

TEST_F(CameraTest, TouchOnTheJoystickNeverTurns) {
  auto* stick = rt_.CreateWith<in_joystick>("Stick");
  stick->transform().set_local_position({0.15f, 0.75f, 0});
  windows_->class_input.joystick = stick;
  player_->SetPlayer(man_);
  Step();
  const eng::Vector2 c{0.15f * kWidth, 0.75f * kHeight};
  eng::InputScript& script = SetScript();
  script.At(0).TouchDown(0, TouchAt(c.x, c.y));
  for (int i = 1; i < 10; ++i) script.At(i).TouchMove(0, TouchAt(c.x + float(i % 2) * 3, c.y));
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_EQ(camera_->rotation.x, 0) << i;
  }
}

TEST_F(CameraTest, ClosenessSwitchesToFirstPersonAndHidesTheBody) {
  player_->SetPlayer(man_);
  Step(50);
  EXPECT_FALSE(camera_->weapon_active);
  camera_->SetType(1);
  Step(100);
  EXPECT_TRUE(camera_->weapon_active);
  EXPECT_TRUE(man_->fps);  // DrawSkin(false)
  camera_->SetType(3);
  Step(100);
  EXPECT_FALSE(camera_->weapon_active);
  EXPECT_FALSE(man_->fps);
}

// With the back to a wall the third-person camera is pulled into the character: its body
// hides instead of filling the view, and shows again once the camera has room.
TEST_F(CameraTest, AWallRightBehindHidesTheBodyUntilTheCameraHasRoom) {
  camera_->type[3].raycast = true;
  camera_->SetType(3);
  player_->SetPlayer(man_);
  eng::Object* wall = rt_.CreateObject("Wall");
  wall->transform().set_position({0, 1.5f, -0.85f});
  wall->AddComponent<eng::BoxCollider>()->set_size({10, 10, 1});
  Step(100);
  camera_->transform().set_euler_angles({0, 0, 0});
  Step(20);
  EXPECT_FALSE(camera_->weapon_active);
  EXPECT_TRUE(man_->fps);  // DrawSkin(false)
  wall->transform().set_position({0, 1.5f, -20});
  Step(50);
  EXPECT_FALSE(man_->fps);
  EXPECT_LT(camera_->camera_main_transform->position().z, -2.5f);
}

TEST_F(CameraTest, NoLiveTargetFallsBackAndWatchesTheNextCharacter) {
  sc_man* other = CreateMan("Other", {10, 0, 0});
  player_->SetPlayer(man_);
  camera_->SetType(3);
  man_->death = true;
  Step();
  EXPECT_EQ(camera_->current_index, 0);
  // After 5 s the first character (the dead one) is watched again, after 10 s the next.
  Step(520);
  EXPECT_EQ(camera_->target.Get(), other);
}

TEST_F(CameraTest, ScriptedPathEndsAtItsLastPoint) {
  std::vector<eng::Object*> points;
  for (int i = 0; i < 3; ++i) {
    eng::Object* p = rt_.CreateObject("Point" + std::to_string(i));
    p->transform().set_position({float(i) * 2, 0, 0});
    points.push_back(p);
  }
  camera_->target_speed = 100;
  camera_->SetTargetTransform(nullptr, 3, {}, {}, points);
  Step(200);
  EXPECT_EQ(camera_->point_index, 2);
  EXPECT_NEAR(camera_->transform().position().x, 4, 1e-3f);
}

class AimAssistTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    game_->see_bot = -1;
    camera_->aim = true;
    me_ = rt_.CreateWith<sc_player_network>("MeInfo");
    me_->team = 0;
    man_->player_info = me_;
    player_->SetPlayer(man_);
  }

  sc_man* Enemy(const std::string& name, const Vector3& at, int team = 1) {
    sc_man* enemy = CreateMan(name, at);
    eng::Object* head = rt_.CreateObject("head");
    head->transform().SetParent(&enemy->transform(), false);
    head->transform().set_local_position({0, 1.6f, 0});
    auto* box = enemy->object().AddComponent<eng::BoxCollider>();
    box->set_size({1, 4, 1});
    auto* info = rt_.CreateWith<sc_player_network>(name + "Info");
    info->team = team;
    enemy->player_info = info;
    return enemy;
  }

  void Wall(const Vector3& at) {
    eng::Object* wall = rt_.CreateObject("Wall");
    wall->transform().set_position(at);
    wall->AddComponent<eng::BoxCollider>()->set_size({10, 10, 1});
  }

  // Places the rig at the character, looking along +z, and runs the search.
  void LookAhead() {
    Step(100);
    camera_->transform().set_euler_angles({0, 0, 0});
    camera_->rotate_y = 0;
    camera_->Aim();
  }

  sc_player_network* me_ = nullptr;
};

TEST_F(AimAssistTest, PicksTheEnemyWithinTenDegreesAndRange) {
  sc_man* near = Enemy("Near", {1, 0, 30});  // about 2 degrees off
  Enemy("Wide", {20, 0, 30});                // far off the axis
  Enemy("Far", {0, 0, 160});                 // out of range
  Enemy("Friend", {-2, 0, 20}, 0);           // same team
  LookAhead();
  EXPECT_EQ(camera_->aim_enemy.Get(), near);
}

TEST_F(AimAssistTest, IgnoresAnEnemyBehindAWall) {
  Enemy("Hidden", {0.5f, 0, 40});
  Wall({0, 1.5f, 20});
  LookAhead();
  EXPECT_EQ(camera_->aim_enemy.Get(), nullptr);
}

TEST_F(AimAssistTest, FightingPoseTurnsTheRigTowardTheEnemy) {
  Enemy("Side", {5, 0, 40});
  auto* weapons = man_->object().AddComponent<sc_weapon>();
  LookAhead();
  ASSERT_NE(camera_->aim_enemy.Get(), nullptr);
  weapons->fight_pos = true;
  player_->fight_pos = true;
  Step(5);
  EXPECT_GT(eng::Mathf::DeltaAngle(0, Yaw()), 1);
}

}  // namespace
}  // namespace player_test
