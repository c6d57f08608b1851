// Starting a game from the menu, offline or in a new room, and joining a listed room: the name
// and connection checks, the saved settings of the next game, the room's properties and the
// load of the chosen map's scene.
#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "frontend/server_row.h"
#include "game_base/catalogue_records.h"
#include "game_base/class_room_properties.h"
#include "game_base/sc_info.h"

namespace {

using eng::SavedSettings;

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

bool Reserved(const std::string& name) {
  return std::find(std::begin(sc_menu::kReservedRoomNames), std::end(sc_menu::kReservedRoomNames),
                   name) != std::end(sc_menu::kReservedRoomNames);
}

void SaveFlag(std::string_view key, bool value) { SavedSettings::SetInt(key, value ? 1 : 0); }

}  // namespace

eng::NetworkManager* sc_menu::Network() const { return eng::NetworkManager::Of(*this); }

// Null when there is no network manager, so a caller has to test the result before using it.
eng::RoomClient* sc_menu::Room() const {
  eng::NetworkManager* network = Network();
  return network ? &network->client() : nullptr;
}

// Gives a pointer into the menu window's own map, so ChooseCatalogueMap changes what an earlier
// result points at. An empty name_level counts as no choice and gives null.
const ClassMap* sc_menu::CurrentMap() const {
  const sc_menu_new* windows = script_menu.Get();
  if (!windows || windows->current_map.name_level.empty()) return nullptr;
  return &windows->current_map;
}

// Finds the chosen map by name_level, since current_map is a copy and carries no catalogue
// position. The first match counts and -1 means none. CreateRoom publishes the number as "l",
// which readers accept only from 0 up.
int sc_menu::CurrentMapIndex() const {
  const ClassMap* map = CurrentMap();
  const sc_info* info = script_info.Get();
  if (!map || !info) return -1;
  const auto it = std::find_if(info->map.begin(), info->map.end(), [&](const ClassMap& m) {
    return m.name_level == map->name_level;
  });
  return it == info->map.end() ? -1 : static_cast<int>(it - info->map.begin());
}

// An index out of range or a missing object leaves the earlier choice as it was. The entry is
// copied before FillCountries runs, so the countries are filled for the new map.
void sc_menu::ChooseCatalogueMap(int index) {
  const sc_info* info = script_info.Get();
  sc_menu_new* windows = script_menu.Get();
  if (!info || !windows || index < 0 || index >= static_cast<int>(info->map.size())) return;
  windows->current_map = info->map[static_cast<size_t>(index)];
  windows->FillCountries(windows->current_map);
}

// Name checks come first and end the test, so one refusal gives one message. The connection counts
// only when multiplayer is set, and a missing client is then the same as no connection. StartGame
// passes true for `create`, both join steps false.
bool sc_menu::Error(bool create) {
  if (!NameChecks(create)) return false;
  const eng::RoomClient* room = Room();
  if (multiplayer && !(room && room->IsConnected())) {
    Log("Check the Internet connection.");
    return false;
  }
  return true;
}

bool sc_menu::NameListed(const std::string& name) const {
  const eng::RoomClient* room = Room();
  if (!room) return false;
  const auto& list = room->RoomList();
  return std::any_of(list.begin(), list.end(), [&](const eng::RoomInfo& r) { return r.name == name; });
}

// The first failed test picks the message, so the order decides what the player reads. The '|'
// tests hold for joins too, while an empty, reserved or listed room name matters only with
// `create`. An admin may take a reserved name, but not one already listed.
bool sc_menu::NameChecks(bool create) {
  const char* message = nullptr;
  if (profile_name.empty()) {
    message = "Enter your name in the profile.";
  } else if (Contains(profile_name, '|')) {
    message = "You cannot use the profile name of the <|> symbol.";
  } else if (Contains(room_name, '|')) {
    message = "You cannot use the game name of the <|> symbol.";
  } else if (create && room_name.empty()) {
    message = "Enter game name.";
  } else if (create && !admin && Reserved(room_name)) {
    message = "The name of the game must be different.";
  } else if (create && NameListed(room_name)) {
    message = "The name of the game must be different.";
  }
  if (message) Log(message);
  return message == nullptr;
}

void sc_menu::StartGame() {
  // The options are applied even when a check below then refuses the start.
  ApplyOpt();
  if (!Error(true)) return;
  const ClassMap* map = CurrentMap();
  if (!map) {
    eng::Log::Warn("menu: no map chosen; nothing started");
    return;
  }
  // All saving is done before LoadScene, so the next scene finds the values of this game and not
  // those of the one before.
  SaveParams();
  SaveNewGame();
  SaveCountries();
  if (multiplayer) CreateRoom();
  loading = true;
  runtime().LoadScene(map->name_level);
}

void sc_menu::SaveNewGame() {
  SavedSettings::SetInt("bot_count", max_bots);
  SavedSettings::SetInt("bot_difficulty", bot_difficulty);
  SavedSettings::SetInt("max_players", max_players);
  SavedSettings::SetInt("traffic", traffic);
  SavedSettings::SetInt("mod", mod);
  SaveFlag("auto_balance", auto_balance);
  SaveFlag("friendly_fire", friendly_fire);
  SaveFlag("draw_names", draw_names);
  SaveFlag("vehicles", vehicles);
  SaveFlag("drop_weapon", drop_weapon);
  SaveFlag("tps", tps);
}

// "country" and the slot for each team slot of the map; "teams" is 1 + the last slot that
// has a country, and stays as it was when none has one.
void sc_menu::SaveCountries() {
  // The window is used without a null test: StartGame gets here only after CurrentMap found a map,
  // which needs the window. Another caller must make sure of the same.
  const sc_menu_new& windows = *script_menu.Get();
  // The last write of "teams" wins: choices 5, -1, 2 on a three-team map leave it at 3, and 5, 2,
  // -1 leave it at 2. A -1 is still saved for its slot.
  for (int i = 0; i < windows.current_map.teams; ++i) {
    const int country = windows.CountryChoice(i);
    SavedSettings::SetInt("country" + std::to_string(i), country);
    if (country >= 0) SavedSettings::SetInt("teams", i + 1);
  }
}

// The room's ten properties, all listed for the lobby; the request is not waited for: the map
// scene finds the room when it starts.
void sc_menu::CreateRoom() {
  eng::RoomClient* room = Room();
  const sc_menu_new* windows = script_menu.Get();
  if (!room || !windows) return;
  ClassRoomProperties p;
  p.l = CurrentMapIndex();
  p.m = mod;
  p.a = virtual_studio;
  p.v = update_version;
  p.li.friendly_fire = friendly_fire;
  p.li.bot_difficulty = bot_difficulty;
  p.li.draw_names = draw_names;
  p.li.drop_weapon = drop_weapon;
  p.li.tps = tps;
  p.fb = 0;
  p.t = 0;
  for (int i = 0; i < ClassRoomProperties::kSlots; ++i) p.c[i] = windows->CountryChoice(i);
  // Same rule as "teams" in SaveCountries, except that it starts from 0, so a room where no team
  // has a country publishes 0.
  for (int i = 0; i < windows->current_map.teams; ++i) {
    if (windows->CountryChoice(i) >= 0) p.t = i + 1;
  }
  eng::RoomOptions options;
  options.visible = true;
  options.open = true;
  options.max_players = std::clamp(max_players, 0, kMaxRoomCapacity);
  options.properties = p.Write();
  options.lobby_properties = {"l", "m", "a", "v", "li", "fb", "t", "c0", "c1", "c2"};
  room->SetNickname(profile_name);
  if (!room->CreateRoom(room_name, options)) eng::Log::Warn("menu: the room was not asked for");
}

void sc_menu::LoadTrainingParams() {
  multiplayer = false;
  SavedSettings::SetInt("multyplayer", 0);
  sc_menu_new* windows = script_menu.Get();
  if (!windows) return;
  // The map's first listed mode becomes the current one; a map that lists none keeps the mode
  // already set.
  if (!windows->current_map.mods.empty()) mod = static_cast<int>(windows->current_map.mods[0]);
  for (int slot = 0; slot < 4; ++slot) windows->SetCountryChoice(slot, slot);
}

// First of two steps. The room is checked and kept in join_room, and the loading window is shown;
// JoinRoomLoading follows after kJoinDelay and checks again, because the room and the connection
// can change meanwhile.
void sc_menu::Join(const eng::RoomInfo& room) {
  if (!Error(false)) return;
  if (room.player_count >= room.max_players) {
    Log("Server is full");
    return;
  }
  const ServerRow row = Row(room);
  if (!row.Joinable()) {
    eng::Log::Warn("menu: room '", row.name, "' cannot be joined from this version");
    return;
  }
  AdoptRoom(room, row.map);
  join_room = room;
  if (sc_menu_new* windows = script_menu.Get()) windows->ActivateWindow(sc_menu_new::kLoading, true);
  Invoke("JoinRoomLoading", kJoinDelay);
}

// The room's map, mode and rules become the model's; rules that do not parse keep their values.
void sc_menu::AdoptRoom(const eng::RoomInfo& room, int map) {
  ChooseCatalogueMap(map);
  int m = mod;
  if (RoomInt(room.properties, "m", 0, ClassRoomProperties::kModes - 1, &m)) mod = m;
  // The present rules go to Parse as the fallback, so when "li" is missing or not text the same
  // values are simply written back.
  MatchOptions rules;
  rules.friendly_fire = friendly_fire;
  rules.bot_difficulty = bot_difficulty;
  rules.draw_names = draw_names;
  rules.drop_weapon = drop_weapon;
  rules.tps = tps;
  if (const auto it = room.properties.find("li"); it != room.properties.end()) {
    if (const auto* text = it->second.Get<std::string>()) rules = MatchOptions::Parse(*text, rules);
  }
  friendly_fire = rules.friendly_fire;
  bot_difficulty = rules.bot_difficulty;
  draw_names = rules.draw_names;
  drop_weapon = rules.drop_weapon;
  tps = rules.tps;
}

// The held entry as the lobby shows it now: its player count may have changed in the 2 s.
eng::RoomInfo sc_menu::HeldRoom() const {
  // Matched by name; a room that has left the list, or a missing client, gives the copy kept by
  // Join.
  if (const eng::RoomClient* room = Room()) {
    for (const eng::RoomInfo& r : room->RoomList()) {
      if (r.name == join_room.name) return r;
    }
  }
  return join_room;
}

// Each refusal goes through LeaveLoading, otherwise the player would be left on the loading
// window. SaveParams and the room calls wait until the checks have passed.
void sc_menu::JoinRoomLoading() {
  ApplyOpt();
  if (!Error(false)) return LeaveLoading();
  const eng::RoomInfo held = HeldRoom();
  if (held.player_count >= held.max_players) {
    Log("Server is full");
    return LeaveLoading();
  }
  const ClassMap* map = CurrentMap();
  eng::RoomClient* room = Room();
  if (!map || !room) return LeaveLoading();
  SaveParams();
  room->SetNickname(profile_name);
  // Paused before the join is requested, so what the room sends is held back while the map scene
  // loads.
  room->SetQueuePaused(true);
  runtime().LoadScene(map->name_level);
  room->JoinRoom(held.name);
}

// A refused join leaves the loading window for the room list it was started from.
void sc_menu::LeaveLoading() {
  join_room = {};
  if (sc_menu_new* windows = script_menu.Get()) windows->ActivateWindow(sc_menu_new::kRoomList, true);
}
