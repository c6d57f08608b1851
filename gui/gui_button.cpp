/*
 * Lays out a button and reads its touches after the frame's updates, then draws it in the GUI
 * pass. LateUpdate stores the rectangle shared by the press test, the GUI button and the caption,
 * so Place has to run before PressStep. The press flags and `button_pressed` come from two
 * separate tests, one on touches and one returned by the GUI button.
 */
#include "gui/gui_button.h"

#include <string>

#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

void gui_button::Awake() {
  control_id_ = "gui_button:" + std::to_string(object().id());
}

void gui_button::LateUpdate() {
  if (widget::Silenced()) return;
  widget::LayoutInput in = widget::FromTransform(transform(), widget::LayoutScale());
  in.proporce = proporce;
  in.center = center;
  widget::Place(in, this);
  widget::PressStep(rect, this);
}

void gui_button::OnGUI() {
  if (widget::Silenced()) return;
  if (gui_style) {
    // The button has no caption of its own: its object names it from frame to frame.
    eng::GUI::SetNextControlID(control_id_);
    button_pressed = eng::GUI::Button(rect, eng::GUIContent(), *gui_style);
  }
  DrawCaptionOf();
}

void gui_button::DrawCaptionOf() {
  // The caption depends on its own style only, so text can appear without a face and a face
  // without text.
  if (!gui_style_text) return;
  widget::PrepareStyle(*gui_style_text, font_size, scale, {}, size);
  widget::Caption caption;
  caption.rect = rect;
  caption.shadow = Shadow;
  caption.shadow_offset = shadow_size;
  widget::DrawCaption(text, *gui_style_text, caption);
}

void gui_button::Reflect(eng::TypeBuilder<gui_button>& t) {
  t.Field("proporce", &gui_button::proporce);
  t.Field("center", &gui_button::center);
  t.Field("Shadow", &gui_button::Shadow);
  t.Field("shadow_size", &gui_button::shadow_size);
  t.Field("font_size", &gui_button::font_size);
  t.Field("text", &gui_button::text);
  t.Field("gui_style", &gui_button::gui_style);
  t.Field("gui_style_text", &gui_button::gui_style_text);
}
