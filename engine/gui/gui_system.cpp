/*
 * Runs one immediate-mode GUI pass between BeginGUI and EndGUI: pointer input is sampled, controls
 * claim ids, offer their rects and draw into one list, and the list goes to the backend. Input has
 * two halves. While controls run, NoteControl only records the best candidate for press and hover;
 * ResolveInput picks the winners once the pass is over, so a pressed control turns hot for the
 * following pass. Drawing and hit testing share a stack of groups, whose top entry gives the
 * offset for local coordinates and the clip in screen coordinates.
 */
#include "engine/gui/gui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/glyph_atlas.h"
#include "engine/gui/gui_texture.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

// Not owned. Construction, Attach and BeginGUI each point it at their own system, so the last one
// to run wins.
GuiSystem* g_active = nullptr;

// Rects that do not meet give a zero size instead of a negative one: spans 0..10 and 20..30 yield
// x 20, width 0. RectHas rejects such a rect, so nothing under an empty clip can be hit.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Left and top edges inside, right and bottom edges outside; a mirrored rect counts as its
// mirror image.
bool RectHas(const Rect& r, const Vector2& p) {
  const Rect n = r.Normalized();
  return n.width > 0 && n.height > 0 && n.Contains(p);
}

// Keeps the x and y columns and the translation. Depth and perspective terms are dropped.
GuiAffine AffineOf(const Matrix4& m) {
  return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
}

Color Tint(const Color& a, const Color& b) {
  return a * b;
}

// FNV-1a over the bytes, continued from `seed`.
uint32_t Hash(uint32_t seed, std::string_view bytes) {
  for (const char c : bytes) {
    seed ^= static_cast<unsigned char>(c);
    seed *= 16777619u;
  }
  return seed;
}

// Hashes the bytes as they lie in memory, so the result depends on the machine's byte order.
uint32_t Hash(uint32_t seed, int64_t value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return Hash(seed, std::string_view(bytes, sizeof bytes));
}

// The text a control is known by: its label, else its tooltip, else its image.
uint32_t LabelHash(uint32_t seed, const GUIContent& label) {
  // The tag letters keep a text and a tooltip with the same words apart. An image counts by its
  // address, so the id lasts as long as the same texture object is used. With none of the three
  // the seed comes back unchanged, and blank controls of one kind differ only by their call order.
  if (!label.text.empty()) return Hash(Hash(seed, "t"), label.text);
  if (!label.tooltip.empty()) return Hash(Hash(seed, "p"), label.tooltip);
  if (label.image) return Hash(Hash(seed, "i"), reinterpret_cast<intptr_t>(label.image));
  return seed;
}

}  // namespace

GuiSystem::GuiSystem() {
  g_active = this;
}

GuiSystem::~GuiSystem() {
  // Another system may have taken over since, and its pointer must survive this destructor.
  if (g_active == this) g_active = nullptr;
}

GuiSystem* GuiSystem::Active() {
  return g_active;
}

void GuiSystem::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  g_active = this;
}

void GuiSystem::ResetPassState() {
  GUI::color = GUI::background_color = GUI::content_color = Color::White();
  GUI::enabled = true;
  GUI::changed = false;
  GUI::depth = 0;
  GUI::skin = &GUISkin::Default();
  GUI::matrix = Matrix4::Identity();
}

void GuiSystem::BeginGUI() {
  g_active = this;
  in_pass_ = true;
  ResetIds();
  list_.Clear();
  groups_.clear();
  // The root group covers the screen and PopGroup refuses to remove it. clip(), PushGroup and
  // DrawQuad read the top entry unchecked, so they need a pass to have begun.
  groups_.push_back(
      {{0, 0},
       Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))});
  press_candidate_ = {};
  hover_candidate_ = {};
  layout_.BeginPass();
  TextCache::Get().NextFrame();
  // Taken before any hook or control can add glyphs; EndGUI compares against both values.
  atlas_height_ = GlyphAtlas::Get().texture().height();
  atlas_generation_ = GlyphAtlas::Get().generation();
  ResetPassState();
  // Must come before the hooks, whose controls are tested against this frame's press and hover.
  ReadInput();
  for (auto& hook : hooks_) hook(*this);
  // Hooks may leave colours, depth, skin or matrix changed; later GUI code starts from the
  // defaults again.
  ResetPassState();
}

// The pointer of the GUI is the touch list (the left mouse button is a touch on desktop).
void GuiSystem::ReadInput() {
  press_began_ = false;
  hot_released_ = false;
  has_hover_ = false;
  wheel_ = {};
  typed_.clear();
  const InputSystem* in = InputSystem::Active();
  if (!in) {
    // The hot id itself stays until ResolveInput, so the control can still see its release during
    // this pass.
    if (hot_id_) hot_released_ = true;
    return;
  }
  const float h = static_cast<float>(Screen::height());
  bool hot_seen = false;
  for (const Touch& t : in->touches()) {
    // Touch y grows upwards and GUI y downwards: at height 600, a touch at y 100 becomes 500.
    const Vector2 p(t.position.x, h - t.position.y);
    if (!has_hover_) {
      has_hover_ = true;
      hover_pos_ = p;
    }
    // A press starts only while nothing is hot, so a second finger cannot take over a hold. Of
    // several touches that begin together, the first in the list counts.
    if (t.phase == TouchPhase::Began && !press_began_ && hot_id_ == 0) {
      press_began_ = true;
      press_pos_ = p;
      press_finger_ = t.finger_id;
    }
    if (hot_id_ && t.finger_id == hot_finger_) {
      hot_seen = true;
      hot_pos_ = p;
      hot_released_ = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
  }
  if (hot_id_ && !hot_seen) hot_released_ = true;  // the finger is gone
  if (!has_hover_) {
    has_hover_ = true;
    hover_pos_ = in->mouse_window_position();
  }
  wheel_ = in->mouse_scroll_delta();
  typed_ = in->input_string();
}

// The lower depth wins, and at equal depth the later call wins, since it is drawn later. After a
// control at depth 0, one at depth 1 is ignored but another at depth 0 replaces it.
void GuiSystem::NoteControl(int id, const Rect& rect, bool text_field) {
  if (!GUI::enabled) return;
  if (press_began_ && Better(press_candidate_, GUI::depth) && Contains(rect, press_pos_)) {
    press_candidate_ = {id, GUI::depth, text_field};
  }
  if (has_hover_ && Better(hover_candidate_, GUI::depth) && Contains(rect, hover_pos_)) {
    hover_candidate_ = {id, GUI::depth, text_field};
  }
}

void GuiSystem::ResolveInput() {
  // Release and press never meet in one pass: a release needs a hot control, and a press is
  // recorded only without one.
  if (hot_released_) hot_id_ = 0;
  if (press_began_) {
    // A press that hit no control leaves id 0 here, so nothing becomes hot. Pressing anything but
    // a text field also drops the keyboard focus.
    hot_id_ = press_candidate_.id;
    hot_finger_ = press_finger_;
    hot_pos_ = press_pos_;
    keyboard_id_ = press_candidate_.text_field ? press_candidate_.id : 0;
  }
  hover_id_ = hover_candidate_.id;
  if (InputSystem* in = InputSystem::Active()) in->SetTextInputActive(keyboard_id_ != 0);
}

void GuiSystem::EndGUI() {
  if (!in_pass_) return;
  layout_.EndPass();
  if (groups_.size() > 1) Log::Warn("gui: ", groups_.size() - 1, " group(s) left open");
  if (!id_stack_.empty()) Log::Warn("gui: ", id_stack_.size(), " id scope(s) left open");
  ResolveInput();
  // Glyphs added this pass may have grown the atlas: texture rows keep their pixels, so only
  // the v coordinates of the earlier quads shrink.
  GuiTexture& atlas = GlyphAtlas::Get().texture();
  if (atlas.height() != atlas_height_ && GlyphAtlas::Get().generation() == atlas_generation_) {
    const float k = static_cast<float>(atlas_height_) / static_cast<float>(atlas.height());
    auto& verts = list_.mutable_vertices();
    for (const GuiDrawCmd& cmd : list_.commands()) {
      if (cmd.texture != &atlas) continue;
      for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; i += 6) {
        // Relies on the quad layout of the list: six indices for each quad, the first of them
        // naming the first of four consecutive vertices. An atlas grown from 512 to 1024 gives k =
        // 0.5, so v 0.8 becomes 0.4.
        for (uint32_t v = list_.indices()[i]; v < list_.indices()[i] + 4; ++v) verts[v].uv.y *= k;
      }
    }
  }
  list_.Finish();
  in_pass_ = false;
  // Without a backend the finished list can still be read through draw_list().
  if (backend_) backend_->Draw(list_, Screen::width(), Screen::height());
}

// ---- control identity ----

void GuiSystem::ResetIds() {
  constexpr size_t kMaxRemembered = 4096;  // labels that change (timers) add ids
  id_stack_.clear();
  next_explicit_id_.reset();
  // A new pass number makes the stored counts stale without touching the map; UniqueInPass
  // restarts each one when it is next used. Clearing the map therefore does not change ids.
  ++pass_;
  if (id_uses_.size() > kMaxRemembered) id_uses_.clear();
}

// Scope and kind go in first, so a button and a toggle both labelled "On" get different ids. An
// explicit id replaces only the label part, and is used up by this one control.
int GuiSystem::ControlId(std::string_view kind, const GUIContent& label) {
  const uint32_t seed = Hash(ScopeSeed(), kind);
  uint32_t id = next_explicit_id_ ? Hash(seed, static_cast<int64_t>(*next_explicit_id_))
                                  : LabelHash(seed, label);
  next_explicit_id_.reset();
  return UniqueInPass(id);
}

// The n-th control of one id in a pass is told apart by n, so repeats keep call order only
// among themselves.
int GuiSystem::UniqueInPass(uint32_t id) {
  IdUse& use = id_uses_[id];
  if (use.pass != pass_) use = {pass_, 0};
  const int n = use.count++;
  // Three buttons labelled "Buy" get n = 0, 1 and 2: the first keeps the plain hash, the others
  // mix in their number. A "Sell" button added between them changes none of these.
  if (n > 0) id = Hash(id, static_cast<int64_t>(n));
  // The top bit is dropped to keep the id non-negative, and 0 becomes 1 because 0 means "no
  // control" in the hot, hover and keyboard ids.
  const auto out = static_cast<int>(id & 0x7FFFFFFFu);
  return out != 0 ? out : 1;
}

void GuiSystem::PushId(std::string_view scope) {
  // Each entry already includes the hash of the scopes around it, so ScopeSeed needs only the top
  // one.
  id_stack_.push_back(Hash(Hash(ScopeSeed(), "s"), scope));
}

void GuiSystem::PushId(int scope) {
  id_stack_.push_back(Hash(Hash(ScopeSeed(), "n"), static_cast<int64_t>(scope)));
}

void GuiSystem::PopId() {
  if (id_stack_.empty()) {
    Log::Warn("gui: PopID without a matching PushID");
    return;
  }
  id_stack_.pop_back();
}

void GuiSystem::SetNextId(std::string_view id) {
  // Starts from the root seed because ControlId adds the scope and kind later.
  next_explicit_id_ = Hash(kRootSeed, id);
}

void GuiSystem::SetNextId(int id) {
  next_explicit_id_ = Hash(Hash(kRootSeed, "n"), static_cast<int64_t>(id));
}

// ---- space ----

GuiAffine GuiSystem::transform() const {
  const Vector2 o = groups_.empty() ? Vector2() : groups_.back().offset;
  GuiAffine shift;
  shift.tx = o.x;
  shift.ty = o.y;
  const GuiAffine m = AffineOf(GUI::matrix);
  // The group offset applies first, then GUI::matrix. With offset (10, 20) and a scale of 2, local
  // (1, 1) lands on (22, 42).
  return m.identity() ? shift : m * shift;
}

Vector2 GuiSystem::ToLocal(const Vector2& screen_point) const {
  return transform().Inverse().Apply(screen_point);
}

Vector2 GuiSystem::ToScreen(const Vector2& local) const {
  return transform().Apply(local);
}

bool GuiSystem::Contains(const Rect& rect, const Vector2& screen_point) const {
  // The clip is compared with the raw screen point, while the rect needs the point brought into
  // local space.
  if (!groups_.empty() && !RectHas(groups_.back().clip, screen_point)) return false;
  return RectHas(rect, ToLocal(screen_point));
}

bool GuiSystem::HoldingInside(int id, const Rect& rect) const {
  // False in the pass of the release, although IsHot still holds there.
  return IsHot(id) && !hot_released_ && Contains(rect, hot_pos_);
}

// The upright box around the four transformed corners. For a rotated rect it is larger than the
// rect: a 10 by 10 square turned by 45 degrees gives a box about 14 wide.
Rect GuiSystem::ScreenBounds(const Rect& local) const {
  const GuiAffine t = transform();
  const Rect n = local.Normalized();
  const Vector2 c[4] = {t.Apply({n.xMin(), n.yMin()}), t.Apply({n.xMax(), n.yMin()}),
                        t.Apply({n.xMax(), n.yMax()}), t.Apply({n.xMin(), n.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void GuiSystem::PushGroup(const Rect& local_rect, const Vector2& content_offset) {
  Group g;
  // Worked out before the push, as ScreenBounds must still use the parent's offset. Intersecting
  // keeps a child inside its parent's clip.
  g.clip = Intersect(clip(), ScreenBounds(local_rect));
  // content_offset moves the content but not the clip, which is what scrolling needs. Parent
  // offset (10, 10), rect at (5, 5) and content offset (0, -30) give (15, -15).
  g.offset = groups_.back().offset + local_rect.position() + content_offset;
  groups_.push_back(g);
}

void GuiSystem::PopGroup() {
  if (groups_.size() <= 1) {
    Log::Warn("gui: EndGroup or EndScrollView without a matching Begin");
    return;
  }
  groups_.pop_back();
}

// ---- drawing ----

void GuiSystem::DrawQuad(const Rect& local, const Rect& uv, const Color& color,
                         const GuiTexture* texture) {
  DrawQuad(local, uv, color, texture, clip());
}

void GuiSystem::DrawQuad(const Rect& local, const Rect& uv, const Color& color,
                         const GuiTexture* texture, const Rect& clip_rect) {
  // The offset goes into the rect and the matrix is passed separately, the same order as in
  // transform(), so drawing and hit testing agree. The clip is already in screen space.
  const GuiAffine m = AffineOf(GUI::matrix);
  const Vector2 o = groups_.back().offset;
  const Rect shifted(local.x + o.x, local.y + o.y, local.width, local.height);
  list_.AddQuad(shifted, uv, color, texture, clip_rect, GUI::depth, m);
}

void GuiSystem::DrawNineSlice(const Rect& r, const GuiTexture* tex, const RectOffset& border,
                              const Color& color) {
  if (!tex) return;
  const auto tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  float l = static_cast<float>(border.left), rt = static_cast<float>(border.right);
  float t = static_cast<float>(border.top), b = static_cast<float>(border.bottom);
  if (l + rt <= 0 && t + b <= 0) {
    DrawQuad(r, {0, 0, 1, 1}, color, tex);
    return;
  }
  const float w = std::fabs(r.width), h = std::fabs(r.height);
  // Borders too wide for the rect shrink in proportion: 20 + 20 in a width of 10 gives sx = 0.25,
  // so 5 each, and the empty middle column is skipped below. The texture coordinates keep the full
  // border.
  const float sx = l + rt > w ? w / (l + rt) : 1, sy = t + b > h ? h / (t + b) : 1;
  const float xs[4] = {0, l * sx, w - rt * sx, w};
  const float ys[4] = {0, t * sy, h - b * sy, h};
  const float us[4] = {0, l / tw, 1 - rt / tw, 1};
  const float vs[4] = {0, t / th, 1 - b / th, 1};
  const Rect n = r.Normalized();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell(n.x + xs[col], n.y + ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
      if (cell.width <= 0 || cell.height <= 0) continue;
      DrawQuad(cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, color, tex);
    }
  }
}

void GuiSystem::DrawText(const Rect& r, std::string_view text, const GUIStyle& style,
                         const Color& color, const Rect& clip_rect, float scroll_x) {
  if (text.empty() || color.a <= 0) return;
  const TextLayout& layout = TextCache::Get().Layout(text, style.TextParamsFor(r.width));
  // Depends on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
  // column 2 and row 1. Reordering the enum would break this.
  const int anchor = static_cast<int>(style.alignment);
  const int col = anchor % 3, row = anchor / 3;
  float y = r.y;
  if (row == 1) y += (r.height - layout.height) * 0.5f;
  if (row == 2) y += r.height - layout.height;
  // Rounds in local space, before the group offset and GUI::matrix apply.
  y = std::round(y);
  GlyphAtlas& atlas = GlyphAtlas::Get();
  const GuiTexture* tex = &atlas.texture();
  for (const TextLine& line : layout.lines) {
    float x = r.x - scroll_x;
    if (col == 1) x += (r.width - line.width) * 0.5f;
    if (col == 2) x += r.width - line.width;
    x = std::round(x);
    for (uint32_t i = line.first_glyph; i < line.first_glyph + line.glyph_count; ++i) {
      const LaidGlyph& g = layout.glyphs[i];
      const AtlasGlyph* ag = atlas.Find(g.face, g.glyph, g.size);
      if (!ag) continue;
      Color c = color;
      // A glyph's own colour replaces the given one, but is still multiplied by its alpha, so
      // coloured text fades along with the rest.
      if (g.has_color) c = {g.color.r, g.color.g, g.color.b, g.color.a * color.a};
      const Rect quad(std::round(x + g.x) + ag->left, y + std::round(g.y) - ag->top, ag->width,
                      ag->height);
      DrawQuad(quad, ag->uv, c, tex, clip_rect);
    }
  }
}

void GuiSystem::DrawStyle(const Rect& r, const GUIContent& content, const GUIStyle& style,
                          const GUIStyleState& state, float text_scroll_x) {
  if (state.background) {
    // The overflow lets the background reach beyond the control's rect; the content below is still
    // placed from the rect itself.
    DrawNineSlice(style.overflow.Add(r), state.background, style.border,
                  Tint(GUI::color, GUI::background_color));
  }
  Rect inner = style.padding.Remove(r);
  inner.x += style.content_offset.x;
  inner.y += style.content_offset.y;
  const Color content_tint = Tint(GUI::color, GUI::content_color);
  if (content.image && style.image_position != ImagePosition::TextOnly) {
    const auto iw = static_cast<float>(content.image->width());
    const auto ih = static_cast<float>(content.image->height());
    const bool only = content.text.empty() || style.image_position == ImagePosition::ImageOnly;
    Rect box = inner;
    if (!only && style.image_position == ImagePosition::ImageLeft)
      box.width = std::min(iw, inner.width);
    if (!only && style.image_position == ImagePosition::ImageAbove)
      box.height = std::min(ih, inner.height);
    // The cap of 1 means pictures shrink but never grow. A 64 by 32 image in a 32 by 32 box gets k
    // = 0.5 and is drawn 32 by 16, with 8 free above and below.
    const float k = std::min({box.width / iw, box.height / ih, 1.0f});
    const Rect img(box.x + (box.width - iw * k) * 0.5f, box.y + (box.height - ih * k) * 0.5f,
                   iw * k, ih * k);
    DrawQuad(img, {0, 0, 1, 1}, content_tint, content.image);
    if (only) return;
    // The text takes what the image box leaves, and is aligned within that remainder.
    if (style.image_position == ImagePosition::ImageLeft) inner.SetXMin(box.xMax());
    if (style.image_position == ImagePosition::ImageAbove) inner.SetYMin(box.yMax());
  }
  if (content.text.empty() || style.image_position == ImagePosition::ImageOnly) return;
  // Uses the padded rect without content_offset, so text shifted or scrolled past the padding is
  // cut there. Overflowing text still obeys the group's clip.
  const Rect text_clip = style.clipping == TextClipping::Clip
                             ? Intersect(clip(), ScreenBounds(style.padding.Remove(r)))
                             : clip();
  DrawText(inner, content.text, style, Tint(state.text_color, content_tint), text_clip,
           text_scroll_x);
}

}  // namespace eng
