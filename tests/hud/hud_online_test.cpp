// Online, each peer's HUD drives that peer's own character: a finger on one player's stick walks
// his character and leaves the other player's alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "gui/in_joystick.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/scripted_keys.h"
#include "tests/harness_net/net_harness.h"
#include "windows/sc_windows.h"

namespace hud_test {
namespace {

// Puts two peers in one room, each with its own input system, so that a touch script fed to one
// can be checked against both characters. Join adds the subsystems and settings a peer needs
// before LoadMap loads its scene.
class HudOnlineTest : public ::testing::Test {
 protected:
  HudOnlineTest() { RegisterAllGameFolders(); }

  // A peer in the room with touch input.
  eng::test::NetPeer& Join(const std::string& name, eng::InputSystem** input) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    // AddPeer steps the whole session, so this peer is made current again before its subsystems
    // are built.
    peer.runtime();
    *input = peer.rt()->AddSubsystem(std::make_unique<eng::InputSystem>());
    peer.rt()->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetInt("bot_count", 0);
    peer.rt().settings().SetString("profile_name", name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    return peer;
  }
  // Loads the map once both peers are in the room, so each knows the other's templates.
  static sc_net_work& LoadMap(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadSceneFile("Yard"));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }

  eng::test::NetSession session_;
};

TEST_F(HudOnlineTest, EachPlayersStickWalksOnlyHisOwnCharacter) {
  eng::InputSystem* ann_input = nullptr;
  eng::InputSystem* bob_input = nullptr;
  eng::test::NetPeer& ann_peer = Join("Ann", &ann_input);
  eng::test::NetPeer& bob_peer = Join("Bob", &bob_input);
  sc_net_work& ann = LoadMap(ann_peer);
  sc_net_work& bob = LoadMap(bob_peer);
  ASSERT_TRUE(session_.StepUntil(
      [&] {
        // Entering play is tried again each round until both characters exist; the 8000 below is
        // raised to StepUntil's 20000 ms minimum.
        game_test::EnterPlay(ann.runtime());
        game_test::EnterPlay(bob.runtime());
        return ann.script_man && bob.script_man;
      },
      8000));
  // Thirty frames are 0.6 s of game time, so that movement left over from spawning is not measured
  // as walking.
  session_.Step(30);
  sc_man* ann_man = ann.script_man.Get();
  sc_man* bob_man = bob.script_man.Get();
  const in_joystick* stick = ann.script_windows->HudControls().joystick.Get();
  ASSERT_NE(stick, nullptr);
  const eng::Vector3 ann_start = ann_man->transform().position();
  const eng::Vector3 bob_start = bob_man->transform().position();
  const eng::Vector2 c = stick->position1;
  const float h = static_cast<float>(eng::Screen::height());
  eng::InputScript& s = eng::test::NewScript(*ann_input);
  // The stick's position has y down while touches have y up, hence the flip: at height 720, a y of
  // 600 becomes 120.
  s.At(0).TouchDown(0, {c.x, h - c.y});
  // The finger slides up 16 pixels a frame, 80 in total, and is never lifted, so the stick stays
  // pushed for the rest of the 60 frames, 1.2 s in all.
  for (int i = 1; i <= 5; ++i) s.At(i).TouchMove(0, {c.x, h - (c.y - 16.0f * i)});
  session_.Step(60);
  // Distance is compared without direction: Ann must clearly have walked, while Bob is allowed a
  // little drift.
  EXPECT_GT((ann_man->transform().position() - ann_start).Magnitude(), 1.5f);
  EXPECT_LT((bob_man->transform().position() - bob_start).Magnitude(), 0.2f);
}

}  // namespace
}  // namespace hud_test
