/*
 * Keeps a map marker on the object it follows and shows the picture for that object's state.
 * Update handles a lost target first, then position, rotation, state and arrow in that order. The
 * state is an index into `icon`, and ActivateIcon shows the picture at that index and hides the
 * others. A marker ends in one of two ways, chosen by `auto_deactivate`: it is switched off and
 * moved to `pool_mm_icon_f` in the world rules, or it is destroyed.
 */
#include "gui/map/sc_mp_icon.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"

namespace {

// Indices into `icon` for a followed man. A vehicle's marker uses the same list with its own
// meaning: 0 for the vehicle the local player sits in, 1 for any other.
constexpr int kStateFoot = 1;
constexpr int kStateCar = 2;
constexpr int kStateHelicopter = 3;
constexpr int kStateDead = 4;

// Looks the world up when `script_game` is unset and does not store the result. Gives null when
// either link is missing, so callers have to test it.
WorldRules* NetworkOf(const sc_mp_icon& icon) {
  const WorldAssets* game = icon.script_game.Get();
  if (!game) game = WorldAssets::Find();
  return game ? game->script_network.Get() : nullptr;
}

void Erase(std::vector<eng::Ref<sc_mp_icon>>& list, const sc_mp_icon* icon) {
  std::erase_if(list, [icon](const eng::Ref<sc_mp_icon>& e) { return e.Get() == icon; });
}

void Tint(eng::Object& object, const eng::Color& color) {
  std::vector<eng::Renderer*> renderers;
  // Inactive children are included, so pictures that are hidden now have the right colour once
  // they are shown.
  object.GetComponentsInChildren(renderers, true);
  for (eng::Renderer* r : renderers) r->material().color = color;
}

}  // namespace

void sc_mp_icon::Update() {
  if (!started_) {
    started_ = true;
    // An index set before the first update is kept. `started_` is not reset by DeactivateIcon, so
    // a marker taken into use again does not come through here.
    if (icon_index < 0) ActivateIcon(kStateFoot);
  }
  eng::Object* followed = target.Get();
  if (!followed) {
    // Without `auto_dellete` the marker stays where it last stood.
    if (auto_dellete) Release();
    return;
  }
  Follow(*followed);
  // Comes after Follow, so the camera's heading wins when `rotate_to_target` is set as well.
  if (freez_rotate) FreezeRotation();
  UpdateState();
  UpdateArrow();
}

void sc_mp_icon::Follow(const eng::Object& followed) {
  transform().set_position(followed.transform().position());
  if (rotate_to_target) transform().set_euler_angles({0, followed.transform().euler_angles().y, 0});
}

float sc_mp_icon::CameraHeading() {
  // The main camera is looked up once and again only when the reference is empty. An inactive
  // camera counts as heading 0.
  if (!camera_) camera_ = eng::Camera::main();
  const eng::Camera* camera = camera_.Get();
  return camera && camera->object().active_in_hierarchy() ? camera->transform().euler_angles().y
                                                           : 0;
}

void sc_mp_icon::FreezeRotation() {
  transform().set_euler_angles({0, CameraHeading(), 0});
}

void sc_mp_icon::UpdateState() {
  if (const sc_man* man = target_man.Get()) {
    int state = kStateFoot;
    // Death is tested before the vehicle, so a man who dies in a car shows the dead picture, not
    // the car.
    if (man->death) {
      state = kStateDead;
    } else if (const sc_vehicle* v = man->script_vehicle.Get()) {
      state = v->type == sc_vehicle::EnumVehicleType::helicopter ? kStateHelicopter : kStateCar;
    }
    // Activates only on a change, so objects are not switched again every frame.
    if (state != icon_index) ActivateIcon(state);
  } else if (const sc_vehicle* vehicle = target_vehicle.Get()) {
    const WorldRules* network = NetworkOf(*this);
    const sc_man* mine = network ? network->script_man.Get() : nullptr;
    const int state = mine && mine->script_vehicle.Get() == vehicle ? 0 : 1;
    if (state != icon_index) ActivateIcon(state);
  } else if (const sc_animal* animal = target_animal.Get();
             animal && auto_dellete && animal->death) {
    // Clearing the target sends the next Update into Release; the arrow is still updated in this
    // one.
    target = nullptr;
  }
}

bool sc_mp_icon::ArrowShown(float d, float mini_map_scale) {
  // With a map scale of 1.5 the arrow shows from a distance of 150 on, the limit included.
  return d >= mini_map_scale * 100;
}

std::optional<float> sc_mp_icon::ArrowHeading(const eng::Vector3& from, const eng::Vector3& to) {
  // Height is ignored. The x difference goes first into atan2, so 0 degrees points along +z and 90
  // along +x: from (0, 0, 0) to (10, 0, 0) gives 90. Points closer than 0.00001 have no usable
  // direction, and the arrow then keeps its last heading.
  const float dx = to.x - from.x, dz = to.z - from.z;
  if (dx * dx + dz * dz < 1e-10f) return std::nullopt;
  return std::atan2(dx, dz) * 180 / 3.14159265358979f;
}

void sc_mp_icon::UpdateArrow() {
  eng::Object* arrow = mm_arrow.Get();
  if (!arrow) return;
  if (!direct_arrow) {
    if (arrow->active_self()) arrow->SetActive(false);
    return;
  }
  // Heading and distance are measured to the arrow's own position, which is only read here.
  const eng::Vector3 at = arrow->transform().position();
  const eng::Vector3 mine = transform().position();
  if (const std::optional<float> heading = ArrowHeading(mine, at)) {
    arrow->transform().set_local_euler_angles({0, *heading, 0});
  }
  if (freez_rotate_arrow && arrow->transform().child_count() > 0) {
    // Set in world angles and after the arrow's turn, which would otherwise carry the child along.
    arrow->transform().GetChild(0)->set_euler_angles({-90, CameraHeading() + 180, 0});
  }
  const WorldRules* network = NetworkOf(*this);
  const float scale = network ? network->mini_map_scale : 1;
  const bool shown = ArrowShown(eng::Vector3::Distance(at, mine), scale);
  if (arrow->active_self() != shown) arrow->SetActive(shown);
}

// Colours three groups in different ways: each picture in `icon` with its children, the arrow's
// first child with its children, and only the renderers directly on the first child of
// `visual_icon`, through the shader property `_TintColor`.
void sc_mp_icon::SetColor(float r, float g, float b, float a) {
  color = {r, g, b, a};
  for (const eng::Ref<eng::Object>& picture : icon) {
    if (eng::Object* o = picture.Get()) Tint(*o, color);
  }
  if (eng::Object* arrow = mm_arrow.Get(); arrow && arrow->transform().child_count() > 0) {
    Tint(arrow->transform().GetChild(0)->object(), color);
  }
  if (eng::Object* visual = visual_icon.Get(); visual && visual->transform().child_count() > 0) {
    std::vector<eng::Renderer*> renderers;
    visual->transform().GetChild(0)->object().GetComponents(renderers);
    for (eng::Renderer* rend : renderers) rend->material().SetColor("_TintColor", color);
  }
}

void sc_mp_icon::ActivateIcon(int _icon) {
  icon_index = _icon;
  if (eng::Object* visual = visual_icon.Get()) {
    // A man's extra visual is hidden while he is in a car; for other targets it is hidden at index
    // 0, which for a vehicle means the player's own.
    visual->SetActive(target_man ? _icon != kStateCar : _icon != 0);
  }
  for (size_t j = 0; j < icon.size(); ++j) {
    // An index outside the list hides all the pictures: with three entries, 4 shows none.
    if (eng::Object* o = icon[j].Get()) o->SetActive(static_cast<int>(j) == _icon);
  }
}

void sc_mp_icon::DeactivateIcon() {
  if (!auto_deactivate) return;
  // The man may already hold another marker, so his link is cleared only if it points here. This
  // has to happen before `target_man` is reset.
  if (sc_man* man = target_man.Get(); man && man->script_icon.Get() == this) {
    man->script_icon = nullptr;
  }
  target = nullptr;
  target_man = nullptr;
  target_vehicle = nullptr;
  target_animal = nullptr;
  if (eng::Object* arrow = mm_arrow.Get()) arrow->SetActive(false);
  object().SetActive(false);
  if (WorldRules* network = NetworkOf(*this)) {
    // Erasing from both lists before adding leaves the marker in `pool_mm_icon_f` exactly once,
    // even after a repeated call.
    Erase(network->pool_mm_icon_u, this);
    Erase(network->pool_mm_icon_f, this);
    network->pool_mm_icon_f.emplace_back(this);
  }
}

void sc_mp_icon::Release() {
  if (auto_deactivate) {
    DeactivateIcon();
    return;
  }
  if (sc_man* man = target_man.Get(); man && man->script_icon.Get() == this) {
    man->script_icon = nullptr;
  }
  if (WorldRules* network = NetworkOf(*this)) Erase(network->pool_mm_icon_u, this);
  // The arrow is held by reference and is destroyed on its own, so it does not outlast the marker
  // if it stands outside its hierarchy.
  if (eng::Object* arrow = mm_arrow.Get()) runtime().Destroy(arrow);
  runtime().Destroy(&object());
}

void sc_mp_icon::Reflect(eng::TypeBuilder<sc_mp_icon>& t) {
  t.Field("script_game", &sc_mp_icon::script_game);
  t.Field("target_man", &sc_mp_icon::target_man);
  t.Field("target_vehicle", &sc_mp_icon::target_vehicle);
  t.Field("target_animal", &sc_mp_icon::target_animal);
  t.Field("target", &sc_mp_icon::target);
  t.Field("mm_arrow_ob", &sc_mp_icon::mm_arrow_ob);
  t.Field("mm_arrow", &sc_mp_icon::mm_arrow);
  t.Field("color", &sc_mp_icon::color);
  t.Field("visual_icon", &sc_mp_icon::visual_icon);
  t.Field("icon", &sc_mp_icon::icon);
  t.Field("direct_arrow", &sc_mp_icon::direct_arrow);
  t.Field("rotate_to_target", &sc_mp_icon::rotate_to_target);
  t.Field("freez_rotate", &sc_mp_icon::freez_rotate);
  t.Field("freez_rotate_arrow", &sc_mp_icon::freez_rotate_arrow);
  t.Field("auto_dellete", &sc_mp_icon::auto_dellete);
  t.Field("auto_deactivate", &sc_mp_icon::auto_deactivate);
  t.Field("icon_index", &sc_mp_icon::icon_index);
  // These three are bound as methods, so they can be found by name.
  t.Method("SetColor", &sc_mp_icon::SetColor);
  t.Method("ActivateIcon", &sc_mp_icon::ActivateIcon);
  t.Method("DeactivateIcon", &sc_mp_icon::DeactivateIcon);
}
