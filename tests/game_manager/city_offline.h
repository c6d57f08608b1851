#pragma once
// The generated City played offline in the standard mode.
#include "game/sc_net_work.h"
#include "tests/game/enter_play.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {

// Makes every type known and loads the City on `rt` as an offline standard game.
inline bool LoadCityOffline(eng::test::TestRuntime& rt) {
  RegisterAllGameFolders();
  rt.settings().SetInt("multyplayer", 0);
  rt.settings().SetInt("mod", static_cast<int>(sc_net_work::EnumMod::Standart));
  return rt.LoadSceneFile("City") && StepIntoPlay(rt);
}

}  // namespace game_test
