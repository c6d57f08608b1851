#pragma once
// Scripted input for tests that play the game through its controls.
#include <memory>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "tests/harness/harness.h"

namespace eng::test {

// A fresh script fed to `input`, counting frames from the next step.
inline InputScript& NewScript(InputSystem& input) {
  auto script = std::make_unique<InputScript>();
  InputScript& s = *script;
  input.SetSource(std::move(script));
  return s;
}

// Presses and releases `key` over the next two frames.
inline void TapKey(TestRuntime& rt, InputSystem& input, KeyCode key, float dt) {
  InputScript& s = NewScript(input);
  s.At(0).KeyDown(key);
  s.At(1).KeyUp(key);
  rt.Step(2, dt);
}

}  // namespace eng::test
