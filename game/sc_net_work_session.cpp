// The replication record and reflection.
#include <algorithm>
#include <cmath>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "city/sc_prison.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/saved_settings.h"
#include "engine/net/serialize_stream.h"
#include "frontend/sc_music.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_info.h"
#include "gui/gui_label.h"
#include "gui/gui_log_list.h"
#include "gui/gui_rank.h"
#include "text/sc_language.h"
#include "vehicles/sc_vehicle.h"
#include "engine/net/remote_calls.h"

using eng::SavedSettings;

// The highest score a received record may carry. Round modes count wins up to kWinningRounds and
// ticket modes start at max_score, so the larger of the two covers both; without a mode it is
// kWinningRounds.
int sc_net_work::TeamScoreLimit() const {
  const ClassGameMod* mod = CurrentMod();
  return std::max(kWinningRounds, mod ? mod->max_score : 0);
}

// Keeps the peers' round state in step: the step, the clock, the number of teams, then a score and
// a spawn set per team. Reading and writing must use the same order and types, so a change to one
// branch needs the same change in the other.
void sc_net_work::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(static_cast<int32_t>(game_step));
    stream.SendNext(timer);
    // The count goes ahead of the team pairs so that the reader can compare it with its own list
    // before taking any of them.
    stream.SendNext(static_cast<int32_t>(game.team.size()));
    for (const ClassTeam& team : game.team) {
      stream.SendNext(static_cast<int32_t>(team.score));
      stream.SendNext(static_cast<int32_t>(team.team_set));
    }
    return;
  }
  int32_t step = 0;
  float clock = 0;
  int32_t teams = 0;
  // Values are read into locals first, so a record that breaks off here leaves the game state as
  // it was. The || stops at the first failed read.
  if (!stream.ReceiveNext(&step) || !stream.ReceiveNext(&clock) || !stream.ReceiveNext(&teams)) {
    eng::Log::Warn("game: session record is malformed: ", stream.error());
    return;
  }
  // The bound relies on restart being the highest enumerator: a step added after it would be
  // refused here until the bound is moved.
  if (step < 0 || step > static_cast<int32_t>(EnumGameStep::restart)) {
    eng::Log::Warn("game: session record has game step ", step);
    return;
  }
  // std::clamp would let a NaN through, because every comparison with it is false, and the round
  // clock would then stay NaN. Infinities are turned away as well.
  if (!std::isfinite(clock)) {
    eng::Log::Warn("game: session record has a round clock that is not a number");
    return;
  }
  game_step = static_cast<EnumGameStep>(step);
  // A finite clock outside the range is pulled in rather than refused: -2 becomes 0, and anything
  // above kMaxClock becomes kMaxClock.
  timer = std::clamp(clock, 0.0f, kMaxClock);
  // Set before the team part, so the session counts as known even when the team numbers differ.
  session_known_ = true;
  // With a different number of teams the pairs could not be matched to this peer's list, so the
  // scores stay as they are while the step and clock already hold the new values.
  if (teams <= 0 || teams != static_cast<int32_t>(game.team.size())) return;
  team_count = teams;
  const int most = TeamScoreLimit();
  for (ClassTeam& team : game.team) {
    int32_t score = 0;
    int32_t set = 0;
    // A record that ends early leaves the teams read so far with new values and the rest with old
    // ones.
    if (!stream.ReceiveNext(&score) || !stream.ReceiveNext(&set)) return;
    // A score is clamped but a spawn set is not: with a limit of 100, a received 250 becomes 100,
    // while a set out of range is ignored and the team keeps its own.
    team.score = std::clamp(score, 0, most);
    // An empty team_set counts as one set, so 0 is still accepted; with three sets, 0 to 2 are.
    if (set >= 0 && set < static_cast<int32_t>(std::max<size_t>(game.team_set.size(), 1))) {
      team.team_set = set;
    }
  }
}

// Binds members to the names used at run time. SendRpc and Invoke take method names as strings, so
// renaming a method means changing its name here and at those calls too; the compiler will not
// notice one that was missed.
void sc_net_work::Reflect(eng::TypeBuilder<sc_net_work>& t) {
  // What other peers may call, and who; the round calls check for the master client themselves.
  using S = eng::net::CallSender;
  // For the round calls marked kAnyone, such as TeamWinRpc and RestartLevel, SenderIsMaster in the
  // method body does the refusing. Taking that check out of a body would let any actor make the
  // call, unless its entry here changes to kMasterClient.
  eng::net::AllowRemoteCalls<sc_net_work>({
      {"MessageSendRpc", S::kAnyone},
      {"AddKillsListRpc", S::kAnyone},
      {"AddScoreRpc", S::kAnyone},
      {"TeamWinRpc", S::kAnyone},
      {"AllEndGameRpc", S::kAnyone},
      {"RestartLevel", S::kAnyone},
      {"ResetPlayerParams", S::kMasterClient},
      {"ChangeMapRpc", S::kAnyone},
      {"OpenWindowsRpc", S::kAnyone},
      {"VoteMapRpc", S::kAnyone},
      {"TeamGoRpc", S::kAnyone},
      {"TeamOtherSoundNetRpc", S::kAnyone},
      {"FakePlayerNoticeRpc", S::kAnyone},
      {"BuyHouseRpc", S::kAnyone},
      {"SetHouseRpc", S::kMasterClient},
      {"SetTimeHouseRpc", S::kAnyone},
      {"OpenHouseRpc", S::kAnyone},
  });
  t.Field("type_mod", &sc_net_work::type_mod);
  t.Field("round_time", &sc_net_work::round_time);
  t.Field("buy_time", &sc_net_work::buy_time);
  t.Field("re_spawn_timer_max", &sc_net_work::re_spawn_timer_max);
  t.Field("game", &sc_net_work::game);
  t.Field("country", &sc_net_work::country);
  t.Field("max_teams", &sc_net_work::max_teams);
  t.Field("start_team", &sc_net_work::start_team);
  t.Field("bot_count", &sc_net_work::bot_count);
  t.Field("max_bots", &sc_net_work::max_bots);
  t.Field("bot_difficulty", &sc_net_work::bot_difficulty);
  t.Field("fake_player_max", &sc_net_work::fake_player_max);
  // Upper end of the wait between two passes of CreateFakePlayer, which draws from half this value
  // up to all of it.
  t.Field("fp_timer_max", &sc_net_work::fp_timer_max);
  t.Field("add_fake_player", &sc_net_work::add_fake_player);
  t.Field("vehicles_map", &sc_net_work::vehicles_map);
  t.Field("admin", &sc_net_work::admin);
  // While this is set, RestartRound and RestartGame ask for a move to the map in change_map_name
  // before restarting.
  t.Field("change_map", &sc_net_work::change_map);
  t.Field("change_map_name", &sc_net_work::change_map_name);
  t.Field("bot_name", &sc_net_work::bot_name);
  // This list changes during play: AddBot takes names out and RemFakePlayer puts them back.
  t.Field("bot_name_fake", &sc_net_work::bot_name_fake);
  t.Field("controll_point", &sc_net_work::controll_point);
  t.Field("mini_map_icon", &sc_net_work::mini_map_icon);
  t.Field("mini_map_scale", &sc_net_work::mini_map_scale);
  t.Field("vehicle_collider", &sc_net_work::vehicle_collider);
  t.Field("vehicle_collider_simple", &sc_net_work::vehicle_collider_simple);
  // The prefab for participant records. Its path serves creation over the network and its object
  // serves local creation; without it AddPlayerNew falls back to a bare object.
  t.Field("player_info_ob", &sc_net_work::player_info_ob);
  t.Field("health_object", &sc_net_work::health_object);
  t.Field("objects", &sc_net_work::objects);
  t.Field("man_res", &sc_net_work::man_res);
  t.Field("vehicle_res", &sc_net_work::vehicle_res);
  t.Field("current_man", &sc_net_work::current_man);
  t.Field("current_point", &sc_net_work::current_point);
  t.Field("but_inventory", &sc_net_work::but_inventory);
  t.Field("script_game", &sc_net_work::script_game);
  t.Field("script_info", &sc_net_work::script_info);
  t.Field("script_language", &sc_net_work::script_language);
  t.Field("script_windows", &sc_net_work::script_windows);
  t.Field("script_player", &sc_net_work::script_player);
  t.Field("script_minimap", &sc_net_work::script_minimap);
  t.Field("music", &sc_net_work::music);
  t.Field("scene_ads", &sc_net_work::scene_ads);
  t.Field("helecopter", &sc_net_work::helecopter);
  t.Field("lab_timer", &sc_net_work::lab_timer);
  t.Field("lab_round_timer", &sc_net_work::lab_round_timer);
  t.Field("lab_money", &sc_net_work::lab_money);
  t.Field("lab_money_shadow", &sc_net_work::lab_money_shadow);
  t.Field("lab_fps", &sc_net_work::lab_fps);
  t.Field("lab_network", &sc_net_work::lab_network);
  t.Field("lab_win", &sc_net_work::lab_win);
  t.Field("lab_money_add", &sc_net_work::lab_money_add);
  t.Field("lab_money_add2", &sc_net_work::lab_money_add2);
  t.Field("lab_cp_flag", &sc_net_work::lab_cp_flag);
  t.Field("lab_cp_bar", &sc_net_work::lab_cp_bar);
  t.Field("lab_cp_bar_back", &sc_net_work::lab_cp_bar_back);
  t.Field("gui_controll_point", &sc_net_work::gui_controll_point);
  t.Field("log_list", &sc_net_work::log_list);
  t.Field("lab_reload_bullets", &sc_net_work::lab_reload_bullets);
  t.Field("sound_reload_bullets", &sc_net_work::sound_reload_bullets);
  t.Field("prison", &sc_net_work::prison);
  t.Field("audio_source", &sc_net_work::audio_source);
  t.Field("audio_source_radio", &sc_net_work::audio_source_radio);
  t.Field("audio_source_effects", &sc_net_work::audio_source_effects);
  t.Field("audio_source_music", &sc_net_work::audio_source_music);
  t.Field("spawn_vehicle_timer_max", &sc_net_work::spawn_vehicle_timer_max);
  t.Field("respawn_vehicle_timer_max", &sc_net_work::respawn_vehicle_timer_max);
  // AddPlayerNew fills this in for the local player. Spectator does nothing while it is null, and
  // NewestWaitingOfTeam then returns false.
  t.Field("my_player_info", &sc_net_work::my_player_info);
  t.Field("rank", &sc_net_work::rank);
  t.Field("sound_money", &sc_net_work::sound_money);
  t.Field("gui_rank", &sc_net_work::gui_rank);
  t.Method("StartGame", &sc_net_work::StartGame);
  t.Method("Timer1", &sc_net_work::Timer1);
  t.Method("ActivateHelecopter", &sc_net_work::ActivateHelecopter);
  // Called by name after a one second delay, from ChangeMap on the peer that chose the map and
  // from ChangeMapRpc on the others.
  t.Method("InvokeChangeMap", &sc_net_work::InvokeChangeMap);
  t.Method("VoteMap", &sc_net_work::VoteMap);
  t.Method("OpenMenu", &sc_net_work::OpenMenu);
  // A method that peers call appears twice in this function: here under its name, and in the list
  // above with who may call it. A new remote call needs both entries.
  t.Method("TeamWinRpc", &sc_net_work::TeamWinRpc);
  t.Method("AllEndGameRpc", &sc_net_work::AllEndGameRpc);
  t.Method("ResetPlayerParams", &sc_net_work::ResetPlayerParams);
  t.Method("RestartLevel", &sc_net_work::RestartLevel);
  t.Method("ChangeMapRpc", &sc_net_work::ChangeMapRpc);
  t.Method("VoteMapRpc", &sc_net_work::VoteMapRpc);
  t.Method("OpenWindowsRpc", &sc_net_work::OpenWindowsRpc);
  t.Method("MessageSendRpc", &sc_net_work::MessageSendRpc);
  t.Method("AddKillsListRpc", &sc_net_work::AddKillsListRpc);
  t.Method("AddScoreRpc", &sc_net_work::AddScoreRpc);
  t.Method("TeamGoRpc", &sc_net_work::TeamGoRpc);
  // Not a remote call: TeamScoreSound and TeamWinSound invoke it by name after their own clip, and
  // TeamWinRpc calls it directly.
  t.Method("MusicSound", &sc_net_work::MusicSound);
  t.Method("FakePlayerNoticeRpc", &sc_net_work::FakePlayerNoticeRpc);
  t.Method("BuyHouseRpc", &sc_net_work::BuyHouseRpc);
  t.Method("SetHouseRpc", &sc_net_work::SetHouseRpc);
  t.Method("SetTimeHouseRpc", &sc_net_work::SetTimeHouseRpc);
  t.Method("OpenHouseRpc", &sc_net_work::OpenHouseRpc);
  t.Method("ActivateHouses", &sc_net_work::ActivateHouses);
  t.Method("CheckHouses", &sc_net_work::CheckHouses);
  t.Method("ResetPrisoner", &sc_net_work::ResetPrisoner);
  t.Method("TeamOtherSoundNetRpc", &sc_net_work::TeamOtherSoundNetRpc);
  t.Method("OpenKillerWindow", &sc_net_work::OpenKillerWindow);
  t.Method("CloseKillerWindow", &sc_net_work::CloseKillerWindow);
  t.Method("InvokeAH", &sc_net_work::InvokeAH);
}
