/*
 * Places a box from its transform on every update, even while the GUI is silenced, and draws it in
 * the GUI pass from the rectangle stored by that placement.
 */
#include "gui/gui_box.h"

#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

void gui_box::Update() {
  widget::LayoutInput in = widget::FromTransform(transform(), widget::SizeScale(size_x, size_y));
  Configure(in);
  widget::Place(in, this);
}

void gui_box::OnGUI() {
  if (widget::Silenced()) return;
  widget::UseSkin(skin_0);
  eng::GUI::depth = depth;
  const float s = widget::ShadowOffset(shadow_size);
  // The shadow is the same box moved by `s` on both axes; it has to be drawn first so that the
  // tinted box covers it.
  if (shadow_label) {
    eng::GUI::color = eng::Color(0, 0, 0, 0.5f);
    eng::GUI::Box(eng::Rect(rect.x + s, rect.y + s, rect.width, rect.height), eng::GUIContent());
  }
  eng::GUI::color = PictureTint();
  eng::GUI::Box(rect, eng::GUIContent());
  DrawLabelCaption(rect.position() + font_pos, rect.size(), scale, size);
}

void gui_box::Reflect(eng::TypeBuilder<gui_box>& t) {
  t.Field("size_x", &gui_box::size_x);
  t.Field("size_y", &gui_box::size_y);
  t.Field("skin_0", &gui_box::skin_0);
  widget::ReflectLabelLook(t);
}
