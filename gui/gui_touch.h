#pragma once
// Touch helpers shared by the HUD touch controls: screen pixels with y from the top.
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game_base/sc_info.h"

namespace gui_touch {

// The touch position with y measured from the top of the screen.
inline eng::Vector2 FromTop(const eng::Touch& touch) {
  return {touch.position.x, static_cast<float>(eng::Screen::height()) - touch.position.y};
}

// A screen fraction (y from the top) in pixels.
inline eng::Vector2 FractionToPixels(const eng::Vector2& fraction) {
  return {fraction.x * static_cast<float>(eng::Screen::width()),
          fraction.y * static_cast<float>(eng::Screen::height())};
}

// The layout unit of canvas controls: 0.002 × (width + height) / 3 pixels.
inline float LayoutUnit() {
  return 0.002f * static_cast<float>(eng::Screen::width() + eng::Screen::height()) / 3.0f;
}

inline bool Ends(const eng::Touch& touch) {
  return touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled;
}

// The touch with `finger`, or null.
inline bool FindFinger(int finger, eng::Touch* out) {
  for (int i = 0; i < eng::Input::touch_count(); ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.finger_id == finger) {
      *out = touch;
      return true;
    }
  }
  return false;
}

inline bool Silenced() {
  return sc_info::gui_disabled;
}

}  // namespace gui_touch

namespace gui_touch {

// The pixel rectangle (y from the top) of a canvas control centred on `anchor` (screen
// fractions) with `size` in layout units.
inline eng::Rect CanvasRect(const eng::Vector2& anchor, const eng::Vector2& size) {
  const eng::Vector2 centre = FractionToPixels(anchor);
  const float unit = LayoutUnit();
  const float w = size.x * unit, h = size.y * unit;
  return eng::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

// The first touch inside `rect` (pixels, y from the top); false when none.
inline bool FirstTouchIn(const eng::Rect& rect, eng::Touch* out) {
  for (int i = 0; i < eng::Input::touch_count(); ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (Ends(touch)) continue;
    if (rect.Contains(FromTop(touch))) {
      *out = touch;
      return true;
    }
  }
  return false;
}

}  // namespace gui_touch
