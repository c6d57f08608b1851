/*
 * Builds the scene that the score tests load and the characters they act with. ScoreScene writes
 * it as JSON, with objects pointing to each other by name. Start stores the settings, loads that
 * text, runs one frame and then puts the match into play with a local player. AddMan and AddVictim
 * register records through net_, so they work only after Start. Another Start sets net_ and me_
 * again, so pointers kept from the earlier scene should not be used after it.
 */
#include "tests/game/score/score_fixture.h"

#include <nlohmann/json.hpp>

namespace score_test {

std::string ScoreScene() {
  using nlohmann::json;
  json mods = json::array();
  // The entries are all equal, so a difference between modes in a test comes from the rules and
  // not from the amounts.
  for (int m = 0; m < 11; ++m) {
    mods.push_back({{"start_money", 0},
                    {"round_money", 3000},
                    {"add_money", 1400},
                    {"add_money_for_kill", kKillMoney},
                    {"money_operation", true},
                    {"max_score", 100}});
  }
  // Both teams use this one country, so a ladder test works the same for either side.
  const json country = {{"country_name", "Land"},
                        {"weapon", json::array({{{"value", {1}}}})},
                        {"weapon_wt", kWeaponLadder},
                        {"weapon_st", kSniperLadder}};
  json weapons = json::array();
  // The index equals the position in the list. Odd weapons get a simple image and even ones an
  // empty string, which gives the kill feed both cases.
  for (int w = 0; w < 30; ++w) {
    weapons.push_back(
        {{"index", w},
         {"name", "W" + std::to_string(w)},
         {"image", "icons/w" + std::to_string(w) + ".png"},
         {"image_simple", w % 2 ? "icons/w" + std::to_string(w) + "_simple.png" : ""}});
  }
  json windows = json::array();
  // Indices 0 to 29 cover the window 28 that the killer window test expects.
  for (int w = 0; w < 30; ++w) windows.push_back(json::object());
  json help = json::array();
  json children = {
      {{"name", "Kills"}, {"components", {{{"type", "gui_kills_list"}}}}},
      {{"name", "Log"}, {"components", {{{"type", "gui_log_list"}}}}},
  };
  // Each panel has two children, a and b, for its two texts. The references below spell out the
  // full path, such as Windows/Help1/a, so a renamed child must be renamed there too.
  for (int p = 0; p < 3; ++p) {
    const std::string name = "Help" + std::to_string(p);
    children.push_back({{"name", name},
                        {"children",
                         {{{"name", "a"}, {"components", {{{"type", "gui_box"}}}}},
                          {{"name", "b"}, {"components", {{{"type", "gui_label"}}}}}}}});
    help.push_back({{"transf", {{"ref", "Windows/" + name}}},
                    {"label", {{"ref", "Windows/" + name + "/a"}}},
                    {"label2", {{"ref", "Windows/" + name + "/b"}}}});
  }
  const json net = {{"script_game", {{"ref", "Game"}}},
                    {"script_windows", {{"ref", "Windows"}}},
                    {"script_info", {{"ref", "Info"}}},
                    {"script_language", {{"ref", "Language"}}},
                    {"log_list", {{"ref", "Windows/Log"}}},
                    {"country", {country, country}},
                    {"game",
                     {{"game_mod", mods},
                      {"team_info", {{{"color", "#0000FF"}}, {{"color", "#FF0000"}}}},
                      {"team_set", {json::object(), json::object()}}}}};
  // Game refers to Network, which comes last in the list, so references must not depend on the
  // order of the objects.
  const json scene = {
      {"format", 1},
      {"objects",
       {{{"name", "Game"},
         {"components",
          {{{"type", "sc_game"},
            {"fields",
             {{"script_network", {{"ref", "Network"}}},
              {"weapon", weapons},
              {"tex_kill_list", {"icons/kill_vehicle.png", "icons/kill_gun.png"}}}}}}}},
        {{"name", "Info"},
         {"components",
          {{{"type", "sc_info"},
            {"fields",
             {{"rank",
               {{{"name", "R0"}, {"next_rank_score", 100}},
                {{"name", "R1"}, {"next_rank_score", 200}},
                {{"name", "R2"}, {"next_rank_score", 300}}}}}}}}}},
        {{"name", "Language"}, {"components", {{{"type", "sc_language"}}}}},
        {{"name", "Windows"},
         {"components",
          {{{"type", "sc_windows"},
            {"fields",
             {{"window", windows},
              {"window_help", help},
              {"script_network", {{"ref", "Network"}}},
              {"script_language", {{"ref", "Language"}}},
              {"class_input", {{"kills_list", {{"ref", "Windows/Kills"}}}}}}}}}},
         {"children", children}},
        {{"name", "Network"}, {"components", {{{"type", "sc_net_work"}, {"fields", net}}}}}}}};
  return scene.dump();
}

sc_net_work& ScoreTest::Start(Mod mod) {
  // The settings are stored before the scene loads so that start-up finds them. A bot count of 0
  // leaves the tests to add their own participants.
  rt_.settings().SetInt("mod", static_cast<int>(mod));
  rt_.settings().SetInt("bot_count", 0);
  rt_.settings().SetString("profile_name", "Player");
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(rt_.LoadScene(ScoreScene()));
  net_ = rt_->FindObjectOfType<sc_net_work>();
  // Lets the start-up code run first; the values set below would otherwise come before it.
  rt_.Step(1, 0.1f);
  net_->game_step = sc_net_work::EnumGameStep::play;
  net_->script_windows->OpenWindow(sc_windows::kHud);
  me_ = AddMan("Me", 0, true);
  // AddMan makes no record for the local player, so the character and the existing record are
  // linked here in both directions.
  net_->my_player_info->script_man = me_;
  me_->player_info = net_->my_player_info;
  return *net_;
}

sc_man* ScoreTest::AddMan(const std::string& name, int team, bool player, bool fake) {
  sc_man* man = rt_.CreateWith<sc_man>(name);
  man->player = player;
  if (!player) {
    // The id is built from the name, so a test should give its participants different names.
    man->player_info = net_->AddPlayerNew(name, name + "_id", team, false, false, fake);
    // A fake participant is not marked as a bot, and the kill feed treats the two differently.
    man->player_info->bot = !fake;
  }
  return man;
}

sc_man* ScoreTest::AddVictim(const std::string& name, int team, int rank, bool player) {
  sc_man* man = rt_.CreateWith<sc_man>(name);
  // Another peer's player: the record is not this peer's own.
  man->player_info = net_->AddPlayerNew(name, name + "_id", team, false, false, false);
  // The flag goes on the record, while in AddMan it goes on the character.
  man->player_info->player = player;
  man->player_info->rank = rank;
  // Set directly, without playing out a death, because AddKill gives no credit for a living
  // victim.
  man->death = true;
  return man;
}

}  // namespace score_test
