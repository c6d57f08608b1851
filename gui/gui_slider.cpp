/*
 * Turns a GUI slider's float result into an integer kept in `value`. LateUpdate places the widget;
 * the GUI pass then drags within that rectangle, settles the result and draws the caption, so the
 * caption shows the value just dragged. While the GUI is silenced the layout goes on but `value`
 * stays as it was.
 */
#include "gui/gui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"

void gui_slider::Awake() {
  // Built once from the object's id, so the slider goes by the same control name in every GUI
  // pass.
  control_id_ = "gui_slider:" + std::to_string(object().id());
}

void gui_slider::LateUpdate() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::LayoutScale());
  in.proporce = proporce;
  in.center = center;
  in.font_position = font_position;
  widget::Place(in, this);
}

// The fraction is dropped towards zero: 7.9 gives 7 and -0.5 gives 0. A NaN or infinite result
// gives `min`.
int gui_slider::Settle(float result, int min, int max) {
  if (!std::isfinite(result)) return min;
  // std::clamp needs its lower bound first, so the bounds are put in order here in case `min` is
  // above `max`.
  const float kept = std::clamp(std::trunc(result), static_cast<float>(std::min(min, max)),
                                static_cast<float>(std::max(min, max)));
  // With crossed bounds this step picks `min`: for min 10 and max 0, a kept 7 becomes 0 by `max`,
  // then 10 by `min`.
  return std::max(min, std::min(max, static_cast<int>(kept)));
}

std::string gui_slider::Caption() const {
  return draw_value ? std::to_string(value) + " " + text : text;
}

void gui_slider::OnGUI() {
  if (widget::Silenced()) return;
  eng::GUI::depth = depth;
  widget::UseSkin(skin);
  value = Settle(Drag(), min, max);
  DrawCaptionOf();
}

// The slider styles of the skin sized to the rectangle: the thumb runs across the whole
// slider and takes `thumb_size` of it, three tenths along the slide.
float gui_slider::Drag() {
  const eng::GUISkin& k = eng::GUI::CurrentSkin();
  eng::GUI::SetNextControlID(control_id_);
  const auto v = static_cast<float>(value);
  const auto lo = static_cast<float>(min), hi = static_cast<float>(max);
  if (vertical) {
    // The sizes go into copies, so the skin's own styles keep theirs for other sliders.
    eng::GUIStyle slider = k.vertical_slider, thumb = k.vertical_slider_thumb;
    slider.fixed_width = rect.width;
    thumb.fixed_width = thumb_size.x * rect.width;
    thumb.fixed_height = thumb_size.y * rect.height * 0.3f;
    return eng::GUI::VerticalSlider(rect, v, lo, hi, slider, thumb);
  }
  eng::GUIStyle slider = k.horizontal_slider, thumb = k.horizontal_slider_thumb;
  slider.fixed_height = rect.height;
  // In a 200 by 20 rectangle with `thumb_size` (1, 1) the thumb is 20 high and 60 long.
  thumb.fixed_height = thumb_size.y * rect.height;
  thumb.fixed_width = thumb_size.x * rect.width * 0.3f;
  return eng::GUI::HorizontalSlider(rect, v, lo, hi, slider, thumb);
}

void gui_slider::DrawCaptionOf() {
  eng::GUI::color = eng::Color::White();
  // Without a text style the slider still works, just without a caption.
  if (!gui_style_text) return;
  widget::PrepareStyle(*gui_style_text, font_size, scale, {}, size);
  widget::Caption caption;
  caption.rect = eng::Rect(rect.position() + font_pos, rect.size());
  caption.shadow = Shadow;
  caption.shadow_offset = widget::ShadowOffset(shadow_size);
  widget::DrawCaption(Caption(), *gui_style_text, caption);
}

void gui_slider::Reflect(eng::TypeBuilder<gui_slider>& t) {
  t.Field("min", &gui_slider::min);
  t.Field("max", &gui_slider::max);
  t.Field("value", &gui_slider::value);
  t.Field("proporce", &gui_slider::proporce);
  t.Field("center", &gui_slider::center);
  t.Field("Shadow", &gui_slider::Shadow);
  t.Field("shadow_slider", &gui_slider::shadow_slider);
  t.Field("draw_value", &gui_slider::draw_value);
  t.Field("vertical", &gui_slider::vertical);
  t.Field("shadow_size", &gui_slider::shadow_size);
  t.Field("font_size", &gui_slider::font_size);
  t.Field("alpha", &gui_slider::alpha);
  t.Field("depth", &gui_slider::depth);
  t.Field("font_position", &gui_slider::font_position);
  t.Field("thumb_size", &gui_slider::thumb_size);
  t.Field("gui_style_text", &gui_slider::gui_style_text);
  t.Field("skin", &gui_slider::skin);
  t.Field("text", &gui_slider::text);
}
