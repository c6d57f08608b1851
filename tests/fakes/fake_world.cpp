#include "tests/fakes/fake_world.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/net/network_view.h"
#include "game_base/sc_player_network.h"

// Accuracy, damage and the shooter do not affect the result, so the end point is predictable. The
// direction is not normalised here: from (0, 1, 0) along (0, 0, 1) the shot ends at (0, 1, 100),
// but a direction of length 2 would end it 200 away.
eng::Vector3 FakeWorld::Shot(const eng::Vector3& position, const eng::Vector3& direction,
                             float accuracy, float damage, float force, Character* shooter,
                             bool ignore_player) {
  ++shots;
  shot_directions.push_back(direction);
  return position + direction * 100;
}

WorldAssets::LaunchedProjectile FakeWorld::LaunchProjectile(const ProjectileLaunch& launch) {
  launches.push_back(launch);
  LaunchedProjectile launched;
  // Both the reference and the template it holds may be absent. The launch is still recorded and
  // gravity still set, while `object` keeps its default value.
  if (launch.projectile && launch.projectile->get) {
    launched.object = runtime().Instantiate(*launch.projectile->get, launch.position, launch.rotation);
  }
  launched.gravity = projectile_gravity;
  return launched;
}

// The registry fields of the game's own registry that hold plain scene data; references to the
// player controller, the camera and the city's graph are set by the tests that need them.
void FakeWorld::Reflect(eng::TypeBuilder<FakeWorld>& t) {
  // These strings must match the field names in the game's registry template, because
  // AddFakeGameTemplate changes the component's type but keeps its fields. The recorded calls,
  // such as `shots` and `launches`, are not bound.
  t.Field("language", &FakeWorld::language);
  t.Field("quality", &FakeWorld::quality);
  t.Field("flare_distance", &FakeWorld::flare_distance);
  t.Field("particles", &FakeWorld::particles);
  t.Field("effect_particles", &FakeWorld::effect_particles);
  t.Field("sit_place", &FakeWorld::sit_place);
  t.Field("water_layer", &FakeWorld::water_layer);
  t.Field("comander_current_weapon", &FakeWorld::comander_current_weapon);
  t.Field("comander_target_weapon", &FakeWorld::comander_target_weapon);
  t.Field("sound_death", &FakeWorld::sound_death);
  t.Field("sound_damage", &FakeWorld::sound_damage);
  t.Field("sound_step", &FakeWorld::sound_step);
  t.Field("sound_team_go", &FakeWorld::sound_team_go);
  t.Field("sound_team_damage", &FakeWorld::sound_team_damage);
  t.Field("sound_controll_point", &FakeWorld::sound_controll_point);
  t.Field("sound_bomb_planted", &FakeWorld::sound_bomb_planted);
  t.Field("sound_bomb_defuse", &FakeWorld::sound_bomb_defuse);
  t.Field("sound_select_weapon", &FakeWorld::sound_select_weapon);
  t.Field("sound_hit_head", &FakeWorld::sound_hit_head);
  t.Field("sound_car_crush", &FakeWorld::sound_car_crush);
  t.Field("sound_car_crush_high", &FakeWorld::sound_car_crush_high);
  t.Field("sound_kill", &FakeWorld::sound_kill);
  t.Field("sound_win", &FakeWorld::sound_win);
  t.Field("sound_other", &FakeWorld::sound_other);
  t.Field("explosion", &FakeWorld::explosion);
  t.Field("explosion_effect", &FakeWorld::explosion_effect);
  t.Field("death_material", &FakeWorld::death_material);
  t.Field("target", &FakeWorld::target);
  t.Field("trees", &FakeWorld::trees);
  t.Field("bullet_points", &FakeWorld::bullet_points);
  t.Field("explosion_effect_lod", &FakeWorld::explosion_effect_lod);
  t.Field("muzzle_flash_effect", &FakeWorld::muzzle_flash_effect);
  t.Field("muzzle_flash_effect_lod", &FakeWorld::muzzle_flash_effect_lod);
  t.Field("weapon", &FakeWorld::weapon);
  t.Field("take_object", &FakeWorld::take_object);
  t.Field("license", &FakeWorld::license);
  t.Field("armor", &FakeWorld::armor);
  t.Field("helmet", &FakeWorld::helmet);
  t.Field("bullet_type", &FakeWorld::bullet_type);
  t.Field("bullet_decal", &FakeWorld::bullet_decal);
  t.Field("vehicle_color", &FakeWorld::vehicle_color);
  t.Field("vehicle_tex_color", &FakeWorld::vehicle_tex_color);
  t.Field("tex_controll_point_bar", &FakeWorld::tex_controll_point_bar);
  t.Field("tex_players", &FakeWorld::tex_players);
  t.Field("tex_kill_list", &FakeWorld::tex_kill_list);
  t.Field("sprite_controll_point_bar", &FakeWorld::sprite_controll_point_bar);
  t.Field("sprite_power_bar", &FakeWorld::sprite_power_bar);
  t.Field("sprite_armor", &FakeWorld::sprite_armor);
  t.Field("sprite_helmet", &FakeWorld::sprite_helmet);
  t.Field("water_layer_mask", &FakeWorld::water_layer_mask);
  t.Field("minimap_icon", &FakeWorld::minimap_icon);
  t.Field("bank_point", &FakeWorld::bank_point);
  t.Field("place_direction", &FakeWorld::place_direction);
  t.Field("wheel_hit", &FakeWorld::wheel_hit);
  t.Field("tex_white_flag", &FakeWorld::tex_white_flag);
  t.Field("out_vehicle_ray", &FakeWorld::out_vehicle_ray);
  t.Field("layer_shot", &FakeWorld::layer_shot);
  t.Field("layer_static", &FakeWorld::layer_static);
  t.Field("see_bot", &FakeWorld::see_bot);
  t.Field("target_point", &FakeWorld::target_point);
  t.Field("weapon_network", &FakeWorld::weapon_network);
  t.Field("script_network", &FakeWorld::script_network);
  t.Field("water", &FakeWorld::water);
  t.Field("audio_source", &FakeWorld::audio_source);
  t.Field("audio_source_sound", &FakeWorld::audio_source_sound);
  t.Field("direction_light", &FakeWorld::direction_light);
}

// Nothing is created, so callers get null and must cope with it. The count adds up but the details
// are overwritten: asking for kind 3 and then kind 7 leaves a count of 2 and kind 7.
eng::Object* FakeRules::CreateWorldObject(int _object, const eng::Vector3& _pos,
                                          const eng::Vector3& _rot, bool _network_false) {
  ++created_objects;
  created_kind = _object;
  created_position = _pos;
  created_rotation = _rot;
  return nullptr;
}

eng::Object* FakeRules::CreateFromTemplate(const eng::Template& _template,
                                           const std::string& _name, const eng::Vector3& _pos,
                                           const eng::Quaternion& _rot) {
  return runtime().Instantiate(_template, _pos, _rot);
}

const ClassGameMod* FakeRules::CurrentMod() const {
  // A negative mode turns into a huge index in this cast, so the single size check below rejects
  // it as well as modes past the end.
  const auto i = static_cast<size_t>(type_mod);
  return i < game_mod.size() ? &game_mod[i] : nullptr;
}

const ClassCountry* FakeRules::TeamCountry(int team) const {
  // With two countries, teams 0 and 1 get a pointer, while -1 and 2 get null. The pointer leads
  // into the vector, so it does not survive a reallocation.
  return team >= 0 && team < static_cast<int>(team_country.size()) ? &team_country[team] : nullptr;
}

const eng::Color* FakeRules::TeamColor(int team) const {
  // TeamCount is the size of this same list, so every team from 0 up to that count has a colour,
  // though not necessarily a country.
  return team >= 0 && team < static_cast<int>(team_color.size()) ? &team_color[team] : nullptr;
}

void FakeRules::SetKiller(sc_player_network& _killer) {
  killer = &_killer;
}

sc_player_network* FakeRules::AddRecord(const std::string& name, const std::string& index,
                                        int team) {
  eng::Object* object = runtime().active_scene().CreateObject(name + "Info");
  auto* record = object->AddComponent<sc_player_network>();
  // The identity is filled in after AddComponent returns, so code that runs while the component is
  // being added does not see these values yet.
  record->name = name;
  record->index = index;
  record->team = team;
  // The record is new, so it can be listed already only if adding the component put it there. The
  // check keeps it from appearing twice.
  if (std::find(player_info.begin(), player_info.end(), eng::Ref(record)) == player_info.end()) {
    player_info.emplace_back(record);
  }
  return record;
}

void FakeRules::Reflect(eng::TypeBuilder<FakeRules>& t) {
  // CurrentMod needs `type_mod` and `game_mod` to agree, and both can come from scene data. The
  // team scores, points and head counts are not bound, so tests set them in code.
  t.Field("type_mod", &FakeRules::type_mod);
  t.Field("game_step", &FakeRules::game_step);
  t.Field("re_spawn_timer_max", &FakeRules::re_spawn_timer_max);
  t.Field("drop_weapon", &FakeRules::drop_weapon);
  t.Field("mini_map_scale", &FakeRules::mini_map_scale);
  t.Field("objects", &FakeRules::objects);
  t.Field("script_windows", &FakeRules::script_windows);
  t.Field("game_mod", &FakeRules::game_mod);
  t.Field("team_color", &FakeRules::team_color);
  t.Field("team_country", &FakeRules::team_country);
}

// Opening 2, 5 and 2 again leaves `window_index` at 2 and `opened` as 2, 5, 2, repeats included.
void FakeWindows::OpenWindow(int index) {
  window_index = index;
  opened.push_back(index);
}

void FakeWindows::Reflect(eng::TypeBuilder<FakeWindows>& t) {
  t.Field("window_index", &FakeWindows::window_index);
  t.Field("class_input", &FakeWindows::class_input);
  t.Field("minimap", &FakeWindows::minimap);
  t.Field("input", &FakeWindows::input);
}

bool FakeCharacter::HasLocalAuthority() const {
  const WorldAssets* game = script_game.Get();
  // Offline play is decided first, so the character is local even if its network view belongs to
  // another peer. Without a game reference the view decides, and without a view the answer is
  // true.
  if (game && !game->multiplayer) return true;
  const eng::network_view* view = GetComponent<eng::network_view>();
  return !view || view->is_mine();
}

// Only the amount is kept. Neither `death` nor any other state changes, so a character can be hit
// any number of times.
void FakeCharacter::Damage(int damage, const eng::Vector3&, const eng::Vector3&, int) {
  damage_taken.push_back(damage);
}

void FakeCharacter::Reflect(eng::TypeBuilder<FakeCharacter>& t) {
  t.Field("death", &FakeCharacter::death);
  t.Field("player", &FakeCharacter::player);
  t.Field("script_game", &FakeCharacter::script_game);
}

bool AddFakeGameTemplate(eng::Runtime& runtime) {
  const eng::Template* game = runtime.resources().LoadTemplate("game/Game");
  if (!game) return false;
  // This is a deep copy, so the edits below leave the loaded game template unchanged.
  nlohmann::json object = game->object();
  // If the key is absent, indexing adds a null value and the loop runs zero times.
  for (nlohmann::json& component : object["components"]) {
    if (component.value("type", "") != "sc_game") continue;
    component["type"] = "FakeWorld";
    // The hit-effect pools belong to the game's own shot rules.
    component["fields"].erase("free_particle");
    // Erasing an absent key does nothing, but `fields` has to be an object: erasing by key from a
    // null value throws.
    component["fields"].erase("all_particle");
  }
  return runtime.resources().AddTemplate("fakes/Game", std::move(object)) != nullptr;
}

bool FakeStorage::TakeObject(int _object) {
  // Recorded before the answer, so refused items are listed too; this is not a list of what was
  // stored.
  offered.push_back(_object);
  return accept;
}

void FakeStorage::Reflect(eng::TypeBuilder<FakeStorage>& t) { t.Field("accept", &FakeStorage::accept); }

void RegisterFakes() {
  eng::Register<FakeWorld>();
  eng::Register<FakeRules>();
  eng::Register<FakeWindows>();
  eng::Register<FakeCharacter>();
  eng::Register<FakeStorage>();
}
