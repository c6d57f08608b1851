#pragma once
// What the list and grid widgets share: their control-id scope, the press sound, the size of a
// grid read from scene data, the scroll-bar styles of a skin, drag scrolling that holds back
// the press ending a drag, a price label, and the sort by price.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

class ClassUpdateScroll;

namespace eng {
class AudioClip;
class Behaviour;
class GUISkin;
}  // namespace eng

namespace widget {

// The GUI controls drawn between construction and destruction are known under the widget's
// object (its type and id), so two lists never share a control and a list drawn from data keeps
// its cells' ids whatever else is drawn.
class ControlScope {
 public:
  explicit ControlScope(const eng::Behaviour& widget);
  ~ControlScope();
  ControlScope(const ControlScope&) = delete;
  ControlScope& operator=(const ControlScope&) = delete;
};

// Under a cell's own key.
class CellScope {
 public:
  explicit CellScope(int key);
  ~CellScope();
  CellScope(const CellScope&) = delete;
  CellScope& operator=(const CellScope&) = delete;
};

// The object's sound source when it has one; else `clip` once at the object's position.
void PlayPressSound(eng::Behaviour& widget, eng::AudioClip* clip);

// Columns and rows of a grid from its scale (x columns, y rows, fractions rounded up). Scene
// data may give anything: a value below 0 or not a number counts as 0, and a grid of more than
// kMaxCells cells is cut (logged once).
struct GridShape {
  static constexpr int kMaxCells = 100000;
  int columns = 0;
  int rows = 0;
};
GridShape ShapeOf(const eng::Vector2& scale);
// Rows for `count` entries in `columns` (a fraction) columns: count / columns, 0 without
// columns.
float RowsFor(int count, float columns);

// Copies of the skin's scroll bars, `thickness` pixels across.
struct ScrollBars {
  eng::GUIStyle horizontal;
  eng::GUIStyle vertical;
};
// Kept for the thread and refilled by the next call (a copy of a style allocates its strings
// every frame): use them before asking again.
const ScrollBars& ScrollBarsOf(const eng::GUISkin& skin, const eng::Vector2& thickness);

// Drag scrolling of a list whose item presses are gated (see widget::DragScroll). The scroll
// state allows presses again in the very frame the finger lifts, when a press would fire: the
// gate stays shut through that frame for a touch that dragged the list.
class DragGate {
 public:
  float Step(ClassUpdateScroll& scroll, const eng::Rect& visible, float scroll_y);
  bool open() const { return open_; }

 private:
  bool open_ = true;
};

// fs(k): the whole part of (k + 1) × ((W + H) div 300), the caption size of the lists.
int ListFontSize(float k);

// A label of a list: with `shadow`, first in black moved right and down by `offset`; then in
// `tint`, which stays the drawing colour.
void ShadowedLabel(const eng::Rect& rect, const std::string& text, const eng::GUIStyle& style,
                   const eng::Color& tint, bool shadow, float offset);

// The price in decimal followed by " $".
std::string PriceText(int price);

// The visible part of a scroll view's content: a cell outside it draws nothing that shows and
// can take no press.
bool Visible(const eng::Rect& cell, const eng::Vector2& scroll, const eng::Vector2& view);

// Sorts `objects` by price in picks: each pick scans the remaining items in order and takes the
// first whose price beats every earlier one (above 0 descending, below 10,000,000 ascending),
// else the first remaining item; equal prices keep their order. 20,000 scan steps cover the
// whole sort: when they run out a scan ends with its best so far and later picks take the
// first remaining item.
template <class Item>
void SortByPrice(std::vector<Item>& objects, bool descending) {
  std::vector<Item> remaining = std::move(objects);
  objects.clear();
  std::vector<Item> sorted;
  sorted.reserve(remaining.size());
  int budget = 20000;
  while (!remaining.empty()) {
    size_t pick = 0;
    int best = descending ? 0 : 10000000;
    for (size_t i = 0; i < remaining.size() && budget > 0; ++i, --budget) {
      const int price = remaining[i].price;
      if (descending ? price > best : price < best) {
        best = price;
        pick = i;
      }
    }
    sorted.push_back(std::move(remaining[pick]));
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  objects = std::move(sorted);
}

}  // namespace widget
