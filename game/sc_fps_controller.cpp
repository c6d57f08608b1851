/*
 * Measures and shows the frame rate, steps a label through fonts, and keeps the largest force
 * seen, each in a component driven by its own Update. The meter's path runs from the key check
 * through Measure to WriteText, and fps, carried from frame to frame, is its only smoothing state.
 * The Activate switches stand outside that path: Reflect registers them by name, and each works
 * directly on the scene objects it refers to. References that resolve to null are skipped.
 */
#include "game/sc_fps_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_style.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/light.h"
#include "game/sc_game.h"
#include "gui/gui_label.h"

namespace {

constexpr float kRed = 20;
constexpr float kYellow = 50;

// Default stream formatting keeps six significant digits, so 1234.5678 reads as 1234.57.
std::string VectorText(const eng::Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

void SetShown(eng::Transform* t, bool shown) {
  if (t) t->object().SetActive(shown);
}

}  // namespace

void sc_fps_controller::Update() {
  if (eng::Input::GetKeyUp(kDeveloperKey)) ToggleOverlays();
  Measure(runtime().time().delta_time());
}

// The overlays hang under the meter, hidden until a developer asks for them; the meter itself
// keeps measuring, so its rate is settled when it shows.
void sc_fps_controller::ToggleOverlays() {
  const eng::Transform& t = transform();
  for (int i = 0; i < t.child_count(); ++i) {
    eng::Object& overlay = t.GetChild(i)->object();
    overlay.SetActive(!overlay.active_self());
  }
}

void sc_fps_controller::Measure(float dt) {
  // A frame of zero length would divide by zero; the rate then stands still, but the text is still
  // written.
  if (dt > 0) {
    // The step scales with dt, so the limit holds per second at any frame rate. Starting from 0
    // with dt = 0.02, the raw rate is 50 but the step is 2, so the first frame gives 2 and 50 is
    // reached after 25 frames.
    const float step = kMaxChangePerSecond * dt;
    fps += std::clamp(1.0f / dt - fps, -step, step);
  }
  if (gui_label* label = text_fps.Get()) WriteText(label->text);
}

void sc_fps_controller::WriteText(std::string& out) const {
  // Truncated; the small margin keeps a steady 60 whose float quotient lands just below it at 60.
  const std::string_view colour = SelectColor();
  char buf[64];
  // The explicit length is needed because a string_view need not end in a zero byte. The longest
  // colour and the longest int together stay well under the 64 bytes.
  std::snprintf(buf, sizeof buf, "FPS: <color=%.*s>%d</color>", static_cast<int>(colour.size()),
                colour.data(), static_cast<int>(fps + 1e-3f));
  out = buf;
}

// Each limit belongs to the band above it: exactly 20 is yellow and exactly 50 is lime.
std::string_view sc_fps_controller::SelectColor() const {
  if (fps < kRed) return "red";
  if (fps < kYellow) return "yellow";
  return "lime";
}

void sc_fps_controller::ActivateGUI() {
  activate_gui = !activate_gui;
  // Every element gets the same state from the one flag, unlike ToggleOverlays, which flips each
  // object by its own state.
  for (const eng::Ref<eng::Transform>& element : gui_elements) SetShown(element.Get(), activate_gui);
}

void sc_fps_controller::ActivateMiniMap() {
  if (eng::Transform* map = mini_map.Get()) SetShown(map, !map->object().active_self());
}

void sc_fps_controller::ActivateShadows() {
  const sc_game* registry = script_game.Get();
  eng::Object* sun = registry ? registry->direction_light.Get() : nullptr;
  eng::Light* light = sun ? sun->GetComponent<eng::Light>() : nullptr;
  if (!light) return;
  // Any setting other than kNone is switched to kNone, and switching back on gives kHard, whatever
  // was set before.
  light->shadows = light->shadows == eng::LightShadows::kNone ? eng::LightShadows::kHard
                                                              : eng::LightShadows::kNone;
}

// The renderer has no occlusion culling to switch.
void sc_fps_controller::ActivateOclusion() {}

void sc_fps_controller::Reflect(eng::TypeBuilder<sc_fps_controller>& t) {
  t.Field("script_game", &sc_fps_controller::script_game);
  t.Field("text_fps", &sc_fps_controller::text_fps);
  t.Field("mini_map", &sc_fps_controller::mini_map);
  t.Field("gui_elements", &sc_fps_controller::gui_elements);
  t.Field("activate_gui", &sc_fps_controller::activate_gui);
  t.Method("ActivateGUI", &sc_fps_controller::ActivateGUI);
  t.Method("ActivateMiniMap", &sc_fps_controller::ActivateMiniMap);
  t.Method("ActivateShadows", &sc_fps_controller::ActivateShadows);
  t.Method("ActivateOclusion", &sc_fps_controller::ActivateOclusion);
}

void sc_font_view::Update() {
  if (eng::Input::GetKeyUp(eng::KeyCode::RightArrow)) Step(1);
  if (eng::Input::GetKeyUp(eng::KeyCode::LeftArrow)) Step(-1);
}

void sc_font_view::Step(int _step) {
  if (fonts.empty()) return;
  // The empty list is refused first because std::clamp needs a lower bound no greater than the
  // upper one. With three fonts, a step of 1 from index 2 stays at 2.
  index = std::clamp(index + _step, 0, static_cast<int>(fonts.size()) - 1);
  gui_label* label = GetComponent<gui_label>();
  const eng::GuiFont* font = eng::GuiFont::Find(fonts[static_cast<size_t>(index)]);
  // The index has already moved by now, so a font that is not found leaves the label as it was and
  // the next key press goes on from there.
  if (!label || !font) return;
  // The style is optional and must exist before its font can be set.
  if (!label->gui_style) label->gui_style.emplace();
  label->gui_style->font = font;
}

void sc_font_view::Reflect(eng::TypeBuilder<sc_font_view>& t) {
  t.Field("fonts", &sc_font_view::fonts);
  t.Field("index", &sc_font_view::index);
}

void Test_sc::Update() {
  // The whole vector is kept when it is longer, not the largest of each component.
  if (force.Magnitude() > force_max.Magnitude()) force_max = force;
}

void Test_sc::OnGUI() {
  const float x = static_cast<float>(eng::Screen::width() / 2);
  const float y = static_cast<float>(eng::Screen::height() / 2);
  eng::GUI::Label(eng::Rect(x, y, 200, 100), "FORCE" + VectorText(force));
  eng::GUI::Label(eng::Rect(x, y + 100, 200, 100), "MAX_FORCE" + VectorText(force_max));
}

void Test_sc::Reflect(eng::TypeBuilder<Test_sc>& t) {
  t.Field("force", &Test_sc::force);
  t.Field("force_max", &Test_sc::force_max);
}
