#include "gui/map/sc_radar.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"

namespace {

constexpr int kStateDead = 3;

}  // namespace

void sc_radar_icon_man::Update() {
  const sc_radar* radar = script_radar.Get();
  if (!radar) return;
  const sc_man* man = target_man.Get();
  if (!man) {
    sc_radar* owner = script_radar.Get();
    std::erase_if(owner->icon_use,
                  [this](const eng::Ref<sc_radar_icon_man>& e) { return e.Get() == this; });
    if (std::none_of(owner->icon_free.begin(), owner->icon_free.end(),
                     [this](const eng::Ref<sc_radar_icon_man>& e) { return e.Get() == this; })) {
      owner->icon_free.emplace_back(this);
    }
    object().SetActive(false);
    return;
  }
  const sc_vehicle* vehicle = man->script_vehicle.Get();
  const int state = man->death ? kStateDead : vehicle ? vehicle->icon : 0;
  if (state != current_icon) ActivateIcon(state);
  const eng::Transform& followed = vehicle ? vehicle->transform() : man->transform();
  transform().set_local_position(radar->MapPosition(followed.position()));
  transform().set_local_euler_angles({0, 0, -man->transform().euler_angles().y});
}

void sc_radar_icon_man::SetTeam(int _team) {
  const WorldAssets* game = WorldAssets::Find();
  const WorldRules* network = game ? game->script_network.Get() : nullptr;
  const eng::Color* team_color = network ? network->TeamColor(_team) : nullptr;
  if (!team_color) return;
  color = *team_color;
  for (const eng::Ref<eng::Object>& image : icon) {
    eng::Object* o = image.Get();
    if (!o) continue;
    std::vector<eng::Renderer*> renderers;
    o->GetComponentsInChildren(renderers, true);
    for (eng::Renderer* r : renderers) r->material().color = color;
  }
}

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

sc_radar_icon_man* sc_radar::CreateIconMan(sc_man* _man) {
  if (!_man) return nullptr;
  sc_radar_icon_man* result = nullptr;
  while (!result && !icon_free.empty()) {
    result = icon_free.front().Get();
    icon_free.erase(icon_free.begin());
  }
  if (!result) {
    if (!icon_man) return nullptr;
    eng::Object* made =
        runtime().Instantiate(*icon_man.get, eng::Vector3::Zero(), eng::Quaternion::Identity());
    if (!made) return nullptr;
    result = made->GetComponent<sc_radar_icon_man>();
    if (!result) result = made->AddComponent<sc_radar_icon_man>();
    if (eng::Object* parent = root.Get()) made->transform().SetParent(&parent->transform(), false);
    made->transform().set_local_scale({scale * icon_scale, scale * icon_scale, 1});
    result->script_radar = this;
  }
  result->SetTeam(_man->team);
  result->target_man = _man;
  result->object().SetActive(true);
  icon_use.emplace_back(result);
  return result;
}

eng::Vector3 sc_radar::MapPosition(const eng::Vector3& world) const {
  eng::Vector3 origin = eng::Vector3::Zero();
  if (const eng::Object* map = transform_map.Get()) origin = map->transform().local_position();
  const float k = offset_scale * scale;
  return {k * (world.x - origin.x), k * (world.z - origin.z), 0};
}

void sc_radar::Reflect(eng::TypeBuilder<sc_radar>& t) {
  t.Field("script_windows", &sc_radar::script_windows);
  t.Field("root", &sc_radar::root);
  t.Field("icon_man", &sc_radar::icon_man);
  t.Field("transform_map", &sc_radar::transform_map);
  t.Field("icon_use", &sc_radar::icon_use);
  t.Field("icon_free", &sc_radar::icon_free);
  t.Field("scale", &sc_radar::scale);
  t.Field("offset_scale", &sc_radar::offset_scale);
  t.Field("icon_scale", &sc_radar::icon_scale);
}
