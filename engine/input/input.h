#pragma once
// Game-facing input calls over the active input service. Without one they report nothing.
#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {

class Input {
 public:
  static int touch_count();
  // A default touch for an index out of range.
  static Touch GetTouch(int index);
  static bool touch_supported() { return true; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name ("a", "space", "left shift"); an unknown name logs once and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool any_key();
  static bool any_key_down();

  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, y up from the bottom-left corner; z is 0.
  static Vector3 mouse_position();
  static Vector2 mouse_scroll_delta();

  // "Horizontal", "Vertical" (keys, smoothed), "Mouse X", "Mouse Y", "Mouse ScrollWheel".
  // An unknown name logs once and reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  static std::string input_string();
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// Applied by the input service at the start of the next frame.
class Cursor {
 public:
  static inline CursorLockMode lock_state = CursorLockMode::None;
  static inline bool visible = true;
};

}  // namespace eng
