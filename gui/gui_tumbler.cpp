/*
 * Flips a switch by touch and draws it as a button with an icon. LateUpdate places the widget and
 * then tests the touch against that new rectangle; the GUI pass only reads `locked`.
 */
#include "gui/gui_tumbler.h"

#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

void gui_tumbler::LateUpdate() {
  if (widget::Silenced()) return;
  // Cleared before the touch test, so a flip is reported until the next update that gets here.
  down_pressed = false;
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  Configure(in);
  in.offset_position = offset_position;
  widget::Place(in, this);
  // Only the start of a touch counts; a finger held down does not flip the switch again.
  if (!widget::FirstTouchIn(rect).began()) return;
  locked = !locked;
  down_pressed = true;
}

void gui_tumbler::OnGUI() {
  if (widget::Silenced()) return;
  Drawing d;
  d.pressed = locked;
  d.face_offset = d.caption_offset = widget::ShadowOffset(shadow_size);
  DrawButtonFace(*this, d);
  DrawIcon();
  DrawButtonCaption(*this, d);
}

eng::Rect gui_tumbler::IconRect() const {
  // At scale 100 with `lock_offset` 1 the margin is 10, so a 60 high switch gets a 40 pixel icon.
  const float m = scale / 10 * lock_offset;
  const float side = rect.height - 2 * m;
  return eng::Rect(rect.x + rect.width * lock_position + m, rect.y + m, side, side);
}

void gui_tumbler::DrawIcon() {
  const eng::GuiTexture* lock = lock_picture_.Get(texture_lock);
  // A locked switch without a lock picture falls back to the unlock picture.
  const eng::GuiTexture* icon = locked && lock ? lock : unlock_picture_.Get(texture_unlock);
  if (icon) eng::GUI::DrawTexture(IconRect(), icon);
}

void gui_tumbler::EnabledFalse() {
  locked = false;
  down_pressed = false;
  set_enabled(false);
}

void gui_tumbler::Reflect(eng::TypeBuilder<gui_tumbler>& t) {
  widget::ReflectButtonLook(t);
  t.Field("size_x", &gui_tumbler::size_x);
  t.Field("size_y", &gui_tumbler::size_y);
  t.Field("offset_position", &gui_tumbler::offset_position);
  t.Field("lock_position", &gui_tumbler::lock_position);
  t.Field("lock_offset", &gui_tumbler::lock_offset);
  t.Field("texture_lock", &gui_tumbler::texture_lock);
  t.Field("texture_unlock", &gui_tumbler::texture_unlock);
}
