#pragma once
// A map scene's round opens the loadout window before the first spawn; the tests that need the
// player in play leave it as the play button does, with the loadout as it stands.
#include "engine/core/runtime.h"
#include "windows/sc_windows.h"
#include "windows/win_bf_personage.h"

namespace game_test {

// Presses play when the loadout window is open; returns whether it was.
inline bool EnterPlay(eng::Runtime& runtime) {
  win_bf_personage* loadout = runtime.FindObjectOfType<win_bf_personage>();
  if (!loadout) return false;
  loadout->Play();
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
