// A shot's hit effect is shown on every peer of a room; bad indices from a peer are ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_types.h"
#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "engine/net/register_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "game/sc_game.h"
#include "tests/game/register_all.h"
#include "tests/harness_net/net_harness.h"
#include "weapons/sc_bullet_impact.h"

namespace {

// Both peers load this same text, so the registry has view id 3 on each side and a call sent from
// one finds its counterpart. The wall is 1 thick and centred at z 20.5, which puts its near face
// at z 20.
constexpr const char* kScene = R"json({"format": 1, "objects": [
  {"template": "game/Game", "name": "Game", "components": [
     {"type": "network_view", "fields": {"view_id": 3, "is_scene_view": true}}]},
  {"name": "Wall", "position": [0, 2, 20.5], "components": [
     {"type": "BoxCollider", "fields": {"size": [40, 4, 1],
                                        "material": {"name": "Wood (Instance)"}}}]}
]})json";

class ImpactOnlineTest : public ::testing::Test {
 protected:
  // The scene names its components by type, so the types are registered here, before Join loads
  // it.
  ImpactOnlineTest() {
    eng::RegisterNetTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterRenderTypes();
    eng::RegisterAudioTypes();
    RegisterAllGameFolders();
  }

  // Builds one peer and returns its registry, looked up straight after the load, before another
  // Join can bring in a second one. The result can be null, so callers assert on it.
  sc_game* Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    eng::Runtime& rt = peer.runtime();
    rt.AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    rt.AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    // Set before the load so that the registry comes up in multiplayer mode, which the first test
    // asserts.
    peer.rt().settings().SetInt("multyplayer", 1);
    EXPECT_TRUE(peer.rt().LoadScene(kScene));
    return sc_game::Find();
  }

  // The hit effects showing on a peer's registry.
  static std::vector<const sc_bullet_impact*> Showing(const sc_game& game) {
    std::vector<const sc_bullet_impact*> out;
    for (const auto& pool : game.all_particle) {
      for (const auto& e : pool.impact) {
        // Empty entries are skipped before they are dereferenced, and effects whose object is
        // switched off do not count as showing.
        if (e && e->object().active_self()) out.push_back(e.Get());
      }
    }
    return out;
  }

  eng::test::NetSession session_;
};

TEST_F(ImpactOnlineTest, ImpactOfAShotShowsOnTheOtherPeer) {
  sc_game* shooter = Join("Ann");
  sc_game* watcher = Join("Bob");
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(watcher, nullptr);
  ASSERT_TRUE(shooter->multiplayer);
  session_.Step(5);

  session_.peers()[0]->runtime();
  const eng::Vector3 end = shooter->Shot({2, 1, 0}, {0, 0, 1}, 0, 30, 0, nullptr, true);
  EXPECT_NEAR(end.z, 20, 1e-3f);
  EXPECT_EQ(Showing(*shooter).size(), 1u);
  // The shooter's own effect is there as soon as Shot returns, but the watcher's has to cross the
  // session, so the peers are stepped until it appears.
  ASSERT_TRUE(session_.StepUntil([&] { return !Showing(*watcher).empty(); }));
  const sc_bullet_impact* seen = Showing(*watcher).front();
  EXPECT_NEAR((seen->transform().position() - end).Magnitude(), 0, 1e-3f);
  EXPECT_EQ(seen->object().name().rfind("ImpactWood", 0), 0u) << seen->object().name();
}

TEST_F(ImpactOnlineTest, OutOfRangeIndicesFromAPeerAreIgnored) {
  sc_game* sender = Join("Ann");
  sc_game* receiver = Join("Bob");
  ASSERT_NE(sender, nullptr);
  ASSERT_NE(receiver, nullptr);
  session_.Step(5);
  std::vector<std::string> warnings;
  // The sink holds a reference to the local list of warnings, so it must be removed before the
  // test returns. No ASSERT may stand between here and the reset, since it would leave early.
  eng::Log::SetSink([&](eng::LogLevel level, std::string_view line) {
    if (level >= eng::LogLevel::kWarn && line.find("hit effect") != std::string_view::npos) {
      warnings.emplace_back(line);
    }
  });
  session_.peers()[0]->runtime();
  // The first call carries a surface kind far too high, the second a valid kind with a negative
  // effect index, so each argument is checked on its own.
  eng::RPC(*sender, "CreateImpact", eng::RpcTarget::kOthers, 4000, 0, eng::Vector3{0, 0, 0},
           eng::Vector3{0, 0, 0});
  eng::RPC(*sender, "CreateImpact", eng::RpcTarget::kOthers, 0, -7, eng::Vector3{0, 0, 0},
           eng::Vector3{0, 0, 0});
  // Waiting for both warnings proves that the calls arrived. Without it, the empty effect list
  // below would also pass if nothing had been delivered.
  const bool logged = session_.StepUntil([&] { return warnings.size() >= 2; });
  eng::Log::SetSink(nullptr);
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Showing(*receiver).empty());
}

}  // namespace
