#pragma once
// What the ring pickers share: the placement of n items on a circle or an arc around the
// widget's point, their scene settings, and the pass that draws each item with its invisible
// press area, highlights the chosen one and reports a touched item through `selected` and
// `select_num` (the owner clears `selected`). The weapon arc, the weapon ring and the object ring
// differ only in their ring measures, the picture and the caption of an item.
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

class WindowOpener;
namespace eng {
class AudioClip;
class Behaviour;
}  // namespace eng

namespace radial {

// Item size b and circle radius R of one pass, in pixels.
struct Ring {
  float size = 0;
  float radius = 0;
};

// The weapon arc: a tenth of the full size for one item, else sized so that n items fit.
Ring ArcRing(int n, float slot_size, float slot_step, float layout_scale, float screen_h);
// The full rings: items shrink past eight, and a ring of two or three is half as wide again.
Ring CircleRing(int n, float slot_size, float slot_step, float layout_scale);
// Radians. The arc's index part is in degrees, its start is added as radians.
float ArcAngle(int i, int n, float start_angle, float diff_angle);
float CircleAngle(int i, int n);
// Top-left corner of an item of drawn size `l` at `angle`: 0 lies below the centre.
eng::Vector2 Corner(const eng::Vector2& centre, float angle, float radius, float l);
// Whether the first just-begun touch whose point (y from the top) lies in `rect` exists.
bool TouchBeganIn(const eng::Rect& rect);

// The scene settings and state of a picker.
struct PickerLook {
  eng::Ref<WindowOpener> script_windows;
  int index = 0;
  eng::Vector2 text_pos;
  float slot_size = 0.1f;
  float slot_step = 0.2f;
  float font_size = 1;
  float shadow_size = 0.3f;
  bool shadow = false;
  bool select = true;
  std::string texture;
  std::string texture_select;
  eng::AudioClip* sound = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  bool selected = false;
  int select_num = 0;
};

// The per-item drawing of one picker kind.
class Picker : public PickerLook {
 public:
  virtual ~Picker() = default;

 protected:
  // Item i's slot in this pass: the drawn rectangle (x, y, l, l) and the unselected size b.
  struct Slot {
    eng::Rect drawn;
    float size = 0;
  };
  // Draws every item of the ring; nothing while widgets are silenced or without a manager.
  void Pass(eng::Behaviour& self, int n, const Ring& ring);
  virtual float Angle(int i, int n) const = 0;
  virtual void DrawItem(int i, const Slot& slot) = 0;
  // Whether highlighting and selecting need a text style.
  virtual bool SelectNeedsStyle() const { return true; }
  // Whether a finger landing on an item selects it at once.
  virtual bool SelectsOnTouchDown() const { return true; }
  // Shadow label then white label of `text` over `rect`.
  void DrawCaption(const eng::Rect& rect, const std::string& text) const;

 private:
  void DrawSlot(eng::Behaviour& self, int i, const Slot& slot);
  void Choose(int i);
  widget::Picture frame_;
  widget::Picture highlight_;
};

}  // namespace radial
