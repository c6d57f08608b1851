/*
 * Does the layout, touch and drawing work that the immediate-mode widgets share. In a frame a
 * widget turns its transform into a LayoutInput, has Place compute the pixel rectangle, tests
 * touches on it with PressStep and draws a face and a caption. Scales are computed from the
 * current screen size on each call, so a resize shows at the next layout. Drawing works through
 * global GUI state: a skin or colour set here stays in force for whatever is drawn next.
 */
#include "gui/widget.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "game_base/class_update_scroll.h"
#include "game_base/functions.h"
#include "game_base/sc_info.h"

namespace widget {
namespace {

// Larger captions than this would only fill the glyph atlas.
constexpr float kMaxFontSize = 512;

// The flag is shared by all captions, so a widget that asks for a bad size every frame logs one
// line, not thousands.
void WarnFontSize(float font_size) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  eng::Log::Warn("gui: caption size ", font_size, " out of range, clamped");
}

}  // namespace

int ScreenWidth() {
  return eng::Screen::width();
}

int ScreenHeight() {
  return eng::Screen::height();
}

// The division is done on integers before the cast: 1280 x 720 gives 2000 / 3 = 666, with the
// fraction dropped.
float LayoutScale() {
  return static_cast<float>((ScreenWidth() + ScreenHeight()) / 3);
}

// `size_x` wins when both are set. At 1280 x 720 it gives 853, while `size_y` alone gives 480.
float SizeScale(bool size_x, bool size_y) {
  if (size_x) return static_cast<float>((ScreenWidth() + ScreenWidth()) / 3);
  if (size_y) return static_cast<float>((ScreenHeight() + ScreenHeight()) / 3);
  return LayoutScale();
}

float CircleScale() {
  return static_cast<float>((ScreenWidth() + ScreenHeight()) / 10);
}

float CanvasUnit() {
  return LayoutScale() * 0.002f;
}

// Unlike the scales, this keeps its fraction. At 1280 x 720 the factor is 1, so the offset equals
// `shadow_size` in pixels.
float ShadowOffset(float shadow_size) {
  return shadow_size * static_cast<float>(ScreenWidth() + ScreenHeight()) * 0.0005f;
}

bool Silenced() {
  return sc_info::gui_disabled;
}

// Leaves the flags, offset, size factor and font position at their defaults, for the caller to set
// before Place.
LayoutInput FromTransform(const eng::Transform& transform, float scale) {
  LayoutInput in;
  const eng::Vector3 p = transform.local_position();
  const eng::Vector3 s = transform.local_scale();
  in.local_position = {p.x, p.y};
  in.local_scale = {s.x, s.y};
  in.scale = scale;
  return in;
}

// On 1280 x 720 with scale 666, position (0.5, 0.5), local scale (0.1, 0.1), `proporce` and
// `center`, the position is (640, 360), the size 66.6 square and the rectangle's corner about
// (606.7, 326.7).
void Place(const LayoutInput& in, Placement* out) {
  const auto w = static_cast<float>(ScreenWidth());
  const auto h = static_cast<float>(ScreenHeight());
  out->scale = in.scale;
  out->position = {in.local_position.x * w + in.offset_position.x * in.scale,
                   in.local_position.y * h + in.offset_position.y * in.scale};
  out->size = in.proporce ? in.local_scale * in.scale
                          : eng::Vector2(in.local_scale.x * w, in.local_scale.y * h);
  out->size = out->size * in.size_factor;
  // Needs the final size, so it follows the size factor. Only the rectangle is shifted; `position`
  // stays the unshifted point.
  out->center_pos = in.center ? out->size * -0.5f : eng::Vector2();
  out->rect = eng::Rect(out->position + out->center_pos, out->size);
  out->font_pos = {out->size.x * in.font_position.x, out->size.y * in.font_position.y};
}

eng::Vector2 ScreenPoint(const eng::Touch& touch) {
  return {touch.position.x, static_cast<float>(ScreenHeight()) - touch.position.y};
}

bool Inside(const eng::Rect& rect, const eng::Vector2& point) {
  // With half-open edges, two rectangles that share a border never both claim the same touch.
  return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y &&
         point.y < rect.y + rect.height;
}

Hit FirstTouchIn(const eng::Rect& rect, eng::Vector2* touch_position) {
  const int count = eng::Input::touch_count();
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    const eng::Vector2 at = ScreenPoint(touch);
    // Stored before the test, so after a miss it holds the last touch in the list; with no touches
    // it keeps its old value.
    if (touch_position) *touch_position = at;
    if (Inside(rect, at)) return {true, touch.phase, at};
  }
  return {};
}

Hit PressStep(const eng::Rect& rect, PressFlags* flags) {
  // Clearing first is what releases the button once no touch is inside. `button_pressed` is left
  // alone here.
  flags->pressed = false;
  flags->down_pressed = false;
  const Hit hit = FirstTouchIn(rect, &flags->touch_position);
  if (!hit.inside) return hit;
  flags->in_side_touch_position = hit.position;
  flags->down_pressed = hit.began();
  flags->pressed = true;
  return hit;
}

bool TakeDownPress(PressFlags* flags) {
  if (!flags || !flags->down_pressed) return false;
  flags->down_pressed = false;
  return true;
}

eng::Vector2 AnchorPoint(const eng::RectTransform& element) {
  // Canvas anchors count y upward, hence the flip: anchor (0.25, 0.75) on 1280 x 720 is pixel
  // (320, 180).
  return {element.anchor_min.x * static_cast<float>(ScreenWidth()),
          (1 - element.anchor_min.y) * static_cast<float>(ScreenHeight())};
}

eng::Rect CanvasRect(const eng::RectTransform& element, float unit) {
  const eng::Vector2 size = element.size_delta * unit;
  return eng::Rect(AnchorPoint(element) - size * 0.5f, size);
}

// The inverse of AnchorPoint. Both anchors get the same value so that the element stays anchored
// at one point.
void SetAnchorPoint(eng::RectTransform& element, const eng::Vector2& point) {
  const eng::Vector2 anchor(point.x / static_cast<float>(ScreenWidth()),
                            1 - point.y / static_cast<float>(ScreenHeight()));
  element.anchor_min = anchor;
  element.anchor_max = anchor;
}

float DragScroll(ClassUpdateScroll& scroll, const eng::Rect& visible, float scroll_y) {
  scroll.rect_without_scroll = visible;
  scroll.move_delta_temp = Functions::IsMoved(visible).y;
  // A moving finger sets the speed directly; otherwise last frame's speed, kept in `scroll`, runs
  // down to 0. At 60 frames a second it loses about 1.67 px per frame, so 20 px dies out in 12
  // frames.
  scroll.move_delta =
      scroll.move_delta_temp != 0
          ? scroll.move_delta_temp
          : eng::Mathf::MoveTowards(scroll.move_delta, 0, 100 * Functions::GetDeltaTime());
  Functions::CanPress(scroll);
  return scroll_y + scroll.move_delta;
}

const eng::GuiTexture* Picture::Get(const std::string& path) {
  // A null result is remembered too, and the load is tried again only when the path changes. An
  // empty path on a fresh Picture returns null here.
  if (path == path_) return texture_;
  path_ = path;
  eng::Runtime* rt = eng::Runtime::Current();
  texture_ = path.empty() || !rt ? nullptr : rt->resources().Load<eng::GuiTexture>(path);
  return texture_;
}

void UseSkin(eng::GUISkin* skin) {
  if (skin) eng::GUI::skin = skin;
}

eng::Color Tint(const eng::Color& colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

void DrawPicture(const eng::Rect& rect, const eng::GuiTexture* texture, const eng::Color& tint,
                 bool shadow, float s) {
  if (!texture) return;
  if (shadow) {
    // The shadow is drawn first so that the face covers it.
    eng::GUI::color = eng::Color(0, 0, 0, 0.5f);
    eng::GUI::DrawTexture(eng::Rect(rect.x + s, rect.y + s, rect.width, rect.height), texture);
  }
  eng::GUI::color = tint;
  eng::GUI::DrawTexture(rect, texture);
}

void DrawFace(const eng::Rect& rect, const eng::GuiTexture* texture, const eng::Color& tint,
              bool shadow, float s) {
  if (texture) return DrawPicture(rect, texture, tint, shadow, s);
  eng::GUI::color = tint;
  eng::GUI::Box(rect, eng::GUIContent());
}

void PrepareStyle(eng::GUIStyle& style, float font_size, float scale,
                  const eng::Vector2& text_max_size, const eng::Vector2& size) {
  const float pixels = (font_size + 1) * scale / 100;
  // Clamped before the cast, since converting a float beyond the range of int is undefined. Font
  // size 2 at scale 666 gives 19.98, hence 19.
  style.font_size = static_cast<int>(std::clamp(pixels, 0.0f, kMaxFontSize));
  if (!(pixels >= 0 && pixels <= kMaxFontSize)) WarnFontSize(font_size);
  if (!style.word_wrap) return;
  style.fixed_width = text_max_size.x * size.x;
  style.fixed_height = text_max_size.y * size.y;
}

void DrawCaption(const std::string& text, const eng::GUIStyle& style, const Caption& caption) {
  const eng::Rect& r = caption.rect;
  if (caption.shadow) {
    const float s = caption.shadow_offset;
    eng::GUI::color = caption.shadow_color;
    eng::GUI::Label(eng::Rect(r.x + s, r.y + s, r.width, r.height), text, style);
  }
  eng::GUI::color = caption.color;
  eng::GUI::Label(r, text, style);
}

}  // namespace widget
