/*
 * Places immediate-mode controls one after another inside a stack of groups held by the active GUI
 * system. Begin calls push a group, elements ask Place for a rectangle that advances the group's
 * cursor, and End calls pop the group and file its measured sizes under its id. The next pass
 * reads those records to share out free space and to guess a nested group's size before its
 * children are known. Ids follow the order of opening, so records match up while the same groups
 * open in the same order from pass to pass. Groups and elements need an open area, and an area
 * needs a running pass.
 */
#include "engine/gui/gui_layout.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/gui_system.h"

namespace eng {
namespace {

using Type = GUILayoutOption::Type;

// A width or height of -1 means that none was given, which differs from 0, an explicit empty size.
// The default limits leave sizes practically unbounded.
struct Options {
  float width = -1, height = -1;
  float min_width = 0, max_width = 1e9f, min_height = 0, max_height = 1e9f;
  int expand_width = -1, expand_height = -1;  // -1: the style decides
};

// Folds the list into one struct; when a type occurs twice, the later entry wins. Sizes below
// zero, and NaN, become 0, so that a bad width cannot be mistaken for the -1 that means "not
// given".
Options Read(GUILayoutOptions list) {
  Options o;
  for (const GUILayoutOption& opt : list) {
    const float v = opt.value >= 0 ? opt.value : 0;
    switch (opt.type) {
      case Type::Width:
        o.width = v;
        break;
      case Type::Height:
        o.height = v;
        break;
      case Type::MinWidth:
        o.min_width = v;
        break;
      case Type::MaxWidth:
        o.max_width = v;
        break;
      case Type::MinHeight:
        o.min_height = v;
        break;
      case Type::MaxHeight:
        o.max_height = v;
        break;
      case Type::ExpandWidth:
        o.expand_width = opt.value != 0;
        break;
      case Type::ExpandHeight:
        o.expand_height = opt.value != 0;
        break;
    }
  }
  return o;
}

// Null outside a GUI pass, so callers test the result before touching the stack.
LayoutState* State() {
  GuiSystem* g = GuiSystem::Active();
  return g && g->in_pass() ? &g->layout() : nullptr;
}

// The innermost open group, or null. The pointer leads into the stack's vector and must not be
// used after Open, whose push_back may move the groups.
LayoutGroup* Top() {
  LayoutState* s = State();
  return s && !s->stack.empty() ? &s->stack.back() : nullptr;
}

// Room inside the padding along the axis asked for, which need not be the group's main axis. It is
// zero or negative when the padding is larger than the rect.
float Inner(const LayoutGroup& g, bool vertical_axis) {
  const RectOffset pad = g.style ? g.style->padding : RectOffset{};
  return vertical_axis ? g.rect.height - pad.vertical() : g.rect.width - pad.horizontal();
}

// Places an element of a natural size in the current group; `flex` weights of it take a share
// of the space left over.
Rect Place(LayoutGroup& g, Vector2 size, const RectOffset& margin, bool stretch_cross,
           float flex_main) {
  const RectOffset pad = g.style ? g.style->padding : RectOffset{};
  const float m_start = g.vertical ? margin.top : margin.left;
  const float m_end = g.vertical ? margin.bottom : margin.right;
  // Neighbouring margins overlap instead of adding up: after an end margin of 4, a start margin of
  // 6 gives a gap of 6, not 10. The first element keeps its whole start margin.
  const float gap = g.first ? m_start : std::max(g.last_margin, m_start);
  g.cursor += gap;
  g.now.fixed += gap;
  // The flexible share enlarges the rectangle but is left out of the recorded fixed size;
  // otherwise the next pass would count it as content and find no space left. With a unit of 120,
  // an element of natural height 20 is drawn 140 high and still records 20.
  float main = (g.vertical ? size.y : size.x) + flex_main * g.flex_unit;
  g.now.fixed += g.vertical ? size.y : size.x;
  g.now.flex += flex_main;
  const float cross_start = g.vertical ? pad.left + margin.left : pad.top + margin.top;
  const float cross_avail =
      (g.vertical ? Inner(g, false) - margin.horizontal() : Inner(g, true) - margin.vertical());
  float cross = g.vertical ? size.x : size.y;
  if (stretch_cross && cross_avail > 0) cross = cross_avail;
  // Records the natural cross size, not the stretched one, so a group that was once wide can
  // become narrow again.
  g.now.cross = std::max(g.now.cross,
                         (g.vertical ? size.x + margin.horizontal() : size.y + margin.vertical()));
  Rect r;
  if (g.vertical) {
    r = {g.rect.x + cross_start, g.rect.y + pad.top + g.cursor, cross, main};
  } else {
    r = {g.rect.x + pad.left + g.cursor, g.rect.y + cross_start, main, cross};
  }
  g.cursor += main;
  // The end margin is held back here until the next element merges it with its own or Close adds
  // it.
  g.last_margin = m_end;
  g.first = false;
  return r;
}

// Gives the group its id and works out what one flexible weight is worth. With 300 inside the
// padding, 180 fixed and weights of 2 last pass, each weight gets (300 - 180) / 2 = 60. Content
// larger than the room gives 0, and a group without a record keeps the default of 0.
void Open(LayoutState& s, LayoutGroup g) {
  g.id = ++s.next_group_id;
  if (const LayoutRecord* prev = s.Previous(g.id)) {
    const float avail = Inner(g, g.vertical);
    g.flex_unit = prev->flex > 0 ? std::max(0.0f, (avail - prev->fixed) / prev->flex) : 0;
  }
  s.stack.push_back(g);
}

// Pops the top group and stores its measurements for the next pass. The stack must not be empty;
// callers check that first. The pending end margin joins the fixed size here, as no later element
// will absorb it.
LayoutGroup Close(LayoutState& s) {
  LayoutGroup g = s.stack.back();
  s.stack.pop_back();
  g.now.fixed += g.last_margin;
  s.current[g.id] = g.now;
  return g;
}

// Opens a nested group whose size is not known yet: it is placed with last pass's measurements,
// and EndGroupIn settles the difference. The style is kept by address, so it must live until the
// group closes.
void BeginGroupIn(bool vertical, const GUIStyle* style, GUILayoutOptions list) {
  LayoutState* s = State();
  LayoutGroup* parent = Top();
  if (!s || !parent) {
    Log::Warn("gui: layout group outside an area");
    return;
  }
  const Options o = Read(list);
  LayoutGroup g;
  g.vertical = vertical;
  g.style = style;
  // Peeks at the id that Open will assign below. No other group may be opened in between, or the
  // record read here would belong to a different group.
  const int id = s->next_group_id + 1;
  const LayoutRecord* prev = s->Previous(id);
  const RectOffset pad = style ? style->padding : RectOffset{};
  // Natural size from the previous pass: the main axis sums, the cross axis takes the largest.
  Vector2 natural;
  if (prev) {
    natural = vertical ? Vector2(prev->cross + pad.horizontal(), prev->fixed + pad.vertical())
                       : Vector2(prev->fixed + pad.horizontal(), prev->cross + pad.vertical());
  }
  if (o.width >= 0) natural.x = o.width;
  if (o.height >= 0) natural.y = o.height;
  // Under a vertical parent a group takes free height only when told to expand. Under a horizontal
  // parent, a horizontal group takes free width by default, while a vertical one needs the option.
  const bool expand_main_of_parent =
      parent->vertical ? o.expand_height == 1
                       : (o.expand_width == 1 || (o.expand_width < 0 && !vertical));
  const bool stretch_cross = parent->vertical ? o.width < 0 : o.height < 0;
  const RectOffset margin = style ? style->margin : RectOffset{};
  // The place is reserved now with last pass's size and corrected when the group closes.
  g.rect = Place(*parent, natural, margin, stretch_cross, expand_main_of_parent ? 1.0f : 0.0f);
  // EndGroupIn compares this with the real size to find out how far the parent's cursor must move.
  g.placed_natural = parent->vertical ? natural.y : natural.x;
  g.sized = parent->vertical ? o.height >= 0 : o.width >= 0;
  Open(*s, g);
  // Issued before any child, with the rect estimated from the previous pass.
  if (style && style->normal.background) GUI::Box(g.rect, {}, *style);
}

// Closes a plain group of the given direction and corrects the parent. A plain group has a parent
// below it, hence the test for two entries. On a mismatch the stack stays as it was, so a stray
// End cannot close an area or scroll view.
void EndGroupIn(bool vertical) {
  LayoutState* s = State();
  if (!s || s->stack.size() < 2 || s->stack.back().kind != 0 ||
      s->stack.back().vertical != vertical) {
    Log::Warn("gui: End", vertical ? "Vertical" : "Horizontal", " without a matching Begin");
    return;
  }
  const LayoutGroup g = Close(*s);
  LayoutGroup& p = s->stack.back();
  const RectOffset pad = g.style ? g.style->padding : RectOffset{};
  const RectOffset margin = g.style ? g.style->margin : RectOffset{};
  // The record holds content without padding, so padding is added back before the comparison with
  // the parent's figures.
  const float own_main = g.now.fixed + (g.vertical ? pad.vertical() : pad.horizontal());
  const float own_cross = g.now.cross + (g.vertical ? pad.horizontal() : pad.vertical());
  // Translates the group's own axes into the parent's: for a row inside a column, the row's cross
  // size is its extent along the column.
  const float along_parent = p.vertical == g.vertical ? own_main : own_cross;
  const float across_parent = p.vertical == g.vertical ? own_cross : own_main;
  // On the first pass a group is placed with size 0; if it then measures 50, the cursor moves on
  // by 50 and the next sibling lands after it. Once sizes are steady the difference is 0. A group
  // sized by an option keeps that size whatever it contains.
  if (!g.sized) {
    const float delta = along_parent - g.placed_natural;
    p.cursor += delta;
    p.now.fixed += delta;
  }
  p.now.cross =
      std::max(p.now.cross, across_parent + (p.vertical ? margin.horizontal() : margin.vertical()));
}

}  // namespace

void GUILayout::BeginArea(const Rect& screen_rect) {
  BeginArea(screen_rect, {}, GUIStyle::none());
}

// Starts a new root for layout. An area does not go through Place, so it takes no room in a group
// that happens to be open. The style is kept by address until EndArea.
void GUILayout::BeginArea(const Rect& screen_rect, const GUIContent& content,
                          const GUIStyle& style) {
  GuiSystem* g = GuiSystem::Active();
  if (!g || !g->in_pass()) return;
  // Drawn before PushGroup, because screen_rect is given in the coordinates outside the area.
  if (style.normal.background || !content.text.empty()) GUI::Box(screen_rect, content, style);
  g->PushGroup(screen_rect, {});
  LayoutGroup area;
  area.kind = 1;
  area.vertical = true;
  // Children are measured from the area's own corner, which PushGroup has made the origin.
  area.rect = {0, 0, screen_rect.width, screen_rect.height};
  area.style = &style;
  Open(g->layout(), area);
}

// The kind test keeps an area from being closed while a group or scroll view inside it is still
// open. PopGroup undoes the PushGroup of BeginArea.
void GUILayout::EndArea() {
  LayoutState* s = State();
  if (!s || s->stack.empty() || s->stack.back().kind != 1) {
    Log::Warn("gui: EndArea without a matching BeginArea");
    return;
  }
  Close(*s);
  GuiSystem::Active()->PopGroup();
}

void GUILayout::BeginVertical(GUILayoutOptions options) {
  BeginGroupIn(true, nullptr, options);
}
void GUILayout::BeginVertical(const GUIStyle& style, GUILayoutOptions options) {
  BeginGroupIn(true, &style, options);
}
void GUILayout::EndVertical() {
  EndGroupIn(true);
}
void GUILayout::BeginHorizontal(GUILayoutOptions options) {
  BeginGroupIn(false, nullptr, options);
}
void GUILayout::BeginHorizontal(const GUIStyle& style, GUILayoutOptions options) {
  BeginGroupIn(false, &style, options);
}
void GUILayout::EndHorizontal() {
  EndGroupIn(false);
}

// Places the view in its parent, then opens a vertical group for the content, whose size comes
// from the previous pass. Without an open area the position is returned unchanged and nothing is
// pushed.
Vector2 GUILayout::BeginScrollView(const Vector2& scroll_position, GUILayoutOptions options) {
  LayoutState* s = State();
  LayoutGroup* parent = Top();
  if (!s || !parent) return scroll_position;
  const Options o = Read(options);
  // A scroll view takes the space left in its group unless it is given a size.
  Vector2 size(o.width >= 0 ? o.width : 0, o.height >= 0 ? o.height : 0);
  const bool flex = parent->vertical ? o.height < 0 : o.width < 0;
  const Rect position = Place(*parent, size, {}, true, flex ? 1.0f : 0.0f);
  LayoutGroup content;
  content.kind = 2;
  content.vertical = true;
  const int id = s->next_group_id + 1;
  const LayoutRecord* prev = s->Previous(id);
  const GUISkin& k = GUI::CurrentSkin();
  const float bar = k.vertical_scrollbar.fixed_width > 0 ? k.vertical_scrollbar.fixed_width : 14;
  const float content_h = prev ? prev->fixed : 0;
  // Leaves room for the scrollbar only when last pass's content was taller than the view: a view
  // 200 wide and 100 high with 300 of content and a bar of 14 gives 186.
  const float content_w = std::max(0.0f, position.width - (content_h > position.height ? bar : 0));
  const Rect view(0, 0, std::max(content_w, prev ? prev->cross : 0), content_h);
  const Vector2 scroll = GUI::BeginScrollView(position, scroll_position, view);
  content.rect = {0, 0, content_w, content_h};
  content.scroll_position = position;
  Open(*s, content);
  // The content is exactly as tall as its elements, so there is no free height for flexible ones
  // to share.
  s->stack.back().flex_unit = 0;
  return scroll;
}

void GUILayout::EndScrollView() {
  LayoutState* s = State();
  if (!s || s->stack.empty() || s->stack.back().kind != 2) {
    Log::Warn("gui: EndScrollView without a matching BeginScrollView");
    return;
  }
  Close(*s);
  GUI::EndScrollView();
}

// Turns a natural size and the options into a placed rectangle. Outside an area it warns and
// returns an empty rect, which the controls above still pass on to GUI.
Rect GUILayout::GetRect(float width, float height, const GUIStyle& style, GUILayoutOptions list) {
  LayoutGroup* g = Top();
  if (!g) {
    Log::Warn("gui: layout element outside an area");
    return {};
  }
  const Options o = Read(list);
  Vector2 size(o.width >= 0 ? o.width : width, o.height >= 0 ? o.height : height);
  // std::clamp requires low <= high, so the upper limit is raised to the lower one and the minimum
  // wins: minimum 100 with maximum 50 gives 100. Explicit sizes are limited too.
  size.x = std::clamp(size.x, o.min_width, std::max(o.min_width, o.max_width));
  size.y = std::clamp(size.y, o.min_height, std::max(o.min_height, o.max_height));
  // An expand option overrides the style; without one, the style's stretching applies unless an
  // explicit size was given.
  const bool expand_w =
      o.expand_width >= 0 ? o.expand_width == 1 : (style.stretch_width && o.width < 0);
  const bool expand_h =
      o.expand_height >= 0 ? o.expand_height == 1 : (style.stretch_height && o.height < 0);
  const bool stretch_cross = g->vertical ? expand_w : expand_h;
  const bool flex_main = g->vertical ? expand_h : false;
  return Place(*g, size, style.margin, stretch_cross, flex_main ? 1.0f : 0.0f);
}

Rect GUILayout::GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptions list) {
  LayoutGroup* g = Top();
  Vector2 size = style.CalcSize(content);
  const Options o = Read(list);
  // Wrapped text in a vertical group takes the group's width and the height it needs there.
  if (g && g->vertical && style.word_wrap && o.width < 0 && style.fixed_height <= 0) {
    // With 200 inside the group and 8 of margins, text 500 wide is narrowed to 192 and its height
    // is measured again at that width. Text that already fits keeps its natural size.
    const float w = Inner(*g, false) - style.margin.horizontal();
    if (w > 0 && size.x > w) {
      size.x = w;
      size.y = style.CalcHeight(content, w);
    }
  }
  return GetRect(size.x, size.y, style, list);
}

void GUILayout::Label(const GUIContent& content, GUILayoutOptions options) {
  Label(content, GUI::CurrentSkin().label, options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GUI::Label(GetRect(content, style, options), content, style);
}
void GUILayout::Box(const GUIContent& content, GUILayoutOptions options) {
  Box(content, GUI::CurrentSkin().box, options);
}
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  GUI::Box(GetRect(content, style, options), content, style);
}
bool GUILayout::Button(const GUIContent& content, GUILayoutOptions options) {
  return Button(content, GUI::CurrentSkin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  return GUI::Button(GetRect(content, style, options), content, style);
}
bool GUILayout::RepeatButton(const GUIContent& content, GUILayoutOptions options) {
  const GUIStyle& style = GUI::CurrentSkin().button;
  return GUI::RepeatButton(GetRect(content, style, options), content, style);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, GUILayoutOptions options) {
  const GUIStyle& style = GUI::CurrentSkin().toggle;
  return GUI::Toggle(GetRect(content, style, options), value, content, style);
}
std::string GUILayout::TextField(std::string_view text, int max_length, GUILayoutOptions options) {
  return TextField(text, max_length, GUI::CurrentSkin().text_field, options);
}
std::string GUILayout::TextField(std::string_view text, int max_length, const GUIStyle& style,
                                 GUILayoutOptions options) {
  // Empty text is measured as one letter, so the field does not lose its line height when the user
  // clears it.
  GUIContent sample(text.empty() ? std::string_view("M") : text);
  return GUI::TextField(GetRect(sample, style, options), text, max_length, style);
}
float GUILayout::HorizontalSlider(float value, float left, float right, GUILayoutOptions options) {
  const GUISkin& k = GUI::CurrentSkin();
  const float h = k.horizontal_slider.fixed_height > 0 ? k.horizontal_slider.fixed_height : 12;
  const Rect r = GetRect(60, h, k.horizontal_slider, options);
  return GUI::HorizontalSlider(r, value, left, right);
}
// Zero is accepted; negative values and NaN are ignored. Clearing the last margin drops the
// previous element's end margin, so after Space(10) an element with a start margin of 6 begins 16
// further on.
void GUILayout::Space(float pixels) {
  LayoutGroup* g = Top();
  if (!g || !(pixels >= 0)) return;
  g->cursor += pixels;
  g->now.fixed += pixels;
  g->last_margin = 0;
}
// Moves by one share from the previous pass and records a weight of 1 for the next. One on each
// side of a button centres it from the second pass on.
void GUILayout::FlexibleSpace() {
  LayoutGroup* g = Top();
  if (!g) return;
  g->cursor += g->flex_unit;
  g->now.flex += 1;
  g->last_margin = 0;
}

}  // namespace eng
