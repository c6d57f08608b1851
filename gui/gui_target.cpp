/*
 * Draws hit marks over a label and hides the panel when its time is up. Update refreshes the mark
 * size and runs the timer; the GUI pass draws the label first, so the marks lie on top of it.
 */
#include "gui/gui_target.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"

void gui_target::Update() {
  gui_label::Update();
  point_size_temp = {point_size.x * scale, point_size.y * scale};
  // A timer at zero or below means no countdown: the panel then stays as it is.
  if (timer <= 0) return;
  timer -= runtime().time().delta_time();
  if (timer > 0) return;
  timer = 0;
  set_enabled(false);
  // The old marks go with the panel, so the next showing starts with a bare face.
  point.clear();
  script_target = nullptr;
}

eng::Rect gui_target::MarkRect(const eng::Vector2& uv) const {
  // v is turned over because pixels count downwards: on a 100 by 100 face, (0.5, 0.25) is centred
  // 50 right and 75 down.
  return {position.x + center_pos.x + size.x * uv.x - point_size_temp.x / 2,
          position.y + center_pos.y + size.y - size.y * uv.y - point_size_temp.y / 2,
          point_size_temp.x, point_size_temp.y};
}

void gui_target::OnGUI() {
  gui_label::OnGUI();
  if (widget::Silenced()) return;
  const eng::GuiTexture* mark = point_picture_.Get(point_texture);
  if (!mark) return;
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = color_point;
  for (const eng::Vector2& uv : point) eng::GUI::DrawTexture(MarkRect(uv), mark);
  eng::GUI::color = old;
}

void gui_target::Reflect(eng::TypeBuilder<gui_target>& t) {
  t.Field("point_texture", &gui_target::point_texture);
  t.Field("point_size", &gui_target::point_size);
  t.Field("color_point", &gui_target::color_point);
  t.Field("point", &gui_target::point);
  t.Field("script_target", &gui_target::script_target);
  t.Field("timer", &gui_target::timer);
}
