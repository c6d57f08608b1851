#pragma once
// A map scene for the score rules: a game manager with two teams whose country has both weapon
// ladders, a world registry with weapons and special-cause icons, the HUD kill feed and log, a
// rank table of three ranks and the translation table.
#include <string>

#include <gtest/gtest.h>

#include "characters/sc_man.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_log_list.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"
#include "windows/sc_windows.h"

namespace score_test {

using Mod = sc_net_work::EnumMod;

// Money of a kill in every mode; ladders of the country of both teams.
constexpr int kKillMoney = 300;
inline const std::vector<int> kWeaponLadder = {10, 11, 12, 13, 14, 15};
inline const std::vector<int> kSniperLadder = {20, 21, 22, 23};

std::string ScoreScene();

class ScoreTest : public ::testing::Test {
 protected:
  ScoreTest() { RegisterAllGameFolders(); }

  // Loads the scene in `mod` and runs the start-up frame; `me` is then the local player's
  // record (team 0).
  sc_net_work& Start(Mod mod);
  void Step(float seconds, float dt = 0.1f) { rt_.Step(static_cast<int>(seconds / dt + 0.5f), dt); }

  // A participant with a living character; `player` marks the local player's character.
  sc_man* AddMan(const std::string& name, int team, bool player = false, bool fake = false);
  // A dead character for a kill.
  sc_man* AddVictim(const std::string& name, int team, int rank = 0, bool player = false);

  gui_kills_list& Feed() { return *net_->script_windows->HudControls().kills_list; }
  gui_log_list& LogWidget() { return *net_->log_list; }
  sc_game& Game() { return *net_->script_game; }
  sc_info& Info() { return *net_->script_info; }

  eng::test::TestRuntime rt_;
  sc_net_work* net_ = nullptr;
  sc_man* me_ = nullptr;
};

}  // namespace score_test
