// Health and removal calls between three peers: only the character's owner or the master
// client may set its health or remove it; damage reaches the owner from any shooter's peer.
#include <gtest/gtest.h>

#include <string>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/network_manager.h"
#include "engine/render/register_types.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness_net/net_harness.h"

namespace {

constexpr const char* kManTemplate = "characters/NetMan";
// The character component starts disabled; the test calls its methods directly.
constexpr const char* kManJson = R"({"name": "NetMan", "components": [
  {"type": "network_view"}, {"type": "sc_man", "enabled": false}]})";
constexpr const char* kEmptyScene = R"({"format": 1, "objects": []})";

class DamageNetTest : public ::testing::Test {
 protected:
  DamageNetTest() {
    layers_test::RegisterCharacters();
    session_.AddTemplate(kManTemplate, kManJson);
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    EXPECT_TRUE(peer.rt().LoadScene(kEmptyScene));
    return peer;
  }

  // Null while the peer has no copy of the character, which lets the waits below test for arrival
  // and removal.
  static sc_man* Man(eng::test::NetPeer& peer) {
    const auto found = peer.ObjectsNamed("NetMan");
    return found.empty() ? nullptr : found.front()->GetComponent<sc_man>();
  }

  eng::test::NetSession session_;
};

TEST_F(DamageNetTest, OnlyOwnerOrMasterSetsHealthOrRemoves) {
  // The first peer to join serves as the master client, so the order of these joins matters.
  eng::test::NetPeer& master = Join("Ann");
  eng::test::NetPeer& owner = Join("Bob");
  eng::test::NetPeer& third = Join("Carl");
  owner.runtime();
  ASSERT_NE(owner.net().Instantiate(kManTemplate, {}, eng::Quaternion::Identity()), nullptr);
  ASSERT_TRUE(session_.StepUntil([&] { return Man(master) && Man(owner) && Man(third); }));
  sc_man* mine = Man(owner);
  // The raw pointer serves while the character lives; the reference can still be asked once it has
  // been removed.
  const eng::Ref<sc_man> mine_ref(mine);

  eng::LogCapture capture;
  third.runtime();
  Man(third)->SetHealth(1);
  // The refusal must hold for the method and for a call sent straight to everyone. The values 1
  // and 2 differ from the starting 100, so either one getting through would show.
  eng::RPC(*Man(third), "SetHealthRpc", eng::RpcTarget::kAll, 2);
  EXPECT_TRUE(session_.StepUntil(
      [&] { return capture.Contains("neither owns it nor is the master client"); }));
  EXPECT_EQ(mine->health, 100);

  // A shot from the third peer is its own hit decision and reaches every peer.
  third.runtime();
  Man(third)->Damage(10, {}, {}, 0);
  // 100 - 10 = 90, so neither refused value was applied on the way.
  ASSERT_TRUE(session_.StepUntil([&] { return mine->health == 90; }));

  master.runtime();
  Man(master)->SetHealth(40);
  ASSERT_TRUE(session_.StepUntil([&] { return mine->health == 40; }));

  third.runtime();
  Man(third)->DestroyMan();
  // A refused removal changes nothing that could be waited for, so the fence comes before the
  // check that the owner's copy still exists.
  ASSERT_TRUE(session_.Fence(third));
  EXPECT_NE(mine_ref.Get(), nullptr);

  master.runtime();
  Man(master)->DestroyMan();
  // Removal has to reach all three peers, not just the one that asked.
  ASSERT_TRUE(session_.StepUntil([&] { return !mine_ref && !Man(master) && !Man(third); }));
}

}  // namespace
