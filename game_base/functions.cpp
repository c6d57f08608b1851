/*
 * Stateless helpers for flat area tests, angles, snapping and touch-driven GUI. Touch positions
 * count y upwards and GUI rectangles downwards; TouchInRect reconciles them. The drag state lives
 * in the caller's ClassUpdateScroll, and both touch scans do nothing while sc_info::gui_disabled
 * is set.
 */
#include "game_base/functions.h"

#include <cmath>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "game_base/class_update_scroll.h"
#include "game_base/sc_info.h"

bool Functions::HitArea(const eng::Vector3& _pos1, const eng::Vector3& _pos2, float _area_x,
                        float _area_z) {
  return _pos2.x - _area_x < _pos1.x && _pos1.x < _pos2.x + _area_x &&
         _pos2.z - _area_z < _pos1.z && _pos1.z < _pos2.z + _area_z;
}

// Not the exact opposite of HitArea: both comparisons are strict, so a point on the border is
// neither inside nor outside. Height is ignored in both.
bool Functions::HitAreaOut(const eng::Vector3& _pos1, const eng::Vector3& _pos2, float _area_x,
                           float _area_z) {
  return _pos1.x < _pos2.x - _area_x || _pos1.x > _pos2.x + _area_x ||
         _pos1.z < _pos2.z - _area_z || _pos1.z > _pos2.z + _area_z;
}

// Corrects by one turn only: 270 becomes -90, but 600 becomes 240. Inputs must lie within
// -540..540 to land in -180..180.
float Functions::AngleSingle180(float _rot) {
  if (_rot > 180) return _rot - 360;
  if (_rot < -180) return _rot + 360;
  return _rot;
}

float Functions::AngleSingle180Abs(float _rot) {
  return std::fabs(AngleSingle180(_rot));
}

eng::Vector3 Functions::Angle180(const eng::Vector3& _rot) {
  return {AngleSingle180(_rot.x), AngleSingle180(_rot.y), AngleSingle180(_rot.z)};
}

eng::Vector3 Functions::Angle180Abs(const eng::Vector3& _rot) {
  return {AngleSingle180Abs(_rot.x), AngleSingle180Abs(_rot.y), AngleSingle180Abs(_rot.z)};
}

float Functions::Snap(float _input, float _snap) {
  const double q = static_cast<double>(_input) / _snap;
  const double whole = std::trunc(q);
  const double fraction = q - whole;
  const bool odd = std::fmod(whole, 2.0) != 0;
  double rounded;
  if (q >= 0) {
    // Exact halves go to the even multiple. With a snap of 5, 12.5 gives q = 2.5 and returns 10,
    // while 17.5 gives 3.5 and returns 20.
    rounded = fraction == 0.5 ? (odd ? whole + 1 : whole) : std::floor(q + 0.5);
  } else {
    rounded = fraction == -0.5 ? (odd ? whole - 1 : whole) : std::ceil(q - 0.5);
  }
  return static_cast<float>(rounded * _snap);
}

float Functions::GetDeltaTime() {
  const float dt = eng::CurrentRuntime().time().delta_time();
  return dt == 0 ? 0.016f : dt;
}

float Functions::GetTouchDeltaTime(const eng::Touch& touch) {
  // Scales a touch's movement to the frame: 0.016 s over a touch interval of 0.008 s gives 2. A
  // zero interval gives 1, avoiding the division.
  return touch.delta_time > 0 ? GetDeltaTime() / touch.delta_time : 1.0f;
}

bool Functions::TouchInRect(const eng::Vector2& touch_position, const eng::Rect& rect) {
  const float x = touch_position.x;
  const float y = static_cast<float>(eng::Screen::height()) - touch_position.y;
  // The right and bottom edges are excluded, so a touch on the border of two adjoining rectangles
  // hits one.
  return rect.x <= x && x < rect.x + rect.width && rect.y <= y && y < rect.y + rect.height;
}

eng::Vector2 Functions::IsMoved(const eng::Rect& rect) {
  if (sc_info::gui_disabled) return {0, 0};
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase != eng::TouchPhase::Moved || !TouchInRect(touch.position, rect)) continue;
    return touch.delta_position * GetTouchDeltaTime(touch);
  }
  return {0, 0};
}

void Functions::CanPress(ClassUpdateScroll& update_scroll) {
  if (sc_info::gui_disabled) return;
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase == eng::TouchPhase::Began) {
      update_scroll.start_touch = touch.position;
      update_scroll.can_press = true;
    }
    // Tested after the start is recorded, so a new touch measures 0. Once cleared, the flag stays
    // false even if the finger returns within 30 px.
    if (eng::Vector2::Distance(touch.position, update_scroll.start_touch) > 30) {
      update_scroll.can_press = false;
    }
    if (touch.phase == eng::TouchPhase::Ended) update_scroll.can_press = true;
  }
}

void Functions::GUIEnabled(bool enabled) {
  // Without this return a repeated call would scale the alpha again. A disable and enable pair
  // cancels out: 1 becomes 2, then 1.
  if (eng::GUI::enabled == enabled) return;
  eng::GUI::enabled = enabled;
  eng::GUI::color.a *= enabled ? 0.5f : 2.0f;
}
