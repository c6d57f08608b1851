#pragma once
// A peer of an online test on the generated Yard: joined without bots under its own name, and
// the map loaded into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "game/sc_net_work.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {

// `physics` for the tests that cast rays, drive or drop debris.
inline void PrepareYardPeer(eng::test::NetPeer& peer, const std::string& name, bool physics) {
  peer.runtime();
  if (physics) peer.runtime().AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  peer.rt().settings().SetInt("multyplayer", 1);
  peer.rt().settings().SetInt("bot_count", 0);
  peer.rt().settings().SetString("profile_name", name);
  peer.rt().settings().SetString("profile_index", "id-" + name);
}

inline eng::test::NetPeer& JoinYardPeer(eng::test::NetSession& session, const std::string& name,
                                        bool physics) {
  eng::test::NetPeer& peer = session.AddPeer(name);
  PrepareYardPeer(peer, name, physics);
  return peer;
}

inline sc_net_work& LoadYard(eng::test::NetPeer& peer) {
  peer.runtime();
  EXPECT_TRUE(peer.rt().LoadSceneFile("Yard"));
  return *peer.runtime().FindObjectOfType<sc_net_work>();
}

// A peer that joins a room already playing on the Yard, as the menu has it: the map is loaded
// before the peer enters, so the room's replay of what came before finds the map's templates.
inline sc_net_work& JoinYardLate(eng::test::NetSession& session, const std::string& name,
                                 bool physics) {
  eng::test::NetPeer& peer = session.AddPeer(name, {}, "test", [&](eng::test::NetPeer& p) {
    PrepareYardPeer(p, name, physics);
    EXPECT_TRUE(p.rt().LoadSceneFile("Yard"));
  });
  peer.runtime();
  return *peer.runtime().FindObjectOfType<sc_net_work>();
}

}  // namespace game_test
