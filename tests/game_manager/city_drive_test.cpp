// The player boards a car parked in the city, drives it with the keyboard and gets out.
#include <gtest/gtest.h>

#include <memory>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/audio/register_types.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/game_manager/played_game_fixture.h"
#include "tests/harness/harness.h"
#include "tests/harness/scripted_keys.h"
#include "vehicles/sc_vehicle.h"

namespace seats_test {
namespace {

using eng::KeyCode;

// Plays scripted keys into the City map and follows one car through boarding, driving, braking and
// leaving, each phase starting from the state the last one left. Keys go in through Tap or the
// fixture's Script and take effect as frames are stepped. A frame is 0.02 s, so 50 frames make one
// second.
class CityDriveTest : public PlayedGameTest {
 protected:
  // Presses and releases a key over the next two frames.
  void Tap(KeyCode key) { eng::test::TapKey(rt_, *input_, key, 0.02f); }
  void Step(int frames) { rt_.Step(frames, 0.02f); }
};

TEST_F(CityDriveTest, BoardDriveAndLeave) {
  // Without bots nobody else can take the car or hurt the player during the run.
  rt_.settings().SetInt("bot_count", 0);
  ASSERT_TRUE(rt_.LoadSceneFile("City"));
  ASSERT_TRUE(game_test::StepIntoPlay(rt_));
  Step(50);
  auto* player = rt_->FindObjectOfType<sc_player>();
  auto* network = rt_->FindObjectOfType<sc_net_work>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(network, nullptr);
  sc_man* man = player->script_man.Get();
  ASSERT_NE(man, nullptr);
  eng::Transform& body = man->transform();
  // Four units ahead and 0.6 up, so the car drops onto the ground instead of starting inside it.
  const eng::Vector3 at = body.position() + body.forward() * 4 + eng::Vector3::Up() * 0.6f;
  eng::Object* object =
      rt_->Instantiate("vehicles/Sedan", at, eng::Quaternion::Euler(0, body.euler_angles().y, 0));
  ASSERT_NE(object, nullptr);
  auto* car = object->GetComponent<sc_vehicle>();
  ASSERT_NE(car, nullptr);
  // Two seconds for the car to settle and become near_vehicle, which is required before F is
  // pressed.
  Step(100);
  ASSERT_EQ(network->near_vehicle.Get(), car);

  Tap(KeyCode::F);
  Step(30);
  ASSERT_EQ(man->script_vehicle.Get(), car);
  // Place 0 is the driver's seat, as the Driver input set confirms.
  EXPECT_EQ(man->vehicle_place, 0);
  EXPECT_EQ(player->input_set, sc_player::EnumInputSet::Driver);

  const eng::Vector3 start = car->transform().position();
  // Seated, the character's colliders do not push the car about.
  Step(50);
  EXPECT_LT((car->transform().position() - start).Magnitude(), 0.05f);
  // No release is scripted, so W stays held for the whole three seconds.
  Script().At(0).KeyDown(KeyCode::W);
  Step(150);
  EXPECT_GT(car->net_speed, 3.0f);
  const float driven = (car->transform().position() - start).Magnitude();
  EXPECT_GT(driven, 5.0f);
  // The seated character rides along.
  EXPECT_LT((body.position() - car->place[0].point->transform().position()).Magnitude(), 0.01f);

  eng::InputScript& brake = Script();
  brake.At(0).KeyUp(KeyCode::W);
  brake.At(0).KeyDown(KeyCode::Space);
  Step(150);
  // The absolute value also catches a car rolling backwards.
  EXPECT_LT(std::fabs(car->net_speed), 0.5f);
  // Space is let go before leaving, so it is not still held once the player is on foot.
  Script().At(0).KeyUp(KeyCode::Space);
  Step(1);

  Tap(KeyCode::F);
  Step(5);
  EXPECT_FALSE(man->script_vehicle);
  // A man_id of 0 marks the seat as empty.
  EXPECT_EQ(car->place[0].man_id, 0);
  EXPECT_EQ(player->input_set, sc_player::EnumInputSet::OnFoot);
  // The character must stand clear of the car's origin, not remain at the seat.
  EXPECT_GT((body.position() - car->transform().position()).Magnitude(), 1.0f);
}

}  // namespace
}  // namespace seats_test
