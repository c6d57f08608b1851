/*
 * Shows a long text as one caption inside a scroll view. Update places the view and derives the
 * bar thickness and wrap size from that layout, and the GUI pass draws with them. The content
 * height is an estimate from the text length and the caption size.
 */
#include "gui/gui_text_list.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui.h"
#include "engine/gui/rich_text.h"
#include "gui/list_drawing.h"
#include "gui/widget_fields.h"

void gui_text_list::Update() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  Configure(in);
  widget::Place(in, this);
  // Read after Place, so the bars follow this frame's scale.
  temp_scroll_size = scroll_size * scale;
  if (gui_style && gui_style->word_wrap) {
    gui_style->fixed_width = text_max_size.x * size.x;
    gui_style->fixed_height = text_max_size.y * size.y;
  }
}

float gui_text_list::ContentHeight(float font) const {
  // A caption size of 20 and 500 characters give 300 pixels; an empty text gives 0.
  return font * static_cast<float>(eng::Utf8Length(text)) * 0.03f;
}

void gui_text_list::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  widget::UseSkin(skin_0);
  eng::GUI::depth = depth;
  // `font_size` 1 at scale 1000 gives 20; the result is a whole number from 0 to 512.
  const float f = std::clamp(std::floor((font_size + 1) * scale / 100), 0.0f, 512.0f);
  const float s = widget::ShadowOffset(shadow_size);
  if (shadow_label) {
    eng::GUI::color = eng::Color(0, 0, 0, 0.5f);
    eng::GUI::Box(eng::Rect(rect.x + s, rect.y + s, rect.width, rect.height), eng::GUIContent());
  }
  eng::GUI::color = PictureTint();
  // Two bar thicknesses narrower than the view, which leaves room for the vertical bar: 400 with
  // bars of 20 gives 360.
  const float width = rect.width - 2 * temp_scroll_size;
  const widget::ScrollBars& bars =
      widget::ScrollBarsOf(eng::GUI::CurrentSkin(), {temp_scroll_size, temp_scroll_size});
  // The returned position must be stored, or the view would not keep what the user scrolled.
  scrollPosition = eng::GUI::BeginScrollView(rect, scrollPosition,
                                             eng::Rect(0, 0, width, ContentHeight(f)), false,
                                             false, bars.horizontal, bars.vertical);
  eng::GUI::color = eng::Color::White();
  if (gui_style) {
    gui_style->font_size = static_cast<int>(f);
    widget::Caption caption;
    // Inside the view, positions count from the content's corner, so `rect`'s own position is left
    // out.
    caption.rect = eng::Rect(font_pos, {width, rect.height + ContentHeight(f)});
    caption.shadow = Shadow;
    caption.shadow_color = color_shadow;
    caption.shadow_offset = s;
    widget::DrawCaption(text, *gui_style, caption);
  }
  eng::GUI::EndScrollView();
}

void gui_text_list::Reflect(eng::TypeBuilder<gui_text_list>& t) {
  widget::ReflectLabelLook(t);
  t.Field("size_x", &gui_text_list::size_x);
  t.Field("size_y", &gui_text_list::size_y);
  t.Field("scroll_size", &gui_text_list::scroll_size);
  t.Field("skin_0", &gui_text_list::skin_0);
  t.Field("scrollPosition", &gui_text_list::scrollPosition);
}
