// The spawn service online: world objects and characters are created over the network by
// template name and removed everywhere; local objects stay on their peer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/render/register_types.h"
#include "game/sc_object_network.h"
#include "nlohmann/json.hpp"
#include "tests/game_manager/manager_fixture.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {
namespace {

constexpr const char* kCrate = "test/Crate";
constexpr const char* kCrateJson = R"({"name": "Crate", "components": [
  {"type": "network_view", "fields": {"observed_types": ["sc_object_network"]}},
  {"type": "sc_object_network", "fields": {"type": 2}}]})";
constexpr const char* kMan = "characters/man_north";

std::string SpawnScene() {
  auto scene = nlohmann::json::parse(ManagerScene(100));
  for (auto& ob : scene["objects"]) {
    if (ob["name"] != "Network") continue;
    auto& fields = ob["components"][0]["fields"];
    fields["objects"] = {kCrate};
    fields["man_res"] = {{{"name", kMan}}};
    ob["components"].push_back(
        {{"type", "network_view"},
         {"fields",
          {{"view_id", 1}, {"is_scene_view", true}, {"observed_types", {"sc_net_work"}}}}});
  }
  return scene.dump();
}

class OnlineSpawnTest : public ::testing::Test {
 protected:
  OnlineSpawnTest() {
    RegisterAllGameFolders();
    eng::RegisterRenderTypes();
    session_.AddTemplate(kCrate, kCrateJson);
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetString("profile_name", name);
    // Character templates come from the data folder; naming them makes them networkable.
    peer.net().AddNetworkableTemplates({kMan});
    return peer;
  }
  static sc_net_work& LoadGame(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadScene(SpawnScene()));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }
  template <class T>
  static size_t Count(eng::test::NetPeer& peer) {
    std::vector<T*> found;
    peer.runtime().FindObjectsOfType(found);
    return found.size();
  }

  eng::test::NetSession session_;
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
  session_.Settle(200);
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
