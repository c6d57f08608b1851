// The game manager's per-frame pass: HUD counters, the step machine of every mode and the
// start and loss of the game.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/input/input.h"
#include "engine/net/room_client.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/gui_label.h"
#include "gui/gui_log_list.h"
#include "text/compose.h"
#include "text/list_shapes.h"
#include "text/sc_language.h"

namespace {

// Drives the game manager frame by frame. Update refreshes the HUD and the local timers on every
// peer, while the rules run only where RunsRules allows: UpdateRules passes the frame time to
// StepMachine, which picks the step method for the current mode. Those methods share one countdown
// in timer and one state in game_step, and end a round or game through TeamWin, EndGame,
// RestartRound or RestartGame. Slower clean-up runs every five seconds. Before the level has
// started, Update also waits for the room and starts the game.
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr float kMoneyLabelSeconds = 3;
constexpr float kLogLineSeconds = 3;
constexpr float kConnectedLabelSeconds = 3;
// Of the translation list text_cs.
constexpr int kTextRoundWait = 3;

void SetText(gui_label* label, const char* text) {
  // Accepts null, so callers can pass optional labels without testing them.
  if (label) label->text = text;
}

// Only the HUD's own dropped-weapon and character lists are cleaned here.
template <class T>
void DropDead(std::vector<eng::Ref<T>>& list) {
  std::erase_if(list, [](const eng::Ref<T>& r) { return r == nullptr; });
}

}  // namespace

void sc_net_work::Update() {
  const float dt = runtime().time().delta_time();
  play_timer += dt;
  // Counts whole minutes of play on each peer and opens the money bonus at each one.
  if (play_timer > 60) {
    play_timer = 0;
    ++play_timer_min;
    OpenMoneyPlus();
  }
  UpdateHud(dt);
  UpdateFiveSeconds(dt);
  // Peers that don't run the rules skip the step machine, bots and vehicle spawning but still do
  // the rest of this pass.
  if (RunsRules()) UpdateRules(dt);
  UpdateRespawnWindow(dt);
  UpdateMoneyLabel(dt);
  UpdateLogList(dt);
  UpdateStartAndConnection();
  UpdateRoundWait();
  UpdateBalance();
  UpdateDeveloperKeys();
  UpdateLoadoutMirror();
}

// Only while the round is in play: its end puts the winner on the same label.
// The text is written again only when the clock passes a whole second or the language changes.
void sc_net_work::UpdateRoundWait() {
  gui_label* label = lab_win.Get();
  if (!awaits_round_ || !label || game_step != EnumGameStep::play) return;
  // Someone without a team isn't waiting for a round, so the label is switched off for him.
  const bool member = LocalTeam() >= 0;
  label->set_enabled(member);
  label->SetTextColor(kWhite);
  if (!member) {
    label->text.clear();
    // -1 matches no real second, so the text is written again as soon as the player joins a team.
    round_wait_second_ = -1;
    return;
  }
  const sc_language* table = Language();
  const int second = static_cast<int>(std::floor(timer));
  const int language = table ? table->language : text_table::kEnglish;
  // The language is compared as well, or a switch within the same second would leave the old text
  // standing.
  if (second == round_wait_second_ && language == round_wait_language_) return;
  round_wait_second_ = second;
  round_wait_language_ = language;
  label->text = RoundWaitText();
}

std::string sc_net_work::RoundWaitText() const {
  const sc_language* table = Language();
  const auto text = table ? table->Text(table->text_cs, kTextRoundWait) : std::nullopt;
  const int language = table ? table->language : text_table::kEnglish;
  // The built-in text is used when there is no language table or the entry is missing.
  return std::string(text.value_or(kRoundWaitText)) + " " +
         text_table::Isolate(DrawTime(timer), language);
}

const sc_language* sc_net_work::Language() const {
  const sc_language* table = script_language.Get();
  // A table found by the search isn't stored, so the search runs on every call until
  // script_language is set.
  return table ? table : runtime().FindObjectOfType<sc_language>();
}

void sc_net_work::UpdateHud(float dt) {
  char buf[48];
  if (gui_label* label = lab_timer.Get()) {
    // The respawn countdown shares nothing with the round clock below; its label is hidden once it
    // has run out.
    if (re_spawn_timer > 0) {
      label->set_enabled(true);
      std::snprintf(buf, sizeof buf, "%.1f", re_spawn_timer);
      label->text = buf;
    } else {
      label->set_enabled(false);
    }
  }
  if (gui_label* label = lab_round_timer.Get()) label->text = DrawTime(timer);
  if (lab_money || lab_money_shadow) {
    std::snprintf(buf, sizeof buf, "%d $", money);
    SetText(lab_money.Get(), buf);
    SetText(lab_money_shadow.Get(), buf);
  }
  if (draw_fps) UpdateFps(dt);
  UpdateConnectionLabel(dt);
  UpdateControllPointPanel();
}

void sc_net_work::UpdateFps(float dt) {
  // A frame time of zero would divide by zero, so the last value is kept.
  if (dt > 0) {
    const float target = 1.0f / dt;
    const float step = 50 * dt;
    // The shown rate moves by at most 50 per second, which steadies the number. At dt 0.02 the
    // target is 50 and one frame moves it by no more than 1.
    fps += std::clamp(target - fps, -step, step);
  }
  gui_label* label = lab_fps.Get();
  if (!label) return;
  label->set_enabled(true);
  const std::string_view colour = SelectColor();
  char buf[64];
  // The views carry no terminating zero, so their length has to be passed to the format.
  std::snprintf(buf, sizeof buf, "FPS: <color=%.*s>%d</color>", static_cast<int>(colour.size()),
                colour.data(), static_cast<int>(std::ceil(fps)));
  label->text = buf;
}

void sc_net_work::UpdateConnectionLabel(float dt) {
  gui_label* label = lab_network.Get();
  const eng::RoomClient* room = Room();
  const bool connected = room && room->IsConnected();
  // Hidden offline, and also once the connection stands and the label has had its three seconds.
  if (!online_ || (connected && connected_timer > kConnectedLabelSeconds)) {
    if (label) label->set_enabled(false);
    return;
  }
  connected_timer += dt;
  if (!label) return;
  label->set_enabled(true);
  // A missing room is treated like a lost connection, both in colour and in text.
  const bool disconnected = !room || room->state() == eng::ConnectionState::kDisconnected;
  label->SetTextColor(disconnected ? kRed : kGreen);
  label->text = room ? room->StateName() : "Disconnected";
}

void sc_net_work::UpdateControllPointPanel() {
  sc_man* man = script_man.Get();
  if (!man || LocalTeam() < 0) return;
  eng::Object* panel = gui_controll_point.Get();
  const sc_controll_point* point = near_controll_point.Get();
  // The panel belongs to a living character close to a point. Death hides it even if the point is
  // still set.
  if (!point || man->death) {
    if (panel) panel->SetActive(false);
    return;
  }
  if (panel) panel->SetActive(true);
  auto team_color = [this](int team) {
    // Neutral and unknown teams get white instead of an index outside the list.
    return team >= 0 && team < static_cast<int>(game.team_info.size()) ? game.team_info[team].color
                                                                       : kWhite;
  };
  if (gui_label* flag = lab_cp_flag.Get()) {
    const ClassCountry* c = TeamCountry(point->current_team);
    if (point->current_team < 0) {
      flag->texture = script_game ? script_game->tex_white_flag : std::string();
    } else if (c) {
      flag->texture = c->flag;
    }
  }
  if (gui_label* bar = lab_cp_bar.Get()) {
    // Dividing by 4.16 spreads the percentage over pictures 0 to 24: 50 gives 12 and 100 gives 24.
    const int picture = static_cast<int>(point->procent / 4.16f);
    if (script_game && picture >= 0 &&
        picture < static_cast<int>(script_game->tex_controll_point_bar.size())) {
      bar->texture = script_game->tex_controll_point_bar[picture];
    }
    bar->color = team_color(point->current_team);
  }
  // The bar shows the holder's colour and its background the attacker's.
  if (gui_label* back = lab_cp_bar_back.Get()) back->color = team_color(point->attack_team);
}

void sc_net_work::UpdateFiveSeconds(float dt) {
  timer_5sec += dt;
  if (timer_5sec <= 5) return;
  // The level work belongs to the rules, but CheckErrors cleans local lists and so runs on every
  // peer.
  if (RunsRules()) UpdateLevel();
  CheckErrors();
  timer_5sec = 0;
}

void sc_net_work::UpdateRules(float dt) {
  StepMachine(dt);
  if (eng::Input::GetKeyUp(eng::KeyCode::P)) TeamWin(0);
  if (online_ && add_fake_player) {
    fp_timer += dt;
    if (fp_timer > fp_timer_max_temp) CreateFakePlayer();
  }
  const ClassGameMod* mod = CurrentMod();
  // Vehicles need both switches, a mode that allows them, and any mode but CapturePoint. Spawning
  // and respawning keep separate timers, so their intervals are independent.
  if (vehicles && vehicles_map && type_mod != EnumMod::CapturePoint && mod && mod->vehicles) {
    spawn_vehicle_timer += dt;
    if (spawn_vehicle_timer > spawn_vehicle_timer_max) {
      SpawnVehicle();
      spawn_vehicle_timer = 0;
    }
    respawn_vehicle_timer += dt;
    if (respawn_vehicle_timer > respawn_vehicle_timer_max) {
      ReSpawnVehicle();
      respawn_vehicle_timer = 0;
    }
  }
}

void sc_net_work::UpdateRespawnWindow(float dt) {
  const bool capture_point = type_mod == EnumMod::CapturePoint;
  // CapturePoint counts down in every step, the other respawn modes only during play.
  if (!capture_point && (!IsRespawnMode(type_mod) || game_step != EnumGameStep::play)) return;
  if (re_spawn_timer <= 0) return;
  const int window = script_windows ? script_windows->window_index : sc_windows::kHud;
  // The countdown pauses while a window other than the HUD is open, so the loadout never replaces
  // it.
  if (window != sc_windows::kHud) return;
  re_spawn_timer -= dt;
  if (re_spawn_timer > 0) return;
  if (LocalTeam() >= 0) OpenWindow(sc_windows::kLoadout);
  // Set to exactly zero so that the test above stops the next frame and the window opens only
  // once.
  re_spawn_timer = 0;
}

void sc_net_work::UpdateMoneyLabel(float dt) {
  if (!add_money) return;
  char buf[32];
  // A loss carries its own minus sign, so only a gain needs the plus: 500 shows as "+500 $" and
  // -1000 as "-1000 $".
  const bool gain = add_money_count >= 1;
  std::snprintf(buf, sizeof buf, gain ? "+%d $" : "%d $", add_money_count);
  for (gui_label* label : {lab_money_add.Get(), lab_money_add2.Get()}) {
    if (!label) continue;
    label->text = buf;
    label->SetTextColor(gain ? kGreen : kRed);
  }
  add_money_timer += dt;
  if (add_money_timer <= kMoneyLabelSeconds) return;
  add_money = false;
  for (gui_label* label : {lab_money_add.Get(), lab_money_add2.Get()}) {
    if (label) label->set_enabled(false);
  }
  // The sum is cleared only when the label goes away, three seconds after the timer started.
  add_money_count = 0;
  add_money_timer = 0;
}

void sc_net_work::UpdateLogList(float dt) {
  gui_log_list* list = log_list.Get();
  if (!list || list->element.empty()) return;
  list->set_enabled(true);
  log_timer += dt;
  if (log_timer <= kLogLineSeconds) return;
  // The oldest line leaves first, one every three seconds, so four lines take about twelve seconds
  // to clear.
  list->element.erase(list->element.begin());
  if (list->element.empty()) list->set_enabled(false);
  log_timer = 0;
}

void sc_net_work::UpdateStartAndConnection() {
  if (!start_level) {
    const eng::RoomClient* room = Room();
    // An offline game starts at once; an online one waits until the room has been joined.
    if (!online_ || (room && room->InRoom())) StartGame();
    return;
  }
  if (!online_) return;
  EnterWhenSessionKnown();
  const eng::RoomClient* room = Room();
  // A connection attempt still in progress is given time. The player goes back to the menu only
  // when the room is neither connected nor connecting.
  if (!room || (!room->IsConnected() && !room->IsConnecting())) ReturnToMenu(kLostConnection);
}

void sc_net_work::UpdateDeveloperKeys() {
  if (!eng::Input::GetKeyUp(eng::KeyCode::N)) return;
  // Sets the save mark of this slot and mode to 0. Slot 2 and mode number 5 give the key "2Save5".
  eng::SavedSettings::SetInt(
      std::to_string(save_index) + "Save" + std::to_string(static_cast<int>(type_mod)), 0);
}

void sc_net_work::UpdateLoadoutMirror() {
  const sc_man* man = script_man.Get();
  // Stops at death, so the loadout keeps the last values seen on the living character.
  if (!man || man->death) return;
  player_current_info.armor = man->armor;
  player_current_info.helmet = man->helmet;
  player_current_info.armor_health = man->health_armor;
  player_current_info.helmet_health = man->health_helmet;
}

// --- Step machine of the master client.

bool sc_net_work::VoteWindowOpen() const {
  return Windows() && Windows()->vote_window_open();
}

bool sc_net_work::CountDown(float dt) {
  // An open vote window stops the clock for every step that counts down through here.
  if (VoteWindowOpen()) return false;
  timer -= dt;
  // Stays true on each later frame until the timer is set again, so the caller's action has to set
  // it or change the step.
  return timer <= 0;
}

void sc_net_work::CreateBotEvery(float dt, float interval) {
  timer_create_bot += dt;
  if (timer_create_bot <= interval) return;
  CreateBot();
  // Creates at most one bot a call, however long the frame was, and the excess time is dropped.
  timer_create_bot = 0;
}

void sc_net_work::SwitchBuyToPlay() {
  // The clock runs down from the round's length. With a round of 180 and a buy time of 15, play
  // begins once it falls below 165.
  if (game_step == EnumGameStep::buy && timer < static_cast<float>(round_time - buy_time)) {
    game_step = EnumGameStep::play;
  }
}

int sc_net_work::LastTeamStanding() const {
  if (!script_game) return -1;
  const auto& team_man = script_game->team_man;
  // The two team lists may differ in length, so only teams present in both are looked at.
  const size_t teams = std::min(team_man.size(), game.team.size());
  int standing = -1;
  for (size_t t = 0; t < teams; ++t) {
    const auto& men = team_man[t].man;
    const bool alive =
        std::any_of(men.begin(), men.end(), [](const auto& m) { return m != nullptr; });
    if (!alive) continue;
    // A second team with characters settles it: nobody has won yet. -1 also comes back when no
    // team has any, so the caller can't tell the two apart.
    if (standing >= 0) return -1;
    standing = static_cast<int>(t);
  }
  return standing;
}

void sc_net_work::StepMachine(float dt) {
  switch (type_mod) {
    case EnumMod::Standart:
    case EnumMod::WeaponRain:
      StepRounds(dt, false);
      break;
    case EnumMod::Bomb:
      StepRounds(dt, true);
      break;
    case EnumMod::Revival:
    case EnumMod::WeaponTournament:
    case EnumMod::RandomWeapon:
    case EnumMod::SniperDuel:
    case EnumMod::SniperTournament:
      StepTickets(dt);
      break;
    case EnumMod::CaptureFlag:
      StepCaptureFlag(dt);
      break;
    case EnumMod::CapturePoint:
      StepCapturePoint(dt);
      break;
    case EnumMod::Training:
      StepTraining(dt);
      break;
  }
  // The round modes switch inside StepRounds. This line does it for the respawn modes, whose step
  // methods don't handle the buy step.
  if (IsRespawnMode(type_mod) && type_mod != EnumMod::CapturePoint) SwitchBuyToPlay();
}

void sc_net_work::StepRounds(float dt, bool bomb) {
  switch (game_step) {
    case EnumGameStep::start:
      return;
    case EnumGameStep::restart:
      if (CountDown(dt)) RestartGame();
      return;
    default:
      // Covers buy, play and end. There is no return here, so the code below works with whatever
      // step RestartRound has left.
      if (CountDown(dt)) RestartRound();
  }
  if (game_step == EnumGameStep::buy) {
    CreateBotEvery(dt, 0.1f);
    SwitchBuyToPlay();
  }
  if (game_step != EnumGameStep::play) return;
  // No winner is looked for in the first ten seconds or with fewer than two participants, since a
  // team that has not filled up yet would look beaten.
  if (timer >= static_cast<float>(round_time - 10) || player_info.size() < 2) return;
  const int team = LastTeamStanding();
  if (team < 0) return;
  if (bomb) {
    const sc_bomb* b = game.bomb.Get();
    const bool planted = b && b->condition == sc_bomb::EnumCondition::Planted;
    // While the bomb is planted, wiping out its team doesn't end the round; only the bomb's own
    // team can win by being the last one standing.
    if (planted && team != b->team) return;
  }
  TeamWin(team);
}

void sc_net_work::StepTickets(float dt) {
  if (game_step == EnumGameStep::end) {
    if (CountDown(dt)) RestartRound();
    return;
  }
  if (game_step == EnumGameStep::restart) {
    if (CountDown(dt)) RestartGame();
    return;
  }
  if (game_step != EnumGameStep::play) return;
  CreateBotEvery(dt, 0.1f);
  for (const ClassTeam& team : game.team) {
    // One team without tickets ends the game for all. The return keeps a second empty team from
    // ending it twice.
    if (team.score <= 0) {
      EndGame();
      return;
    }
  }
}

void sc_net_work::StepCaptureFlag(float dt) {
  if (game_step == EnumGameStep::end) {
    if (CountDown(dt)) RestartRound();
  } else if (game_step == EnumGameStep::restart) {
    if (CountDown(dt)) RestartGame();
  } else if (game_step == EnumGameStep::play) {
    // No score is checked here, so this method never ends the game itself.
    CreateBotEvery(dt, 0.1f);
  }
}

void sc_net_work::StepCapturePoint(float dt) {
  switch (game_step) {
    case EnumGameStep::restart:
      if (CountDown(dt)) RestartGame();
      return;
    case EnumGameStep::end:
      // A round win (key P, the player list's restart) goes on like the other continuous modes.
      if (CountDown(dt)) RestartRound();
      return;
    case EnumGameStep::play:
      break;
    default:
      // The start and buy steps do nothing in this mode.
      return;
  }
  // One bot a second at most, ten times slower than in the other modes.
  CreateBotEvery(dt, 1.0f);
  // Holding no point loses only once points are held at all: at the start every point may be
  // neutral, and a map may have none.
  bool points_held = false;
  for (const ClassTeam& team : game.team) points_held |= team.controll_points > 0;
  for (const ClassTeam& team : game.team) {
    // A team loses by running out of score or by holding no point while some other team holds one.
    if (team.score < 1 || (points_held && team.controll_points == 0)) {
      EndGame();
      return;
    }
  }
}

// --- Five-second work.

void sc_net_work::UpdateLevel() {
  // The dropped-weapon limit needs the dropped weapons' network removal, which comes with them.
}

void sc_net_work::CheckErrors() {
  if (sc_game* g = script_game.Get()) {
    // Removes references whose object is gone from the shared lists, so they don't grow with every
    // character that comes and goes.
    for (ClassScMan& team : g->team_man) DropDead(team.man);
    DropDead(g->man);
    DropDead(g->weapon_drop);
  }
  DropDead(player_info);
}

std::string sc_net_work::DrawTime(float t) {
  const int minutes = static_cast<int>(t / 60);
  // Whole minutes are taken off and the rest is cut down to full seconds: 83.9 gives 1 and 23,
  // shown as "1:23".
  const int seconds = static_cast<int>(t - static_cast<float>(minutes) * 60);
  return std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::string_view sc_net_work::SelectColor() const {
  // The bounds belong to the better band: exactly 20 is yellow and exactly 50 is lime.
  if (fps < 20) return "red";
  if (fps < 50) return "yellow";
  return "lime";
}

std::string sc_net_work::SummaryText() const {
  char buf[96];
  // The enum value serves as the index, so the name tables must list the names in value order
  // without gaps.
  const auto mod = eng::EnumNames<EnumMod>::kNames[static_cast<size_t>(type_mod)].first;
  const auto step = eng::EnumNames<EnumGameStep>::kNames[static_cast<size_t>(game_step)].first;
  std::snprintf(buf, sizeof buf, "mod %.*s step %.*s timer %.2f", static_cast<int>(mod.size()),
                mod.data(), static_cast<int>(step.size()), step.data(), timer);
  return buf;
}
