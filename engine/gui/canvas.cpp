/*
 * Lays out canvases, draws their elements and hands them touches and typed text, all in one pass
 * hooked into the GUI system. CanvasSystem::Pass picks the current runtime's canvases, sorts them
 * and sends each object tree through CanvasPass, which places an element from its parent's rect,
 * draws it and lists buttons and input fields in draw order. Input runs after the last walk, since
 * it searches those lists backwards to find what lies on top. Attaching a canvas puts it on the
 * live list that Pass reads, and destruction takes it off.
 */
#include "engine/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/rich_text.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"

namespace eng {

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<std::string_view, int>, 9> kNames{{{"UpperLeft", 0},
                                                                           {"UpperCenter", 1},
                                                                           {"UpperRight", 2},
                                                                           {"MiddleLeft", 3},
                                                                           {"MiddleCenter", 4},
                                                                           {"MiddleRight", 5},
                                                                           {"LowerLeft", 6},
                                                                           {"LowerCenter", 7},
                                                                           {"LowerRight", 8}}};
};
template <>
struct EnumNames<FontStyle> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}}};
};
template <>
struct EnumNames<ImageType> {
  // Filled is 3, as in the ImageType enum, so an entry's position in this array is not its value.
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"Simple", 0}, {"Sliced", 1}, {"Filled", 3}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"Horizontal", 0}, {"Vertical", 1}}};
};
template <>
struct EnumNames<ButtonArgument> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"None", 0}, {"Int", 1}, {"Bool", 2}}};
};

namespace {

constexpr int kCanvasDepth = 1 << 20;  // under every immediate-mode control

Matrix4 ToMatrix(const GuiAffine& t) {
  Matrix4 m = Matrix4::Identity();
  m(0, 0) = t.a;
  m(1, 0) = t.b;
  m(0, 1) = t.c;
  m(1, 1) = t.d;
  m(0, 3) = t.tx;
  m(1, 3) = t.ty;
  return m;
}

GuiAffine Translate(float x, float y) {
  return {1, 0, 0, 1, x, y};
}

// Rotation (degrees, counter-clockwise in y-up units) and scale about the pivot point.
GuiAffine LocalTransform(const Transform& tr, const Vector2& pivot) {
  const float z = tr.local_euler_angles().z * 3.14159265358979f / 180.0f;
  const Vector3 s = tr.local_scale();
  const float c = std::cos(z), n = std::sin(z);
  const GuiAffine rs{c * s.x, n * s.x, -n * s.y, c * s.y, 0, 0};
  // Read right to left: the pivot moves to the origin, scale and turn apply there, and the pivot
  // moves back to where it was.
  return Translate(pivot.x, pivot.y) * rs * Translate(-pivot.x, -pivot.y);
}

// An element that takes input, kept for testing points later in the same pass. The casts back from
// Behaviour rely on Draw putting UiButton in one list and UiInputField in the other.
struct Hit {
  Behaviour* element;
  GuiAffine local_to_screen;  // element space: (0..w, 0..h), y down
  Vector2 size;
};

struct CanvasPass {
  GuiSystem& gui;
  std::vector<Hit>& buttons;
  std::vector<Hit>& fields;

  Rect clip;

  // Draws an object before its children, so children cover their parent and later siblings cover
  // earlier ones. Rects stay in canvas units without rotation or scale; those gather in the
  // transform handed down. An inactive object ends its whole branch.
  void Walk(Object& object, const Rect& parent_rect, const GuiAffine& parent_to_screen) {
    if (!object.active_in_hierarchy()) return;
    // Without a RectTransform nothing of the object is drawn, but its children are still laid out
    // in the rect and transform handed down.
    auto* rt = object.GetComponent<RectTransform>();
    Rect rect = parent_rect;
    GuiAffine to_screen = parent_to_screen;
    const Rect outer_clip = clip;
    if (rt) {
      rect = rt->LocalRect(parent_rect);
      const Vector2 pivot(rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y);
      // This transform still has y up and is what the children get; the flipped one below serves
      // this element alone.
      to_screen = parent_to_screen * LocalTransform(object.transform(), pivot);
      // Element space: y down from the rect's top-left.
      const GuiAffine element = to_screen * GuiAffine{1, 0, 0, -1, rect.x, rect.yMax()};
      rt->set_screen_rect(ScreenRectOf(element, rect.size()));
      if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        clip = Clipped(clip, rt->screen_rect());
      }
      Draw(object, element, rect.size());
    }
    for (Transform* child : object.transform().children()) {
      Walk(child->object(), rect, to_screen);
    }
    clip = outer_clip;
  }

  // Disjoint rects give an empty rect, not a negative one: for x spans 0..10 and 20..30, x0 is 20
  // and x1 is 10, so the right edge is raised to 20.
  static Rect Clipped(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }

  static Rect ScreenRectOf(const GuiAffine& e, const Vector2& size) {
    const Vector2 a = e.Apply({0, 0}), b = e.Apply({size.x, size.y});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y));
  }

  void Draw(Object& object, const GuiAffine& element, const Vector2& size) {
    // The calls below draw from (0, 0) to size, and this matrix carries that to the screen. Pass
    // resets it after the last canvas.
    GUI::matrix = ToMatrix(element);
    if (auto* image = object.GetComponent<UiImage>(); image && image->enabled()) {
      DrawImage(*image, size);
    }
    if (auto* text = object.GetComponent<UiText>(); text && text->enabled()) DrawText(*text, size);
    if (auto* b = object.GetComponent<UiButton>(); b && b->enabled()) {
      buttons.push_back({b, element, size});
    }
    if (auto* f = object.GetComponent<UiInputField>(); f && f->enabled()) {
      fields.push_back({f, element, size});
    }
  }

  void DrawImage(const UiImage& image, const Vector2& size) {
    const GuiTexture* tex = image.sprite() ? image.sprite() : BuiltinGuiTexture("white");
    Rect r(0, 0, size.x, size.y);
    Rect uv(0, 0, 1, 1);
    if (image.type == ImageType::Filled) {
      const float f = std::clamp(image.fill_amount, 0.0f, 1.0f);
      if (image.fill_method == FillMethod::Horizontal) {
        // Filling from the right moves the rect and the texture window together, so the picture is
        // uncovered and not squeezed: at width 200 and f = 0.25, x is 150 and uv.x is 0.75.
        if (image.fill_origin == 1) r.x = size.x * (1 - f), uv.x = 1 - f;
        r.width = size.x * f;
        uv.width = f;
      } else {
        if (image.fill_origin == 0) r.y = size.y * (1 - f), uv.y = 1 - f;  // from the bottom
        r.height = size.y * f;
        uv.height = f;
      }
    }
    if (image.preserve_aspect && tex->height() > 0 && size.y > 0) {
      const float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
      if (size.x / size.y > aspect) {
        r.width = size.y * aspect;
        r.x = (size.x - r.width) * 0.5f;
      } else {
        r.height = size.x / aspect;
        r.y = (size.y - r.height) * 0.5f;
      }
    }
    if (image.type == ImageType::Sliced && image.sprite()) {
      gui.DrawNineSlice(r, tex, {4, 4, 4, 4}, image.color);
    } else {
      gui.DrawQuad(r, uv, image.color, tex, clip);
    }
  }

  void DrawText(const UiText& text, const Vector2& size) {
    GUIStyle style;
    style.font_size = std::clamp(text.font_size, 1, 512);
    style.font_style = text.font_style;
    style.alignment = text.alignment;
    style.rich_text = text.rich_text;
    style.word_wrap = text.word_wrap;
    style.font = text.font.empty() ? nullptr : GuiFont::Find(text.font);
    gui.DrawText({0, 0, size.x, size.y}, text.text, style, text.color * GUI::color, clip);
  }

  // Tests in element space, so rotation and scale need no special case. The far edges are
  // excluded: at width 100, x = 0 is inside and x = 100 is not.
  static bool Inside(const Hit& h, const Vector2& screen) {
    const Vector2 p = h.local_to_screen.Inverse().Apply(screen);
    return p.x >= 0 && p.y >= 0 && p.x < h.size.x && p.y < h.size.y;
  }

  // Touches are handled before typed text, so a field focused by a touch in this pass already gets
  // this pass's characters.
  void RunInput() {
    const InputSystem* in = InputSystem::Active();
    if (!in) return;
    const float h = static_cast<float>(Screen::height());
    for (const Touch& t : in->touches()) {
      // Touch positions count y up from the bottom, hit transforms count it down from the top: at
      // height 600, y = 100 becomes 500.
      const Vector2 p(t.position.x, h - t.position.y);
      if (t.phase == TouchPhase::Began) Press(t.finger_id, p);
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        Release(t.finger_id, p, t.phase == TouchPhase::Ended);
      }
    }
    // Buttons whose finger vanished are released without a click.
    for (Hit& b : buttons) {
      auto* button = static_cast<UiButton*>(b.element);
      const bool alive =
          std::any_of(in->touches().begin(), in->touches().end(),
                      [&](const Touch& t) { return t.finger_id == button->finger(); });
      if (button->pressed() && !alive) button->SetPressed(false, -1);
    }
    Type(in->input_string());
  }

  void Press(int finger, const Vector2& p) {
    // Backwards, since the last button drawn is on top. One that is not interactable is passed
    // over and does not shield those beneath it. The finger id lets Release find the button again.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
      auto* button = static_cast<UiButton*>(it->element);
      if (!button->interactable || !Inside(*it, p)) continue;
      button->SetPressed(true, finger);
      break;
    }
    bool focused_one = false;
    // No early exit: each field has to be told, so that the topmost hit gains focus and the others
    // lose it. A press outside them all clears focus.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
      auto* field = static_cast<UiInputField*>(it->element);
      const bool hit = !focused_one && field->interactable && Inside(*it, p);
      field->set_focused(hit);
      focused_one |= hit;
    }
  }

  void Release(int finger, const Vector2& p, bool ended) {
    for (Hit& b : buttons) {
      auto* button = static_cast<UiButton*>(b.element);
      if (!button->pressed() || button->finger() != finger) continue;
      // Cleared before Click, so the bound method already sees the button as released. Sliding off
      // the button or a canceled touch releases it without a click.
      button->SetPressed(false, -1);
      if (ended && button->interactable && Inside(b, p)) button->Click();
    }
  }

  void Type(std::string_view typed) {
    for (Hit& f : fields) {
      auto* field = static_cast<UiInputField*>(f.element);
      if (!field->focused()) continue;
      if (!typed.empty()) {
        for (char32_t c : DecodeUtf8(typed)) {
          if (c == U'\b') {
            // Walks back over UTF-8 continuation bytes to the lead byte, so one backspace removes
            // a whole code point: for the bytes 61 C3 A9, cut goes 3, 2, 1 and 61 remains. On
            // empty text nothing is erased.
            size_t cut = field->text.size();
            while (cut > 0 && (static_cast<unsigned char>(field->text[--cut]) & 0xC0) == 0x80) {
            }
            field->text.erase(cut);
          } else if (c >= 0x20 &&
                     (field->character_limit <= 0 ||
                      Utf8Length(field->text) < static_cast<size_t>(field->character_limit))) {
            AppendUtf8(c, field->text);
          }
        }
      }
      // Runs even when nothing was typed, so a focused field's label also follows text set from
      // elsewhere.
      if (UiText* t = field->text_component.Get()) t->text = field->text;
    }
  }
};

}  // namespace

// ---- components ----

namespace {

// The canvases of every runtime in creation order; each pass takes its own runtime's.
std::vector<Canvas*>& LiveCanvases() {
  static auto* list = new std::vector<Canvas*>();  // outlives static destruction
  return *list;
}

}  // namespace

Canvas::~Canvas() {
  std::erase(LiveCanvases(), this);
}

void Canvas::OnAttach() {
  LiveCanvases().push_back(this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sorting_order", &Canvas::sorting_order);
  t.Field("reference_resolution", &Canvas::reference_resolution);
  t.Field("match_width_or_height", &Canvas::match_width_or_height);
  t.Field("sum_reference", &Canvas::sum_reference);
}

float Canvas::ScaleFactor() const {
  if (sum_reference > 0) {
    return static_cast<float>(Screen::width() + Screen::height()) / sum_reference;
  }
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
  const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  // Blending the logarithms gives a geometric mean, so doubling one side and halving the other
  // cancel out at m = 0.5. With reference 800 by 600 on a 1600 by 600 screen, lw = 1, lh = 0 and
  // the factor is about 1.41.
  const float lw = std::log2(static_cast<float>(Screen::width()) / reference_resolution.x);
  const float lh = std::log2(static_cast<float>(Screen::height()) / reference_resolution.y);
  return std::exp2(lw + (lh - lw) * m);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchor_min", &RectTransform::anchor_min);
  t.Field("anchor_max", &RectTransform::anchor_max);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("size_delta", &RectTransform::size_delta);
  t.Field("anchored_position", &RectTransform::anchored_position);
}

// The anchors span part of the parent and size_delta is added to that span. In an 800 by 600
// parent at the origin with anchored_position zero, the default anchors give the rect (350, 250,
// 100, 100), while anchors 0 and 1 with size_delta -20 give (10, 10, 780, 580).
Rect RectTransform::LocalRect(const Rect& parent) const {
  const Vector2 lo(parent.x + anchor_min.x * parent.width, parent.y + anchor_min.y * parent.height);
  const Vector2 hi(parent.x + anchor_max.x * parent.width, parent.y + anchor_max.y * parent.height);
  const Vector2 size(hi.x - lo.x + size_delta.x, hi.y - lo.y + size_delta.y);
  const Vector2 anchor(lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y);
  const Vector2 at(anchor.x + anchored_position.x, anchor.y + anchored_position.y);
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

void RectMask::Reflect(TypeBuilder<RectMask>&) {}

void UiImage::Reflect(TypeBuilder<UiImage>& t) {
  t.Field("sprite", &UiImage::sprite_path);
  t.Field("color", &UiImage::color);
  t.Field("type", &UiImage::type);
  t.Field("fill_method", &UiImage::fill_method);
  t.Field("fill_amount", &UiImage::fill_amount);
  t.Field("fill_origin", &UiImage::fill_origin);
  t.Field("preserve_aspect", &UiImage::preserve_aspect);
  t.Field("raycast_target", &UiImage::raycast_target);
}

// A sprite set before Awake is kept. A failed load leaves sprite_ null, and DrawImage then uses
// the white texture.
void UiImage::Awake() {
  // Without a GUI nothing draws the picture: it is not loaded.
  if (sprite_path.empty() || sprite_ || !runtime().GetSubsystem<GuiSystem>()) return;
  sprite_ = runtime().resources().Load<GuiTexture>(sprite_path);
  if (!sprite_) Log::Warn("canvas image ", object().name(), ": no picture ", sprite_path);
}

void UiText::Reflect(TypeBuilder<UiText>& t) {
  t.Field("text", &UiText::text);
  t.Field("font_size", &UiText::font_size);
  t.Field("color", &UiText::color);
  t.Field("alignment", &UiText::alignment);
  t.Field("font_style", &UiText::font_style);
  t.Field("rich_text", &UiText::rich_text);
  t.Field("word_wrap", &UiText::word_wrap);
  t.Field("font", &UiText::font);
}

void UiButton::Reflect(TypeBuilder<UiButton>& t) {
  t.Field("interactable", &UiButton::interactable);
  t.Field("target", &UiButton::target);
  t.Field("component", &UiButton::component);
  t.Field("method", &UiButton::method);
  t.Field("argument", &UiButton::argument);
  t.Field("int_argument", &UiButton::int_argument);
  t.Field("bool_argument", &UiButton::bool_argument);
}

// Calls the method on the first component, in the object's order, that fits the type name and has
// it, and returns that call's result. A button with no target or method name returns false without
// a warning; the warning is for a binding that matches nothing.
bool UiButton::Click() {
  Object* obj = target.Get();
  if (!obj || method.empty()) return false;
  for (const auto& c : obj->components()) {
    const TypeInfo& type = c->GetType();
    if (!component.empty()) {
      // An unregistered type name matches no component and so ends in the warning; a component
      // derived from the named type is accepted.
      const TypeInfo* wanted = TypeRegistry::Get().Find(component);
      if (!wanted || !type.IsA(*wanted)) continue;
    }
    const MethodInfo* m = type.FindMethod(method);
    if (!m) continue;
    std::vector<Variant> args;
    if (argument == ButtonArgument::Int) args.emplace_back(static_cast<int32_t>(int_argument));
    if (argument == ButtonArgument::Bool) args.emplace_back(bool_argument);
    return m->call(c.get(), args);
  }
  Log::Warn("canvas button ", object().name(), ": no method ", component,
            component.empty() ? "" : "::", method, " on ", obj->name());
  return false;
}

void UiInputField::Reflect(TypeBuilder<UiInputField>& t) {
  t.Field("text_component", &UiInputField::text_component);
  t.Field("text", &UiInputField::text);
  t.Field("character_limit", &UiInputField::character_limit);
  t.Field("interactable", &UiInputField::interactable);
}

// ---- the pass ----

void CanvasSystem::Install(GuiSystem& gui) {
  gui.AddPassHook(&CanvasSystem::Pass);
}

void CanvasSystem::Pass(GuiSystem& gui) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  const Scene* active = &rt->active_scene();
  const Scene* kept = &rt->persistent_scene();
  // The pass's lists are lent for the pass: it runs every frame.
  ScratchList<Canvas*> kept_canvases;
  std::vector<Canvas*>& canvases = kept_canvases.list();
  for (Canvas* c : LiveCanvases()) {
    const Scene* scene = &c->object().scene();
    // The scenes are compared by address, which also leaves out the canvases other runtimes have
    // on the shared list.
    if ((scene == active || scene == kept) && c->is_active_and_enabled()) canvases.push_back(c);
  }
  // Equal orders: the active scene's canvases before the kept ones, then creation order. A
  // stable sort in place: the canvases are few.
  auto before = [kept](const Canvas* a, const Canvas* b) {
    if (a->sorting_order != b->sorting_order) return a->sorting_order < b->sorting_order;
    return &a->object().scene() != kept && &b->object().scene() == kept;
  };
  for (size_t i = 1; i < canvases.size(); ++i) {
    for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j) {
      std::swap(canvases[j], canvases[j - 1]);
    }
  }
  ScratchList<Hit> buttons, fields;
  CanvasPass pass{gui, buttons.list(), fields.list(), gui.clip()};
  for (Canvas* canvas : canvases) {
    // Higher depths are drawn first, so a higher sorting_order lies on top: order 0 gives 1048576
    // and order 1000 gives 1047576. Orders past the clamp share a depth but keep their stacking,
    // since canvases are walked in sorted order.
    GUI::depth = kCanvasDepth - std::clamp(canvas->sorting_order, -1000, 1000);
    const float s = canvas->ScaleFactor();
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Scales and flips y: canvas (0, 0) lands on the screen's bottom-left corner, (0, h). At s =
    // 2, a 1600 by 1200 screen becomes a root of 800 by 600 units.
    const GuiAffine canvas_to_screen{s, 0, 0, -s, 0, h};
    const Rect root(0, 0, w / s, h / s);
    // The walk starts at the children, so an image or text on the canvas's own object is not drawn
    // by it.
    for (Transform* child : canvas->transform().children()) {
      pass.Walk(child->object(), root, canvas_to_screen);
    }
  }
  GUI::matrix = Matrix4::Identity();
  pass.RunInput();
}

}  // namespace eng
