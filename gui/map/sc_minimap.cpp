/*
 * Lays out the minimap and follows its target in LateUpdate, then draws the frame in OnGUI from
 * the rectangle stored there. Camera and frame hide on the same window test. Following moves this
 * object but only turns the camera, so the camera keeps up with the target only if it is attached
 * to this object.
 */
#include "gui/map/sc_minimap.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "characters/sc_man.h"
#include "game_base/window_opener.h"
#include "game_base/world_rules.h"

template <>
struct eng::EnumNames<sc_minimap::EnumMMAxis> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"xy", 0}, {"x", 1}, {"y", 2}}};
};

// On 1000 x 500 with axis xy, size 1 and pos (0.1, 0.9), `screen_size` is 150 and the camera
// square is (100, 300, 150, 150) from the bottom. Its top edge, 450, lies 50 below the screen's
// top. The border is 150 / 20 = 7.5, half on each side, so the frame is (96.25, 46.25, 157.5,
// 157.5).
sc_minimap::Layout sc_minimap::LayoutFor(int w, int h) const {
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  Layout out;
  out.screen_size = axis == EnumMMAxis::x   ? 0.05f * fw
                    : axis == EnumMMAxis::y ? 0.05f * fh
                                            : 0.1f * (fw + fh);
  const float a = out.screen_size * size;
  out.camera = {pos.x * fw, pos.y * fh - a, a, a};
  // Taken from the unscaled size, so `size` does not thicken the border.
  const float b = out.screen_size / 20;
  out.frame = {pos.x * fw - b / 2, fh - pos.y * fh - b / 2, a + b, a + b};
  return out;
}

bool sc_minimap::HudShown() const {
  const WindowOpener* windows = WindowOpener::Of(*this);
  // A scene without a window opener counts as showing the HUD.
  return !windows || windows->window_index == 0;
}

void sc_minimap::LateUpdate() {
  const int w = widget::ScreenWidth(), h = widget::ScreenHeight();
  const Layout layout = LayoutFor(w, h);
  screen_size = layout.screen_size;
  rect = layout.frame;
  eng::Camera* camera = main_camera.Get();
  if (camera) {
    if (camera->enabled() != HudShown()) camera->set_enabled(HudShown());
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The camera takes fractions of the screen. They are refreshed while it is disabled too, so
    // the view is in place when the HUD returns.
    camera->rect = {layout.camera.x / fw, layout.camera.y / fh, layout.camera.width / fw,
                    layout.camera.height / fh};
  }
  Follow();
}

const eng::Object* sc_minimap::Followed() const {
  if (const eng::Object* t = target.Get()) return t;
  // Without a target of its own the minimap follows the local player.
  const WorldRules* network = WorldRules::Of(*this);
  const sc_man* man = network ? network->script_man.Get() : nullptr;
  return man ? &man->object() : nullptr;
}

void sc_minimap::Follow() {
  const eng::Object* followed = Followed();
  if (!followed) return;
  transform().set_position(followed->transform().position());
  if (eng::Camera* camera = main_camera.Get()) {
    const eng::Vector3 own = camera->transform().euler_angles();
    // Only the heading is copied; the camera's own x and z angles keep its downward view.
    camera->transform().set_euler_angles({own.x, followed->transform().euler_angles().y, own.z});
  }
}

void sc_minimap::OnGUI() {
  // The frame shows also while the widgets are silenced, but not over a window.
  if (!HudShown()) return;
  const eng::GuiTexture* picture = frame_.Get(texture);
  if (!picture) return;
  // The drawing colour is shared by the whole GUI pass, so it is put back after the tint.
  const eng::Color old = eng::GUI::color;
  eng::GUI::color = radar_color;
  eng::GUI::DrawTexture(rect, picture);
  eng::GUI::color = old;
}

// `screen_size` and `rect` are not bound, as LateUpdate recomputes them.
void sc_minimap::Reflect(eng::TypeBuilder<sc_minimap>& t) {
  t.Field("main_camera", &sc_minimap::main_camera);
  t.Field("target", &sc_minimap::target);
  t.Field("texture", &sc_minimap::texture);
  t.Field("axis", &sc_minimap::axis);
  t.Field("pos", &sc_minimap::pos);
  t.Field("radar_color", &sc_minimap::radar_color);
  t.Field("size", &sc_minimap::size);
}
