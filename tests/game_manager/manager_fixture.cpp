/*
 * Builds a small map as JSON text and loads it into the test runtime. The scene holds three root
 * objects, Game, Windows and Network, which point at each other by name, and the HUD labels are
 * children of Windows. Load then finds the manager in the loaded scene and keeps it in net_ as
 * well as returning it.
 */
#include <gtest/gtest.h>

#include "tests/game_manager/manager_fixture.h"

#include "nlohmann/json.hpp"

namespace game_test {

std::string ManagerScene(int max_score) {
  using nlohmann::json;
  json mods = json::array();
  for (int m = 0; m < 11; ++m) {
    // The position in this array is the mode's number, so the order matters. With max_score 100,
    // entry 3 gets 100 and entry 5 gets 0.
    const bool tickets = m == 3 || m == 4 || m == 6 || m == 7 || m == 8 || m == 10;
    mods.push_back({{"start_money", 800},
                    {"round_money", 3000},
                    {"add_money", 1400},
                    {"max_score", tickets ? max_score : 0}});
  }
  json countries = json::array();
  for (int c = 0; c < 8; ++c) {
    countries.push_back({{"country_name", "Land" + std::to_string(c)},
                         {"weapon", json::array({{{"value", {1}}}})}});
  }
  json windows = json::array();
  for (int w = 0; w < 30; ++w) windows.push_back({{"vote", w == 26}});
  json labels = json::array();
  for (const char* name : {"lab_timer", "lab_round_timer", "lab_money", "lab_money_add",
                           "lab_money_add2", "lab_win", "lab_fps", "lab_network"}) {
    labels.push_back(
        {{"name", name},
         {"components", {{{"type", "gui_label"}, {"fields", {{"gui_style", "label"}}}}}}});
  }
  json net = {
      {"round_time", 60},
      {"buy_time", 5},
      {"script_game", {{"ref", "Game"}}},
      {"script_windows", {{"ref", "Windows"}}},
      {"country", countries},
      {"game",
       {{"game_mod", mods},
        {"team_info", {{{"color", "#0000FF"}}, {{"color", "#FF0000"}}, {{"color", "#00FF00"}}}},
        {"team_set", {json::object(), json::object(), json::object()}}}}};
  // The manager's field has the same name as the label object, so one list serves both: "lab_win"
  // becomes the field lab_win with the reference "Windows/lab_win". The path needs the parent's
  // name because the labels are nested under Windows.
  for (const auto& l : labels) {
    const std::string name = l["name"];
    net[name] = {{"ref", "Windows/" + name}};
  }
  json scene = {
      {"format", 1},
      {"objects",
       {{{"name", "Game"},
         {"components",
          {{{"type", "sc_game"}, {"fields", {{"script_network", {{"ref", "Network"}}}}}}}}},
        {{"name", "Windows"},
         {"components",
          {{{"type", "sc_windows"},
            {"fields", {{"window", windows}, {"script_network", {{"ref", "Network"}}}}}}}},
         {"children", labels}},
        {{"name", "Network"}, {"components", {{{"type", "sc_net_work"}, {"fields", net}}}}}}}};
  return scene.dump();
}

sc_net_work& ManagerTest::Load(int max_score) {
  EXPECT_TRUE(rt_.LoadScene(ManagerScene(max_score)));
  net_ = rt_->FindObjectOfType<sc_net_work>();
  return *net_;
}

}  // namespace game_test
