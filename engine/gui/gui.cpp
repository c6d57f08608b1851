/*
 * Implements the immediate-mode controls: a call takes its id, registers its rectangle with the
 * active GuiSystem, answers from the input state held there, draws itself and returns the result.
 * The controls store no values of their own, so the caller has to pass the returned value, text or
 * scroll offset back in on the next frame. Click controls share RunClick, and sliders and scroll
 * bars turn a pointer position into a value and back. Colour, matrix, enabled and changed are
 * static state of GUI that these calls read or write. Begin and End calls, and PushID and PopID,
 * must be paired within one pass.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/rich_text.h"

namespace eng {
namespace {

constexpr float kWheelStep = 20;  // pixels per wheel notch
constexpr float kDefaultBar = 14;
constexpr float kMinThumb = 12;

// Null outside a pass as well as without a system. Controls then draw nothing and hand back their
// input, or false for buttons, so calling them at the wrong time has no effect.
GuiSystem* Pass() {
  GuiSystem* g = GuiSystem::Active();
  return g && g->in_pass() ? g : nullptr;
}

// The order of the tests is the priority: a held control looks active even when it also has focus
// or the pointer, and focus wins over hover.
const GUIStyleState& StateFor(const GUIStyle& s, bool on, bool active, bool hover, bool focus) {
  if (active) return on ? s.on_active : s.active;
  if (focus) return on ? s.on_focused : s.focused;
  if (hover) return on ? s.on_hover : s.hover;
  return on ? s.on_normal : s.normal;
}

// Press, hold and release of a clickable control.
struct Click {
  bool held_inside = false;
  bool clicked = false;
  bool hover = false;
};

// Call it once per control, because taking an id counts controls of the same kind and label. A
// click needs the release to fall inside the rectangle, so dragging off before letting go cancels
// it. Hover is suppressed while some control is hot, so a drag does not light up what it passes
// over.
Click RunClick(GuiSystem& g, const Rect& rect, std::string_view kind, const GUIContent& label) {
  const int id = g.ControlId(kind, label);
  g.NoteControl(id, rect);
  Click c;
  c.held_inside = g.HoldingInside(id, rect);
  c.clicked = g.IsHot(id) && g.hot_released() && GUI::enabled && g.Contains(rect, g.hot_position());
  c.hover = g.hover_control() == id && g.hot_control() == 0;
  return c;
}

// Works for a reversed range too: t 0.25 from 10 to 0 gives 10 + (0 - 10) * 0.25 = 7.5.
float ValueAt(float t, float a, float b) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The inverse of ValueAt: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25. An empty range yields 0
// instead of dividing by zero.
float Fraction(float value, float a, float b) {
  return a == b ? 0.0f : std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

float Slider(const Rect& rect, float value, float a, float b, const GUIStyle& slider,
             const GUIStyle& thumb, bool horizontal) {
  GuiSystem* g = Pass();
  if (!g) return value;
  const int id = g->ControlId(horizontal ? "hslider" : "vslider", {});
  g->NoteControl(id, rect);
  const float along = horizontal ? rect.width : rect.height;
  // A thumb without a fixed length becomes square with the slider's thickness, and it is never
  // longer than the track.
  float thumb_len = horizontal ? thumb.fixed_width : thumb.fixed_height;
  if (thumb_len <= 0) thumb_len = horizontal ? rect.height : rect.width;
  thumb_len = std::min(thumb_len, std::fabs(along));
  if (g->IsHot(id) && GUI::enabled) {
    const Vector2 p = g->ToLocal(g->hot_position());
    const float pos = horizontal ? p.x - rect.x : p.y - rect.y;
    const float span = along - thumb_len;
    // Half the thumb is subtracted so that the thumb centres on the pointer, and the travel is the
    // track less the thumb. With a track of 100 and a thumb of 10, position 50 gives (50 - 5) / 90
    // = 0.5. When the thumb fills the track there is no travel and the value becomes a.
    const float next = ValueAt(span != 0 ? (pos - thumb_len * 0.5f) / span : 0, a, b);
    if (next != value) GUI::changed = true;
    value = next;
  }
  // The ends are sorted because a may be above b, and std::clamp requires its lower bound first.
  // This also runs while the slider is not held, so an out-of-range input comes back inside the
  // range.
  const float lo = std::min(a, b), hi = std::max(a, b);
  value = std::clamp(value, lo, hi);
  g->DrawStyle(rect, {}, slider, slider.normal);
  const float t = Fraction(value, a, b) * (along - thumb_len);
  float cross = horizontal ? thumb.fixed_height : thumb.fixed_width;
  if (cross <= 0) cross = horizontal ? rect.height : rect.width;
  const Rect knob = horizontal
                        ? Rect(rect.x + t, rect.y + (rect.height - cross) * 0.5f, thumb_len, cross)
                        : Rect(rect.x + (rect.width - cross) * 0.5f, rect.y + t, cross, thumb_len);
  const bool active = g->IsHot(id);
  g->DrawStyle(knob, {}, thumb, active ? thumb.active : thumb.normal);
  return value;
}

// A scroll bar of a scroll view; returns the new scroll offset.
float ScrollBar(GuiSystem& g, const Rect& bar, float scroll, float visible, float content,
                const GUIStyle& style, const GUIStyle& thumb_style, bool horizontal) {
  const int id = g.ControlId(horizontal ? "hbar" : "vbar", {});
  g.NoteControl(id, bar);
  const float max_scroll = std::max(0.0f, content - visible);
  const float along = horizontal ? bar.width : bar.height;
  // The thumb covers the same share of the bar as the view does of the content. A bar of 200
  // showing 200 of 1000 gets a thumb of 40. The lower limit shrinks with a bar shorter than
  // kMinThumb, which keeps the clamp bounds in order.
  const float thumb = std::clamp(content > 0 ? along * visible / content : along,
                                 std::min(kMinThumb, along), along);
  if (g.IsHot(id) && GUI::enabled && max_scroll > 0) {
    const Vector2 p = g.ToLocal(g.hot_position());
    const float pos = horizontal ? p.x - bar.x : p.y - bar.y;
    const float span = along - thumb;
    // Continuing that example, a pointer at 100 gives (100 - 20) / 160 = 0.5 of the 800 that can
    // be scrolled, so 400. Drawing reverses this: 400 / 800 * 160 puts the thumb at 80 to 120,
    // centred on the pointer.
    scroll = span > 0 ? std::clamp((pos - thumb * 0.5f) / span, 0.0f, 1.0f) * max_scroll : 0;
  }
  g.DrawStyle(bar, {}, style, style.normal);
  const float t = max_scroll > 0 ? scroll / max_scroll * (along - thumb) : 0;
  const Rect knob = horizontal ? Rect(bar.x + t, bar.y, thumb, bar.height)
                               : Rect(bar.x, bar.y + t, bar.width, thumb);
  g.DrawStyle(knob, {}, thumb_style, g.IsHot(id) ? thumb_style.active : thumb_style.normal);
  return scroll;
}

// Text edited by this frame's typing: backspace removes a character, return is ignored.
bool ApplyTyping(std::string& text, std::string_view typed, int max_length) {
  bool changed = false;
  // Counted in characters, not bytes, and kept in step with the edits below. Text that is already
  // over the limit is not cut; further characters are refused until backspace makes room.
  size_t length = Utf8Length(text);
  for (char32_t c : DecodeUtf8(typed)) {
    if (c == U'\b') {
      // Skipping here also keeps the unsigned length from wrapping below zero.
      if (text.empty()) continue;
      // Steps back over UTF-8 continuation bytes to the lead byte, so a whole character goes. For
      // "é", bytes C3 A9, the cut moves from A9 to C3 and both are erased.
      size_t cut = text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      text.erase(cut);
      --length;
      changed = true;
    } else if (c >= 0x20 && c != 0x7F &&
               (max_length <= 0 || length < static_cast<size_t>(max_length))) {
      AppendUtf8(c, text);
      ++length;
      changed = true;
    }
  }
  return changed;
}

// Fitting shrinks the rectangle and leaves uv full; cropping keeps the rectangle and narrows uv.
// For a 200 by 100 rectangle and aspect 1, fitting gives a width of 100 shifted by 50, while
// cropping gives a uv height of 0.5 starting at 0.25. A non-positive aspect or an empty height
// returns the input unchanged with full uv.
Rect FitRect(const Rect& r, float aspect, bool crop, Rect* uv) {
  const Rect n = r.Normalized();
  *uv = {0, 0, 1, 1};
  if (aspect <= 0 || n.height <= 0) return r;
  const float rect_aspect = n.width / n.height;
  Rect out = n;
  if (!crop) {
    if (aspect > rect_aspect) {
      out.height = n.width / aspect;
      out.y += (n.height - out.height) * 0.5f;
    } else {
      out.width = n.height * aspect;
      out.x += (n.width - out.width) * 0.5f;
    }
  } else if (aspect > rect_aspect) {
    uv->width = rect_aspect / aspect;
    uv->x = (1 - uv->width) * 0.5f;
  } else {
    uv->height = aspect / rect_aspect;
    uv->y = (1 - uv->height) * 0.5f;
  }
  // The fitting was done on the normalized rectangle, so a negative size is put back by starting
  // from the far edge.
  if (r.width < 0) {  // keep the mirror
    out.x += out.width;
    out.width = -out.width;
  }
  if (r.height < 0) {
    out.y += out.height;
    out.height = -out.height;
  }
  return out;
}

}  // namespace

void GUI::DrawTexture(const Rect& rect, const GuiTexture* texture, ScaleMode mode, bool,
                      float image_aspect) {
  GuiSystem* g = Pass();
  if (!g || !texture) return;
  const float aspect = image_aspect > 0 ? image_aspect
                                        : static_cast<float>(texture->width()) /
                                              static_cast<float>(texture->height());
  Rect uv;
  Rect r = rect;
  if (mode != ScaleMode::StretchToFill)
    r = FitRect(rect, aspect, mode == ScaleMode::ScaleAndCrop, &uv);
  else
    uv = {0, 0, 1, 1};
  g->DrawQuad(r, uv, color, texture);
}

// The v axis is flipped for DrawQuad: the bottom quarter, y 0 and height 0.25, becomes y 1 - 0 -
// 0.25 = 0.75 with the same height.
void GUI::DrawTextureWithTexCoords(const Rect& rect, const GuiTexture* texture,
                                   const Rect& tex_coords) {
  GuiSystem* g = Pass();
  if (!g || !texture) return;
  // Texture coordinates are v up, as the mainstream engines give them.
  const Rect uv(tex_coords.x, 1 - tex_coords.y - tex_coords.height, tex_coords.width,
                tex_coords.height);
  g->DrawQuad(rect, uv, color, texture);
}

void GUI::Box(const Rect& rect, const GUIContent& content) {
  Box(rect, content, CurrentSkin().box);
}

// Takes no id and registers no rectangle here, unlike the clickable controls, and uses the normal
// state regardless of the pointer. Label works the same way.
void GUI::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  if (GuiSystem* g = Pass()) g->DrawStyle(rect, content, style, style.normal);
}

void GUI::Label(const Rect& rect, const GUIContent& content) {
  Label(rect, content, CurrentSkin().label);
}

void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  if (GuiSystem* g = Pass()) g->DrawStyle(rect, content, style, style.normal);
}

bool GUI::Button(const Rect& rect, const GUIContent& content) {
  return Button(rect, content, CurrentSkin().button);
}

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  GuiSystem* g = Pass();
  if (!g) return false;
  const Click c = RunClick(*g, rect, "button", content);
  g->DrawStyle(rect, content, style, StateFor(style, false, c.held_inside, c.hover, false));
  return c.clicked;
}

bool GUI::RepeatButton(const Rect& rect, const GUIContent& content) {
  return RepeatButton(rect, content, CurrentSkin().button);
}

bool GUI::RepeatButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  GuiSystem* g = Pass();
  if (!g) return false;
  // The separate kind gives a repeat button a different id from a plain button with the same
  // label.
  const Click c = RunClick(*g, rect, "repeat", content);
  g->DrawStyle(rect, content, style, StateFor(style, false, c.held_inside, c.hover, false));
  return c.held_inside && GUI::enabled;
}

bool GUI::Toggle(const Rect& rect, bool value, const GUIContent& content) {
  return Toggle(rect, value, content, CurrentSkin().toggle);
}

bool GUI::Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style) {
  GuiSystem* g = Pass();
  if (!g) return value;
  const Click c = RunClick(*g, rect, "toggle", content);
  // Flipped before drawing, so the new state shows in the frame of the release. The changed flag
  // is raised but not cleared here; a caller watching one control has to clear it beforehand.
  if (c.clicked) {
    value = !value;
    changed = true;
  }
  g->DrawStyle(rect, content, style, StateFor(style, value, c.held_inside, c.hover, false));
  return value;
}

float GUI::HorizontalSlider(const Rect& rect, float value, float left, float right) {
  GUISkin& k = CurrentSkin();
  return HorizontalSlider(rect, value, left, right, k.horizontal_slider, k.horizontal_slider_thumb);
}

float GUI::HorizontalSlider(const Rect& rect, float value, float left, float right,
                            const GUIStyle& slider, const GUIStyle& thumb) {
  return Slider(rect, value, left, right, slider, thumb, true);
}

float GUI::VerticalSlider(const Rect& rect, float value, float top, float bottom) {
  GUISkin& k = CurrentSkin();
  return VerticalSlider(rect, value, top, bottom, k.vertical_slider, k.vertical_slider_thumb);
}

float GUI::VerticalSlider(const Rect& rect, float value, float top, float bottom,
                          const GUIStyle& slider, const GUIStyle& thumb) {
  return Slider(rect, value, top, bottom, slider, thumb, false);
}

std::string GUI::TextField(const Rect& rect, std::string_view text, int max_length) {
  return TextField(rect, text, max_length, CurrentSkin().text_field);
}

std::string GUI::TextField(const Rect& rect, std::string_view text, int max_length,
                           const GUIStyle& style) {
  std::string out(text);
  GuiSystem* g = Pass();
  if (!g) return out;
  const int id = g->ControlId("text", {});
  g->NoteControl(id, rect, true);
  // A disabled field counts as unfocused, so it takes no typing and shows no caret.
  const bool focus = g->keyboard_control() == id && GUI::enabled;
  // Typing is applied before the text is measured, so scroll and caret already match the new text.
  if (focus && ApplyTyping(out, g->typed_text(), max_length)) changed = true;
  // A long text shows its end while it is edited.
  float scroll = 0;
  GUIStyle single = style;
  const float inner = rect.width - static_cast<float>(style.padding.horizontal());
  if (focus && !style.word_wrap) {
    const float w = TextCache::Get().Layout(out, style.TextParamsFor(0)).width;
    // For text 150 wide in an inner width of 100 the shift is 52, which leaves a little room at
    // the end; shorter text stays at 0. Wrapped text is not shifted.
    scroll = std::max(0.0f, w - inner + 2);
  }
  const bool hover = g->hover_control() == id;
  g->DrawStyle(rect, GUIContent(out), style, StateFor(style, false, false, hover, focus), scroll);
  // The caret shows for the first half of each second. Unscaled time is used, so changes to the
  // time scale do not affect the blink; without a runtime the time is 0 and the caret stays on.
  if (focus &&
      std::fmod(Runtime::Current() ? Runtime::Current()->time().unscaled_time() : 0, 1.0) < 0.5) {
    const float w = std::min(TextCache::Get().Layout(out, style.TextParamsFor(0)).width, inner);
    const float lh = style.line_height();
    const Rect caret(rect.x + style.padding.left + w + 1, rect.y + (rect.height - lh) * 0.5f, 1,
                     lh);
    g->DrawQuad(caret, {0, 0, 1, 1}, style.focused.text_color * GUI::color,
                BuiltinGuiTexture("white"));
  }
  return out;
}

Vector2 GUI::BeginScrollView(const Rect& position, const Vector2& scroll_position,
                             const Rect& view_rect, bool always_horizontal, bool always_vertical) {
  GUISkin& k = CurrentSkin();
  return BeginScrollView(position, scroll_position, view_rect, always_horizontal, always_vertical,
                         k.horizontal_scrollbar, k.vertical_scrollbar);
}

Vector2 GUI::BeginScrollView(const Rect& position, const Vector2& scroll_position,
                             const Rect& view_rect, bool always_horizontal, bool always_vertical,
                             const GUIStyle& horizontal_bar, const GUIStyle& vertical_bar) {
  GuiSystem* g = Pass();
  if (!g) return scroll_position;
  GUISkin& k = CurrentSkin();
  g->DrawStyle(position, {}, k.scroll_view, k.scroll_view.normal);
  const float vw = vertical_bar.fixed_width > 0 ? vertical_bar.fixed_width : kDefaultBar;
  const float hh = horizontal_bar.fixed_height > 0 ? horizontal_bar.fixed_height : kDefaultBar;
  // One bar takes room from the other, hence the third test. With a 100 by 100 position, bars of
  // 14 and a view of 120 by 95, the width forces a horizontal bar; only 86 of height remain, so a
  // vertical bar is needed as well.
  bool need_v = always_vertical || view_rect.height > position.height;
  bool need_h = always_horizontal || view_rect.width > position.width - (need_v ? vw : 0);
  if (need_h && !need_v) need_v = view_rect.height > position.height - hh;
  const Rect clip(position.x, position.y, position.width - (need_v ? vw : 0),
                  position.height - (need_h ? hh : 0));
  Vector2 scroll = scroll_position;
  if (g->wheel().y != 0 && g->has_hover() && g->Contains(clip, g->hover_position())) {
    scroll.y -= g->wheel().y * kWheelStep;
  }
  // Clamped on every call, after the wheel, so content that has shrunk since the last frame cannot
  // stay scrolled past its end. Content smaller than the clip gives 0.
  scroll.x = std::clamp(scroll.x, 0.0f, std::max(0.0f, view_rect.width - clip.width));
  scroll.y = std::clamp(scroll.y, 0.0f, std::max(0.0f, view_rect.height - clip.height));
  // The bars come before PushGroup so that they stay in the outer coordinates and do not move with
  // the content. They may change the scroll offset, which the group shift then uses in the same
  // frame.
  if (need_v) {
    const Rect bar(clip.xMax(), position.y, vw, clip.height);
    scroll.y = ScrollBar(*g, bar, scroll.y, clip.height, view_rect.height, vertical_bar,
                         k.vertical_scrollbar_thumb, false);
  }
  if (need_h) {
    const Rect bar(position.x, clip.yMax(), clip.width, hh);
    scroll.x = ScrollBar(*g, bar, scroll.x, clip.width, view_rect.width, horizontal_bar,
                         k.horizontal_scrollbar_thumb, true);
  }
  // Moves the content point at view_rect's corner plus scroll to the corner of the clip: with
  // view_rect.y 50 and scroll.y 30 the shift is -80. EndScrollView must pop this group.
  g->PushGroup(clip, {-scroll.x - view_rect.x, -scroll.y - view_rect.y});
  return scroll;
}

void GUI::EndScrollView() {
  if (GuiSystem* g = Pass()) g->PopGroup();
}

void GUI::PushID(std::string_view scope) {
  if (GuiSystem* g = Pass()) g->PushId(scope);
}

void GUI::PushID(int scope) {
  if (GuiSystem* g = Pass()) g->PushId(scope);
}

void GUI::PopID() {
  if (GuiSystem* g = Pass()) g->PopId();
}

void GUI::SetNextControlID(std::string_view id) {
  if (GuiSystem* g = Pass()) g->SetNextId(id);
}

void GUI::SetNextControlID(int id) {
  if (GuiSystem* g = Pass()) g->SetNextId(id);
}

void GUI::BeginGroup(const Rect& position) {
  if (GuiSystem* g = Pass()) g->PushGroup(position, {});
}

void GUI::EndGroup() {
  if (GuiSystem* g = Pass()) g->PopGroup();
}

// ---- GUIUtility ----

namespace {
// Finds where the group's (0, 0) lands without the GUI matrix. The matrix is replaced by identity
// for the call, since an earlier rotation or scale would otherwise count in the origin, and must
// be restored afterwards.
Vector2 GroupOrigin() {
  GuiSystem* g = GuiSystem::Active();
  if (!g || !g->in_pass()) return {};
  // The pivot is in the current group's coordinates; the matrix works before the group shift.
  const Matrix4 saved = GUI::matrix;
  GUI::matrix = Matrix4::Identity();
  const Vector2 o = g->ToScreen({0, 0});
  GUI::matrix = saved;
  return o;
}

// Maps (x, y) to (a * x + c * y + tx, b * x + d * y + ty), so a and b form the first column.
Matrix4 Planar(float a, float b, float c, float d, float tx, float ty) {
  Matrix4 m = Matrix4::Identity();
  m(0, 0) = a;
  m(1, 0) = b;
  m(0, 1) = c;
  m(1, 1) = d;
  m(0, 3) = tx;
  m(1, 3) = ty;
  return m;
}

// Read from right to left: the existing matrix applies first, then the pivot moves to the origin,
// op runs and the pivot moves back. Scaling x by 2 about 10 takes 15 to 5, 10 and then 20. Calls
// accumulate, so a caller who wants the effect for a few controls saves GUI::matrix and restores
// it.
void AroundPivot(const Matrix4& op, const Vector2& pivot) {
  const Vector2 p = pivot + GroupOrigin();
  GUI::matrix = Planar(1, 0, 0, 1, p.x, p.y) * op * Planar(1, 0, 0, 1, -p.x, -p.y) * GUI::matrix;
}
}  // namespace

// With y pointing down, 90 degrees takes (1, 0) to (0, 1), which is a clockwise turn on screen.
void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
  const float r = angle * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  AroundPivot(Planar(c, s, -s, c, 0, 0), pivot);
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
  AroundPivot(Planar(scale.x, 0, 0, scale.y, 0, 0), pivot);
}

// Needs an active system but not a running pass, so it can be asked between passes; 0 means no
// control.
int GUIUtility::hot_control() {
  const GuiSystem* g = GuiSystem::Active();
  return g ? g->hot_control() : 0;
}

int GUIUtility::keyboard_control() {
  const GuiSystem* g = GuiSystem::Active();
  return g ? g->keyboard_control() : 0;
}

// Outside a pass the point comes back unchanged, as it does in ScreenToGUIPoint. Inside one, the
// result depends on the group and matrix current at the call.
Vector2 GUIUtility::GUIToScreenPoint(const Vector2& p) {
  const GuiSystem* g = GuiSystem::Active();
  return g && g->in_pass() ? g->ToScreen(p) : p;
}

Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& p) {
  const GuiSystem* g = GuiSystem::Active();
  return g && g->in_pass() ? g->ToLocal(p) : p;
}

}  // namespace eng
