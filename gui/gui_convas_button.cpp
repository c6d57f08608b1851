/*
 * Reads touches for a button placed by a canvas element and colours its image by a toggle.
 * LateUpdate refreshes the rectangle before the press test, and ApplyColour comes last so that a
 * flip shows in the same frame.
 */
#include "gui/gui_convas_button.h"

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"

void gui_convas_button::Awake() {
  TakeImage();
  // Starting from the opposite value makes the first ApplyColour see a change, so the image gets
  // its colour before any touch.
  pressing_old = !pressing;
}

void gui_convas_button::TakeImage() {
  if (!image) image = GetComponent<eng::UiImage>();
}

void gui_convas_button::LateUpdate() {
  if (widget::Silenced()) return;
  const auto* element = GetComponent<eng::RectTransform>();
  rect = element ? widget::CanvasRect(*element, widget::CanvasUnit()) : eng::Rect();
  if (widget::PressStep(rect, this).began()) pressing = !pressing;
  ApplyColour();
}

void gui_convas_button::ApplyColour() {
  if (!activate || pressing == pressing_old) return;
  pressing_old = pressing;
  if (eng::UiImage* picture = image.Get())
    picture->color = pressing ? color_pressing : color_normal;
}

// `pressing_old` is kept, so a button disabled while toggled on returns to its normal colour once
// it runs again.
void gui_convas_button::OnDisable() {
  pressed = false;
  pressing = false;
}

void gui_convas_button::Enabled(bool enabled) {
  TakeImage();
  if (eng::UiImage* picture = image.Get()) picture->set_enabled(enabled);
  set_enabled(enabled);
}

void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>& t) {
  t.Field("pressing", &gui_convas_button::pressing);
  t.Field("activate", &gui_convas_button::activate);
  t.Field("color_normal", &gui_convas_button::color_normal);
  t.Field("color_pressing", &gui_convas_button::color_pressing);
  t.Field("image", &gui_convas_button::image);
}
