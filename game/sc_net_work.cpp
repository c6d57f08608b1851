// The game manager's creation, start-up and the start of the first game.
#include "game/sc_net_work.h"

#include <algorithm>
#include <random>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "engine/net/room_client.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_flag.h"
#include "game/sc_game.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_label.h"
#include "gui/ui_score.h"

using eng::SavedSettings;

namespace {

// Only a saved 1 counts as on; any other number reads as off.
bool SavedFlag(std::string_view key) {
  return SavedSettings::GetInt(key) == 1;
}

void SetEnabled(gui_label* label, bool enabled) {
  if (label) label->set_enabled(enabled);
}

}  // namespace

// Training is in neither this group nor the respawn group, so code that tests only one of them
// must allow for it.
bool sc_net_work::IsRoundMode(EnumMod m) {
  return m == EnumMod::Standart || m == EnumMod::Bomb || m == EnumMod::WeaponRain;
}

bool sc_net_work::IsRespawnMode(EnumMod m) {
  return m == EnumMod::CaptureFlag || IsTicketMode(m);
}

// These modes are a subset of the respawn modes: IsRespawnMode adds only CaptureFlag to them.
bool sc_net_work::IsTicketMode(EnumMod m) {
  switch (m) {
    case EnumMod::Revival:
    case EnumMod::WeaponTournament:
    case EnumMod::RandomWeapon:
    case EnumMod::SniperDuel:
    case EnumMod::SniperTournament:
    case EnumMod::CapturePoint:
      return true;
    // A newly added mode lands here, and so does not respawn, until it is listed above.
    default:
      return false;
  }
}

void sc_net_work::Awake() {
  // Room() returns null until this is set, so it is read before anything that may ask for the
  // room.
  online_ = SavedFlag("multyplayer");
  if (!script_game) script_game = sc_game::Find();
  ReadOptions();
  network_view = GetComponent<eng::network_view>();
}

void sc_net_work::MakeProfileIndex() {
  // A game started without the menu still needs an id to own what it buys. Drawn outside the
  // scene's random stream, so a seeded game plays the same.
  constexpr char kSymbols[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr size_t kLength = 50;
  std::random_device device;
  // sizeof counts 36 symbols and the closing zero, 37 in all, so the last valid index is 35, or 37
  // - 2.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kSymbols) - 2);
  profile_index.clear();
  for (size_t i = 0; i < kLength; ++i) profile_index += kSymbols[pick(device)];
  // Saved so that the next start reads the same id instead of drawing a new one.
  SavedSettings::SetString("profile_index", profile_index);
}

void sc_net_work::ReadOptions() {
  if (SavedSettings::HasKey("profile_name")) {
    player_name = SavedSettings::GetString("profile_name");
  } else {
    // This name is not saved, so a later start without a profile name draws again.
    player_name = "Player " + std::to_string(runtime().random().Range(0, 10000));
  }
  profile_index = SavedSettings::GetString("profile_index");
  if (profile_index.empty()) MakeProfileIndex();
  const std::string tester = SavedSettings::GetString(kTesterNameKey, kDefaultTesterName);
  if (!tester.empty() && player_name == tester) start_money = true;
  if (SavedSettings::HasKey("bot_count")) bot_count = SavedSettings::GetInt("bot_count");
  end_round_sound = SavedFlag("end_round_sound");
  vehicles = SavedFlag("vehicles");
  radio = SavedFlag("radio");
  if (eng::AudioSource* music_source = audio_source_music.Get()) {
    // The saved volume is scaled by 0.02: 50 gives 1.0 and 25 gives 0.5.
    music_source->volume = static_cast<float>(SavedSettings::GetInt("music_volume")) * 0.02f;
  }
}

void sc_net_work::Start() {
  draw_fps = SavedFlag("fps_enabled");
  Invoke("Timer1", 1);
  eng::RoomClient* room = Room();
  // Offline there is no room client, so everything below is for network games only.
  if (!room) return;
  room->SetQueuePaused(false);
  eng::RoomCallbacks callbacks;
  // The room client keeps these callbacks and may outlive this object. They hold a Ref instead of
  // a bare pointer, so a late call finds null and does nothing.
  eng::Ref<sc_net_work> self(this);
  callbacks.on_player_left = [self](const eng::NetPlayer& peer) {
    if (sc_net_work* network = self.Get()) network->OnPlayerDisconnected(peer);
  };
  callbacks.on_player_entered = [self](const eng::NetPlayer& peer) {
    sc_net_work* network = self.Get();
    if (network) network->MessageSend(peer.nickname + " joined", 1, false);
  };
  room_callbacks_ = room->AddCallbacks(std::move(callbacks));
}

void sc_net_work::OnDestroy() {
  // 0 means no callbacks were registered, as in an offline game; resetting the id below keeps a
  // second call from removing them twice.
  if (room_callbacks_ == 0) return;
  if (eng::RoomClient* room = Room()) room->RemoveCallbacks(room_callbacks_);
  room_callbacks_ = 0;
}

eng::RoomClient* sc_net_work::Room() const {
  // Offline play gets null even if a network manager exists, so callers can use this one check for
  // both cases.
  if (!online_) return nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  return manager ? &manager->client() : nullptr;
}

bool sc_net_work::IsMasterClient() const {
  const eng::RoomClient* room = Room();
  return room && room->InRoom() && room->IsMasterClient();
}

// Exactly one side should run the match rules: this machine when offline, otherwise the room's
// master client.
bool sc_net_work::RunsRules() const {
  return !online_ || IsMasterClient();
}

const ClassGameMod* sc_net_work::CurrentMod() const {
  // A negative mode turns into a huge unsigned number, so this one comparison rejects both ends of
  // the range.
  const auto i = static_cast<size_t>(type_mod);
  return i < game.game_mod.size() ? &game.game_mod[i] : nullptr;
}

const ClassCountry* sc_net_work::TeamCountry(int team) const {
  if (team < 0 || team >= static_cast<int>(game.team.size())) return nullptr;
  // The team's country is itself only an index, so it gets its own range check before use.
  const int c = game.team[team].country;
  return c >= 0 && c < static_cast<int>(country.size()) ? &country[c] : nullptr;
}

const eng::Color* sc_net_work::TeamColor(int team) const {
  const auto& info = game.team_info;
  return team >= 0 && team < static_cast<int>(info.size()) ? &info[team].color : nullptr;
}

int sc_net_work::TeamCount() const {
  return static_cast<int>(game.team.size());
}

int sc_net_work::TeamScore(int team) const {
  return team >= 0 && team < TeamCount() ? game.team[team].score : 0;
}

int sc_net_work::TeamControllPoints(int team) const {
  return team >= 0 && team < TeamCount() ? game.team[team].controll_points : 0;
}

int sc_net_work::TeamManCount(int team) const {
  const sc_game* registry = script_game.Get();
  if (!registry) return 0;
  // The registry's team lists are not filled in a map scene; its character list is.
  return static_cast<int>(std::count_if(
      registry->man.begin(), registry->man.end(), [team](const eng::Ref<sc_man>& m) {
        // Dead characters and references to removed ones are not counted.
        return m && !m->death && m->team == team;
      }));
}

sc_windows* sc_net_work::Windows() const {
  // Gives null both when no windows are set and when the object is of another type, so callers
  // must check.
  return dynamic_cast<sc_windows*>(script_windows.Get());
}

int sc_net_work::LocalTeam() const {
  // -1 means the local player has no record yet; StartLevel treats any negative team as not ready
  // for the loadout.
  return my_player_info ? my_player_info->team : -1;
}

void sc_net_work::StartGame() {
  start_level = true;
  SetSaveIndex();
  // The mode is set up before AddMe and the bots, because it builds the team list and may change
  // bot_count.
  StartMod();
  Load();
  if (eng::RoomClient* room = Room()) room->SetNickname(player_name);
  AddMe();
  // A client that is not the master adds no bots and does not restart the game. It marks its entry
  // as pending and comes into play later through EnterWhenSessionKnown.
  if (online_ && !IsMasterClient()) {
    ResetPlayerParams();
    entry_pending_ = true;
    return;
  }
  bot_name_temp = bot_name;
  for (int i = 0; i < bot_count; ++i) AddBot(false);
  RestartGame();
}

void sc_net_work::SetSaveIndex() {
  // 0 stands for a game without a room. Rooms use their property a plus one, so a = 0 gives 1 and
  // stays distinct from offline.
  save_index = 0;
  const eng::RoomClient* room = Room();
  if (!room || !room->room()) return;
  const auto props =
      ClassRoomProperties::Read(room->room()->properties, {static_cast<int>(country.size())});
  save_index = props.a + 1;
}

void sc_net_work::StartMod() {
  const eng::RoomClient* room = Room();
  if (room && room->room()) return StartMod(room->room()->properties);
  // StartModOffline only appends teams, so the list must be emptied first; the online path does
  // this itself.
  game.team.clear();
  StartModOffline();
  StartModCommon();
}

void sc_net_work::StartMod(const eng::Properties& room_properties) {
  StartModOnline(room_properties);
  StartModCommon();
}

void sc_net_work::AddTeam(int slot, int country_index) {
  ClassTeam team;
  // Slots can be skipped, so a team's place in game.team may differ from its slot. If slot 0 is
  // empty, the team of slot 1 sits at index 0 and team_set still says 1.
  team.team_set = slot;
  team.country = country_index;
  game.team.push_back(std::move(team));
}

void sc_net_work::StartModOnline(const eng::Properties& properties) {
  game.team.clear();
  MatchOptions rules;
  // The current bot difficulty goes into the read as part of the starting rules, and the result is
  // copied back below.
  rules.bot_difficulty = bot_difficulty;
  const auto props =
      ClassRoomProperties::Read(properties, {static_cast<int>(country.size())}, rules);
  type_mod = static_cast<EnumMod>(props.m);
  // std::clamp needs an upper bound that is not below the lower one, so this is at least 2 even
  // without team sets. With 4 sets, a requested 8 becomes 4.
  const int sets = std::max(2, static_cast<int>(game.team_set.size()));
  max_teams = std::clamp(props.t, 2, sets);
  for (int i = 0; i < max_teams; ++i) {
    // The slot limit is tested first because props.c is indexed only when `given` is true. A slot
    // without its property gets the default country.
    const bool given =
        i < ClassRoomProperties::kSlots && properties.count("c" + std::to_string(i)) != 0;
    const int c = given ? props.c[i] : DefaultCountry(i);
    // A negative country leaves the slot without a team.
    if (c >= 0) AddTeam(i, c);
  }
  friendly_fire = props.li.friendly_fire;
  bot_difficulty = props.li.bot_difficulty;
  draw_names = props.li.draw_names;
  drop_weapon = props.li.drop_weapon;
  tps = props.li.tps;
}

void sc_net_work::StartModOffline() {
  const int mod = SavedSettings::GetInt("mod");
  // The saved number is checked before the cast, so type_mod never takes a mode outside the known
  // range from the settings.
  if (mod < 0 || mod >= ClassRoomProperties::kModes) {
    eng::Log::Warn("game: saved mode ", mod, " is out of range; playing Standart");
    type_mod = EnumMod::Standart;
  } else {
    type_mod = static_cast<EnumMod>(mod);
  }
  // StartGame reads bot_count after this, so training gets no bots whatever was saved.
  if (type_mod == EnumMod::Training) bot_count = 0;
  const int sets = std::max(2, static_cast<int>(game.team_set.size()));
  if (SavedSettings::HasKey("teams"))
    max_teams = std::clamp(SavedSettings::GetInt("teams"), 2, sets);
  draw_names = SavedFlag("draw_names");
  friendly_fire = SavedFlag("friendly_fire");
  drop_weapon = SavedFlag("drop_weapon");
  tps = SavedFlag("tps");
  if (SavedSettings::HasKey("bot_difficulty"))
    bot_difficulty = SavedSettings::GetInt("bot_difficulty");
  for (int i = 0; i < max_teams; ++i) {
    // A slot without a saved choice gets its default country, while a saved negative number leaves
    // the slot out.
    const int c = SavedSettings::GetInt("country" + std::to_string(i), DefaultCountry(i));
    if (c >= 0) AddTeam(i, c);
  }
}

// With 3 countries, slots 0 to 3 get 0, 1, 2 and 0 again; with none the result is 0, which avoids
// a division by zero.
int sc_net_work::DefaultCountry(int _slot) const {
  // The menu offers each slot its own country first; a game started without the menu (no
  // saved choice) gets the same, so that the teams can be told apart.
  return country.empty() ? 0 : _slot % static_cast<int>(country.size());
}

void sc_net_work::StartModCommon() {
  // The registry lists the living characters of each team: the round's last-team check reads it.
  if (sc_game* registry = script_game.Get();
      registry && registry->team_man.size() < game.team.size()) {
    // The list only grows, so entries already registered are kept.
    registry->team_man.resize(game.team.size());
  }
  ui_score* score = script_windows ? script_windows->HudControls().score.Get() : nullptr;
  if (score) score->Activate();
  // Training turns the third-person option off before the button below reads it.
  if (type_mod == EnumMod::Training) tps = false;
  if (script_windows) {
    if (gui_convas_button* tps_button = script_windows->HudControls().but_tps_cam.Get()) {
      tps_button->Enabled(tps);
    }
  }
  if (const ClassGameMod* mod = CurrentMod()) {
    for (const auto& ob : mod->activate_objects) {
      if (ob) ob->SetActive(true);
    }
  }
  ShowClocks();
  // This comes after Activate and hides the score again, since training does not show it.
  if (type_mod == EnumMod::Training && score) score->object().SetActive(false);
  if (type_mod == EnumMod::WeaponTournament || type_mod == EnumMod::SniperTournament) {
    // The two tournament modes override the drop_weapon option read from the room or the settings.
    drop_weapon = false;
  }
  if (type_mod != EnumMod::CapturePoint && game.controll_points) {
    game.controll_points->SetActive(false);
  }
  if (type_mod != EnumMod::Bomb) HideBomb();
  if (type_mod != EnumMod::CaptureFlag) HideFlags();
}

void sc_net_work::HideBomb() {
  // Like the control points: the bomb and its plant marks belong to their mode only.
  if (sc_bomb* bomb = game.bomb.Get()) bomb->object().SetActive(false);
  for (const auto& point : game.bomb_point) {
    if (point) point->SetActive(false);
  }
}

void sc_net_work::HideFlags() {
  for (const ClassTeamSet& set : game.team_set) {
    sc_flag* flag = set.flag.Get();
    if (!flag) continue;
    flag->object().SetActive(false);
    if (eng::Object* base = flag->base_point.Get()) base->SetActive(false);
  }
}

void sc_net_work::ShowClocks() {
  const bool training = type_mod == EnumMod::Training;
  const bool respawn = IsRespawnMode(type_mod);
  // At most one clock shows: the round timer in modes without respawn, the other timer in respawn
  // modes, and neither in training.
  SetEnabled(lab_round_timer.Get(), !training && !respawn);
  SetEnabled(lab_timer.Get(), !training && respawn);
}

void sc_net_work::Load() {
  play_timer_min = SavedSettings::GetInt("play_timer_min");
  play_timer_money = SavedSettings::GetInt("play_timer_money");
  rank = SavedSettings::GetInt("rank");
  rank_score = SavedSettings::GetInt("rank_score");
}

void sc_net_work::AddMe() {
  AddPlayerNew(player_name, profile_index, 0, true, IsMasterClient(), false);
  if (online_) MessageSend(player_name + " joined", 1, false);
  // With this setting on, the local player is still added as a participant first and then goes to
  // spectating.
  if (SavedSettings::GetInt("auto_create_game") == 1) Spectator();
}

void sc_net_work::StartLevel() {
  RestartHelecopter();
  if (IsRespawnMode(type_mod)) {
    OpenWindow(sc_windows::kHud);
    // The first wait is set to a third of the usual one: with a maximum of 9 it is 3.
    re_spawn_timer = re_spawn_timer_max / 3;
  } else if (game_step == EnumGameStep::buy && LocalTeam() >= 0) {
    OpenWindow(sc_windows::kLoadout);
  } else {
    awaits_round_ = true;
    round_wait_second_ = -1;
  }
}

void sc_net_work::EnterWhenSessionKnown() {
  // Entry waits until the session is known. A client that has become master meanwhile stops
  // waiting and goes ahead.
  if (!entry_pending_ || (!session_known_ && !IsMasterClient())) return;
  // Cleared before the next check, so entry is handled once even when he is already in play.
  entry_pending_ = false;
  // A round that began meanwhile may have put him in play already: no loadout over his HUD.
  if (script_man) return;
  StartLevel();
}

void sc_net_work::RestartHelecopter() {
  if (eng::Object* heli = helecopter.Get()) {
    heli->SetActive(false);
    // The object is switched off now and on again 0.1 seconds later. Invoke finds the method by
    // name, so renaming ActivateHelecopter means changing this string too.
    Invoke("ActivateHelecopter", 0.1f);
  }
}

void sc_net_work::ActivateHelecopter() {
  if (eng::Object* heli = helecopter.Get()) heli->SetActive(true);
}

void sc_net_work::OnPlayerDisconnected(const eng::NetPlayer& peer) {
  // The game does not go on without actor 1: when that player leaves, everyone else returns to the
  // menu and leaves the room.
  if (peer.actor == 1) {
    ReturnToMenu(kServerClosed);
    if (eng::RoomClient* room = Room()) room->LeaveRoom();
  }
  MessageSend(peer.nickname + " left", 2, false);
}

void sc_net_work::ReturnToMenu(const char* message) {
  // The first reason wins: later calls neither overwrite the saved message nor load the menu
  // again.
  if (returning_to_menu_) return;
  returning_to_menu_ = true;
  // Stored before the scene changes, because this object's own state does not carry over to the
  // menu.
  SavedSettings::SetString(kMenuLogKey, message);
  runtime().LoadScene(kMenuScene);
}

void sc_net_work::OpenWindow(int index) {
  if (script_windows) script_windows->OpenWindow(index);
}
