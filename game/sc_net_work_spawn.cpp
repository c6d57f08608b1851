// The spawn service: characters, vehicles, animals and world objects from templates, online
// over the network by template name and offline locally.
#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "city/sc_animal.h"
#include "city/sc_bot_new.h"
#include "city/sc_collider_vehicle_simple.h"
#include "city/sc_patches_new.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/variant.h"
#include "engine/net/network_manager.h"
#include "engine/physics/physics.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_object_network.h"
#include "game_base/sc_area.h"
#include "vehicles/sc_health.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_collider.h"
#include "weapons/sc_weapon.h"

namespace {

// Creates characters, vehicles, animals and world objects, and removes them again. The creation
// paths check an index or reference and get an object from CreateFromTemplate, which chooses
// between a network copy and a local one. They then look up the expected component and fill in its
// links, so callers must expect a null result. SpawnMe and SpawnBot build on this: they pick a
// model, place it through SpawnPlayer or SpawnPlayerNew, then arm it through the weapon holder.
// Vehicles that must wait for a clear spot go through placer objects, which are returned in place
// of the vehicle.
constexpr int kFirstWeapon = 50;
constexpr int kFreeSpotTries = 10;
// The probe starts 2.5 above the candidate and runs 2.3 down, so it ends 0.2 above the area's
// height. Flat ground at that height is therefore not hit, while anything standing higher on the
// spot is. Keep the length below the lift, or the floor itself would count as an obstacle.
constexpr float kProbeLift = 2.5f;
constexpr float kProbeLength = 2.3f;
constexpr float kCrewLift = 0.3f;

template <class T>
bool InRange(int i, const std::vector<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

// The weapon holder adds and selects by name, so that the arming works with any holder
// version; a holder without these operations leaves the character unarmed.
void AddWeapon(sc_weapon& holder, int id, bool skin, int bullets, int clips) {
  const eng::Variant args[] = {int32_t{id}, skin, int32_t{bullets}, int32_t{clips}, false, false};
  holder.CallMethod("AddWeapon", args);
}

void SelectWeapon(sc_weapon& holder, int position) {
  const eng::Variant args[] = {int32_t{position}, false};
  holder.CallMethod("SelectWeapon", args);
}

// Position of the weapon added last. An empty holder gives 0 and not -1, so the result can be
// handed to SelectWeapon without a check.
int LastPosition(const sc_weapon& holder) {
  return std::max(0, static_cast<int>(holder.weapon.size()) - 1);
}

// The role component of a city character beside its bot brain, by role number; role 0 and
// unknown numbers add none.
void AddRole(eng::Object& ob, int role) {
  // Role numbers start at 1 and the array at 0: role 1 gives sc_security and role 7 sc_pilot_cop.
  // The order is part of the meaning of the numbers, so add new roles at the end.
  static constexpr const char* kRoles[] = {"sc_security",    "sc_band",   "sc_cop",
                                           "sc_taxi_driver", "sc_doctor", "sc_driver",
                                           "sc_pilot_cop"};
  if (role < 1 || role > static_cast<int>(std::size(kRoles))) return;
  const char* name = kRoles[role - 1];
  const eng::TypeInfo* type = eng::TypeRegistry::Get().Find(name);
  // The type is looked up by name at run time, so a role that is not registered costs a warning
  // and the character still spawns without it.
  if (!type || !type->is_component) {
    eng::Log::Warn("game: role component ", name, " is not available");
    return;
  }
  ob.AddComponent(*type);
}

}  // namespace

// In a room the manager gets only the name, and _template is not used; the name must therefore
// lead to the same template. Offline, outside a room or with an empty name, the copy is made
// locally from _template.
eng::Object* sc_net_work::CreateFromTemplate(const eng::Template& _template,
                                             const std::string& _name, const eng::Vector3& _pos,
                                             const eng::Quaternion& _rot) {
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (online_ && manager && manager->in_room() && !_name.empty()) {
    return manager->Instantiate(_name, _pos, _rot);
  }
  return runtime().Instantiate(_template, _pos, _rot);
}

eng::Object* sc_net_work::CreateFromTemplate(ClassResourcesObject& _res, const eng::Vector3& _pos,
                                             const eng::Quaternion& _rot) {
  const eng::Template* loaded = _res.Load();
  if (!loaded) {
    eng::Log::Warn("game: no template \"", _res.name, "\"");
    return nullptr;
  }
  return CreateFromTemplate(*loaded, _res.name, _pos, _rot);
}

// Picks random points around the area's centre until one has nothing above it. Width and height
// are used as half extents: a width of 5 at x = 20 gives x from 15 to 25. The y stays that of the
// centre, so the area must lie at ground level.
eng::Vector3 sc_net_work::FreeSpot(const sc_area& _area) const {
  auto& random = runtime().random();
  const eng::Vector3 centre = _area.transform().position();
  auto candidate = [&] {
    return eng::Vector3{centre.x + random.Range(-_area.width, _area.width), centre.y,
                        centre.z + random.Range(-_area.height, _area.height)};
  };
  eng::Vector3 spot = candidate();
  for (int i = 0; i < kFreeSpotTries; ++i) {
    const eng::Vector3 origin = spot + eng::Vector3::Up() * kProbeLift;
    if (!eng::Physics::Raycast(origin, eng::Vector3::Down(), nullptr, kProbeLength,
                               eng::kAllLayers)) {
      return spot;
    }
    spot = candidate();
  }
  // After ten blocked probes the newest candidate is returned without a probe, so a crowded area
  // still yields a position and the spawn goes on.
  return spot;
}

// Places a character at an exact position and rotation, unlike SpawnPlayer, which searches an
// area. _type is a role number and matters only for bots.
eng::Transform* sc_net_work::SpawnPlayerNew(int _man, bool _player, int _type,
                                            sc_player_network* _info, const eng::Vector3& _pos,
                                            const eng::Vector3& _rot) {
  if (!InRange(_man, man_res)) {
    eng::Log::Warn("game: no character template ", _man);
    return nullptr;
  }
  eng::Object* ob = CreateFromTemplate(man_res[_man], _pos, eng::Quaternion::Euler(_rot));
  sc_man* man = ob ? ob->GetComponent<sc_man>() : nullptr;
  // An object without sc_man is still returned, only not set up. Callers have to look for sc_man
  // on the result themselves, as SpawnMe does.
  if (!man) return ob ? &ob->transform() : nullptr;
  man->blocked = true;
  if (_player) {
    if (sc_player* controller = script_player.Get()) controller->SetPlayer(man);
  } else {
    ob->AddComponent<sc_bot_new>();
    AddRole(*ob, _type);
  }
  if (_info) {
    man->SetPlayerInfo(_info, 0);
  } else if (!bot_name.empty()) {
    // A bot without a player record still passes through SetPlayerInfo when bot_name is set. With
    // neither a record nor a name the call is left out.
    man->SetPlayerInfo(nullptr, 0);
  }
  return &ob->transform();
}

eng::Transform* sc_net_work::SpawnPlayer(int _man, bool _player, sc_player_network* _info,
                                         int _point) {
  const std::vector<eng::Ref<sc_area>>* areas = nullptr;
  // Where control points exist in this mode, they alone decide the area: a bad _point ends in the
  // warning below and does not fall back to the team's areas. Otherwise the way leads from the
  // record's team to its team_set and that set's areas.
  if (type_mod == EnumMod::CapturePoint && !controll_point.empty()) {
    if (InRange(_point, controll_point) && controll_point[_point]) {
      areas = &controll_point[_point]->spawn_area;
    }
  } else if (_info && InRange(_info->team, game.team)) {
    const int set = game.team[_info->team].team_set;
    if (InRange(set, game.team_set)) areas = &game.team_set[set].spawn_area;
  }
  if (!areas || areas->empty()) {
    eng::Log::Warn("game: no spawn area for the character");
    return nullptr;
  }
  // The index relies on the integer Range leaving out its upper bound: with 3 areas it must give
  // 0, 1 or 2. The list was checked for being empty above, so the range holds at least one value.
  const sc_area* area =
      (*areas)[runtime().random().Range(0, static_cast<int>(areas->size()))].Get();
  if (!area) return nullptr;
  if (!InRange(_man, man_res)) {
    eng::Log::Warn("game: no character template ", _man);
    return nullptr;
  }
  const eng::Vector3 spot = FreeSpot(*area);
  eng::Object* ob = CreateFromTemplate(man_res[_man], spot, area->transform().rotation());
  sc_man* man = ob ? ob->GetComponent<sc_man>() : nullptr;
  if (!man) return ob ? &ob->transform() : nullptr;
  man->SetPlayerInfo(_info, 0);
  man->blocked = true;
  if (_player) {
    if (sc_player* controller = script_player.Get()) controller->SetPlayer(man);
  } else {
    ob->AddComponent<sc_bot_new>();
  }
  return &ob->transform();
}

// Two uses share this method. Without replace it brings the player back at a spawn area, and does
// nothing while the present character lives. With replace it swaps the model on the spot, which
// needs an existing character. A negative replace_man keeps current_man.
void sc_net_work::SpawnMe(bool replace, int replace_man) {
  sc_man* old = script_man.Get();
  if (!replace && old && !old->death) return;
  sc_player_network* me = my_player_info.Get();
  if (!me || me->team < 0) return;
  me->death = false;
  if (old) {
    if (replace) {
      const int model = replace_man < 0 ? current_man : replace_man;
      // The new character is made before the old one is destroyed, because its position, angles,
      // band and work are read from the old one.
      eng::Transform* t = SpawnPlayerNew(model, true, 0, me, old->transform().position(),
                                         old->transform().euler_angles());
      sc_man* fresh = t ? t->object().GetComponent<sc_man>() : nullptr;
      script_man = fresh;
      if (fresh) {
        fresh->band = old->band;
        fresh->work = old->work;
      }
    }
    eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
    // The network gets the first try at removing the character. If the game is offline, not in a
    // room, or the manager's Destroy returns false, the object is destroyed locally.
    if (!(online_ && manager && manager->in_room() && manager->Destroy(old->object()))) {
      runtime().Destroy(&old->object());
    }
  }
  if (!replace) {
    eng::Transform* t = SpawnPlayer(current_man, true, me, current_point);
    script_man = t ? t->object().GetComponent<sc_man>() : nullptr;
  }
  sc_man* man = script_man.Get();
  // Both paths meet here, so a swapped character gets its armor and weapons from the loadout just
  // like a newly spawned one.
  if (man) DressAndArm(*man, *me);
  if (eng::Object* button = but_inventory.Get()) {
    button->SetActive(man && player_current_info.backpack >= 1);
  }
}

// Copies the loadout onto the character and its record, then fills the weapon holder. The
// protection values and the team are set before the holder is looked up, so they hold even for a
// character without one.
void sc_net_work::DressAndArm(sc_man& man, sc_player_network& me) {
  const ClassPlayerInfo& loadout = player_current_info;
  man.armor = loadout.armor;
  man.helmet = loadout.helmet;
  man.health_armor = loadout.armor_health;
  man.health_helmet = loadout.helmet_health;
  man.back_pack = loadout.backpack;
  me.team = loadout.team;
  man.player_info = &me;
  Invoke("TeamGoRpc", 3);
  sc_weapon* holder = man.script_weapon.Get();
  if (!holder) holder = man.GetComponent<sc_weapon>();
  if (!holder) return;
  const sc_game* registry = script_game.Get();
  AddWeapon(*holder, kFirstWeapon, true, -1, -1);
  // Starts at position 0 and moves to the newest weapon after every loadout slot that is added. If
  // the holder starts empty and takes each weapon, slots {3, 0, 7} fill positions 1 and 2 behind
  // the first weapon, and select ends at 2.
  int select = 0;
  for (const ClassPlayerInfoWeapon& slot : loadout.weapon) {
    if (slot.weapon <= 0) continue;
    if (!registry || !InRange(slot.weapon, registry->weapon)) {
      eng::Log::Warn("game: loadout weapon ", slot.weapon, " is not in the catalogue");
      continue;
    }
    // A negative bullet count gives the weapon a full magazine.
    AddWeapon(*holder, registry->weapon[slot.weapon].index, true, -1, slot.clips);
    select = LastPosition(*holder);
  }
  // Grenades come after the slots and leave select alone, so the character does not start with a
  // grenade in hand.
  for (int grenade : loadout.grenade) {
    if (grenade > 0) AddWeapon(*holder, grenade, true, -1, -1);
  }
  player_weapon = holder->weapon;
  SelectWeapon(*holder, select);
}

// Spawns one bot for a record: chooses a point its team holds, a random model of the team's
// country, then weapons by mode. record.death is cleared only at the end, so a record whose spawn
// fails on the way keeps its former state.
void sc_net_work::SpawnBot(sc_player_network& record) {
  int point = 0;
  if (type_mod == EnumMod::CapturePoint && !controll_point.empty()) {
    // Collects the indices of the points held by this team, so the draw is only among those. With
    // points 0 and 3 held, held is {0, 3} and a draw of 1 gives point 3. A team that holds none
    // gets no bot.
    std::vector<int> held;
    for (size_t i = 0; i < controll_point.size(); ++i) {
      if (controll_point[i] && controll_point[i]->current_team == record.team) {
        held.push_back(static_cast<int>(i));
      }
    }
    if (held.empty()) return;
    point = held[runtime().random().Range(0, static_cast<int>(held.size()))];
  }
  const ClassCountry* c = TeamCountry(record.team);
  if (!c || c->man.empty()) {
    eng::Log::Warn("game: team ", record.team, " has no characters to spawn");
    return;
  }
  const int model = c->man[runtime().random().Range(0, static_cast<int>(c->man.size()))];
  eng::Transform* t = SpawnPlayer(model, false, &record, point);
  sc_man* man = t ? t->object().GetComponent<sc_man>() : nullptr;
  if (!man) return;
  if (sc_weapon* holder = man->GetComponent<sc_weapon>()) {
    AddWeapon(*holder, kFirstWeapon, false, -1, -1);
    SelectWeapon(*holder, LastPosition(*holder));
  }
  if (sc_bot_new* brain = man->GetComponent<sc_bot_new>()) {
    auto& random = runtime().random();
    switch (type_mod) {
      case EnumMod::WeaponTournament:
      case EnumMod::SniperTournament:
        brain->Invoke("BuyWeaponTournament", random.Range(0.1f, 0.2f));
        break;
      // This mode keeps the bot on the weapon it was given above; no purchase is scheduled.
      case EnumMod::WeaponRain:
        break;
      default:
        // The random delays spread the purchases of bots that spawn together. The pistol's range
        // ends at 0.2 and the main weapon's starts at 1.0, so the pistol is scheduled first.
        brain->Invoke("BuyWeapon", random.Range(1.0f, 3.0f));
        brain->Invoke("BuyPistol", random.Range(0.1f, 0.2f));
    }
  }
  record.death = false;
}

void sc_net_work::ReSpawnPlayer(sc_man& _man) {
  ResetPlayerInfo();
  switch (type_mod) {
    case EnumMod::CaptureFlag:
    case EnumMod::Revival:
    case EnumMod::WeaponTournament:
    case EnumMod::RandomWeapon:
    case EnumMod::SniperDuel:
    case EnumMod::SniperTournament:
    case EnumMod::CapturePoint:
      re_spawn_timer = re_spawn_timer_max;
      break;
    default:
      break;
  }
  const ClassGameMod* mod = CurrentMod();
  if (mod && mod->money_operation) {
    // With start_money set, the amount is 50000 whatever the mode pays; otherwise it is the mode's
    // own add_money.
    AddMoney(start_money ? 50000 : mod->add_money, 1, false, false, max_money);
  }
}

void sc_net_work::ReSpawnBot(sc_man& _man) {
  sc_player_network* record = _man.player_info.Get();
  if (!record) return;
  record->ResetPlayerInfo();
  const bool pays = type_mod == EnumMod::CaptureFlag || type_mod == EnumMod::Revival ||
                    type_mod == EnumMod::CapturePoint;
  const ClassGameMod* mod = CurrentMod();
  // Added after ResetPlayerInfo, so the payment lies on top of whatever the reset leaves. Only the
  // three modes above pay bots here.
  if (pays && mod) record->money += mod->add_money;
}

// A given template takes precedence, and _vehicle is then ignored; the index counts only when
// _template is null.
sc_vehicle* sc_net_work::SpawnVehicle(int _vehicle, const eng::Template* _template,
                                      const eng::Transform& _point, bool _health) {
  eng::Object* ob = nullptr;
  if (_template) {
    // Online the copies are made from the template's own name.
    ob = CreateFromTemplate(*_template, _template->path(), _point.position(), _point.rotation());
  } else if (InRange(_vehicle, vehicle_res)) {
    ob = CreateFromTemplate(vehicle_res[_vehicle], _point.position(), _point.rotation());
  } else {
    eng::Log::Warn("game: no vehicle template ", _vehicle);
  }
  sc_vehicle* vehicle = ob ? ob->GetComponent<sc_vehicle>() : nullptr;
  if (!vehicle) return nullptr;
  vehicle->script_game = script_game;
  // The lift can be applied only now, since offset_pos is read from the created vehicle. A point
  // at height 2 with an offset of 0.5 puts it at 2.5.
  ob->transform().set_position(ob->transform().position() +
                               eng::Vector3::Up() * vehicle->offset_pos);
  if (_health) CreateHealthBar(*ob);
  return vehicle;
}

sc_vehicle* sc_net_work::SpawnVehiclePos(int _vehicle, const eng::Vector3& _pos,
                                         const eng::Vector3& _rot) {
  if (!InRange(_vehicle, vehicle_res)) {
    eng::Log::Warn("game: no vehicle template ", _vehicle);
    return nullptr;
  }
  eng::Object* ob = CreateFromTemplate(vehicle_res[_vehicle], _pos, eng::Quaternion::Euler(_rot));
  sc_vehicle* vehicle = ob ? ob->GetComponent<sc_vehicle>() : nullptr;
  if (!vehicle) return nullptr;
  vehicle->script_game = script_game;
  ob->transform().set_position(ob->transform().position() +
                               eng::Vector3::Up() * vehicle->offset_pos);
  return vehicle;
}

// Hangs a bar on the target as a child, so it moves with it. On a vehicle it sits at the height of
// size.y and is linked as script_health; other targets get it without that height. Without a
// health_object there is no bar and no warning.
sc_health* sc_net_work::CreateHealthBar(eng::Object& _target) {
  if (!health_object) return nullptr;
  eng::Object* bar = runtime().Instantiate(*health_object.get, _target.transform().position(),
                                           eng::Quaternion::Identity());
  if (!bar) return nullptr;
  bar->transform().SetParent(&_target.transform(), false);
  sc_health* health = bar->GetComponent<sc_health>();
  if (sc_vehicle* vehicle = _target.GetComponent<sc_vehicle>()) {
    bar->transform().set_local_position({0, vehicle->size.y, 0});
    if (health) vehicle->script_health = health;
  }
  if (health) health->script_game = script_game;
  return health;
}

// Returns a placer and not a vehicle. SpawnTeamVehicle keeps it in script_collider, checks its
// vehicle field on later calls, and destroys the placer once the vehicle is there.
sc_vehicle_collider* sc_net_work::SpawnVehicleOnEmpty(int _vehicle, eng::Object& _point) {
  if (!vehicle_collider || !InRange(_vehicle, vehicle_res)) {
    eng::Log::Warn("game: cannot place vehicle ", _vehicle);
    return nullptr;
  }
  // Loaded before the placer is made, so a missing template leaves no placer in the world with
  // nothing to place.
  const eng::Template* vehicle_template = vehicle_res[_vehicle].Load();
  if (!vehicle_template) return nullptr;
  eng::Object* ob = runtime().Instantiate(*vehicle_collider.get, _point.transform().position(),
                                          _point.transform().rotation());
  sc_vehicle_collider* placer = ob ? ob->GetComponent<sc_vehicle_collider>() : nullptr;
  if (!placer) return nullptr;
  placer->vehicle_ob = eng::TemplateRef{vehicle_res[_vehicle].name, vehicle_template};
  placer->point = &_point;
  placer->dont_destroy = true;
  placer->multiplayer = script_game && script_game->multiplayer;
  return placer;
}

// Puts a crew car's placer on a random road point, facing a random neighbour of that point, and
// hands it the crew and both points.
sc_collider_vehicle_simple* sc_net_work::SpawnVehicleSimple(const ClassManTraffic& _man) {
  sc_game* registry = script_game.Get();
  sc_patches_new* paths = registry ? registry->script_pathes.Get() : nullptr;
  if (!paths) {
    // The scene search runs only while the registry has no link to the paths; the result is stored
    // there for later calls.
    paths = runtime().FindObjectOfType<sc_patches_new>();
    if (registry) registry->script_pathes = paths;
  }
  if (!paths || paths->point_car.empty() || !vehicle_collider_simple) {
    eng::Log::Warn("game: no road point or crew placer for a crew car");
    return nullptr;
  }
  auto& random = runtime().random();
  const auto& points = paths->point_car;
  const ClassPointCar& p = points[random.Range(0, static_cast<int>(points.size()))];
  const ClassPointCar* q = nullptr;
  if (!p.near_point.empty()) {
    const int next = p.near_point[random.Range(0, static_cast<int>(p.near_point.size()))];
    if (InRange(next, points)) {
      q = &points[next];
    } else {
      eng::Log::Warn("game: road point ", p.index, " names a missing neighbour ", next);
    }
  }
  eng::Quaternion rotation = eng::Quaternion::Euler(p._rotation);
  if (q) {
    const eng::Vector3 heading = q->_position - p._position;
    // Two points at the same place give no direction to look in, so the rotation stored with the
    // point stays in use. The limit is on the squared length and equals a gap of about 0.00001.
    if (heading.SqrMagnitude() > 1e-10f) {
      // Euler angles made positive: 0..360 on every axis.
      eng::Vector3 euler = eng::Quaternion::LookRotation(heading).EulerAngles();
      // The inner fmod leaves a value between -360 and 360, adding 360 makes it positive, and the
      // outer fmod folds it back: -90 becomes 270, 30 becomes 390 and then 30 again, 360 becomes
      // 0.
      for (float* a : {&euler.x, &euler.y, &euler.z})
        *a = std::fmod(std::fmod(*a, 360.0f) + 360.0f, 360.0f);
      rotation = eng::Quaternion::Euler(euler);
    }
  }
  eng::Object* ob = runtime().Instantiate(*vehicle_collider_simple.get,
                                          p._position + eng::Vector3::Up() * kCrewLift, rotation);
  sc_collider_vehicle_simple* placer =
      ob ? ob->GetComponent<sc_collider_vehicle_simple>() : nullptr;
  if (!placer) {
    eng::Log::Warn("game: the crew placer template has no crew placer");
    return nullptr;
  }
  placer->script_game = script_game;
  placer->script_network = this;
  placer->man = _man;
  placer->point = p;
  // Without a valid neighbour point_next keeps the value the placer came with.
  if (q) placer->point_next = *q;
  return placer;
}

sc_animal* sc_net_work::CreateAnimal(const eng::TemplateRef& _template,
                                     const eng::Transform& _point) {
  if (!_template) return nullptr;
  eng::Object* ob =
      CreateFromTemplate(*_template.get, _template.path, _point.position(), _point.rotation());
  sc_animal* animal = ob ? ob->GetComponent<sc_animal>() : nullptr;
  if (animal) animal->script_game = script_game;
  return animal;
}

// With _network_false the copy is local even in a room, and net_work_false records this on the
// object. Otherwise CreateFromTemplate decides.
sc_object_network* sc_net_work::CreateObject(int _object, const eng::Vector3& _pos,
                                             const eng::Vector3& _rot, bool _network_false) {
  if (!InRange(_object, objects) || !objects[_object]) {
    eng::Log::Warn("game: no object template ", _object);
    return nullptr;
  }
  const eng::TemplateRef& templ = objects[_object];
  const eng::Quaternion rotation = eng::Quaternion::Euler(_rot);
  eng::Object* ob = _network_false ? runtime().Instantiate(*templ.get, _pos, rotation)
                                   : CreateFromTemplate(*templ.get, templ.path, _pos, rotation);
  sc_object_network* networked = ob ? ob->GetComponent<sc_object_network>() : nullptr;
  if (!networked) return nullptr;
  networked->script_game = script_game;
  networked->net_work_false = _network_false;
  return networked;
}

eng::Object* sc_net_work::CreateWorldObject(int _object, const eng::Vector3& _pos,
                                            const eng::Vector3& _rot, bool _network_false) {
  sc_object_network* created = CreateObject(_object, _pos, _rot, _network_false);
  return created ? &created->object() : nullptr;
}

// An object with a network view is removed through its own Dellete while online; one without, such
// as a purely local copy, is destroyed here directly.
void sc_net_work::DestroyObject(sc_object_network& _object) {
  if (online_ && _object.network_view) {
    _object.Dellete();
    return;
  }
  runtime().Destroy(&_object.object());
}

// Objects without sc_object_network are left alone, so this overload cannot remove characters or
// vehicles that lack that component.
void sc_net_work::DestroyObject(eng::Object& _object) {
  if (auto* loose = _object.GetComponent<sc_object_network>()) DestroyObject(*loose);
}

// 0 is returned for an object without the component, so a caller cannot tell it from an object
// whose type is 0.
int sc_net_work::ObjectType(const eng::Object& _object) const {
  const auto* loose = _object.GetComponent<sc_object_network>();
  return loose ? loose->type : 0;
}

void sc_net_work::DestroyAllObject(sc_object_network& _object) {
  DestroyObject(_object);
}
