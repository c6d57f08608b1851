/*
 * Records input steps as closures, grouped by script frame, and plays them into an InputSystem
 * later. The Frame methods only append to the frame's list and return it for chaining; nothing
 * reaches the service until Emit finds that frame due. Positions are therefore converted at play
 * time, with the screen height of that moment.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/log.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

// Script fingers are kept apart from SDL's.
constexpr int64_t kScriptFingerBase = int64_t{1} << 60;

// Flips y between the script's bottom-left origin and the window's top-left one: at height 720, a
// y of 100 becomes 620.
Vector2 ToWindow(const Vector2& y_up) {
  return {y_up.x, static_cast<float>(Screen::height()) - y_up.y};
}

KeyCode ScriptKey(std::string_view name) {
  const KeyCode key = KeyFromName(name);
  // Warns while the script is being built, not when the step plays.
  if (key == KeyCode::None) Log::Warn("input script: unknown key \"", name, "\"");
  return key;
}

}  // namespace

using Frame = InputScript::Frame;

Frame& Frame::TouchDown(int finger, const Vector2& position) {
  steps_.push_back([finger, position](InputSystem& in) {
    in.PushFingerDown(kScriptFingerBase + finger, ToWindow(position));
  });
  return *this;
}

Frame& Frame::TouchMove(int finger, const Vector2& position) {
  steps_.push_back([finger, position](InputSystem& in) {
    in.PushFingerMove(kScriptFingerBase + finger, ToWindow(position));
  });
  return *this;
}

Frame& Frame::TouchUp(int finger, const Vector2& position) {
  steps_.push_back([finger, position](InputSystem& in) {
    in.PushFingerUp(kScriptFingerBase + finger, ToWindow(position), false);
  });
  return *this;
}

Frame& Frame::TouchCancel(int finger, const Vector2& position) {
  steps_.push_back([finger, position](InputSystem& in) {
    in.PushFingerUp(kScriptFingerBase + finger, ToWindow(position), true);
  });
  return *this;
}

Frame& Frame::KeyDown(KeyCode key) {
  steps_.push_back([key](InputSystem& in) { in.PushKey(key, true); });
  return *this;
}

Frame& Frame::KeyUp(KeyCode key) {
  steps_.push_back([key](InputSystem& in) { in.PushKey(key, false); });
  return *this;
}

Frame& Frame::KeyDown(std::string_view name) {
  return KeyDown(ScriptKey(name));
}
Frame& Frame::KeyUp(std::string_view name) {
  return KeyUp(ScriptKey(name));
}

Frame& Frame::MouseMove(const Vector2& position) {
  steps_.push_back([position](InputSystem& in) {
    const Vector2 to = ToWindow(position);
    // The relative motion is measured from the position the service holds when the step plays.
    const Vector2 from = in.mouse_window_position();
    in.PushMouseMove(to, {to.x - from.x, to.y - from.y});
  });
  return *this;
}

Frame& Frame::MouseDown(int button) {
  steps_.push_back([button](InputSystem& in) { in.PushMouseButton(button, true); });
  return *this;
}

Frame& Frame::MouseUp(int button) {
  steps_.push_back([button](InputSystem& in) { in.PushMouseButton(button, false); });
  return *this;
}

Frame& Frame::Wheel(float amount) {
  steps_.push_back([amount](InputSystem& in) { in.PushWheel({0, amount}); });
  return *this;
}

Frame& Frame::Text(std::string_view utf8) {
  // The step outlives this call, so it must own the text rather than keep the view.
  std::string text(utf8);
  steps_.push_back([text](InputSystem& in) { in.PushText(text); });
  return *this;
}

Frame& Frame::WaitScene(std::string_view name) {
  wait_scene_ = std::string(name);
  return *this;
}

Frame& InputScript::At(long frame) {
  // Creates the frame on first use and returns the same one afterwards, so repeated calls add
  // steps. Map nodes stay put, so the reference survives later insertions.
  return frames_[frame];
}

bool InputScript::Holds(const Frame& frame) const {
  return !frame.wait_scene_.empty() && scene_name_ && scene_name_() != frame.wait_scene_;
}

// A frame that waits for a scene holds the script's clock: every later frame moves by the
// frames it waited.
void InputScript::Emit(long frame, InputSystem& input) {
  // If script frame 10 waits through calls 10, 11 and 12, held_ reaches 3; call 13 looks up 10
  // again and plays it, and call 14 plays frame 11.
  const auto it = frames_.find(frame - held_);
  if (it == frames_.end()) return;
  if (Holds(it->second)) {
    ++held_;
    return;
  }
  for (const auto& step : it->second.steps_) step(input);
}

}  // namespace eng
