/*
 * Holds the common ground of the list widgets: control ids, grid limits, captions, culling and the
 * press gate. A CellScope opened inside a ControlScope nests its key under the widget's type and
 * object id; the destructors pop what the constructors pushed, so scopes have to end in reverse
 * order, as nested blocks do. A list steps its DragGate before it asks whether presses are open.
 * Apart from the gate, state outlives a call only in the warning flag and the per-thread
 * scroll-bar styles.
 */
#include "gui/list_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "game_base/class_update_scroll.h"
#include "gui/widget.h"

namespace widget {
namespace {

constexpr int kMaxSide = GridShape::kMaxCells;

int Side(float v) {
  // Written as a negation so that NaN also ends here. The limit is tested before the cast, because
  // converting a float too large for int is undefined. A scale of 2.1 gives 3.
  if (!(v > 0)) return 0;
  return v >= static_cast<float>(kMaxSide) ? kMaxSide : static_cast<int>(std::ceil(v));
}

void WarnGridCut(const eng::Vector2& scale) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  eng::Log::Warn("gui: a grid of ", scale.x, " x ", scale.y, " cells is too large, cut to ",
                 GridShape::kMaxCells, " cells");
}

// A touch that lifts this frame after it dragged the list, or that lifts far from its start.
bool DragEnded(const eng::Vector2& start, bool was_blocked) {
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    if (touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Canceled) continue;
    // A finger that starts at (100, 100) and lifts at (100, 140) has moved 40, so it counts as a
    // drag even if the list was not blocked.
    if (was_blocked || eng::Vector2::Distance(touch.position, start) > 30) return true;
  }
  return false;
}

}  // namespace

ControlScope::ControlScope(const eng::Behaviour& widget) {
  // The type name separates two kinds of widget on one object, the id two objects with the same
  // kind.
  eng::GUI::PushID(widget.GetType().name);
  eng::GUI::PushID(static_cast<int>(widget.object().id()));
}

ControlScope::~ControlScope() {
  eng::GUI::PopID();
  eng::GUI::PopID();
}

CellScope::CellScope(int key) {
  eng::GUI::PushID(key);
}

CellScope::~CellScope() {
  eng::GUI::PopID();
}

void PlayPressSound(eng::Behaviour& widget, eng::AudioClip* clip) {
  // With a source on the object, `clip` is ignored.
  if (auto* source = widget.GetComponent<eng::AudioSource>()) return source->Play();
  if (clip) eng::AudioSource::PlayClipAtPoint(clip, widget.transform().position());
}

GridShape ShapeOf(const eng::Vector2& scale) {
  GridShape shape;
  shape.columns = Side(scale.x);
  shape.rows = Side(scale.y);
  // Dividing avoids the product, which could overflow int at 100000 by 100000. For 300 columns and
  // 500 rows the limit is 100000 / 300 = 333, so the rows drop to 333 and the columns stay.
  if (shape.columns > 0 && shape.rows > GridShape::kMaxCells / shape.columns) {
    WarnGridCut(scale);
    shape.rows = GridShape::kMaxCells / shape.columns;
  }
  return shape;
}

float RowsFor(int count, float columns) {
  return columns > 0 ? static_cast<float>(count) / columns : 0;
}

const ScrollBars& ScrollBarsOf(const eng::GUISkin& skin, const eng::Vector2& thickness) {
  static thread_local ScrollBars bars;
  bars.horizontal = skin.horizontal_scrollbar;
  bars.vertical = skin.vertical_scrollbar;
  bars.vertical.fixed_width = thickness.x;
  bars.horizontal.fixed_height = thickness.y;
  return bars;
}

float DragGate::Step(ClassUpdateScroll& scroll, const eng::Rect& visible, float scroll_y) {
  // Both values are read before DragScroll, which allows presses again for a lifted finger and
  // would hide that the list was being dragged.
  const bool was_blocked = !scroll.can_press;
  const eng::Vector2 start = scroll.start_touch;
  const float next = DragScroll(scroll, visible, scroll_y);
  open_ = scroll.can_press && !DragEnded(start, was_blocked);
  return next;
}

int ListFontSize(float k) {
  // The integer division comes first: 1280 x 720 gives 2000 / 300 = 6, so k = 0.5 yields 9. A k of
  // -1 or less, or NaN, yields 0.
  const float size = (k + 1) * static_cast<float>((ScreenWidth() + ScreenHeight()) / 300);
  return size > 0 ? static_cast<int>(std::min(size, 512.0f)) : 0;
}

void ShadowedLabel(const eng::Rect& rect, const std::string& text, const eng::GUIStyle& style,
                   const eng::Color& tint, bool shadow, float offset) {
  if (shadow) {
    eng::GUI::color = eng::Color::Black();
    eng::GUI::Label(eng::Rect(rect.x + offset, rect.y + offset, rect.width, rect.height), text,
                    style);
  }
  eng::GUI::color = tint;
  eng::GUI::Label(rect, text, style);
}

std::string PriceText(int price) {
  return std::to_string(price) + " $";
}

bool Visible(const eng::Rect& cell, const eng::Vector2& scroll, const eng::Vector2& view) {
  // A cell's labels may stand out of its frame: a frame's breadth around it still counts.
  return cell.x - cell.width < scroll.x + view.x && cell.x + 2 * cell.width > scroll.x &&
         cell.y - cell.height < scroll.y + view.y && cell.y + 2 * cell.height > scroll.y;
}

}  // namespace widget
