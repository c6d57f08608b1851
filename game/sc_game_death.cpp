// The local player's death, the advert gate and the radio cues of the world registry.
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/sc_controll_point.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_info.h"

// False without a network manager, so DeathPlayer also passes through the advert gate when there
// is none.
bool sc_game::IsMasterClient() const {
  return Network() && Network()->IsMasterClient();
}

void sc_game::DeathPlayer(bool restart) {
  // Control doubles as the "not yet dead" mark. ResetControllPlayer clears it just below, so a
  // repeated call while control is off neither counts another advert nor slows time again.
  if (!script_player || !script_player->controll) return;
  ResetControllPlayer();
  script_player->DeathPlayer();
  if (!restart && !IsMasterClient()) ShowInterstitial();
  // Time slows only in single player; SlowTimeFalse sets the scale to 1, not to whatever it was
  // before.
  if (!multiplayer) {
    runtime().time().set_time_scale(kDeathTimeScale);
    Invoke("SlowTimeFalse", 1.0f);
  }
}

void sc_game::ResetControllPlayer() {
  sc_player* player = script_player.Get();
  if (!player || !player->controll) return;
  player->controll = false;
  player->ActivateInput(sc_player::EnumInputSet::None);
}

void sc_game::SlowTimeFalse() {
  runtime().time().set_time_scale(1);
}

void sc_game::ShowInterstitial() {
  SceneAds* ads = Network() ? Network()->scene_ads.Get() : nullptr;
  // ads_count alternates between 0 and 1, so every second call gets here.
  if (ads && ads_count == 1) {
    const sc_info* info =
        Network()->script_info ? Network()->script_info.Get() : sc_info::instance.Get();
    const ClassRank* rank = info ? info->RankOrFirst(Network()->rank) : nullptr;
    if (!rank) {
      WarnOnce(rank_missing_warned_, "sc_game: no rank table; the advert gate shows nothing");
    }
    // Without a rank the share is 0, which shows no advert.
    ads_bar += 100 - (rank ? rank->ads_procent : 0);
    // The bar spreads adverts by the rank's percentage. With ads_procent 75 it goes 25, 50, 75,
    // showing an advert each time, then 100, which shows none and starts over.
    if (ads_bar > 99) {
      ads_bar = 0;
    } else {
      ads->lab_ads_timer = 7;
    }
  }
  ads_count = ads_count >= 1 ? 0 : ads_count + 1;
}

void sc_game::DeathBot(sc_man& dead) {
  // The camera comes first because the network checks below return early.
  if (sc_camera_new* camera = script_camera.Get()) {
    if (camera->target == &dead && dead.fps) camera->SetType(11);
  }
  sc_net_work* network = Network();
  if (!network || !dead.player_info || !network->my_player_info) return;
  if (dead.player_info->team == network->my_player_info->team) {
    network->Radio(sc_net_work::EnumRadio::Damage, 50, false);
  }
}

void sc_game::DeathPlayerFps() {
  if (sc_camera_new* camera = script_camera.Get()) camera->SetType(0);
}

void sc_game::SetControllPoint(const sc_controll_point& point) {
  sc_net_work* network = Network();
  // Compares the team the point holds at the time of the call, so current_team must be up to date
  // by then.
  if (network && network->player_current_info.team == point.current_team) {
    network->Radio(sc_net_work::EnumRadio::ControllPoint, 100, false);
  }
}

// Null when there is no player, no character, or no vehicle set on the character.
sc_vehicle* sc_game::LocalPlayerVehicle() const {
  const sc_player* player = script_player.Get();
  const sc_man* man = player ? player->script_man.Get() : nullptr;
  return man ? man->script_vehicle.Get() : nullptr;
}
