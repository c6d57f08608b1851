#pragma once
// Peers of one online game over the room harness: each signs in with a profile name and loads
// a map scene whose game manager has its scene view.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/sc_net_work.h"
#include "nlohmann/json.hpp"
#include "tests/game/register_all.h"
#include "tests/harness_net/net_harness.h"

namespace game_test {

// `scene` with `fields` set on the game manager of its "Network" object, and the manager's
// scene view added there.
inline std::string WithManagerView(const std::string& scene,
                                   const nlohmann::json& fields = nlohmann::json::object()) {
  auto json = nlohmann::json::parse(scene);
  for (auto& ob : json["objects"]) {
    if (ob["name"] != "Network") continue;
    for (const auto& [key, value] : fields.items()) ob["components"][0]["fields"][key] = value;
    ob["components"].push_back(
        {{"type", "network_view"},
         {"fields",
          {{"view_id", 1}, {"is_scene_view", true}, {"observed_types", {"sc_net_work"}}}}});
  }
  return json.dump();
}

class OnlineGameTest : public ::testing::Test {
 protected:
  // `scene` is what every peer loads.
  explicit OnlineGameTest(std::string scene) : scene_(std::move(scene)) {
    RegisterAllGameFolders();
  }

  // A peer in the room, playing online under `name`.
  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = session_.AddPeer(name);
    peer.runtime();
    peer.rt().settings().SetInt("multyplayer", 1);
    peer.rt().settings().SetString("profile_name", name);
    return peer;
  }
  // Loads the scene on `peer`: its game manager.
  sc_net_work& LoadGame(eng::test::NetPeer& peer) {
    peer.runtime();
    EXPECT_TRUE(peer.rt().LoadScene(scene_));
    return *peer.runtime().FindObjectOfType<sc_net_work>();
  }

  eng::test::NetSession session_;
  std::string scene_;
};

// The same with participant records created over the network; a peer's profile index is
// "id-" and its name.
class OnlineRecordsTest : public OnlineGameTest {
 protected:
  static constexpr const char* kRecordTemplate = "game/PlayerInfo";

  explicit OnlineRecordsTest(const std::string& scene)
      : OnlineGameTest(WithManagerView(scene, {{"player_info_ob", kRecordTemplate}})) {
    session_.AddTemplate(kRecordTemplate, R"({"name": "PlayerInfo", "components": [
      {"type": "network_view", "fields": {"observed_types": ["sc_player_network"]}},
      {"type": "sc_player_network"}]})");
  }

  eng::test::NetPeer& Join(const std::string& name) {
    eng::test::NetPeer& peer = OnlineGameTest::Join(name);
    peer.rt().settings().SetString("profile_index", "id-" + name);
    return peer;
  }
};

}  // namespace game_test
