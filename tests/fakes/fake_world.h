#pragma once
// Stand-ins for the game's top layer in the tests of the layers below it: a world registry, a
// game manager and a window manager that hold the data those layers read and keep what is asked
// of them. Characters, vehicles and weapons are tested with these, without the game library.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/color.h"
#include "game_base/character.h"
#include "game_base/game_rules_records.h"
#include "game_base/house_storage.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"

class FakeWorld : public WorldAssets {
  ENG_TYPE(FakeWorld, WorldAssets)

 public:
  int player_deaths = 0;
  int bot_deaths = 0;
  int control_resets = 0;
  std::vector<EnumFPSanim> fps_anims;
  // Every shot asked for; each misses, ending 100 m along its direction.
  int shots = 0;
  std::vector<eng::Vector3> shot_directions;
  eng::Ref<sc_vehicle> local_player_vehicle;

  void DeathPlayer(bool restart) override { ++player_deaths; }
  void DeathBot(sc_man& man) override { ++bot_deaths; }
  void ResetControllPlayer() override { ++control_resets; }
  int water_shots = 0;
  void ShotWater(const eng::Vector3& position, const eng::Vector3& direction, float damage,
                 const eng::Transform* ignore) override {
    ++water_shots;
  }
  sc_vehicle* LocalPlayerVehicle() const override { return local_player_vehicle.Get(); }
  void FPSAnim(EnumFPSanim anim) override { fps_anims.push_back(anim); }
  eng::Vector3 Shot(const eng::Vector3& position, const eng::Vector3& direction, float accuracy,
                    float damage, float force, Character* shooter, bool ignore_player) override;
  // The area effects that acted, by kind; and the explosions asked for by index.
  std::vector<const sc_explosion*> blasts;
  std::vector<const sc_explosion*> flashes;
  std::vector<const sc_explosion*> fires;
  std::vector<int> created_explosions;
  void Explosion(const sc_explosion& effect) override { blasts.push_back(&effect); }
  void Flash(const sc_explosion& effect) override { flashes.push_back(&effect); }
  void Fire(const sc_explosion& effect) override { fires.push_back(&effect); }
  void CreateExplosion(int index, const eng::Vector3& position, float radius, int damage,
                       float force, Character* attacker, int weapon) override {
    created_explosions.push_back(index);
  }
  // Launches and tracers asked for; a launch makes its template here when it has one, its
  // projectile falling when `projectile_gravity` is set.
  std::vector<ProjectileLaunch> launches;
  bool projectile_gravity = false;
  struct Tracer {
    eng::Vector3 from;
    eng::Vector3 to;
  };
  std::vector<Tracer> tracers;
  LaunchedProjectile LaunchProjectile(const ProjectileLaunch& launch) override;
  void ShowTracer(const eng::TemplateRef& tracer, const eng::Vector3& from,
                  const eng::Vector3& to) override {
    tracers.push_back({from, to});
  }

  // The registry's scene-data fields that the tests of the lower layers set.
  static void Reflect(eng::TypeBuilder<FakeWorld>& t);
};

class FakeRules : public WorldRules {
  ENG_TYPE(FakeRules, WorldRules)

 public:
  // The rules of each mode, by mode number; the teams' colours and countries.
  std::vector<ClassGameMod> game_mod;
  std::vector<eng::Color> team_color;
  std::vector<ClassCountry> team_country;

  // What the characters reported.
  int player_respawns = 0;
  int bot_respawns = 0;
  int scores = 0;
  int player_deaths = 0;
  int player_info_resets = 0;
  int saves = 0;
  int spawns = 0;
  int map_icon_updates = 0;
  int map_icon_releases = 0;
  int seated_drivers = 0;
  // World objects asked for: how many, and the last one's kind and pose.
  int created_objects = 0;
  int created_kind = 0;
  eng::Vector3 created_position;
  eng::Vector3 created_rotation;
  eng::Ref<sc_player_network> killer;

  const ClassGameMod* CurrentMod() const override;
  const ClassCountry* TeamCountry(int team) const override;
  const eng::Color* TeamColor(int team) const override;
  int TeamCount() const override { return static_cast<int>(team_color.size()); }
  // Score, control points and characters of each team, by team.
  std::vector<int> team_score;
  std::vector<int> team_points;
  std::vector<int> team_men;
  int TeamScore(int team) const override { return At(team_score, team); }
  int TeamControllPoints(int team) const override { return At(team_points, team); }
  int TeamManCount(int team) const override { return At(team_men, team); }
  std::vector<ClassLog> chat_log;
  const std::vector<ClassLog>& ChatLog() const override { return chat_log; }
  void ReSpawnPlayer(sc_man& _man) override { ++player_respawns; }
  void ReSpawnBot(sc_man& _man) override { ++bot_respawns; }
  void AddScore(sc_man& _man) override { ++scores; }
  void PlayerDeath(sc_man& _man) override { ++player_deaths; }
  void AddRankScore(int _score) override { rank_score += _score; }
  void SetKiller(sc_player_network& _killer) override;
  void SpawnMe(bool replace, int replace_man) override { ++spawns; }
  void Save() override { ++saves; }
  void AddMoney(int _money, int _type, bool _sound, bool _max, int _max_money) override {
    money += _money;
  }
  bool CheckMoney(int _price, bool _window) override { return money >= _price; }
  void ResetPlayerInfo() override { ++player_info_resets; }
  void StartBalance() override {}
  void UpdateMapIcons(sc_man& _man) override { ++map_icon_updates; }
  void ReleaseMapIcons(sc_man& _man) override { ++map_icon_releases; }
  void SeatDriver(sc_vehicle& _vehicle, bool _own_player) override { ++seated_drivers; }
  void AutoDrive(sc_vehicle& _vehicle) override {}
  eng::Object* CreateWorldObject(int _object, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                 bool _network_false) override;
  std::vector<eng::Object*> destroyed_objects;
  void DestroyObject(eng::Object& _object) override { destroyed_objects.push_back(&_object); }
  // The kind every loose object stands for.
  int object_type = 0;
  int ObjectType(const eng::Object& _object) const override { return object_type; }
  // What the city jobs ordered: the placers' vehicle numbers and the markers' kinds.
  std::vector<int> ordered_vehicles;
  std::vector<EnumMMIcon> created_icons;
  int released_icons = 0;
  sc_vehicle_collider* SpawnVehicleOnEmpty(int _vehicle, eng::Object& _point) override {
    ordered_vehicles.push_back(_vehicle);
    return nullptr;
  }
  eng::Ref<sc_mp_icon> CreateMMIcon(EnumMMIcon _icon, eng::Object* _target, bool _dir_arrow,
                           bool _auto_dellete, bool _rotate_to_tar, bool _freez_rotate) override {
    created_icons.push_back(_icon);
    return nullptr;
  }
  void ReleaseMMIcon(sc_mp_icon& _icon, bool _auto_dellete) override { ++released_icons; }
  // Creates the template locally, as offline.
  eng::Object* CreateFromTemplate(const eng::Template& _template, const std::string& _name,
                                  const eng::Vector3& _pos, const eng::Quaternion& _rot) override;

  // What the house windows called: the houses bought and the owners set, in order.
  std::vector<int> bought_houses;
  std::vector<std::string> house_owners;
  std::string profile_index = "profile";
  void BuyHouse(int _house, const std::string& _id, const std::string& _name) override {
    bought_houses.push_back(_house);
  }
  void SetHouse(int _house, const std::string& _id, const std::string& _name) override {
    house_owners.push_back(_id);
  }
  void OpenHouse(bool _open, int _house) override {}
  void ActivateHouses() override {}
  const std::string& ProfileIndex() const override { return profile_index; }

  // The mode's goals the bot brain reads; spawn areas and flags by team.
  std::vector<eng::Ref<sc_area>> patrol_areas;
  std::vector<std::vector<eng::Ref<sc_area>>> team_spawn_areas;
  std::vector<eng::Vector3> bomb_sites;
  BombGoal bomb;
  std::vector<FlagGoal> flags;
  std::vector<ControllPointGoal> controll_points;
  const std::vector<eng::Ref<sc_area>>& PatrolAreas() const override { return patrol_areas; }
  const std::vector<eng::Ref<sc_area>>* TeamSpawnAreas(int team) const override {
    const auto t = static_cast<size_t>(team);
    return team >= 0 && t < team_spawn_areas.size() ? &team_spawn_areas[t] : nullptr;
  }
  std::vector<eng::Vector3> BombSites() const override { return bomb_sites; }
  BombGoal Bomb() const override { return bomb; }
  FlagGoal TeamFlag(int team) const override {
    const auto t = static_cast<size_t>(team);
    return team >= 0 && t < flags.size() ? flags[t] : FlagGoal{};
  }
  std::vector<ControllPointGoal> ControllPoints() const override { return controll_points; }

  // A participant record on its own object, listed with this manager.
  sc_player_network* AddRecord(const std::string& name, const std::string& index, int team);

  static void Reflect(eng::TypeBuilder<FakeRules>& t);

 private:
  static int At(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : 0;
  }
};

class FakeWindows : public WindowOpener {
  ENG_TYPE(FakeWindows, WindowOpener)

 public:
  ClassInput class_input;
  std::vector<int> opened;
  // Help panels shown, with the text each was given.
  std::vector<int> help_panels;
  std::vector<std::string> help_texts;
  int challenges_undone = 0;

  void OpenWindow(int index) override;
  void OpenWindowHelp(int panel, int text_id, std::optional<std::string> first,
                      std::optional<std::string> second) override {
    help_panels.push_back(panel);
    help_texts.push_back(first.value_or(""));
  }
  void UndoChallenge() override { ++challenges_undone; }
  // Instruction panels shown, in order.
  std::vector<int> helpers;
  void OpenHelper(int index) override { helpers.push_back(index); }
  ClassInput& HudControls() override { return class_input; }
  const ClassInput& HudControls() const override { return class_input; }

  static void Reflect(eng::TypeBuilder<FakeWindows>& t);
};

// A character as the weapons and vehicles see it: a holder or an occupant with the character's
// authority rule (offline, or its network view is this peer's).
class FakeCharacter : public Character {
  ENG_TYPE(FakeCharacter, Character)

 public:
  // Every Damage call's amount, in order.
  std::vector<int> damage_taken;

  bool HasLocalAuthority() const override;
  void Damage(int damage, const eng::Vector3& force, const eng::Vector3& point, int bone) override;

  static void Reflect(eng::TypeBuilder<FakeCharacter>& t);
};

// A house's storage that keeps every item offered and takes it while `accept` holds.
class FakeStorage : public HouseStorage {
  ENG_TYPE(FakeStorage, HouseStorage)

 public:
  bool accept = true;
  std::vector<int> offered;

  bool TakeObject(int _object) override;

  static void Reflect(eng::TypeBuilder<FakeStorage>& t);
};

// The game's registry template "game/Game" with the stand-in in place of sc_game, added to
// `runtime` as "fakes/Game": the same settings, sounds, effects and catalogues. False when the
// game's template does not load.
bool AddFakeGameTemplate(eng::Runtime& runtime);

// Makes the stand-ins known to scene files by name.
void RegisterFakes();
