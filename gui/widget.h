#pragma once
// The contract that every immediate-mode widget of the game keeps. A widget is a component whose
// transform holds its placement as screen fractions (local position) and screen fractions or
// layout-scale units (local scale). Each frame it lays itself out again from the screen size,
// tests the frame's touches against its pixel rectangle, publishes press flags that game code
// polls and clears, and draws itself in the GUI pass. No widget calls game code. While the
// catalogue's `gui_disabled` switch is up, widgets ignore touches and draw nothing.
//
// Screen coordinates are pixels, origin top-left, y down; the platform reports touches with y
// up, so a touch is first converted to (x, H - y).
#include <optional>
#include <string>

#include "engine/core/transform.h"
#include "engine/gui/gui_style.h"
#include "engine/input/touch.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

class ClassUpdateScroll;

namespace eng {
class GuiTexture;
class GUISkin;
class RectTransform;
}  // namespace eng

namespace widget {

// ---- screen and layout scales ----

int ScreenWidth();
int ScreenHeight();
// (W + H) div 3: the default layout scale.
float LayoutScale();
// (W + W) div 3 with `size_x`, else (H + H) div 3 with `size_y`, else the default.
float SizeScale(bool size_x, bool size_y);
// (W + H) div 10: the scale of the stick and the fire button.
float CircleScale();
// Pixels per canvas unit of canvas-placed controls: (W + H) div 3 × 0.002.
float CanvasUnit();
// The caption and face shadow offset, in pixels: shadow_size × (W + H) × 0.0005.
float ShadowOffset(float shadow_size);
// The catalogue's switch that silences every widget.
bool Silenced();

// ---- screen-fraction layout ----

// A widget's pixel placement of this frame.
struct Placement {
  float scale = 0;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  eng::Rect rect;
};

// What a widget's layout is made from.
struct LayoutInput {
  eng::Vector2 local_position;  // screen fractions
  eng::Vector2 local_scale;     // screen fractions, or layout-scale units with `proporce`
  float scale = 0;
  bool proporce = false;
  bool center = false;
  eng::Vector2 offset_position;  // layout-scale units
  float size_factor = 1;
  eng::Vector2 font_position;  // fractions of the size
};

// The x and y of the transform's local position and local scale, with `scale`.
LayoutInput FromTransform(const eng::Transform& transform, float scale);
// position, size, centring shift, rectangle and caption offset, in that order.
void Place(const LayoutInput& in, Placement* out);

// ---- touches ----

eng::Vector2 ScreenPoint(const eng::Touch& touch);
// Left and top edges inside, right and bottom edges outside; an empty rectangle holds nothing.
bool Inside(const eng::Rect& rect, const eng::Vector2& point);

// The first touch of the list (any phase) that lies inside, or `inside` false.
struct Hit {
  bool inside = false;
  eng::TouchPhase phase = eng::TouchPhase::Began;
  eng::Vector2 position;
  bool began() const { return inside && phase == eng::TouchPhase::Began; }
  bool ended() const { return inside && phase == eng::TouchPhase::Ended; }
};
// Walks the touch list in order, storing each touch examined in `touch_position` when given.
Hit FirstTouchIn(const eng::Rect& rect, eng::Vector2* touch_position = nullptr);

// The press flags of a rectangle button.
struct PressFlags {
  bool pressed = false;       // a touch lies inside
  bool down_pressed = false;  // a touch began inside
  bool button_pressed = false;
  eng::Vector2 touch_position;          // last touch examined
  eng::Vector2 in_side_touch_position;  // last touch found inside; kept after release
};
// Clears `pressed` and `down_pressed` and sets them again from this frame's touches.
Hit PressStep(const eng::Rect& rect, PressFlags* flags);
// For readers of one-shot presses: whether `down_pressed` was set, clearing it so that one touch
// acts once. False for a missing control.
bool TakeDownPress(PressFlags* flags);

// ---- canvas-placed controls ----

// A canvas element anchored at one point: its pixel centre (anchor x × W, (1 − anchor y) × H).
eng::Vector2 AnchorPoint(const eng::RectTransform& element);
// Its pixel rectangle: its size in canvas units times `unit`, centred on its anchor point.
eng::Rect CanvasRect(const eng::RectTransform& element, float unit);
// Puts both anchors at a screen point (pixels, y down).
void SetAnchorPoint(eng::RectTransform& element, const eng::Vector2& point);

// ---- drag scrolling ----

// The drag-scrolling step of a list, once per frame before its GUI pass: a finger moving inside
// `visible` (the list's rectangle without its scroll bars, screen coordinates) moves the list's
// vertical scroll position with it, and after the finger stops or lifts the list coasts, slowing
// by 100 px per frame every second; then the step notes whether item presses are allowed (a
// touch that moved more than 30 px from where it began blocks them). Returns the new position.
float DragScroll(ClassUpdateScroll& scroll, const eng::Rect& visible, float scroll_y);

// ---- drawing in the GUI pass ----

// A picture by resource path, loaded once per path.
class Picture {
 public:
  const eng::GuiTexture* Get(const std::string& path);

 private:
  std::string path_;
  const eng::GuiTexture* texture_ = nullptr;
};

// Makes the skin current when it is set.
void UseSkin(eng::GUISkin* skin);
eng::Color Tint(const eng::Color& colour, float alpha);
// With `shadow` and a texture, the face first in black at half alpha, offset by `s`; then the
// face in `tint`: the texture stretched over `rect`, or an empty box without one.
void DrawFace(const eng::Rect& rect, const eng::GuiTexture* texture, const eng::Color& tint,
              bool shadow, float s);
// The same, drawing nothing without a texture.
void DrawPicture(const eng::Rect& rect, const eng::GuiTexture* texture, const eng::Color& tint,
                 bool shadow, float s);

// Font size (integer part of (font_size + 1) × scale / 100) and, for a wrapping style, the fixed
// text block of `text_max_size` × `size`.
void PrepareStyle(eng::GUIStyle& style, float font_size, float scale,
                  const eng::Vector2& text_max_size, const eng::Vector2& size);

struct Caption {
  eng::Rect rect;  // where the caption goes: rect position + font offset, rect size
  bool shadow = false;
  eng::Color shadow_color = eng::Color::Black();
  float shadow_offset = 0;
  eng::Color color = eng::Color::White();
};
// The caption in the shadow colour offset by the shadow offset (with `shadow`), then in `color`.
void DrawCaption(const std::string& text, const eng::GUIStyle& style, const Caption& caption);

}  // namespace widget
