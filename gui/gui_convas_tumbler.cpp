/*
 * Runs an on/off switch on the canvas: LateUpdate takes the rectangle from the element, flips
 * `locked` when the first touch inside it has just begun, and then shows the matching picture.
 */
#include "gui/gui_convas_tumbler.h"

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"

void gui_convas_tumbler::Start() {
  TakeImage();
}

void gui_convas_tumbler::TakeImage() {
  if (!image_com) image_com = GetComponent<eng::UiImage>();
}

void gui_convas_tumbler::LateUpdate() {
  if (widget::Silenced()) return;
  const auto* element = GetComponent<eng::RectTransform>();
  rect = element ? widget::CanvasRect(*element, widget::CanvasUnit()) : eng::Rect();
  const widget::Hit hit = widget::FirstTouchIn(rect);
  pressed = hit.inside;
  down_pressed = hit.began();
  if (down_pressed) locked = !locked;
  ShowState();
}

void gui_convas_tumbler::ShowState() {
  eng::UiImage* picture = image_com.Get();
  const eng::GuiTexture* sprite =
      locked ? lock_picture_.Get(texture_lock) : unlock_picture_.Get(texture_unlock);
  // A picture that is not available leaves the old sprite in place, and an unchanged state sets
  // nothing.
  if (picture && sprite && picture->sprite() != sprite) picture->set_sprite(sprite);
}

void gui_convas_tumbler::Enabled(bool enabled) {
  // Enabled may be called before Start has looked up the image; without this the switch would
  // change state but its picture would not.
  TakeImage();
  if (eng::UiImage* picture = image_com.Get()) picture->set_enabled(enabled);
  set_enabled(enabled);
}

void gui_convas_tumbler::Reflect(eng::TypeBuilder<gui_convas_tumbler>& t) {
  t.Field("texture_lock", &gui_convas_tumbler::texture_lock);
  t.Field("texture_unlock", &gui_convas_tumbler::texture_unlock);
  t.Field("locked", &gui_convas_tumbler::locked);
  t.Field("image_com", &gui_convas_tumbler::image_com);
}
