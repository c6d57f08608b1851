#pragma once
// State of the automatic layout within one GUI pass. Each group places its elements as they
// come; the space left for flexible elements comes from the same group in the previous pass,
// so a layout with flexible spaces settles on its second frame.
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace eng {

class GUIStyle;

struct GUILayoutOption {
  enum class Type {
    Width,
    Height,
    MinWidth,
    MaxWidth,
    MinHeight,
    MaxHeight,
    ExpandWidth,
    ExpandHeight
  };
  Type type;
  float value;
};
using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

struct LayoutRecord {
  float fixed = 0;  // main-axis size of the fixed elements and spacing
  float flex = 0;   // flexible weights
  float cross = 0;  // largest cross-axis size
};

struct LayoutGroup {
  int id = 0;
  bool vertical = true;
  Rect rect;  // in the GUI group's coordinates; main size 0 while unknown
  const GUIStyle* style = nullptr;
  float cursor = 0;
  float flex_unit = 0;
  LayoutRecord now;
  float last_margin = 0;
  bool first = true;
  // Kind of the group: 0 plain, 1 area, 2 scroll view.
  int kind = 0;
  Vector2* scroll = nullptr;
  Vector2 scroll_value;
  Rect scroll_position;
  // A nested group's natural size along its parent's main axis when it was placed, and
  // whether an option fixed it.
  float placed_natural = 0;
  bool sized = false;
};

class LayoutState {
 public:
  std::vector<LayoutGroup> stack;
  std::unordered_map<int, LayoutRecord> previous;
  std::unordered_map<int, LayoutRecord> current;
  std::unordered_map<int, Vector2> scroll_positions;
  int next_group_id = 0;

  void BeginPass() {
    stack.clear();
    next_group_id = 0;
  }
  void EndPass() {
    previous.swap(current);
    current.clear();
  }
  const LayoutRecord* Previous(int id) const {
    const auto it = previous.find(id);
    return it == previous.end() ? nullptr : &it->second;
  }
};

}  // namespace eng
