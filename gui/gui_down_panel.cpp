/*
 * Draws a row of item slots and handles their clicks, all within the GUI pass. OnGUI turns screen
 * fractions into pixels, draws the back picture if there is one, and then draws the slots from
 * left to right, each DrawSlot call returning the x where the next slot starts. A click moves
 * `select_num` and raises `select`, which these methods never lower.
 */
#include "gui/gui_down_panel.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "engine/gui/gui_texture.h"
#include "gui/list_drawing.h"

void gui_down_panel::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  // Both sides are fractions of the screen's width, so a `slot_size` of (0.05, 0.1) on a screen
  // 1920 wide gives slots of 96 by 192 whatever the height.
  const float sh2 = slot_size.y * w, sw = slot_size.x * w;
  const float x0 = pos.x * w;
  // With `down_panel` the position marks the lower edge of the slots, otherwise the upper one.
  const float y = pos.y * h - (down_panel ? sh2 : 0);
  if (const eng::GuiTexture* picture = back_.Get(texture)) {
    const eng::Vector2 m(back_round_size.x * w, back_round_size.y * h);
    eng::GUI::DrawTexture(eng::Rect(x0 - m.x, y - m.y, 2 * m.x + scroll_size.x * w + sc.x * w,
                                    2 * m.y + scroll_size.y * h + sc.y * h),
                          picture);
  }
  widget::UseSkin(skin_0);
  const int slots = std::min(scale, widget::GridShape::kMaxCells);
  float x = x0;
  // Slots after `half_size_index` are square: with 3, slots 0 to 3 use `slot_size.x` as their
  // width and slot 4 onwards is as wide as it is high.
  for (int i = 0; i < slots; ++i) x = DrawSlot(i, x, y, i > half_size_index ? sh2 : sw, sh2);
}

float gui_down_panel::DrawSlot(int i, float x, float y, float width, float height) {
  const widget::CellScope key(i);
  const eng::Rect at(x, y, width, height);
  // The button comes before the range check, so a slot without an object still shows its face, but
  // a click on it does nothing.
  const bool pressed = eng::GUI::Button(at, eng::GUIContent());
  const int count = static_cast<int>(objects.size());
  if (i >= count) return x + width;
  ClassSLObject& slot = objects[static_cast<size_t>(i)];
  // Brings the selection back when the list has shrunk: 5 becomes 2 with three objects. The count
  // is at least 1 here.
  select_num = std::min(select_num, count - 1);
  DrawPicture(slot, at);
  const eng::GuiTexture* highlight = select_picture_.Get(texture_select);
  if (i == select_num && highlight) eng::GUI::DrawTexture(at, highlight);
  DrawLevel(slot, at);
  // The click is applied after the highlight was drawn, so the newly selected slot lights up from
  // the next GUI pass.
  if (pressed) {
    if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
    select_num = i;
    select = true;
  }
  DrawMiniIcons(slot, at);
  return x + width;
}

void gui_down_panel::DrawPicture(ClassSLObject& slot, const eng::Rect& at) {
  const eng::GuiTexture* image = slot.image_picture.Get(slot.image);
  if (!image) return;
  // The inset grows with the screen: a `slot_step` of 10 at 1920 by 1080 gives 10 × 3000 × 0.0005
  // = 15 pixels.
  const float st = slot_step * static_cast<float>(widget::ScreenWidth() + widget::ScreenHeight()) *
                   0.0005f;
  const float pw = at.width - 2 * st;
  eng::GUI::color = eng::Color(1, 1, 1, alpha);
  // A zero `image_scale` means the full inner width; with 0.5 and an inner width of 100 the
  // picture is 50 wide and starts 25 further in.
  const eng::Rect picture =
      slot.image_scale == 0
          ? eng::Rect(at.x + st, at.y, pw, at.height - 2 * st)
          : eng::Rect(at.x + st + pw * slot.image_scale / 2, at.y, pw * slot.image_scale,
                      at.height - 2 * st);
  eng::GUI::DrawTexture(picture, image);
  eng::GUI::color = eng::Color::White();
}

eng::Color gui_down_panel::LevelColor(int bar) {
  if (bar < 30) return {1, 0, 0, 1};
  if (bar < 60) return {1, 235.0f / 255, 4.0f / 255, 1};
  return {0, 1, 0, 1};
}

// A strip down the slot's left edge, `bar` percent of the slot's height.
void gui_down_panel::DrawLevel(const ClassSLObject& slot, const eng::Rect& at) {
  const eng::GuiTexture* picture = bar_picture_.Get(texture_bar);
  // Leaving at zero also keeps the height below from dividing by zero; a `bar` of 25 in a slot 80
  // high gives 80 / 4 = 20.
  if (!picture || slot.bar <= 0) return;
  eng::GUI::color = LevelColor(slot.bar);
  eng::GUI::DrawTexture(
      eng::Rect(at.x, at.y, at.width / 5, at.height / (100.0f / static_cast<float>(slot.bar))),
      picture);
  eng::GUI::color = eng::Color::White();
}

// Boxes above the slot; a square icon fills its box, any other is drawn twice as wide, centred.
void gui_down_panel::DrawMiniIcons(ClassSLObject& slot, const eng::Rect& at) {
  const size_t n = slot.mini_object.size();
  if (n == 0) return;
  // The picture holders are matched to the paths by index, so both lists need the same length.
  slot.mini_pictures.resize(n);
  const float cw = at.width / static_cast<float>(n);
  // A `mini_object_scale` of 0 makes the boxes square, and 1 makes them half as high as wide.
  const float ch = cw / (slot.mini_object_scale + 1);
  for (size_t j = 0; j < n; ++j) {
    const float x = at.x + static_cast<float>(j) * cw;
    eng::GUI::Box(eng::Rect(x, at.y - ch, cw, ch), eng::GUIContent());
    const eng::GuiTexture* icon = slot.mini_pictures[j].Get(slot.mini_object[j]);
    if (!icon) continue;
    const bool square = icon->width() == icon->height();
    eng::GUI::DrawTexture(square ? eng::Rect(x, at.y - ch, cw, ch)
                                 : eng::Rect(x - cw / 2, at.y - ch, 2 * cw, ch),
                          icon);
  }
}

void gui_down_panel::Reflect(eng::TypeBuilder<gui_down_panel>& t) {
  t.Field("index", &gui_down_panel::index);
  t.Field("slot_size", &gui_down_panel::slot_size);
  t.Field("slot_step", &gui_down_panel::slot_step);
  t.Field("scale", &gui_down_panel::scale);
  t.Field("half_size_index", &gui_down_panel::half_size_index);
  t.Field("scroll_size", &gui_down_panel::scroll_size);
  t.Field("back_round_size", &gui_down_panel::back_round_size);
  t.Field("alpha", &gui_down_panel::alpha);
  t.Field("down_panel", &gui_down_panel::down_panel);
  t.Field("select", &gui_down_panel::select);
  t.Field("texture", &gui_down_panel::texture);
  t.Field("texture_select", &gui_down_panel::texture_select);
  t.Field("texture_bar", &gui_down_panel::texture_bar);
  t.Field("skin_0", &gui_down_panel::skin_0);
  t.Field("objects", &gui_down_panel::objects);
  t.Field("select_num", &gui_down_panel::select_num);
}
