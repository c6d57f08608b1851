/*
 * Draws a pick-one control in the GUI pass and keeps its state in `open`, `select_index` and
 * `down_pressed`. OnGUI works out the row count, measures everything in pixels once, draws the
 * background, then takes either the open or the closed path with that Frame. A press on the closed
 * cell opens the grid; a press in the grid ends in Choose, which closes it. Both changes of `open`
 * come after OnGUI has tested it, so the other view first appears on the next pass.
 */
#include "gui/gui_drop_down.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_fields.h"
#include "gui/list_drawing.h"

// The pixel measures of one pass: position, view, background margin and cell sizes.
struct gui_drop_down::Frame {
  eng::Vector2 p, v, m, c;
  float s = 0;
  widget::GridShape grid;
};

// A choice made in OnGUI stays flagged only until this runs, so an owner has to poll before it.
void gui_drop_down::LateUpdate() {
  down_pressed = false;
}

gui_drop_down::Frame gui_drop_down::Measure() const {
  const auto w = static_cast<float>(widget::ScreenWidth());
  const auto h = static_cast<float>(widget::ScreenHeight());
  const eng::Vector3 pos = transform().local_position();
  const eng::Vector3 sc = transform().local_scale();
  Frame f;
  f.p = {pos.x * w, pos.y * h};
  // The scroll bars' share is added to the object's own scale: on a 1000 pixel wide screen, a
  // scale of 0.3 and a scroll_size of 0.1 give a view 400 wide.
  f.v = {scroll_size.x * w + sc.x * w, scroll_size.y * h + sc.y * h};
  f.m = {back_round_size.x * w, back_round_size.y * h};
  f.c = {slot_size.x * w, slot_size.y * h};
  f.s = widget::ShadowOffset(shadow_size);
  f.grid = widget::ShapeOf(scale);
  return f;
}

void gui_drop_down::OnGUI() {
  if (widget::Silenced()) return;
  const widget::ControlScope scope(*this);
  eng::GUI::depth = depth;
  // Must precede Measure, which shapes the grid from `scale`, and DrawOpen, which sizes the
  // scrolled content by it. Whatever the owner put in `scale.y` is overwritten here.
  scale.y = widget::RowsFor(static_cast<int>(names.size()), scale.x);
  const Frame f = Measure();
  DrawBackground(f);
  if (gui_style_text) gui_style_text->font_size = widget::ListFontSize(font_size);
  if (open) return DrawOpen(f);
  DrawClosed(f);
}

void gui_drop_down::DrawBackground(const Frame& f) {
  // The margin goes on all four sides, hence one `m` off the corner and two onto the size. The
  // area is that of the open view even while the control is closed.
  const eng::Rect back(f.p - f.m, f.v + f.m * 2);
  const eng::GuiTexture* picture = back_.Get(texture);
  if (draw_texture && picture) eng::GUI::DrawTexture(back, picture);
  if (!skin_0) return;
  // Set even when a picture has been drawn, because the buttons and scroll bars that follow are
  // drawn under this skin too.
  eng::GUI::skin = skin_0;
  if (draw_texture && !picture) eng::GUI::Box(back, eng::GUIContent());
}

void gui_drop_down::DrawClosed(const Frame& f) {
  if (eng::GUI::Button(eng::Rect(f.p, f.c), eng::GUIContent())) {
    open = true;
    ActivateComponents(false);
  }
  const eng::GuiTexture* arrow = arrow_.Get(texture_arrow);
  if (arrow && names.size() >= 2) {
    // A square as high as the cell, flush with its right end: a 200 by 40 cell at x 100 puts the
    // arrow at x 260.
    eng::GUI::DrawTexture(eng::Rect(f.p.x + f.c.x - f.c.y, f.p.y, f.c.y, f.c.y), arrow);
  }
  if (names.empty() || !gui_style_text) return;
  gui_style_text->normal.text_color = ColorOf(select_index);
  DrawName(ChosenName(), eng::Rect(f.p, f.c), f.s);
}

std::string gui_drop_down::ChosenName() const {
  // Tested before the cast below: −1 as a size_t would be huge and would be clamped to the last
  // name instead.
  if (select_index < 0) return "X";
  if (names.empty()) return {};
  return names[std::min<size_t>(static_cast<size_t>(select_index), names.size() - 1)];
}

eng::Color gui_drop_down::ColorOf(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= colors.size()) return eng::Color::White();
  const eng::Color& c = colors[static_cast<size_t>(i)];
  // Alpha is forced to 1, so an entry colour stored with zero alpha still gives a readable
  // caption.
  return {c.r, c.g, c.b, 1};
}

// Dereferences `gui_style_text` without a test, so callers check that it is set first.
void gui_drop_down::DrawName(const std::string& name, const eng::Rect& at, float s) {
  widget::Caption caption;
  caption.rect = at;
  caption.shadow = shadow;
  caption.shadow_offset = s;
  widget::DrawCaption(name, *gui_style_text, caption);
}

void gui_drop_down::DrawOpen(const Frame& f) {
  // Drawn before the scroll view begins, so it is placed in screen coordinates and does not scroll
  // with the entries, whose cells count from the content's corner.
  if (none) DrawNoneEntry(f);
  const eng::Rect content(0, 0, f.c.x * scale.x, f.c.y * scale.y);
  const eng::GUISkin& k = eng::GUI::CurrentSkin();
  const widget::ScrollBars& bars =
      widget::ScrollBarsOf(k, {scroll_size.x * static_cast<float>(widget::ScreenWidth()),
                               scroll_size.y * static_cast<float>(widget::ScreenHeight())});
  scrollPosition = eng::GUI::BeginScrollView(eng::Rect(f.p, f.v), scrollPosition, content, false,
                                             false, bars.horizontal, bars.vertical);
  const int count = static_cast<int>(names.size());
  for (int r = 0; r < f.grid.rows; ++r) {
    for (int k2 = 0; k2 < f.grid.columns; ++k2) {
      const int i = r * f.grid.columns + k2;
      // The last row may be partly empty: 5 names in 2 rows of 3 leave cell 5 without a name, and
      // indexing `names` there would run past its end.
      if (i < count) DrawEntry(f, i, eng::Rect(f.c.x * k2, f.c.y * r, f.c.x, f.c.y));
    }
  }
  eng::GUI::EndScrollView();
}

void gui_drop_down::DrawNoneEntry(const Frame& f) {
  // One cell height above the view: with the view at y 200 and cells 40 high, it starts at 160.
  const eng::Rect cell(f.p.x, f.p.y - f.c.y, f.c.x, f.c.y);
  eng::GUI::SetNextControlID("none");
  const bool clicked = eng::GUI::Button(cell, eng::GUIContent());
  if (gui_style_text) {
    gui_style_text->normal.text_color = eng::Color::White();
    DrawName("X", cell, f.s);
  }
  if (clicked) Choose(-1);
}

void gui_drop_down::DrawEntry(const Frame& f, int i, const eng::Rect& cell) {
  const widget::CellScope key(i);
  const bool clicked = eng::GUI::Button(cell, eng::GUIContent());
  // Pulls the choice back when the list has become shorter; −1 passes through, since min only
  // lowers. `names` cannot be empty here, as DrawOpen calls this only for existing entries.
  select_index = std::min(select_index, static_cast<int>(names.size()) - 1);
  if (gui_style_text) {
    // An entry without a colour keeps the one before it.
    if (static_cast<size_t>(i) < colors.size()) gui_style_text->normal.text_color = ColorOf(i);
    DrawName(names[static_cast<size_t>(i)], cell, f.s);
  }
  const eng::GuiTexture* mark = select_.Get(texture_select);
  // Painted after the caption, so the mark lies over the name.
  if (mark && i == select_index) eng::GUI::DrawTexture(cell, mark);
  if (clicked) Choose(i);
}

// Undoes what opening did by showing the hidden objects again. When called from the grid the loop
// still runs on, so entries after the pressed one are already compared with the new choice in that
// pass.
void gui_drop_down::Choose(int i) {
  open = false;
  down_pressed = true;
  ActivateComponents(true);
  widget::PlayPressSound(*this, sound);
  select_index = i;
}

void gui_drop_down::ActivateComponents(bool activate) {
  for (const eng::Ref<eng::Object>& element : deactivate_elements) {
    // References that yield no object are passed over.
    if (eng::Object* o = element.Get()) o->SetActive(activate);
  }
}

void gui_drop_down::Reflect(eng::TypeBuilder<gui_drop_down>& t) {
  t.Field("index", &gui_drop_down::index);
  t.Field("depth", &gui_drop_down::depth);
  t.Field("font_size", &gui_drop_down::font_size);
  t.Field("shadow_size", &gui_drop_down::shadow_size);
  t.Field("scale", &gui_drop_down::scale);
  t.Field("slot_size", &gui_drop_down::slot_size);
  t.Field("scroll_size", &gui_drop_down::scroll_size);
  t.Field("back_round_size", &gui_drop_down::back_round_size);
  t.Field("scrollPosition", &gui_drop_down::scrollPosition);
  t.Field("shadow", &gui_drop_down::shadow);
  t.Field("draw_texture", &gui_drop_down::draw_texture);
  t.Field("texture", &gui_drop_down::texture);
  t.Field("texture_select", &gui_drop_down::texture_select);
  t.Field("texture_arrow", &gui_drop_down::texture_arrow);
  t.Field("sound", &gui_drop_down::sound);
  t.Field("skin_0", &gui_drop_down::skin_0);
  t.Field("gui_style_text", &gui_drop_down::gui_style_text);
  t.Field("deactivate_elements", &gui_drop_down::deactivate_elements);
  t.Field("names", &gui_drop_down::names);
  t.Field("colors", &gui_drop_down::colors);
  t.Field("select_index", &gui_drop_down::select_index);
  t.Field("open", &gui_drop_down::open);
  t.Field("down_pressed", &gui_drop_down::down_pressed);
  t.Field("none", &gui_drop_down::none);
}
