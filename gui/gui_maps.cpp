/*
 * Shows the maps as a scrolling grid of pressable cells with pictures, captions and marks. Each
 * GUI pass first measures everything in pixels, then draws the background and the visible cells; a
 * press ends in Select, which owner code can call as well. The update computes the row count and
 * moves the scroll position, using the rectangle that the last GUI pass stored. The scroll gate
 * links the two: it steps in the update and decides in the GUI pass whether cells accept presses.
 */
#include "gui/gui_maps.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_fields.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "game_base/catalogue_records.h"
#include "game_base/functions.h"

namespace {

// More team marks than this would not fit a cell.
constexpr int kMaxTeamMarks = 16;

}  // namespace

// The pixel measures of one pass.
struct gui_maps::Cells {
  // The larger of neither side, but the one chosen by `height_scale`; the content and frame sizes
  // are fractions of it.
  float l = 0;           // cell unit
  float D = 0, E = 0;    // content
  float M = 0, N = 0;    // frame
  float O = 0, S = 0;    // picture inset, text shadow
  float Q = 0, R = 0;    // mark and team mark sizes
  widget::GridShape grid;
};

void gui_maps::Update() {
  const auto count = static_cast<float>(map.size());
  // Rounds up: 10 maps in 4 columns make 3 rows. An empty list keeps one row, and a column count
  // of zero or less gives none instead of dividing by it.
  scale.y = map.empty() ? 1 : (scale.x > 0 ? std::ceil(count / scale.x) : 0);
  UpdateScroll();
}

void gui_maps::UpdateScroll() {
  // The bars are taken off, so the gate works with the area of the cells alone.
  const eng::Rect visible(rect.x, rect.y, rect.width - temp_scroll_size.x,
                          rect.height - temp_scroll_size.y);
  scrollPosition.y = gate_.Step(update_scroll, visible, scrollPosition.y);
}

void gui_maps::Select(int index) {
  // Refuses before the sound plays, so a locked list stays silent and unchanged.
  if (!can_select) return;
  widget::PlayPressSound(*this, sound);
  select_num = index;
  selected = true;
  // Turns on the highlight, which is not drawn before a first choice unless `select` was set
  // beforehand.
  select = true;
}

void gui_maps::Reset() {
  map = {};
  select_num = 0;
  scrollPosition = {};
}

void gui_maps::DelleteHideMaps() {
  // Null entries stay in the list, and their cells are drawn without content. Later maps move
  // down, so an index taken before the call may name another map after it.
  std::erase_if(map, [](const ClassMap* m) { return m && m->hide; });
}

// Besides returning the sizes, it stores `rect` and `temp_scroll_size`, which the background, the
// visibility test and the next scroll update read. It therefore has to run before any drawing.
gui_maps::Cells gui_maps::Measure() {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const float u = widget::LayoutScale();
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  temp_scroll_size = {scroll_size * u, scroll_size * u};
  rect = eng::Rect(pos.x * w, pos.y * h, sc.x * w + temp_scroll_size.x,
                   sc.y * h - temp_scroll_size.y);
  Cells m;
  // Widths and heights use the same unit, so cells keep their shape when the screen's proportions
  // change.
  m.l = height_scale ? h : w;
  m.D = slot_size.x * m.l;
  m.E = slot_size.y * m.l;
  m.M = fon_size.x * m.l;
  m.N = fon_size.y * m.l;
  // At 1920 × 1080 the factor is 3000 × 0.0005 = 1.5, so a `slot_step` of 4 insets the picture by
  // 6 pixels.
  m.O = slot_step * (w + h) * 0.0005f;
  m.S = shadow_size * (w + h) * 0.0005f;
  m.Q = m.D / 5;
  m.R = m.D / 7;
  m.grid = widget::ShapeOf(scale);
  return m;
}

void gui_maps::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  const Cells m = Measure();
  // Only a wrapping style needs a fixed text area, given as a fraction of the cell; it is renewed
  // each pass because the cell follows the screen size.
  if (gui_style_text && gui_style_text->word_wrap) {
    gui_style_text->fixed_width = m.D * text_max_size.x;
    gui_style_text->fixed_height = m.E * text_max_size.y;
  }
  DrawBackground();
  const widget::ScrollBars& bars = widget::ScrollBarsOf(eng::GUI::CurrentSkin(), temp_scroll_size);
  scrollPosition =
      eng::GUI::BeginScrollView(rect, scrollPosition, eng::Rect(0, 0, m.D * scale.x, m.E * scale.y),
                                false, false, bars.horizontal, bars.vertical);
  // Picture holders run parallel to `map`; DrawMap indexes them without a check, so they are
  // resized before the cells are drawn.
  pictures_.resize(map.size());
  for (int r = 0; r < m.grid.rows; ++r) {
    for (int c = 0; c < m.grid.columns; ++c) DrawCell(m, c, r, r * m.grid.columns + c);
  }
  eng::GUI::EndScrollView();
}

void gui_maps::DrawBackground() {
  const float u = widget::LayoutScale();
  const float mx = back_round_size.x * u, my = back_round_size.y * u;
  const eng::Rect back(rect.x - mx, rect.y - my, rect.width + 2 * mx, rect.height + 2 * my);
  const eng::GuiTexture* picture = back_.Get(texture);
  if (picture) eng::GUI::DrawTexture(back, picture);
  widget::UseSkin(skin_0);
  // The box replaces a missing picture only if a skin is set and `box` allows it.
  if (skin_0 && !picture && box) eng::GUI::Box(back, eng::GUIContent());
}

void gui_maps::DrawCell(const Cells& m, int c, int r, int k) {
  const eng::Rect frame(m.M * static_cast<float>(c), m.N * static_cast<float>(r), m.M, m.N);
  // Cells scrolled out of view are skipped, so their map pictures are not requested until they
  // come into view.
  if (!widget::Visible(frame, scrollPosition, rect.size())) return;
  const widget::CellScope key(k);
  // Comes before the check for a map, so unused cells at the end of the last row still get their
  // box or button.
  const bool pressed = PressArea(frame);
  const int count = static_cast<int>(map.size());
  if (k >= count || !map[static_cast<size_t>(k)]) return;
  select_num = std::min(select_num, count - 1);
  ClassMap& entry = *map[static_cast<size_t>(k)];
  DrawMap(m, entry, c, r, k);
  if (entry.voted) DrawMark(voted_, texture_voted, frame);
  if (select && k == select_num) DrawMark(select_picture_, texture_select, frame);
  // Last, after the highlight test: a newly chosen map is marked from the next pass on.
  if (pressed && can_select) Select(k);
}

bool gui_maps::PressArea(const eng::Rect& frame) {
  if (box_element) {
    eng::GUI::Box(frame, eng::GUIContent());
    // With a box as the visible cell, the button over it is made fully transparent and serves only
    // to take the press.
    eng::GUI::color = eng::Color(0, 0, 0, 0);
  }
  // A closed gate disables this button alone; enabling is switched back on right after it, so that
  // later controls still respond.
  Functions::GUIEnabled(gate_.open());
  const bool pressed = eng::GUI::Button(frame, eng::GUIContent());
  Functions::GUIEnabled(true);
  eng::GUI::color = eng::Color::White();
  return pressed;
}

void gui_maps::DrawMap(const Cells& m, ClassMap& entry, int c, int r, int k) {
  const eng::Vector2 picture(m.O + m.D * static_cast<float>(c), m.O + m.N * static_cast<float>(r));
  widget::Picture& loader = pictures_[static_cast<size_t>(k)];
  if (const eng::GuiTexture* image = loader.Get(entry.res_image.path)) {
    // The inset is taken off on both sides: a cell 200 wide with an inset of 6 leaves 188.
    eng::GUI::DrawTexture(eng::Rect(picture, {m.D - 2 * m.O, m.E - 2 * m.O}), image);
  }
  DrawTexts(m, entry, {m.D * static_cast<float>(c), m.E * static_cast<float>(r)}, k);
  DrawMarks(m, entry, picture);
}

void gui_maps::DrawTexts(const Cells& m, const ClassMap& entry, const eng::Vector2& origin, int k) {
  if (!gui_style_text) return;
  eng::GUIStyle& style = *gui_style_text;
  style.font_size = widget::ListFontSize(font_size);
  const auto at = [&](const eng::Vector2& offset) {
    // Offsets count in tenths of the cell unit: with a unit of 1000, an offset of 0.5 moves the
    // text 50 pixels from the cell's corner.
    return eng::Rect(offset.x * m.l * 0.1f + origin.x, offset.y * m.l * 0.1f + origin.y, m.D, m.E);
  };
  widget::ShadowedLabel(at(text_pos1), entry.name, style, color, shadow, m.S);
  if (entry.vote_count > 0) {
    widget::ShadowedLabel(at(text_pos2), std::to_string(entry.vote_count), style, color1, shadow,
                          m.S);
  }
  // Shows the index in the list, so the first map is number 0.
  if (draw_number) {
    widget::ShadowedLabel(at(numb_pos), std::to_string(k), style, eng::Color::White(), shadow, m.S);
  }
  eng::GUI::color = eng::Color::White();
}

// The corner marks stand in the picture's lower right corner, each in its own place; the team
// marks run along the picture's bottom edge.
void gui_maps::DrawMarks(const Cells& m, const ClassMap& entry, const eng::Vector2& picture) {
  // With a cell of 200 and an inset of 6, the mark is 40 wide and starts 200 - 12 - 40 = 148 into
  // the picture, ending at its right edge, 188.
  const float x = picture.x + (m.D - 2 * m.O - m.Q);
  const float y0 = picture.y + (m.E - 2 * m.O - m.Q);
  if (entry.HD) DrawMark(hd_, texture_HD, {x, y0, m.Q, m.Q});
  if (entry.vehicles) DrawMark(vehicles_, texture_vehicles, {x, y0 - icon_step * m.Q, m.Q, m.Q});
  // Half as high as the others: with an `icon_step` of 1 and marks of 40, it covers 60 to 40
  // pixels above `y0` and so rests on the top of the vehicles mark.
  if (entry.NEW) DrawMark(new_, texture_new, {x, y0 - 1.5f * icon_step * m.Q, m.Q, m.Q / 2});
  // A negative count draws none, and 20 teams show 16 marks.
  const int teams = std::clamp(entry.teams, 0, kMaxTeamMarks);
  for (int i = 0; i < teams; ++i) {
    DrawMark(team_, texture_team,
             {picture.x + m.R * static_cast<float>(i), picture.y + (m.E - 2 * m.O - m.R), m.R, m.R});
  }
}

void gui_maps::DrawMark(widget::Picture& picture, const std::string& path, const eng::Rect& at) {
  // A mark without a picture is left out, and the others keep their places.
  if (const eng::GuiTexture* texture = picture.Get(path)) eng::GUI::DrawTexture(at, texture);
}

// The `map` list and the `selected` flag are not registered, so code that works through the
// reflected fields does not see them.
void gui_maps::Reflect(eng::TypeBuilder<gui_maps>& t) {
  t.Field("index", &gui_maps::index);
  t.Field("slot_size", &gui_maps::slot_size);
  t.Field("fon_size", &gui_maps::fon_size);
  t.Field("numb_pos", &gui_maps::numb_pos);
  t.Field("text_pos1", &gui_maps::text_pos1);
  t.Field("text_pos2", &gui_maps::text_pos2);
  t.Field("slot_step", &gui_maps::slot_step);
  t.Field("font_size", &gui_maps::font_size);
  t.Field("shadow_size", &gui_maps::shadow_size);
  t.Field("scroll_height", &gui_maps::scroll_height);
  t.Field("scale", &gui_maps::scale);
  t.Field("scroll_size", &gui_maps::scroll_size);
  t.Field("icon_step", &gui_maps::icon_step);
  t.Field("depth", &gui_maps::depth);
  t.Field("back_round_size", &gui_maps::back_round_size);
  t.Field("scrollPosition", &gui_maps::scrollPosition);
  t.Field("text_max_size", &gui_maps::text_max_size);
  t.Field("temp_size1", &gui_maps::temp_size1);
  t.Field("shadow", &gui_maps::shadow);
  t.Field("box", &gui_maps::box);
  t.Field("box_element", &gui_maps::box_element);
  t.Field("height_scale", &gui_maps::height_scale);
  t.Field("draw_number", &gui_maps::draw_number);
  t.Field("texture", &gui_maps::texture);
  t.Field("texture_select", &gui_maps::texture_select);
  t.Field("texture_HD", &gui_maps::texture_HD);
  t.Field("texture_new", &gui_maps::texture_new);
  t.Field("texture_vehicles", &gui_maps::texture_vehicles);
  t.Field("texture_team", &gui_maps::texture_team);
  t.Field("texture_voted", &gui_maps::texture_voted);
  t.Field("sound", &gui_maps::sound);
  t.Field("skin_0", &gui_maps::skin_0);
  t.Field("gui_style_text", &gui_maps::gui_style_text);
  t.Field("color", &gui_maps::color);
  t.Field("color1", &gui_maps::color1);
  t.Field("select", &gui_maps::select);
  t.Field("can_select", &gui_maps::can_select);
  t.Field("select_num", &gui_maps::select_num);
}
