#pragma once
// A map scene's round opens the loadout window before the first spawn; the tests that need the
// player in play leave it as the play button does, with the loadout as it stands.
#include "engine/core/runtime.h"
#include "game_base/world_rules.h"
#include "windows/sc_windows.h"
#include "windows/win_bf_personage.h"
#include "windows/win_spawn.h"

namespace game_test {

// In CapturePoint the play button opens the spawn point window first: goes on from the point it
// chose, as its continue button does; returns whether it was open.
inline bool ContinueFromSpawn(eng::Runtime& runtime) {
  win_spawn* spawn = runtime.FindObjectOfType<win_spawn>();
  if (!spawn || !spawn->script_network) return false;
  spawn->script_network->SpawnMe(false, 0);
  if (spawn->script_windows) spawn->script_windows->OpenWindow(sc_windows::kHud);
  return true;
}

// Presses play when the loadout window is open; returns whether it was.
inline bool EnterPlay(eng::Runtime& runtime) {
  win_bf_personage* loadout = runtime.FindObjectOfType<win_bf_personage>();
  if (!loadout) return ContinueFromSpawn(runtime);
  loadout->Play();
  ContinueFromSpawn(runtime);
  // The first play of an installation opens the HUD button options; leave them as they are.
  sc_windows* windows = runtime.FindObjectOfType<sc_windows>();
  if (windows && windows->window_index == sc_windows::kButtonOptions) windows->DefaultWindow();
  return true;
}

// Steps frame by frame until the round opens the loadout window, then plays from it; false
// when it did not open within `max_frames`.
template <class TestRuntime>
bool StepIntoPlay(TestRuntime& rt, int max_frames = 120) {
  for (int frame = 0; frame < max_frames; ++frame) {
    rt.Step(1, 0.02f);
    if (EnterPlay(rt.runtime())) return true;
  }
  return false;
}

}  // namespace game_test
