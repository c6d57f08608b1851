// The generated City played offline: the local player's character spawns and is controlled.
#include <gtest/gtest.h>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/install.h"
#include "frontend/sc_music.h"
#include "game/sc_net_work.h"
#include "tests/game_manager/city_offline.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

TEST(PlayerSpawnTest, CityOfflineSpawnsTheControlledPlayer) {
  // The capture opens before the load, so it covers the whole run: 300 frames of 0.02 s are 6 s,
  // well past the go call.
  eng::LogCapture capture;
  eng::test::TestRuntime rt;
  ASSERT_TRUE(LoadCityOffline(rt));
  rt.Step(300, 0.02f);
  // The go call runs 3 s after the spawn.
  EXPECT_FALSE(capture.Contains("TeamGoRpc"));
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  const sc_player* player = rt->FindObjectOfType<sc_player>();
  ASSERT_NE(net, nullptr);
  ASSERT_NE(player, nullptr);
  sc_man* man = net->script_man.Get();
  ASSERT_NE(man, nullptr);
  EXPECT_FALSE(man->death);
  // A character that had dropped through the ground would be far lower than this.
  EXPECT_GT(man->transform().position().y, -1.0f);
  EXPECT_EQ(player->script_man.Get(), man);
  EXPECT_TRUE(player->controll);
  EXPECT_EQ(player->ControlledMan(), man);
}

TEST(PlayerSpawnTest, ThePlayersDeathTakesAwayTheControls) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(LoadCityOffline(rt));
  rt.Step(300, 0.02f);
  const sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  const sc_player* player = rt->FindObjectOfType<sc_player>();
  ASSERT_TRUE(net && player && net->script_man);
  sc_man* man = net->script_man.Get();
  // Damage equal to full health kills in one hit; the two frames after it let the player object
  // notice the death and release the controls.
  man->Damage(man->health_max, {}, {}, 0);
  rt.Step(2, 0.02f);
  EXPECT_TRUE(man->death);
  EXPECT_FALSE(player->controll);
  EXPECT_EQ(player->input_set, sc_player::EnumInputSet::None);
}

TEST(PlayerSpawnTest, GameCameraStaysBehindThePlayerNotInsideItsBody) {
  eng::test::TestRuntime rt;
  // Physics and animation are installed before the scene loads, because the camera's ray has to
  // meet a body with real hit volumes for the test to mean anything.
  eng::InstallPhysics(rt.runtime(), eng::AppOptions{});
  eng::InstallAnimation(rt.runtime(), eng::AppOptions{});
  rt->MakeCurrent();
  ASSERT_TRUE(LoadCityOffline(rt));
  rt.Step(80, 0.02f);
  const sc_camera_new* camera = rt->FindObjectOfType<sc_camera_new>();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->ray_point && camera->camera_main_transform);
  // The pull-in ray starts inside the character's own hit volumes; they must not block it.
  const float distance =
      (camera->camera_main_transform->position() - camera->ray_point->position()).Magnitude();
  // If the ray stopped at the character's own body, the camera would be pulled in close to
  // ray_point and the distance would fall below this.
  EXPECT_GT(distance, 1.5f);
}

TEST(PlayerSpawnTest, GoCallResumesTheMusicOnlyWithTheRadioOn) {
  eng::test::TestRuntime rt;
  ASSERT_TRUE(LoadCityOffline(rt));
  // One frame is enough here, since the go call is made directly below instead of being waited
  // for.
  rt.Step(1, 0.02f);
  sc_net_work* net = rt->FindObjectOfType<sc_net_work>();
  ASSERT_NE(net, nullptr);
  sc_music* music = rt.CreateWith<sc_music>("Music");
  net->music = music;
  for (const bool radio : {false, true}) {
    // Both passes start from stopped music. With the radio off it must stay stopped, and with it
    // on the go call must start it again.
    music->Stop(true);
    net->radio = radio;
    net->TeamGoRpc();
    EXPECT_EQ(music->stopped, !radio) << "radio " << radio;
  }
}

}  // namespace
}  // namespace game_test
