#pragma once
#include <functional>
// The input service: collects raw events (SDL or a script) between frames and turns them into
// the frame's state at BeginFrame: touches with phases, keys and mouse buttons down, held and
// up, the mouse position and the named axes. The left mouse button also acts as a touch.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace eng {

class InputSystem;

// Feeds events into the input service at the start of each frame (scripted input).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // `frame` counts BeginFrame calls since the source was set, from 0.
  virtual void Emit(long frame, InputSystem& input) = 0;
};

class InputSystem : public Subsystem {
 public:
  static constexpr int kMouseButtons = 3;

  InputSystem();
  ~InputSystem() override;

  // The service that the static Input calls read; the last one attached.
  static InputSystem* Active();

  void Attach(Runtime& runtime) override;
  void BeginFrame() override;

  // Raw events in window pixels, y down. They take effect at the next BeginFrame.
  void PushKey(KeyCode key, bool down, bool repeat = false);
  void PushMouseButton(int button, bool down);
  void PushMouseMove(const Vector2& window_position, const Vector2& relative);
  void PushWheel(const Vector2& amount);
  void PushFingerDown(int64_t finger, const Vector2& window_position);
  void PushFingerMove(int64_t finger, const Vector2& window_position);
  void PushFingerUp(int64_t finger, const Vector2& window_position, bool cancelled = false);
  void PushText(std::string_view utf8);
  // Translates one SDL event (keyboard, mouse, finger, text, window size).
  void Feed(const SDL_Event& event);

  void SetSource(std::unique_ptr<InputSource> source);
  // Runs when the service goes (unhooks it from the event source).
  void set_on_destroy(std::function<void()> f) { on_destroy_ = std::move(f); }
  // Starts or stops SDL text input (the on-screen keyboard on phones).
  void SetTextInputActive(bool active);
  bool text_input_active() const { return text_input_active_; }

  // The left mouse button acts as a touch, except while the cursor is locked.
  bool mouse_acts_as_touch = true;

  // The frame's state.
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return Test(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Test(down_, key); }
  bool GetKeyUp(KeyCode key) const { return Test(up_, key); }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool any_key() const { return any_key_; }
  bool any_key_down() const { return any_key_down_; }
  // Pixels, y up (bottom-left origin).
  Vector2 mouse_position() const;
  // Pixels, y down (top-left origin), for the GUI.
  Vector2 mouse_window_position() const { return mouse_pos_; }
  Vector2 mouse_scroll_delta() const { return wheel_; }
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  // Text typed this frame; '\b' for backspace and '\n' for return, as they repeat.
  const std::string& input_string() const { return text_; }

 private:
  std::function<void()> on_destroy_;
  enum class EventKind {
    Key,
    MouseButton,
    MouseMove,
    Wheel,
    FingerDown,
    FingerMove,
    FingerUp,
    Text
  };
  struct RawEvent {
    EventKind kind = EventKind::Key;
    int code = 0;       // key, button
    bool flag = false;  // down, cancelled
    bool repeat = false;
    int64_t finger = 0;
    Vector2 position;
    Vector2 relative;
    std::string text;
  };
  struct TouchTrack {
    int64_t key = 0;
    int finger_id = 0;
    Vector2 position;  // y down
    Vector2 frame_start;
    double last_change = 0;
    float delta_time = 0;
    bool began = false;
    bool ended = false;
    bool cancelled = false;
    bool deferred_end = false;
    bool deferred_cancel = false;
    bool remove = false;
  };
  struct SmoothedAxis {
    float value = 0;
  };
  using KeySet = std::array<bool, static_cast<size_t>(KeyCode::Count)>;

  static bool Test(const KeySet& set, KeyCode key);
  void ApplyCursorLock();
  void StartFrame();
  void Apply(const RawEvent& e);
  void ApplyKey(const RawEvent& e);
  void ApplyMouseButton(const RawEvent& e);
  bool MouseIsFinger() const;
  void FingerDown(int64_t key, const Vector2& pos);
  void FingerMove(int64_t key, const Vector2& pos);
  void FingerUp(int64_t key, const Vector2& pos, bool cancelled);
  TouchTrack* FindTrack(int64_t key);
  int FreeFingerId() const;
  void BuildTouches();
  void UpdateAxes(float dt);
  float KeyAxis(KeyCode neg_a, KeyCode neg_b, KeyCode pos_a, KeyCode pos_b) const;

  Runtime* runtime_ = nullptr;
  std::unique_ptr<InputSource> source_;
  long source_frame_ = 0;
  std::vector<RawEvent> queue_;
  std::vector<TouchTrack> tracks_;
  std::vector<Touch> touches_;
  KeySet held_{};
  KeySet down_{};
  KeySet up_{};
  bool any_key_ = false;
  bool any_key_down_ = false;
  std::array<bool, kMouseButtons> mouse_held_{};
  std::array<bool, kMouseButtons> mouse_down_{};
  std::array<bool, kMouseButtons> mouse_up_{};
  Vector2 mouse_pos_;
  Vector2 mouse_delta_;
  Vector2 mouse_delta_acc_;
  Vector2 wheel_;
  Vector2 wheel_acc_;
  std::string text_;
  SmoothedAxis horizontal_;
  SmoothedAxis vertical_;
  bool text_input_active_ = false;
  int applied_lock_ = -1;
};

}  // namespace eng
