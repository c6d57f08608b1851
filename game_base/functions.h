#pragma once
// The game's static utilities: angle wrapping, snapping, zone tests, resource loading, touch
// scrolling and the GUI pass's enabled state.
#include <string_view>
#include <type_traits>

#include "engine/core/runtime.h"
#include "engine/input/touch.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class Texture2D;
}
class ClassUpdateScroll;

class Functions {
 public:
  Functions() = delete;

  // Strictly inside the rectangle of half-extents _area_x, _area_z around _pos2; y ignored.
  static bool HitArea(const eng::Vector3& _pos1, const eng::Vector3& _pos2, float _area_x,
                      float _area_z);
  // Strictly outside it along x or z; a point on an edge is neither inside nor outside.
  static bool HitAreaOut(const eng::Vector3& _pos1, const eng::Vector3& _pos2, float _area_x,
                         float _area_z);

  // One step of 360 at most towards -180..180; exactly ±180 stays.
  static float AngleSingle180(float _rot);
  static float AngleSingle180Abs(float _rot);
  static eng::Vector3 Angle180(const eng::Vector3& _rot);
  static eng::Vector3 Angle180Abs(const eng::Vector3& _rot);

  // _input rounded to the nearest multiple of _snap, ties to the even multiple.
  static float Snap(float _input, float _snap);

  // The 2D texture at a resource path, or null. Compiled where the render service's texture
  // type is complete.
  template <class Texture = eng::Texture2D>
  static Texture* LoadResourcesText(std::string_view _name) {
    if (_name.empty()) return nullptr;
    return eng::CurrentRuntime().resources().Load<Texture>(_name);
  }

  // The frame time, or 0.016 while it is exactly 0 (paused game).
  static float GetDeltaTime();
  // Scale from a touch's movement since its last report to movement per frame.
  static float GetTouchDeltaTime(const eng::Touch& touch);
  // Movement of the first moving touch inside `rect` (screen coordinates, y down), y upwards.
  static eng::Vector2 IsMoved(const eng::Rect& rect);
  // Clears `can_press` once the current touch has moved more than 30 px from its start.
  static void CanPress(ClassUpdateScroll& update_scroll);

  // Switches the GUI pass's enabled state (eng::GUI::enabled), halving the alpha of its tint
  // (eng::GUI::color) on enabling and doubling it on disabling; the same state again changes
  // nothing.
  static void GUIEnabled(bool enabled);

  // Screen-rectangle hit test of a touch position (y up) against `rect` (y down): left and top
  // edges inside, right and bottom edges outside.
  static bool TouchInRect(const eng::Vector2& touch_position, const eng::Rect& rect);
};
