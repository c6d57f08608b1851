/*
 * Draws an editable text field over an optional background. Update works out the placement that
 * OnGUI then draws with: `rect`, `size`, `scale` and `font_pos`. OnGUI goes from back to front,
 * with background, shadow and field, and stores what the field returns in `text`.
 */
#include "gui/gui_mobile_label.h"

#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"

void gui_mobile_label::Awake() {
  // The object's id keeps the control ids of two entries apart, so that they don't share one
  // focus.
  control_id_ = "gui_mobile_label:" + std::to_string(object().id());
}

void gui_mobile_label::Update() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  in.proporce = proporce;
  in.center = center;
  in.font_position = font_position;
  widget::Place(in, this);
  // Wrapping needs a fixed box; it is a fraction of the placed size, so it is renewed after Place.
  if (gui_style && gui_style->word_wrap) {
    gui_style->fixed_width = text_max_size.x * size.x;
    gui_style->fixed_height = text_max_size.y * size.y;
  }
}

void gui_mobile_label::OnGUI() {
  if (widget::Silenced()) return;
  widget::UseSkin(gui_skin);
  eng::GUI::depth = depth;
  eng::GUI::color = color;
  // A picture that loads wins over `box`; with neither, the field has no background.
  if (const eng::GuiTexture* picture = picture_.Get(texture)) {
    eng::GUI::DrawTexture(rect, picture);
  } else if (box) {
    eng::GUI::Box(rect, eng::GUIContent());
  }
  // `color` tints the background alone; the field is drawn in plain white.
  eng::GUI::color = eng::Color::White();
  // Only the widget's own style is resized. The skin's text field is a reference to shared data,
  // so it is used as it stands.
  eng::GUIStyle& style = gui_style ? *gui_style : eng::GUI::CurrentSkin().text_field;
  if (gui_style) widget::PrepareStyle(style, font_size, scale, text_max_size, size);
  const eng::Vector2 at = rect.position() + font_pos;
  if (Shadow) DrawShadow(at, style);
  eng::GUI::SetNextControlID(control_id_);
  // No room left takes no typing at all; the field's own limit counts characters.
  const std::string typed = eng::GUI::TextField(eng::Rect(at, rect.size()), text,
                                                max_symbols > 0 ? max_symbols : 0, style);
  if (max_symbols > 0) text = typed;
}

void gui_mobile_label::DrawShadow(const eng::Vector2& at, const eng::GUIStyle& style) {
  // A `shadow_size` of 20 at scale 100 shifts the copy by 2 right and down; the field drawn later
  // covers the rest.
  const float s = shadow_size * scale / 1000;
  eng::GUI::color = eng::Color::Black();
  eng::GUI::Label(eng::Rect(at.x + s, at.y + s, rect.width, rect.height), text, style);
  eng::GUI::color = eng::Color::White();
}

void gui_mobile_label::Reflect(eng::TypeBuilder<gui_mobile_label>& t) {
  t.Field("texture", &gui_mobile_label::texture);
  t.Field("proporce", &gui_mobile_label::proporce);
  t.Field("center", &gui_mobile_label::center);
  t.Field("Shadow", &gui_mobile_label::Shadow);
  t.Field("box", &gui_mobile_label::box);
  t.Field("size_x", &gui_mobile_label::size_x);
  t.Field("size_y", &gui_mobile_label::size_y);
  t.Field("shadow_size", &gui_mobile_label::shadow_size);
  t.Field("font_size", &gui_mobile_label::font_size);
  t.Field("depth", &gui_mobile_label::depth);
  t.Field("max_symbols", &gui_mobile_label::max_symbols);
  t.Field("text", &gui_mobile_label::text);
  t.Field("font_position", &gui_mobile_label::font_position);
  t.Field("text_max_size", &gui_mobile_label::text_max_size);
  t.Field("gui_style", &gui_mobile_label::gui_style);
  t.Field("gui_skin", &gui_mobile_label::gui_skin);
  t.Field("color", &gui_mobile_label::color);
}
