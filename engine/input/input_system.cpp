/*
 * Turns queued raw events into one frame's worth of input state. The Push methods only append to
 * queue_; BeginFrame lets an optional source add its own events, clears last frame's edges,
 * applies the queue in order, then builds touches, axes and cursor mode. Key, button and touch
 * state therefore stays the same until the next BeginFrame. Positions are kept in window pixels
 * with y down and flipped when handed out.
 */
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

InputSystem* g_active = nullptr;

// Touch key of the left mouse button; SDL finger ids are kept apart by their touch device.
constexpr int64_t kMouseTouchKey = INT64_MIN;

constexpr float kAxisSensitivity = 3.0f;  // units per second towards the pressed direction
constexpr float kAxisGravity = 3.0f;      // units per second back to 0
constexpr float kMouseAxisScale = 0.1f;   // pixels to axis units

void WarnUnknownAxis(std::string_view name) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> logged;
  const std::lock_guard lock(mutex);
  if (logged.size() < 64 && logged.emplace(name).second) {
    Log::Warn("input: unknown axis \"", name, "\"");
  }
}

// Moves value towards target by at most one step and lands on it exactly, never past it. With dt
// 0.1 the step is 0.3, so a pressed key gives 0.3, 0.6, 0.9, then 1. Going from 0.6 to a target of
// -1 restarts at 0 and yields -0.3.
float Smooth(float value, float target, float dt) {
  if (target != 0 && value * target < 0) value = 0;  // snap through 0 on reversal
  const float rate = target != 0 ? kAxisSensitivity : kAxisGravity;
  const float step = rate * dt;
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

InputSystem::InputSystem() {
  g_active = this;
}

InputSystem::~InputSystem() {
  // The callback runs before the active pointer is cleared, so Active() can still return this
  // service inside it.
  if (on_destroy_) on_destroy_();
  if (g_active == this) g_active = nullptr;
}

InputSystem* InputSystem::Active() {
  return g_active;
}

void InputSystem::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  g_active = this;
}

bool InputSystem::Test(const KeySet& set, KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < set.size() && set[i];
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_held_[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_down_[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_up_[button];
}

Vector2 InputSystem::mouse_position() const {
  return {mouse_pos_.x, static_cast<float>(Screen::height()) - mouse_pos_.y};
}

// ---- raw events ----

void InputSystem::PushKey(KeyCode key, bool down, bool repeat) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  RawEvent e;
  e.kind = EventKind::Key;
  e.code = static_cast<int>(key);
  e.flag = down;
  e.repeat = repeat;
  queue_.push_back(std::move(e));
}

void InputSystem::PushMouseButton(int button, bool down) {
  // ApplyMouseButton indexes its arrays without a check, so bad buttons have to be stopped here.
  if (button < 0 || button >= kMouseButtons) return;
  RawEvent e;
  e.kind = EventKind::MouseButton;
  e.code = button;
  e.flag = down;
  queue_.push_back(std::move(e));
}

void InputSystem::PushMouseMove(const Vector2& window_position, const Vector2& relative) {
  RawEvent e;
  e.kind = EventKind::MouseMove;
  e.position = window_position;
  e.relative = relative;
  queue_.push_back(std::move(e));
}

void InputSystem::PushWheel(const Vector2& amount) {
  RawEvent e;
  e.kind = EventKind::Wheel;
  e.relative = amount;
  queue_.push_back(std::move(e));
}

void InputSystem::PushFingerDown(int64_t finger, const Vector2& window_position) {
  RawEvent e;
  e.kind = EventKind::FingerDown;
  e.finger = finger;
  e.position = window_position;
  queue_.push_back(std::move(e));
}

void InputSystem::PushFingerMove(int64_t finger, const Vector2& window_position) {
  RawEvent e;
  e.kind = EventKind::FingerMove;
  e.finger = finger;
  e.position = window_position;
  queue_.push_back(std::move(e));
}

void InputSystem::PushFingerUp(int64_t finger, const Vector2& window_position, bool cancelled) {
  RawEvent e;
  e.kind = EventKind::FingerUp;
  e.finger = finger;
  e.position = window_position;
  e.flag = cancelled;
  queue_.push_back(std::move(e));
}

void InputSystem::PushText(std::string_view utf8) {
  if (utf8.empty()) return;
  RawEvent e;
  e.kind = EventKind::Text;
  e.text = std::string(utf8);
  queue_.push_back(std::move(e));
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
  source_ = std::move(source);
  // A new source starts counting from frame 0, however long the service has been running.
  source_frame_ = 0;
}

void InputSystem::SetTextInputActive(bool active) {
  if (active == text_input_active_) return;
  text_input_active_ = active;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// ---- the frame ----

void InputSystem::BeginFrame() {
  g_active = this;
  // Emit runs before the queue is drained, so what a source pushes takes effect in this same
  // frame, after events already waiting.
  if (source_) source_->Emit(source_frame_++, *this);
  StartFrame();
  for (const RawEvent& e : queue_) Apply(e);
  queue_.clear();
  // Events add to the accumulators; the totals are published here and the accumulators reset, so
  // movement counts in one frame only.
  mouse_delta_ = mouse_delta_acc_;
  wheel_ = wheel_acc_;
  mouse_delta_acc_ = {};
  wheel_acc_ = {};
  BuildTouches();
  // Needs the held keys settled by the events above. Without a runtime the time step is 0, so the
  // axes do not ramp.
  UpdateAxes(runtime_ ? runtime_->time().unscaled_delta_time() : 0.0f);
  ApplyCursorLock();
}

void InputSystem::StartFrame() {
  down_.fill(false);
  up_.fill(false);
  mouse_down_.fill(false);
  mouse_up_.fill(false);
  any_key_down_ = false;
  text_.clear();
  std::erase_if(tracks_, [](const TouchTrack& t) { return t.remove; });
  for (TouchTrack& t : tracks_) {
    t.began = false;
    t.frame_start = t.position;
    // The end held back by FingerUp becomes due, so a tap pressed and released in frame 5 reports
    // Began in 5 and Ended in 6, and its track is erased at the start of 7.
    if (t.deferred_end) t.ended = true;
    if (t.deferred_cancel) t.cancelled = true;
  }
}

void InputSystem::Apply(const RawEvent& e) {
  switch (e.kind) {
    case EventKind::Key:
      ApplyKey(e);
      break;
    case EventKind::MouseButton:
      ApplyMouseButton(e);
      break;
    case EventKind::MouseMove:
      mouse_pos_ = e.position;
      mouse_delta_acc_ = mouse_delta_acc_ + e.relative;
      if (MouseIsFinger() && mouse_held_[0]) FingerMove(kMouseTouchKey, e.position);
      break;
    case EventKind::Wheel:
      wheel_acc_ = wheel_acc_ + e.relative;
      break;
    case EventKind::FingerDown:
      FingerDown(e.finger, e.position);
      break;
    case EventKind::FingerMove:
      FingerMove(e.finger, e.position);
      break;
    case EventKind::FingerUp:
      FingerUp(e.finger, e.position, e.flag);
      break;
    case EventKind::Text:
      text_ += e.text;
      break;
  }
}

// A key pressed and released within one frame sets both down_ and up_ while held_ ends false, so a
// quick press is still seen.
void InputSystem::ApplyKey(const RawEvent& e) {
  const auto i = static_cast<size_t>(e.code);
  const auto key = static_cast<KeyCode>(e.code);
  if (e.flag) {
    // Done before the repeat test so that holding Backspace or Return keeps adding characters.
    if (key == KeyCode::Backspace) text_ += '\b';
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) text_ += '\n';
    if (e.repeat || held_[i]) return;
    held_[i] = true;
    down_[i] = true;
    any_key_down_ = true;
  } else if (held_[i]) {
    held_[i] = false;
    up_[i] = true;
  }
}

void InputSystem::ApplyMouseButton(const RawEvent& e) {
  const int b = e.code;
  // Only a change of state counts; a second press, or a release with no press, leaves no edge.
  if (e.flag == mouse_held_[b]) return;
  mouse_held_[b] = e.flag;
  (e.flag ? mouse_down_ : mouse_up_)[b] = true;
  if (e.flag) any_key_down_ = true;
  if (b != 0 || !mouse_acts_as_touch) return;
  // The release is not subject to MouseIsFinger: if the cursor was locked while the button was
  // down, the touch must still end. FingerUp ignores it when no touch exists.
  if (!e.flag) {
    FingerUp(kMouseTouchKey, mouse_pos_, false);
  } else if (MouseIsFinger()) {
    FingerDown(kMouseTouchKey, mouse_pos_);
  }
}

bool InputSystem::MouseIsFinger() const {
  // A captured mouse turns the view and fires; it does not press what lies under its hidden
  // cursor.
  return mouse_acts_as_touch && Cursor::lock_state != CursorLockMode::Locked;
}

InputSystem::TouchTrack* InputSystem::FindTrack(int64_t key) {
  for (TouchTrack& t : tracks_) {
    if (t.key == key && !t.remove) return &t;
  }
  return nullptr;
}

// Picks the lowest id not in use, so with 0 and 2 taken it gives 1. Tracks that ended but are not
// yet erased still hold theirs.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(tracks_.begin(), tracks_.end(),
                                  [id](const TouchTrack& t) { return t.finger_id == id; });
    if (!used) return id;
  }
}

void InputSystem::FingerDown(int64_t key, const Vector2& pos) {
  TouchTrack* t = FindTrack(key);
  // A repeated press for a finger still down only moves it.
  if (t && !t->ended && !t->cancelled && !t->deferred_end && !t->deferred_cancel) {
    t->position = pos;
    return;
  }
  // A finger that lifted this frame and lands again starts a new touch next to it.
  if (t) t->key = 0;
  TouchTrack track;
  track.key = key;
  track.finger_id = FreeFingerId();
  track.position = pos;
  track.frame_start = pos;
  track.began = true;
  track.last_change = runtime_ ? runtime_->time().unscaled_time() : 0.0;
  tracks_.push_back(track);
}

void InputSystem::FingerMove(int64_t key, const Vector2& pos) {
  TouchTrack* t = FindTrack(key);
  if (t && !t->ended && !t->cancelled) t->position = pos;
}

void InputSystem::FingerUp(int64_t key, const Vector2& pos, bool cancelled) {
  TouchTrack* t = FindTrack(key);
  if (!t || t->ended || t->cancelled) return;
  t->position = pos;
  // A touch that began this frame reports Began now and ends in the next frame.
  if (t->began) {
    (cancelled ? t->deferred_cancel : t->deferred_end) = true;
  } else {
    (cancelled ? t->cancelled : t->ended) = true;
  }
}

// Must run after the queued events, since it compares where a finger ended up with where it
// started the frame: several moves in one frame give one touch with the total delta.
void InputSystem::BuildTouches() {
  touches_.clear();
  const double now = runtime_ ? runtime_->time().unscaled_time() : 0.0;
  const float h = static_cast<float>(Screen::height());
  for (TouchTrack& t : tracks_) {
    Touch touch;
    touch.finger_id = t.finger_id;
    touch.position = {t.position.x, h - t.position.y};
    const bool moved = t.position.x != t.frame_start.x || t.position.y != t.frame_start.y;
    if (t.began) {
      touch.phase = TouchPhase::Began;
      t.delta_time = 0;
    } else {
      // The y difference is taken the other way round because window y grows downwards: moving
      // from 300 to 280 reports +20.
      touch.delta_position = {t.position.x - t.frame_start.x, t.frame_start.y - t.position.y};
      if (t.ended) {
        touch.phase = TouchPhase::Ended;
      } else if (t.cancelled) {
        touch.phase = TouchPhase::Canceled;
      } else {
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      if (moved || t.ended || t.cancelled) {
        // Time since the last change, kept while the finger rests: a finger still since 10.0 that
        // moves at 10.5 reports 0.5, and stationary frames after that repeat 0.5.
        t.delta_time = static_cast<float>(now - t.last_change);
        t.last_change = now;
      }
    }
    touch.delta_time = t.delta_time;
    // Marks the track for StartFrame to erase, so an end is reported exactly once.
    if (t.ended || t.cancelled) t.remove = true;
    touches_.push_back(touch);
  }
}

// ---- axes ----

float InputSystem::KeyAxis(KeyCode neg_a, KeyCode neg_b, KeyCode pos_a, KeyCode pos_b) const {
  // Opposite keys cancel to 0, and both keys of one direction together still count as 1.
  float v = 0;
  if (GetKey(neg_a) || GetKey(neg_b)) v -= 1;
  if (GetKey(pos_a) || GetKey(pos_b)) v += 1;
  return v;
}

void InputSystem::UpdateAxes(float dt) {
  horizontal_.value = Smooth(horizontal_.value, GetAxisRaw("Horizontal"), dt);
  vertical_.value = Smooth(vertical_.value, GetAxisRaw("Vertical"), dt);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal") {
    return KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  }
  if (name == "Vertical") {
    return KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  }
  if (name == "Mouse X") return mouse_delta_.x * kMouseAxisScale;
  // Negated so that moving the mouse up is positive; 20 pixels up gives 2.
  if (name == "Mouse Y") return -mouse_delta_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return wheel_.y * kMouseAxisScale;
  WarnUnknownAxis(name);
  return 0;
}

// Only the two key axes have a smoothed value; other names, unknown ones included, fall through to
// the raw reading.
float InputSystem::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_.value;
  if (name == "Vertical") return vertical_.value;
  return GetAxisRaw(name);
}

// ---- cursor ----

void InputSystem::ApplyCursorLock() {
  // Packs both settings into one number to detect a change: the lock mode fills the low two bits
  // and 4 means hidden, so Locked and hidden is 5.
  const int lock = static_cast<int>(Cursor::lock_state) | (Cursor::visible ? 0 : 4);
  // Headless it returns before recording the value, so the request is still pending if video
  // starts later.
  if (lock == applied_lock_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  applied_lock_ = lock;
  SDL_SetRelativeMouseMode(Cursor::lock_state == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    SDL_SetWindowGrab(window, Cursor::lock_state == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
  }
}

}  // namespace eng
