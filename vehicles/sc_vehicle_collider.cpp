/*
 * Creates a vehicle at a spawn point through two engine callbacks that share one flag.
 * OnTriggerStay clears can_create while something is in the box; Update reads the flag once per
 * interval, calls Create if it is still set, then sets it again for the next interval. Create asks
 * CreatesHere whether this peer may do it, Spawn makes the object over the network or locally, and
 * the placer's settings are then copied onto it. Unless dont_destroy is set, a successful creation
 * also destroys the placer.
 */
#include "vehicles/sc_vehicle_collider.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/physics/box_collider.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"

void sc_vehicle_collider::Awake() {
  // Drops a record assigned before Awake, so save_car has to be set after this has run.
  save_car.reset();
  if (!my_collider) my_collider = GetComponent<eng::BoxCollider>();
}

void sc_vehicle_collider::Start() {
  SetSize();
}

// True means that the template has an sc_vehicle component, not that a size was read: a missing or
// malformed size leaves *size as the caller set it. False is kept for a missing template or one
// without that component.
bool sc_vehicle_collider::TemplateSize(eng::Vector3* size) const {
  if (!vehicle_ob) return false;
  const nlohmann::json& object = vehicle_ob.get->object();
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const nlohmann::json& component : *components) {
    if (!component.is_object() || component.value("type", "") != "sc_vehicle") continue;
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return true;
    const auto value = fields->find("size");
    if (value == fields->end()) return true;
    // Checked before the reads below because get<float>() throws on a string or an object; [2,
    // 1.5] ends in the warning instead.
    if (!value->is_array() || value->size() != 3 ||
        !std::all_of(value->begin(), value->end(), [](const auto& v) { return v.is_number(); })) {
      eng::Log::Warn("sc_vehicle_collider: bad vehicle size in ", vehicle_ob.path);
      return true;
    }
    *size = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    return true;
  }
  return false;
}

void sc_vehicle_collider::SetSize() {
  if (point) {
    transform().SetPositionAndRotation(point->transform().position(),
                                       point->transform().rotation());
  }
  eng::Vector3 size{2, 2, 5};
  if (!TemplateSize(&size)) eng::Log::Warn("sc_vehicle_collider: template without a vehicle");
  if (!my_collider) return;
  // The centre is raised by half the height so that the box stands on the placer's origin: the
  // fallback height 2 gives a centre at y 1 and a box from 0 to 2.
  my_collider->set_size(size);
  my_collider->set_center({0, size.y / 2, 0});
}

void sc_vehicle_collider::OnTriggerStay(eng::Collider& other) {
  can_create = false;
}

// With frames of 0.04 s a check falls on every third frame, at 0.12 s, and the excess is dropped.
// can_create defaults to false, so the first check only arms the flag and the second is the
// earliest that can create.
void sc_vehicle_collider::Update() {
  timer += runtime().time().delta_time();
  if (timer <= kCheckSeconds) return;
  timer = 0;
  if (can_create && !vehicle) Create();
  can_create = true;
}

bool sc_vehicle_collider::CreatesHere() const {
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  const bool in_room = manager && manager->in_room();
  // An online game's scene starts before its room is entered: a vehicle made then would be
  // this peer's alone, and the others would never see it.
  if (OnlineGame() && !in_room) return false;
  if (multiplayer) return true;
  // A placer of the scene exists on every peer: in a room only the master client's creates, and
  // the other peers get that vehicle over the network.
  return !in_room || manager->is_master_client();
}

bool sc_vehicle_collider::OnlineGame() const {
  const WorldAssets* game = script_game ? script_game.Get() : WorldAssets::Find();
  // With no registry found the game counts as offline.
  return game && game->multiplayer;
}

eng::Object* sc_vehicle_collider::Spawn() {
  const eng::Vector3 position = transform().position();
  const eng::Quaternion rotation = transform().rotation();
  auto* manager = eng::NetworkManager::Of(*this);
  if (multiplayer || (manager && manager->in_room())) {
    if (manager) return manager->Instantiate(vehicle_ob.path, position, rotation);
    eng::Log::Warn("sc_vehicle_collider: no room service for ", vehicle_ob.path);
    return nullptr;
  }
  return runtime().Instantiate(*vehicle_ob.get, position, rotation);
}

void sc_vehicle_collider::Create() {
  // Update has already tested vehicle, but Create is also registered by name, so a direct call
  // must not make a second one either.
  if (vehicle || !CreatesHere()) return;
  if (!vehicle_ob) {
    eng::Log::Warn("sc_vehicle_collider: no vehicle template on ", object().name());
    return;
  }
  eng::Object* created = Spawn();
  if (!created) return;
  sc_vehicle* entity = created->GetComponent<sc_vehicle>();
  if (!entity) {
    eng::Log::Warn("sc_vehicle_collider: ", vehicle_ob.path, " has no sc_vehicle");
    return;
  }
  vehicle = entity;
  created->transform().set_position(created->transform().position() +
                                    eng::Vector3{0, entity->offset_pos, 0});
  if (script_game) entity->script_game = script_game;
  entity->brake = brake;
  entity->open_for_player = open_for_player;
  if (save_car) ApplySaveCar(*entity);
  if (!dont_destroy) runtime().Destroy(&object());
}

void sc_vehicle_collider::ApplySaveCar(sc_vehicle& created) const {
  created.save_car = save_car;
  created.SetColor(save_car->color, true);
  // A saved 40 is raised to 100 and a saved 1500 cut to 1000.
  created.gas = std::clamp(save_car->gas, kMinGas, kMaxGas);
  // The vehicle comes back with at least a quarter of its health: with health_max 1000 a saved 90
  // becomes 250. The min and max keep the bounds in order even for a negative health_max, since
  // std::clamp is undefined when low exceeds high.
  const int low = created.health_max / 4;
  created.health = std::clamp(save_car->health, std::min(low, created.health_max),
                              std::max(low, created.health_max));
  created.nitro = static_cast<float>(save_car->nitro);
}

void sc_vehicle_collider::Reflect(eng::TypeBuilder<sc_vehicle_collider>& t) {
  t.Field("script_game", &sc_vehicle_collider::script_game);
  t.Field("vehicle_ob", &sc_vehicle_collider::vehicle_ob);
  t.Field("vehicle", &sc_vehicle_collider::vehicle);
  t.Field("my_collider", &sc_vehicle_collider::my_collider);
  t.Field("point", &sc_vehicle_collider::point);
  t.Field("multiplayer", &sc_vehicle_collider::multiplayer);
  t.Field("can_create", &sc_vehicle_collider::can_create);
  t.Field("dont_destroy", &sc_vehicle_collider::dont_destroy);
  t.Field("brake", &sc_vehicle_collider::brake);
  t.Field("open_for_player", &sc_vehicle_collider::open_for_player);
  t.Field("timer", &sc_vehicle_collider::timer);
  t.Method("SetSize", &sc_vehicle_collider::SetSize);
  t.Method("Create", &sc_vehicle_collider::Create);
}
