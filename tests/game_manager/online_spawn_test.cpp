// The spawn service online: world objects and characters are created over the network by
// template name and removed everywhere; local objects stay on their peer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "game/sc_object_network.h"
#include "tests/game_manager/manager_fixture.h"
#include "tests/game_manager/online_fixture.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {
namespace {

constexpr const char* kCrate = "test/Crate";
constexpr const char* kCrateJson = R"({"name": "Crate", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_object_network"]}},
  {"type": "sc_object_network", "fields": {"type": 2}}]})";
constexpr const char* kMan = "characters/man_north";

class OnlineSpawnTest : public OnlineGameTest {
 protected:
  OnlineSpawnTest()
      : OnlineGameTest(WithManagerView(ManagerScene(100),
                                       {{"objects", {kCrate}}, {"man_res", {{{"name", kMan}}}}})) {
    session_.AddTemplate(kCrate, kCrateJson);
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = OnlineGameTest::Join(name);
    // Character templates come from the data folder; naming them makes them networkable.
    peer.net().AddNetworkableTemplates({kMan});
    return peer;
  }
  template <class T>
  static size_t Count(eng::test::NetPeer& peer) {
    std::vector<T*> found;
    peer.runtime().FindObjectsOfType(found);
    return found.size();
  }
};

TEST_F(OnlineSpawnTest, CreatedOverTheNetworkAndRemovedEverywhere) {
  eng::test::NetPeer& ann = Join("Ann");
  eng::test::NetPeer& bob = Join("Bob");
  sc_net_work& a = LoadGame(ann);
  LoadGame(bob);
  ASSERT_TRUE(session_.StepUntil([&] { return a.start_level; }));

  ann.runtime();
  sc_object_network* crate = a.CreateObject(0, {4, 0, 2}, {0, 90, 0}, false);
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(crate->network_view.Get(), nullptr);
  EXPECT_TRUE(crate->network_view->is_mine());
  ASSERT_TRUE(session_.StepUntil([&] { return Count<sc_object_network>(bob) == 1; }));

  // A local object is never replicated.
  ann.runtime();
  sc_object_network* local = a.CreateObject(0, {6, 0, 2}, {}, true);
  ASSERT_NE(local, nullptr);
  ASSERT_TRUE(session_.Fence(ann));
  EXPECT_EQ(Count<sc_object_network>(ann), 2u);
  EXPECT_EQ(Count<sc_object_network>(bob), 1u);

  // Removal goes through the owner and reaches every peer.
  ann.runtime();
  a.DestroyObject(*crate);
  ASSERT_TRUE(session_.StepUntil([&] { return Count<sc_object_network>(bob) == 0; }));
  EXPECT_EQ(Count<sc_object_network>(ann), 1u);

  // A character by its template name, owned by its creator.
  ann.runtime();
  eng::Transform* t = a.SpawnPlayerNew(0, false, 0, nullptr, {0, 0, 0}, {});
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(session_.StepUntil([&] { return Count<sc_man>(bob) >= 1; }));
}

}  // namespace
}  // namespace game_test
