/*
 * Works like the plain label but without rotation, so the GUI matrix is left alone, and with a
 * default scale taken from one screen side.
 */
#include "gui/gui_label_image.h"

#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

void gui_label_image::Update() {
  const int side = size_x ? widget::ScreenWidth() : widget::ScreenHeight();
  // Whole-number division: a height of 1084 gives 216, not 216.8. The value is used only while
  // `axis` is none; an axis replaces it and `size_x` then has no effect.
  const float fallback = static_cast<float>(side / 5);
  widget::LayoutInput in = widget::FromTransform(transform(), gui_label::AxisScale(axis, fallback));
  Configure(in);
  widget::Place(in, this);
}

void gui_label_image::OnGUI() {
  if (widget::Silenced()) return;
  eng::GUI::depth = depth;
  const float s = widget::ShadowOffset(shadow_size);
  widget::DrawPicture(rect, picture_.Get(texture), PictureTint(), shadow_label, s);
  DrawLabelCaption(rect.position() + font_pos, rect.size(), scale, size);
}

void gui_label_image::Reflect(eng::TypeBuilder<gui_label_image>& t) {
  t.Field("texture", &gui_label_image::texture);
  t.Field("axis", &gui_label_image::axis);
  t.Field("size_x", &gui_label_image::size_x);
  widget::ReflectLabelLook(t);
}
