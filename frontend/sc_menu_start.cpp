// Starting a game from the menu: the name and connection checks, the saved settings of the
// next game and the load of the chosen map's scene.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_menu_new.h"
#include "game_base/catalogue_records.h"
#include "gui/gui_drop_down.h"

namespace {

using eng::SavedSettings;

// The studio's name and its variants: only an admin may call a room so.
constexpr std::array<std::string_view, 7> kReservedNames = {
    "Quorvane", "quorvane", "QUORVANE", "Quorvane ", " Quorvane", "Quor vane", "QuorVane"};

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

bool Reserved(const std::string& name) {
  return std::find(kReservedNames.begin(), kReservedNames.end(), name) != kReservedNames.end();
}

void SaveFlag(std::string_view key, bool value) { SavedSettings::SetInt(key, value ? 1 : 0); }

}  // namespace

bool sc_menu::Error(bool create) {
  if (!NameChecks(create)) return false;
  const eng::NetworkManager* net = eng::NetworkManager::Of(*this);
  if (multiplayer && !(net && net->client().IsConnected())) {
    Log("Check the Internet connection.");
    return false;
  }
  return true;
}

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
  } else if (create && eng::NetworkManager::Of(*this)) {
    for (const eng::RoomInfo& room : eng::NetworkManager::Of(*this)->client().RoomList()) {
      if (room.name == room_name) message = "The name of the game must be different.";
    }
  }
  if (message) Log(message);
  return message == nullptr;
}

void sc_menu::StartGame() {
  ApplyOpt();
  if (!Error(true)) return;
  sc_menu_new* windows = script_menu.Get();
  if (!windows) return;
  SaveParams();
  SaveNewGame();
  SaveCountries();
  if (multiplayer) CreateRoom();
  loading = true;
  runtime().LoadScene(windows->current_map.name_level);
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
  const sc_menu_new& windows = *script_menu.Get();
  for (int i = 0; i < windows.current_map.teams; ++i) {
    const int country = windows.CountryChoice(i);
    SavedSettings::SetInt("country" + std::to_string(i), country);
    if (country >= 0) SavedSettings::SetInt("teams", i + 1);
  }
}

void sc_menu::LoadTrainingParams() {
  multiplayer = false;
  SavedSettings::SetInt("multyplayer", 0);
  sc_menu_new* windows = script_menu.Get();
  if (!windows) return;
  if (!windows->current_map.mods.empty()) mod = static_cast<int>(windows->current_map.mods[0]);
  for (int slot = 0; slot < 4; ++slot) windows->SetCountryChoice(slot, slot);
}
