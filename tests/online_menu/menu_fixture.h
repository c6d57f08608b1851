#pragma once
// Menu scenes on headless runtimes, each with the network service, against a room server in
// the same process: what a player's menu does when it creates or joins a room.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/math/rect.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu.h"
#include "server/local_host.h"
#include "tests/harness_net/net_harness.h"

namespace frontend_test {

// The menu's scene: the catalogue, the translation table, the settings model and the window
// machine with three team slots' country choices.
inline constexpr const char* kMenuScene = R"({"format": 1, "objects": [
  {"template": "game/Info", "name": "Info"},
  {"name": "Language", "components": [{"type": "sc_language"}]},
  {"name": "Country0", "components": [{"type": "gui_drop_down"}]},
  {"name": "Country1", "components": [{"type": "gui_drop_down"}]},
  {"name": "Country2", "components": [{"type": "gui_drop_down"}]},
  {"name": "Menu", "components": [
    {"type": "sc_menu", "fields": {"window": 1, "script_info": {"ref": "Info"},
      "script_language": {"ref": "Language"}, "script_menu": {"ref": "Menu"}}},
    {"type": "sc_menu_new", "fields": {"script_info": {"ref": "Info"},
      "script_language": {"ref": "Language"}, "script_menu": {"ref": "Menu"},
      "drop_country": [{"ref": "Country0"}, {"ref": "Country1"}, {"ref": "Country2"}]}}]}]})";

inline constexpr float kScreenWidth = 1280;
inline constexpr float kScreenHeight = 720;

// Chooses the catalogue map at `map` and the country choice of each team slot (-1 none).
void ChooseGame(sc_menu& menu, int map, const std::vector<int>& countries);

class MenuPeer {
 public:
  MenuPeer(uint64_t seed, const std::string& name, uint16_t port);
  eng::test::NetPeer& peer() { return peer_; }
  sc_menu& menu();
  eng::RoomClient& client() { return peer_.client(); }
  eng::SettingsStore& settings() { return peer_.rt().settings(); }
  void Step() { peer_.rt().Step(1, 0.02f); }
  // A 1280 x 720 screen with touch input and the GUI pass, so that the menu draws its lists.
  void AddScreen();
  // A finger taps the middle of `r` (screen pixels, y down) over the next two frames.
  void TapAt(const eng::Rect& r);

 private:
  eng::test::NetPeer peer_;
  eng::InputSystem* input_ = nullptr;
};

class MenuOnlineTest : public ::testing::Test {
 protected:
  MenuOnlineTest();
  ~MenuOnlineTest() override;

  MenuPeer& AddMenu(const std::string& name);
  // Every menu one frame per round, until `done` or the time is up. The limit is generous: a
  // loaded test machine can take many seconds for what a quiet one does at once.
  bool StepUntil(const std::function<bool()>& done, int timeout_ms = 60000);
  // Connected and in the lobby.
  void Connect(MenuPeer& p);

  roomd::LocalHost host_;
  std::vector<std::unique_ptr<MenuPeer>> peers_;
};

}  // namespace frontend_test
