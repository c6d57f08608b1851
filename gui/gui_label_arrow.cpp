/*
 * Runs a small state machine that moves the arrow's offset, then lays out and draws the arrow with
 * its caption. Each Update first checks for dismissal, then advances the offset, then places the
 * rectangles from it; OnGUI only draws the result. The settings store links Awake and Dismiss: one
 * looks for the key that the other writes.
 */
#include "gui/gui_label_arrow.h"

#include "engine/core/runtime.h"
#include "engine/core/settings_store.h"
#include "engine/gui/gui.h"
#include "gui/gui_button2.h"
#include "gui/widget_fields.h"

// The pairs must keep the enum's numbers, and the specialization must stand above the first code
// that uses the names of this enum.
template <>
struct eng::EnumNames<gui_label_arrow::EnumGBACondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"anim_normal", 0}, {"anim_target", 1}, {"normal", 2}, {"target", 3}}};
};

void gui_label_arrow::Awake() {
  // Only the key's existence counts, not its value. With a key name set, this also switches on an
  // arrow that was disabled but whose hint is not done.
  if (!save_name.empty()) set_enabled(!runtime().settings().HasKey(save_name));
}

void gui_label_arrow::Update() {
  // A dismissed arrow skips the rest of the frame, so it is neither moved nor placed again.
  if (Dismiss()) return;
  Bounce(runtime().time().delta_time());
  LayOut();
}

bool gui_label_arrow::Dismiss() {
  const gui_button2* button = target_button.Get();
  // Without a `save_name` the press is ignored and the arrow stays.
  if (!button || !button->down_pressed || save_name.empty()) return false;
  runtime().settings().SetInt(save_name, 1);
  set_enabled(false);
  return true;
}

void gui_label_arrow::Bounce(float dt) {
  switch (condition) {
    case EnumGBACondition::anim_normal:
      return MoveTo(offset_position, EnumGBACondition::anim_target, dt);
    case EnumGBACondition::anim_target:
      return MoveTo(target_position, EnumGBACondition::anim_normal, dt);
    // The two holding states jump straight to their offset and stay until `condition` is changed
    // from outside.
    case EnumGBACondition::normal:
      offset_pos_temp = offset_position;
      return;
    case EnumGBACondition::target:
      offset_pos_temp = target_position;
      return;
  }
}

void gui_label_arrow::MoveTo(const eng::Vector2& goal, EnumGBACondition next, float dt) {
  // The step is limited by the goal, so it cannot overshoot. With speed 1 and frames of 0.02 s, a
  // goal 0.1 away is reached in five frames, and then the direction turns.
  offset_pos_temp = eng::Vector2::MoveTowards(offset_pos_temp, goal, anim_speed * dt);
  if (eng::Vector2::Distance(offset_pos_temp, goal) < kArrived) condition = next;
}

void gui_label_arrow::LayOut() {
  widget::LayoutInput in =
      widget::FromTransform(transform(), gui_label::AxisScale(axis, widget::LayoutScale()));
  Configure(in);
  // Set after Configure and before Place, so that the moving offset is the one that gets placed.
  in.offset_position = offset_pos_temp;
  widget::Place(in, this);
  const eng::Vector2 still(in.local_position.x * static_cast<float>(widget::ScreenWidth()),
                           in.local_position.y * static_cast<float>(widget::ScreenHeight()));
  // Needs `center_pos` and `size` as they stand after Place.
  rect_text = eng::Rect(still + center_pos, size);
}

void gui_label_arrow::OnGUI() {
  if (widget::Silenced()) return;
  eng::GUI::depth = depth;
  // A hint runs wider than its arrow: its text box keeps the arrow's centre, several widths wide,
  // so that the words are not cut at the arrow's edges.
  const eng::Vector2 widen(size.x * (kCaptionWidths - 1) / 2, 0);
  // For an arrow 100 pixels wide the box starts 350 pixels further left and is 800 wide, so its
  // centre stays at 50. Drawn before the rotation, which keeps the words upright.
  DrawLabelCaption(rect_text.position() + font_pos - widen, {size.x * kCaptionWidths, size.y},
                   scale, size);
  const eng::Matrix4 matrix = eng::GUI::matrix;
  if (rotate != 0) eng::GUIUtility::RotateAroundPivot(rotate, rect.center());
  const float s = widget::ShadowOffset(shadow_size);
  widget::DrawPicture(rect, picture_.Get(texture), PictureTint(), shadow_label, s);
  eng::GUI::matrix = matrix;
}

void gui_label_arrow::Reflect(eng::TypeBuilder<gui_label_arrow>& t) {
  t.Field("texture", &gui_label_arrow::texture);
  t.Field("axis", &gui_label_arrow::axis);
  t.Field("rotate", &gui_label_arrow::rotate);
  t.Field("offset_position", &gui_label_arrow::offset_position);
  t.Field("target_position", &gui_label_arrow::target_position);
  t.Field("anim_speed", &gui_label_arrow::anim_speed);
  t.Field("condition", &gui_label_arrow::condition);
  t.Field("target_button", &gui_label_arrow::target_button);
  t.Field("save_name", &gui_label_arrow::save_name);
  widget::ReflectLabelLook(t);
}
