// The shipped input script of the City, played as --input-script plays it: the player fires,
// walks to the car parked by the start, drives it, gets out and fires again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/audio/register_types.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "tests/game/register_all.h"
#include "tests/game_manager/played_game_fixture.h"
#include "tests/harness/harness.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

namespace seats_test {
namespace {

// What the play showed, frame by frame.
struct Play {
  // The straight distance between the first frame's position and the place of boarding, not the
  // length of the path.
  float walked_before_boarding = 0;
  bool boarded = false;
  // The farthest the car got from where it was boarded, so turning back does not lower it.
  float car_driven = 0;
  bool on_foot_at_end = false;
  int shots_on_foot_before = 0, shots_on_foot_after = 0;
};

class CityScriptTest : public PlayedGameTest {
 protected:
  void Watch(int frame, sc_man& man, Play* play) {
    const eng::Vector3 at = man.transform().position();
    if (frame == 0) start_ = at;
    sc_vehicle* car = man.script_vehicle.Get();
    // Taken only on the first frame in a vehicle. Since boarded stays true, getting in again moves
    // neither the walking distance nor the point the drive is measured from.
    if (car && !play->boarded) {
      play->boarded = true;
      play->walked_before_boarding = (at - start_).Magnitude();
      car_start_ = car->transform().position();
    }
    if (car) {
      play->car_driven =
          std::max(play->car_driven, (car->transform().position() - car_start_).Magnitude());
    }
    // Overwritten on each watched frame, so the last one decides.
    play->on_foot_at_end = !car;
    const sc_weapon* weapon = man.script_weapon.Get();
    const int bullets = weapon ? weapon->current_weapon.bullets : 0;
    if (bullets < last_bullets_)
      (play->boarded ? play->shots_on_foot_after : play->shots_on_foot_before)++;
    last_bullets_ = bullets;
  }

  eng::Vector3 start_, car_start_;
  int last_bullets_ = 1 << 30;
};

TEST_F(CityScriptTest, WalksDrivesAndShoots) {
  // The script is a fixed run of inputs that cannot react to what bots do, so the City is played
  // without them.
  rt_.settings().SetInt("bot_count", 0);
  auto script = std::make_unique<eng::InputScript>();
  std::string error;
  const std::string file = rt_->resources().Resolve("input/city_walk_drive_shoot.txt");
  ASSERT_TRUE(script->LoadFile(file, &error)) << error;
  ASSERT_TRUE(rt_.LoadSceneFile("City"));
  // The input system takes ownership here; script is null from now on.
  input_->SetSource(std::move(script));
  auto* player = rt_->FindObjectOfType<sc_player>();
  ASSERT_NE(player, nullptr);
  Play play;
  // 720 frames of 0.02 s are 14.4 s of play, which must cover the whole script. The character is
  // fetched again on each frame, and frames without one are not watched.
  for (int frame = 0; frame < 720; ++frame) {
    rt_.Step(1, 0.02f);
    if (sc_man* man = player->script_man.Get()) Watch(frame, *man, &play);
  }
  EXPECT_GT(play.shots_on_foot_before, 0);
  EXPECT_GT(play.walked_before_boarding, 3.0f);
  EXPECT_TRUE(play.boarded);
  EXPECT_GT(play.car_driven, 10.0f);
  EXPECT_TRUE(play.on_foot_at_end);
  EXPECT_GT(play.shots_on_foot_after, 0);
}

}  // namespace
}  // namespace seats_test
