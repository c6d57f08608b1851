/*
 * Keeps the HUD radar in step with the world by reading positions, headings and team states anew
 * in each LateUpdate. Start reads the map reference; after that, sc_radar makes icons on request
 * and gives each a reference back to itself. Following icons place themselves through MapPosition,
 * while RootPosition moves their shared parent the opposite way, so the two must use the same
 * origin and factors. Character icons pass between icon_use and icon_free instead of being
 * destroyed. Colours and flags come from the world rules, looked up at each use because they may
 * be absent.
 */
#include "gui/map/sc_radar.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_texture.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game_base/controll_point_state.h"
#include "game_base/game_rules_records.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"

// The numbers repeat the values of EnumRadarIcon, which also index sc_radar::icon, so a new kind
// needs a pair here, a larger array size and a template at the same index.
template <>
struct eng::EnumNames<EnumRadarIcon> {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{
      {{"bomb", 0}, {"flag", 1}, {"base_A", 2}, {"base_B", 3}, {"base_C", 4}, {"flag_base", 5}}};
};

namespace {

template <class T>
bool Listed(const std::vector<eng::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const eng::Ref<T>& e) { return e == item; });
}

const eng::GuiTexture* Sprite(const eng::Component& owner, const std::string& path) {
  return path.empty() ? nullptr : owner.runtime().resources().Load<eng::GuiTexture>(path);
}

const WorldRules* Rules() {
  const WorldAssets* game = WorldAssets::Find();
  return game ? game->script_network.Get() : nullptr;
}

// Falls back to white without rules or without a colour for the team, whereas SetTeam below keeps
// the tint it had.
eng::Color TeamColour(int team) {
  const WorldRules* rules = Rules();
  const eng::Color* c = rules ? rules->TeamColor(team) : nullptr;
  return c ? *c : eng::Color::White();
}

}  // namespace

// ---- mode icons ----

void sc_radar_icon::LateUpdate() {
  const sc_radar* radar = script_radar.Get();
  const eng::Object* followed = target.Get();
  if (!radar || !followed) {
    // These icons have no pool, and nothing in this class switches the object on again.
    object().SetActive(false);
    return;
  }
  // A mode object put away (the bomb outside its mode) shows nothing on the radar.
  const bool shown = followed->active_in_hierarchy();
  // Hides the images and not the object, because this method has to go on running to notice the
  // target becoming active again.
  for (const eng::Ref<eng::UiImage>& i : image) {
    if (eng::UiImage* img = i.Get(); img && img->enabled() != shown) img->set_enabled(shown);
  }
  transform().set_local_position(radar->MapPosition(followed->transform().position()));
  // rotate_freeze wins over rotate. It sets the world rotation, so turns of the parents don't
  // show, while rotate sets a local one that adds to them: under a parent turned by 90, a target
  // heading of 90 gives -90 and the icon points straight up.
  if (rotate_freeze) {
    transform().set_rotation(eng::Quaternion::Identity());
  } else if (rotate) {
    transform().set_local_euler_angles({0, 0, -followed->transform().euler_angles().y});
  }
}

void sc_radar_icon::SetColor(const eng::Color& colour) {
  for (const eng::Ref<eng::UiImage>& i : image) {
    if (eng::UiImage* img = i.Get()) img->color = colour;
  }
}

void sc_radar_icon::Reflect(eng::TypeBuilder<sc_radar_icon>& t) {
  t.Field("script_radar", &sc_radar_icon::script_radar);
  t.Field("target", &sc_radar_icon::target);
  t.Field("image", &sc_radar_icon::image);
  t.Field("rotate", &sc_radar_icon::rotate);
  t.Field("rotate_freeze", &sc_radar_icon::rotate_freeze);
}

// ---- character icons ----

void sc_radar_icon_man::LateUpdate() {
  const sc_radar* radar = script_radar.Get();
  if (!radar) return;
  const sc_man* man = target_man.Get();
  if (!man) {
    ReturnToPool();
    return;
  }
  const sc_vehicle* vehicle = man->script_vehicle.Get();
  // Death wins over the seat: a character killed in a vehicle whose icon is 2 shows picture 3.
  const int state = man->death ? kDead : vehicle ? vehicle->icon : 0;
  if (state != current_icon) ActivateIcon(state);
  // A seated character is placed by the vehicle, yet the heading below is still the character's
  // own.
  const eng::Transform& followed = vehicle ? vehicle->transform() : man->transform();
  transform().set_local_position(radar->MapPosition(followed.position()));
  transform().set_local_euler_angles({0, 0, -man->transform().euler_angles().y});
}

// Relies on LateUpdate having checked script_radar. Leaving icon_use before joining icon_free,
// together with the Listed test, keeps the icon in one list and only once, so CreateIconMan can't
// hand it to two characters.
void sc_radar_icon_man::ReturnToPool() {
  sc_radar* owner = script_radar.Get();
  std::erase_if(owner->icon_use, [this](const eng::Ref<sc_radar_icon_man>& e) { return e == this; });
  if (!Listed(owner->icon_free, this)) owner->icon_free.emplace_back(this);
  object().SetActive(false);
}

void sc_radar_icon_man::SetTeam(int _team) {
  const WorldRules* rules = Rules();
  const eng::Color* team_color = rules ? rules->TeamColor(_team) : nullptr;
  if (!team_color) return;
  color = *team_color;
  for (const eng::Ref<eng::Object>& image : icon) {
    eng::Object* o = image.Get();
    if (!o) continue;
    if (auto* img = o->GetComponent<eng::UiImage>()) img->color = color;
    // ActivateIcon shows at most one state picture, so all of them are tinted here and a later
    // change of state needs no new colour. A picture may be a UI image or have renderers below it.
    std::vector<eng::Renderer*> renderers;
    o->GetComponentsInChildren(renderers, true);
    for (eng::Renderer* r : renderers) r->material().color = color;
  }
}

// An index outside the list, such as -1, hides every picture. It is still stored, so LateUpdate
// doesn't call again until the state changes.
void sc_radar_icon_man::ActivateIcon(int _icon) {
  current_icon = _icon;
  for (size_t j = 0; j < icon.size(); ++j) {
    if (eng::Object* o = icon[j].Get()) o->SetActive(static_cast<int>(j) == _icon);
  }
}

void sc_radar_icon_man::Reflect(eng::TypeBuilder<sc_radar_icon_man>& t) {
  t.Field("script_radar", &sc_radar_icon_man::script_radar);
  t.Field("target_man", &sc_radar_icon_man::target_man);
  t.Field("icon", &sc_radar_icon_man::icon);
  t.Field("current_icon", &sc_radar_icon_man::current_icon);
  t.Method("SetTeam", &sc_radar_icon_man::SetTeam);
  t.Method("ActivateIcon", &sc_radar_icon_man::ActivateIcon);
}

// ---- capture point badges ----

int sc_radar_base::BarIndex(float procent, int count) {
  if (count <= 0) return -1;
  // Dividing by 4.16 cuts 0 to 100 into 25 steps: 50 gives 12.02 and so 12, 100 gives 24.04 and so
  // 24. The clamp keeps shorter lists and values out of range on an existing picture.
  return std::clamp(static_cast<int>(procent / 4.16f), 0, count - 1);
}

void sc_radar_base::LateUpdate() {
  const ControllPointState* point = script_point.Get();
  if (!point) return;
  ShowFlag(*point);
  ShowBar(*point);
  // Only the rotation is renewed, and as a world rotation, so the badge doesn't turn with the
  // radar.
  transform().set_rotation(
      eng::Quaternion::Euler(0, 0, -point->transform().euler_angles().y));
}

void sc_radar_base::ShowFlag(const ControllPointState& point) {
  eng::UiImage* image = flag.Get();
  const sc_radar* radar = script_radar.Get();
  if (!image || !radar) return;
  if (point.current_team < 0) {
    image->set_sprite(Sprite(*this, radar->white_flag));
    return;
  }
  const WorldRules* rules = Rules();
  const ClassCountry* country = rules ? rules->TeamCountry(point.current_team) : nullptr;
  // Without a country for the team, the flag shown last stays.
  if (country) image->set_sprite(Sprite(*this, country->flag_sprite));
}

void sc_radar_base::ShowBar(const ControllPointState& point) {
  const WorldAssets* game = WorldAssets::Find();
  // The front bar takes the owner's colour and the back one the attacker's. With 25 pictures, team
  // 0 holding at 60 per cent against team 1 gives picture 14 in team 0's colour over a back in
  // team 1's.
  if (eng::UiImage* b = bar.Get()) {
    const int i = game ? BarIndex(point.procent, static_cast<int>(
                                                     game->sprite_controll_point_bar.size()))
                       : -1;
    // An index of -1 stands for no game object or no pictures, so `game` is not touched when null;
    // the tint is applied either way.
    if (i >= 0) b->set_sprite(Sprite(*this, game->sprite_controll_point_bar[i]));
    b->color = point.current_team == -1 ? eng::Color::White() : TeamColour(point.current_team);
  }
  if (eng::UiImage* back = bar_back.Get()) {
    back->color = point.attack_team == -1 ? eng::Color::White() : TeamColour(point.attack_team);
  }
}

void sc_radar_base::Reflect(eng::TypeBuilder<sc_radar_base>& t) {
  t.Field("script_radar", &sc_radar_base::script_radar);
  t.Field("script_point", &sc_radar_base::script_point);
  t.Field("flag", &sc_radar_base::flag);
  t.Field("bar", &sc_radar_base::bar);
  t.Field("bar_back", &sc_radar_base::bar_back);
}

void sc_create_radar_icon::Start() {
  // The object itself becomes the target, so the icon follows it and hides while it is inactive.
  if (sc_radar* radar = script_radar.Get()) radar->CreateIcon(icon, &object());
}

void sc_create_radar_icon::Reflect(eng::TypeBuilder<sc_create_radar_icon>& t) {
  t.Field("script_radar", &sc_create_radar_icon::script_radar);
  t.Field("icon", &sc_create_radar_icon::icon);
}

// ---- the radar ----

void sc_radar::Start() {
  // FindMap has to come first, as SizeMap reads the two objects it finds.
  FindMap();
  SizeMap();
}

void sc_radar::FindMap() {
  eng::Object* reference = root_map.Get();
  if (!reference) return;
  if (eng::Transform* m = reference->transform().Find("map")) transform_map = &m->object();
  if (eng::Transform* f = reference->transform().Find("map_plane")) transform_fon = &f->object();
}

void sc_radar::SizeMap() {
  if (eng::RectTransform* element = map.Get(); element && transform_map) {
    // The map object's local scale counts as half its extent: 500 with a `scale` of 0.2 gives 2 *
    // 500 * 0.2 = 200 across.
    const eng::Vector3 half = transform_map->transform().local_scale();
    element->size_delta = {2 * half.x * scale, 2 * half.z * scale};
  }
  eng::UiImage* picture = fon.Get();
  const eng::Object* plane = transform_fon.Get();
  const auto* renderer = plane ? plane->GetComponent<eng::Renderer>() : nullptr;
  if (picture && renderer) picture->set_sprite(Sprite(*this, renderer->material().main_texture));
}

eng::Camera* sc_radar::GameCamera() {
  if (!camera_) camera_ = eng::Camera::main();
  return camera_.Get();
}

// The negative of MapPosition for the same point. With both factors 1, an origin x of 100 and the
// camera at 300, the root goes to -200 and an icon at the camera to +200, which cancel out at the
// centre.
eng::Vector3 sc_radar::RootPosition(const eng::Vector3& camera) const {
  eng::Vector3 origin = eng::Vector3::Zero();
  if (const eng::Object* m = transform_map.Get()) origin = m->transform().local_position();
  return {offset_scale * -(camera.x - origin.x) * scale,
          scale * offset_scale * -(camera.z - origin.z), 0};
}

void sc_radar::LateUpdate() {
  if (!script_windows) return;
  // Comes before the camera check so that the radar hides and shows even while there is no camera.
  ShowWithHud(script_windows->HudShown());
  const eng::Camera* camera = GameCamera();
  if (!camera) return;
  const eng::Transform& eye = camera->transform();
  if (eng::Object* r = root.Get()) r->transform().set_local_position(RootPosition(eye.position()));
  if (eng::Object* turn = rotate.Get()) {
    // World x and z map to canvas x and y, so a heading about y becomes a turn about z.
    turn->transform().set_local_euler_angles({0, 0, eye.euler_angles().y});
  }
}

void sc_radar::ShowWithHud(bool shown) {
  // The radar is part of the HUD: an open window draws without it.
  if (auto* canvas = GetComponent<eng::Canvas>(); canvas && canvas->enabled() != shown) {
    canvas->set_enabled(shown);
  }
}

eng::Object* sc_radar::MakeUnderRoot(const eng::TemplateRef& made_from) {
  if (!made_from) return nullptr;
  eng::Object* made =
      runtime().Instantiate(*made_from.get, eng::Vector3::Zero(), eng::Quaternion::Identity());
  if (!made) return nullptr;
  if (eng::Object* parent = root.Get()) made->transform().SetParent(&parent->transform(), false);
  // Replaces the template's own scale, so an icon's size has to come from its rect, as in
  // CreateIconMan.
  made->transform().set_local_scale({1, 1, 1});
  return made;
}

sc_radar_icon* sc_radar::CreateIcon(EnumRadarIcon kind, eng::Object* target) {
  const auto i = static_cast<size_t>(kind);
  // A negative kind becomes a huge size_t in the cast and fails this same check.
  if (i >= icon.size()) {
    eng::Log::Warn("radar: no icon of kind ", static_cast<int>(kind));
    return nullptr;
  }
  eng::Object* made = MakeUnderRoot(icon[i]);
  if (!made) return nullptr;
  auto* result = made->GetComponent<sc_radar_icon>();
  if (!result) result = made->AddComponent<sc_radar_icon>();
  result->script_radar = this;
  result->target = target;
  return result;
}

sc_radar_icon_man* sc_radar::CreateIconMan(sc_man* _man) {
  if (!_man) return nullptr;
  sc_radar_icon_man* result = nullptr;
  // Takes icons in the order they came back; an entry that no longer refers to one is dropped and
  // the next is tried.
  while (!result && !icon_free.empty()) {
    result = icon_free.front().Get();
    icon_free.erase(icon_free.begin());
  }
  if (!result) {
    eng::Object* made = MakeUnderRoot(icon_man);
    if (!made) return nullptr;
    result = made->GetComponent<sc_radar_icon_man>();
    if (!result) result = made->AddComponent<sc_radar_icon_man>();
    result->script_radar = this;
    if (auto* rect = made->GetComponent<eng::RectTransform>()) {
      rect->size_delta = {scale * icon_scale, scale * icon_scale};
    }
  }
  // The target must be set before the icon runs again, or its LateUpdate would find no character
  // and return it to the pool. The team is read only here, so a later change of side needs another
  // SetTeam call.
  result->SetTeam(_man->team);
  result->target_man = _man;
  result->object().SetActive(true);
  icon_use.emplace_back(result);
  return result;
}

sc_radar_base* sc_radar::CreateIconBase(ControllPointState* _point) {
  eng::Object* made = _point ? MakeUnderRoot(icon_base) : nullptr;
  if (!made) return nullptr;
  auto* result = made->GetComponent<sc_radar_base>();
  if (!result) result = made->AddComponent<sc_radar_base>();
  result->script_radar = this;
  result->script_point = _point;
  // Placed once, as the badge's LateUpdate doesn't move it: the point is taken to stand still.
  made->transform().set_local_position(MapPosition(_point->transform().position()));
  return result;
}

// Height plays no part. With offset_scale 1, `scale` 0.5 and an origin x of 100, a point at x 300
// lands at 0.5 * 200 = 100.
eng::Vector3 sc_radar::MapPosition(const eng::Vector3& world) const {
  eng::Vector3 origin = eng::Vector3::Zero();
  if (const eng::Object* m = transform_map.Get()) origin = m->transform().local_position();
  const float k = offset_scale * scale;
  return {k * (world.x - origin.x), k * (world.z - origin.z), 0};
}

// transform_fon and camera_ are not registered; FindMap and GameCamera fill them at run time.
void sc_radar::Reflect(eng::TypeBuilder<sc_radar>& t) {
  t.Field("script_windows", &sc_radar::script_windows);
  t.Field("root", &sc_radar::root);
  t.Field("rotate", &sc_radar::rotate);
  t.Field("map", &sc_radar::map);
  t.Field("icon_man", &sc_radar::icon_man);
  t.Field("icon_base", &sc_radar::icon_base);
  t.Field("icon", &sc_radar::icon);
  t.Field("fon", &sc_radar::fon);
  t.Field("white_flag", &sc_radar::white_flag);
  t.Field("root_map", &sc_radar::root_map);
  t.Field("transform_map", &sc_radar::transform_map);
  t.Field("icon_use", &sc_radar::icon_use);
  t.Field("icon_free", &sc_radar::icon_free);
  t.Field("scale", &sc_radar::scale);
  t.Field("offset_scale", &sc_radar::offset_scale);
  t.Field("icon_scale", &sc_radar::icon_scale);
}
