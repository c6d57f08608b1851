/*
 * Places a picture with a caption in Update and draws both in OnGUI, which relies on the rectangle
 * left by the latest Update. A rotation is applied through the GUI matrix around both parts and
 * undone afterwards.
 */
#include "gui/gui_label.h"

#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "gui/widget_fields.h"

// Also used by the arrow and image labels. A width of 1920 gives 1280 for x; `fallback` counts
// only when no axis is set.
float gui_label::AxisScale(EnumGuiAxis axis, float fallback) {
  if (axis == EnumGuiAxis::x) return static_cast<float>(widget::ScreenWidth()) / 1.5f;
  if (axis == EnumGuiAxis::y) return static_cast<float>(widget::ScreenHeight()) / 1.5f;
  return fallback;
}

void gui_label::Update() {
  widget::LayoutInput in =
      widget::FromTransform(transform(), AxisScale(axis, widget::LayoutScale()));
  Configure(in);
  widget::Place(in, this);
  // Scaled by frame time, so 90 turns the label 90 degrees a second at any frame rate. The angle
  // is never wrapped.
  if (rotate_speed != 0) rotate += runtime().time().delta_time() * rotate_speed;
}

void gui_label::OnGUI() {
  if (widget::Silenced()) return;
  // Saved because the rotation would otherwise carry over to whatever is drawn next.
  const eng::Matrix4 matrix = eng::GUI::matrix;
  if (rotate != 0) eng::GUIUtility::RotateAroundPivot(rotate, rect.center());
  eng::GUI::depth = depth;
  const float s = widget::ShadowOffset(shadow_size);
  widget::DrawPicture(rect, picture_.Get(texture), PictureTint(), shadow_label, s);
  DrawLabelCaption(rect.position() + font_pos, rect.size(), scale, size);
  eng::GUI::matrix = matrix;
}

void gui_label::Reflect(eng::TypeBuilder<gui_label>& t) {
  t.Field("texture", &gui_label::texture);
  t.Field("axis", &gui_label::axis);
  t.Field("rotate", &gui_label::rotate);
  t.Field("rotate_speed", &gui_label::rotate_speed);
  widget::ReflectLabelLook(t);
}
