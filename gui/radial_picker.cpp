/*
 * Lays out a ring of slots, draws them and takes the player's choice. A Ring holds slot size and
 * radius, and an angle per item gives its direction; Picker::Pass turns both into one rectangle
 * per item through Corner. DrawSlot then draws the slot and reads presses and touches, and Choose
 * records the result in select_num and selected.
 */
#include "gui/radial_picker.h"

#include <cmath>
#include <numbers>

#include "engine/core/behaviour.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "gui/list_drawing.h"

namespace radial {
namespace {

constexpr float kSelectedScale = 1.3f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

}  // namespace

Ring ArcRing(int n, float slot_size, float slot_step, float layout_scale, float screen_h) {
  Ring r;
  const auto count = static_cast<float>(n);
  // Handled apart because the sine below is zero or undefined for one item or none, and the size
  // is divided by it.
  if (n <= 1) {
    r.size = slot_size * layout_scale / 10;
  } else {
    const float fit = 2 * std::sin(std::numbers::pi_v<float> / count);
    r.size = slot_size * screen_h / fit / (0.2f * count * count + count);
  }
  r.radius = r.size * count * slot_step;
  return r;
}

Ring CircleRing(int n, float slot_size, float slot_step, float layout_scale) {
  Ring r;
  const auto count = static_cast<float>(n);
  r.size = slot_size * layout_scale;
  // Past 8 items, size times count stays constant, so the ring stops growing and the slots shrink:
  // 17 items get half size.
  if (n > 8) r.size /= count / 8.5f;
  r.radius = r.size * count * slot_step;
  if (n == 2 || n == 3) r.radius *= 1.5f;
  return r;
}

float ArcAngle(int i, int n, float start_angle, float diff_angle) {
  // A zero step (scene data) puts every item at the start rather than at no number.
  if (n < 1 || diff_angle == 0) return start_angle;
  // The step is turned into radians but start_angle is added as it is, so it must be in radians
  // already. Item 1 of 4 with diff_angle 2 lies 360 / 2 / 4 = 45 degrees past the start.
  return 360 / diff_angle / static_cast<float>(n) * static_cast<float>(i) * kDegrees +
         start_angle;
}

float CircleAngle(int i, int n) {
  if (n < 1) return 0;
  return 360.0f / static_cast<float>(n) * static_cast<float>(i) * kDegrees;
}

eng::Vector2 Corner(const eng::Vector2& centre, float angle, float radius, float l) {
  return {centre.x + std::sin(angle) * radius - l / 2, centre.y + std::cos(angle) * radius - l / 2};
}

bool TouchBeganIn(const eng::Rect& rect) {
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase == eng::TouchPhase::Began && widget::Inside(rect, widget::ScreenPoint(touch))) {
      return true;
    }
  }
  return false;
}

void Picker::Pass(eng::Behaviour& self, int n, const Ring& ring) {
  if (widget::Silenced() || !script_windows) return;
  const widget::ControlScope scope(self);
  // The local position is a fraction of the screen, so 0.5 means its middle.
  const eng::Vector3 pos = self.transform().local_position();
  const eng::Vector2 centre(pos.x * static_cast<float>(widget::ScreenWidth()),
                            pos.y * static_cast<float>(widget::ScreenHeight()));
  for (int i = 0; i < n; ++i) {
    // The list may have shrunk since the choice: 4 becomes 2 when three items remain. An empty
    // list leaves select_num alone.
    if (select_num >= n) select_num = n - 1;
    const float l = i == select_num ? ring.size * kSelectedScale : ring.size;
    const eng::Vector2 corner = Corner(centre, Angle(i, n), ring.radius, l);
    DrawSlot(self, i, {eng::Rect(corner.x, corner.y, l, l), ring.size});
  }
}

void Picker::DrawSlot(eng::Behaviour& self, int i, const Slot& slot) {
  const widget::CellScope key(i);
  const eng::Rect area(slot.drawn.x, slot.drawn.y, slot.size, slot.size);
  // Full transparency leaves a button that takes presses but isn't seen.
  eng::GUI::color = eng::Color(0, 0, 0, 0);
  const bool pressed = eng::GUI::Button(area, eng::GUIContent());
  eng::GUI::color = eng::Color::White();
  if (const eng::GuiTexture* frame = frame_.Get(texture)) eng::GUI::DrawTexture(slot.drawn, frame);
  DrawItem(i, slot);
  // DrawItem may have changed the colour, which would tint the highlight.
  eng::GUI::color = eng::Color::White();
  if (!select || (SelectNeedsStyle() && !gui_style_text)) return;
  const eng::GuiTexture* highlight = highlight_.Get(texture_select);
  if (i == select_num && highlight) eng::GUI::DrawTexture(slot.drawn, highlight);
  if (pressed) {
    widget::PlayPressSound(self, sound);
    Choose(i);
  }
  // A touch chooses at once and without the press sound.
  if (SelectsOnTouchDown() && TouchBeganIn(area)) Choose(i);
}

void Picker::Choose(int i) {
  select_num = i;
  selected = true;
}

void Picker::DrawCaption(const eng::Rect& rect, const std::string& text) const {
  if (!gui_style_text) return;
  widget::ShadowedLabel(rect, text, *gui_style_text, eng::Color::White(), shadow,
                        widget::ShadowOffset(shadow_size));
}

}  // namespace radial
