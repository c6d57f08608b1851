#pragma once
// A map scene with a game manager, a window manager with the HUD labels and three team bases.
#include <string>

#include "engine/core/saved_settings.h"
#include "game/sc_net_work.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {

// Three team sets, eight countries, every mode's rules (tickets `max_score` in the ticket
// modes); window 26 is a vote window.
std::string ManagerScene(int max_score = 100);

class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() { RegisterAllGameFolders(); }

  // Loads the scene; the manager starts the game in the first frame.
  sc_net_work& Load(int max_score = 100);
  void Step(float seconds, float dt = 0.1f) { rt_.Step(static_cast<int>(seconds / dt + 0.5f), dt); }

  eng::test::TestRuntime rt_;
  sc_net_work* net_ = nullptr;
};

}  // namespace game_test
