// The manager's city services: buying houses and sharing their owners and doors with the other
// peers, the refills at the ammunition points, and the release from prison.
#include <string>

#include "characters/sc_man.h"
#include "city/sc_houses.h"
#include "city/sc_prison.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_area.h"
#include "gui/gui_label.h"
#include "weapons/sc_weapon.h"

using eng::SavedSettings;

namespace {

// Runs the paid services around the character: houses, ammunition and prison release. A purchase
// goes from the buyer to the master client, which checks it with MayOwn and then sends the owner
// to all peers, while a door switch goes straight to everyone and each peer checks it against the
// owner it has stored. Both rely on SenderRecord to tell which player made the call. Refills and
// the prison release act on the local player's own character and money.
constexpr int kThrownWeapon = 3;
constexpr int kClipsWithout = 3;
constexpr int kClipsWithBackpack = 5;

// Spare clips of `w` as the refill counts them: thrown weapons share one count.
int SpareClips(const ClassWeapon& w, const std::vector<ClassWeapon>& list) {
  if (w.type != kThrownWeapon) return w.clips;
  // The count starts one below the sum: two thrown weapons with 0 clips and 1 bullet each give -1
  // + 1 + 1 = 1.
  int count = -1;
  for (const ClassWeapon& other : list) {
    if (other.type == kThrownWeapon) count += other.clips + other.bullets;
  }
  return count;
}

bool MayBuyClip(int clips, bool backpack) {
  // Without a backpack a weapon at 2 clips may still get its third. With one, a weapon at 5 may
  // still go to 6.
  return clips < kClipsWithout || (backpack && clips <= kClipsWithBackpack);
}

}  // namespace

std::string sc_net_work::SlotKey(const std::string& _name) const {
  // The key holds both the save slot and the mode, so they don't overwrite each other: slot 2,
  // "_prisoner_" and mode number 5 give "2_prisoner_5".
  return std::to_string(save_index) + _name + std::to_string(static_cast<int>(type_mod));
}

void sc_net_work::BuyHouse(int _house, const std::string& _id, const std::string& _name) {
  // The choice is stored locally at once, before the master client has accepted the purchase.
  current_point = _house;
  SavedSettings::SetInt(SlotKey("_current_house_"), _house);
  SendRpc("BuyHouseRpc", eng::RpcTarget::kMasterClient, _house, _id, _name);
}

void sc_net_work::BuyHouseRpc(int _house, std::string _id, std::string _name) {
  const sc_player_network* buyer = SenderRecord();
  if (!buyer) {
    eng::Log::Warn("game: a house purchase from an unknown peer is ignored");
    return;
  }
  // The owner is the buyer's own record, whatever the call names.
  if (online_ && (buyer->index != _id || buyer->name != _name)) {
    eng::Log::Warn("game: house ", _house, " bought for another player; the buyer owns it");
  }
  // Offline there is no sender to identify, so the arguments are used as they came.
  const std::string& id = online_ ? buyer->index : _id;
  const std::string& name = online_ ? buyer->name : _name;
  // The check must come before SetHouse, which overwrites the owner on every peer without asking
  // again.
  if (!MayOwn(_house, id)) return;
  SetHouse(_house, id, name);
  SetTimeHouse(_house);
  Save();
}

bool sc_net_work::MayOwn(int _house, const std::string& _id) const {
  // Used by the master client before it announces an owner. A missing house list and an unknown
  // house number are both refused.
  const sc_houses* houses = sc_houses::Find(*this);
  const ClassHouse* house = houses ? houses->House(_house) : nullptr;
  if (!house) {
    eng::Log::Warn("game: no house ", _house, " to buy");
    return false;
  }
  // The buying peer has already written itself in its own record.
  if (house->HasOwner() && house->owner_index != _id) {
    eng::Log::Warn("game: house ", _house, " already has an owner");
    return false;
  }
  return true;
}

void sc_net_work::SetHouse(int _house, const std::string& _id, const std::string& _name) {
  SendRpc("SetHouseRpc", eng::RpcTarget::kAllBuffered, _house, _id, _name);
}

void sc_net_work::SetHouseRpc(int _house, std::string _id, std::string _name) {
  // Owners are accepted from the master client alone, since only there has the purchase passed
  // MayOwn.
  if (!SenderIsMaster("SetHouseRpc")) return;
  sc_houses* houses = sc_houses::Find(*this);
  ClassHouse* house = houses ? houses->House(_house) : nullptr;
  if (!house) {
    eng::Log::Warn("game: no house ", _house, " for its owner");
    return;
  }
  house->owner_index = std::move(_id);
  house->owner_name = std::move(_name);
}

void sc_net_work::SetTimeHouse(int _house) {
  if (online_) SendRpc("SetTimeHouseRpc", eng::RpcTarget::kMasterClient, _house);
}

void sc_net_work::SetTimeHouseRpc(int _house) {}

void sc_net_work::OpenHouse(bool _open, int _house) {
  SendRpc("OpenHouseRpc", eng::RpcTarget::kAll, _open, _house);
}

void sc_net_work::OpenHouseRpc(bool _open, int _house) {
  // Runs on every peer, the sender's included. The door opens only where SetHouseRpc has already
  // stored the sender as owner, so the owner has to arrive first.
  sc_houses* houses = sc_houses::Find(*this);
  ClassHouse* house = houses ? houses->House(_house) : nullptr;
  const sc_player_network* sender = SenderRecord();
  // Only the owner opens or closes his house.
  if (!house || !sender || !house->HasOwner() || house->owner_index != sender->index) {
    eng::Log::Warn("game: ignored a door switch of house ", _house, " by someone else");
    return;
  }
  house->open = _open;
}

void sc_net_work::ActivateHouses() {}

void sc_net_work::CheckHouses() {}

void sc_net_work::SaveHouse(int _house, const std::string& _id, const std::string& _name) {
  // Slot 2, mode number 5 and house 7 give "2_5_save_house_id_7". The house number goes last, so
  // this layout differs from SlotKey's.
  const std::string prefix = std::to_string(save_index) + "_" +
                             std::to_string(static_cast<int>(type_mod));
  SavedSettings::SetString(prefix + "_save_house_id_" + std::to_string(_house), _id);
  SavedSettings::SetString(prefix + "_save_house_name_" + std::to_string(_house), _name);
}

const sc_player_network* sc_net_work::SenderRecord() const {
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  const eng::MessageInfo& call = eng::network_view::CurrentCallInfo();
  // Offline, outside a room, or for a call made by this peer itself, the sender is the local
  // player.
  if (!online_ || !manager || !manager->in_room() || !call.view ||
      call.sender_actor == manager->local_actor()) {
    return my_player_info.Get();
  }
  for (const auto& ref : player_info) {
    const sc_player_network* record = ref.Get();
    const eng::network_view* view = record ? record->network_view.Get() : nullptr;
    // Only records marked as player with an index are matched, because a peer may own other
    // records too, and those must not stand for the caller.
    if (!record || !record->player || record->index.empty() || !view) continue;
    if (view->owner_actor() == call.sender_actor) return record;
  }
  return nullptr;
}

void sc_net_work::ReloadBullets() {
  sc_man* man = script_man.Get();
  sc_weapon* holder = man ? man->script_weapon.Get() : nullptr;
  const sc_game* registry = script_game.Get();
  if (!holder || !registry || holder->weapon.empty()) return;
  std::vector<ClassWeapon>& list = holder->weapon;
  // Each call serves one weapon and moves the cursor on, so repeated calls go round the list. The
  // cursor wraps here because the list may have shrunk since the last call.
  if (reload_weapon < 0 || reload_weapon >= static_cast<int>(list.size())) reload_weapon = 0;
  ClassWeapon& w = list[reload_weapon];
  // Advanced before the checks below, so a weapon that can't be refilled doesn't hold up the
  // others.
  ++reload_weapon;
  if (!w.reload) return;
  if (w.bullet_type < 0 || w.bullet_type >= static_cast<int>(registry->bullet_type.size())) {
    return;
  }
  const ClassBulletType& kind = registry->bullet_type[w.bullet_type];
  const bool backpack = player_current_info.backpack >= 1;
  // A full weapon or too little money ends the call with nothing changed; the price is taken only
  // after the clip has been added.
  if (!MayBuyClip(SpareClips(w, list), backpack) || money < kind.price) return;
  ++w.clips;
  ShowBoughtClip(kind);
  AddMoney(-kind.price, 1, false, true, max_money);
}

void sc_net_work::ShowBoughtClip(const ClassBulletType& _kind) {
  if (gui_label* hint = lab_reload_bullets.Get()) {
    hint->texture = _kind.sprite;
    hint->set_enabled(true);
  }
  eng::AudioSource* source = audio_source_effects.Get();
  // The hint is already showing by now, so a missing source or sound costs only the audio.
  if (!source || sound_reload_bullets.empty()) return;
  if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(sound_reload_bullets)) {
    source->PlayOneShot(clip);
  }
}

void sc_net_work::ResetPrisoner() {
  // Cleared before the character is looked up, so the release is stored even when there is no
  // character to move.
  SavedSettings::SetInt(SlotKey("_prisoner_"), 0);
  sc_man* man = script_man.Get();
  if (!man) return;
  if (const sc_area* exit = prison ? prison->spawn_area2.Get() : nullptr) {
    man->transform().set_position(exit->RandomPoint());
    man->transform().set_rotation(exit->transform().rotation());
  }
  // -1 stands for no saved model when the current slot lies outside save_man.
  const int slot = current_man;
  const int model = slot >= 0 && slot < static_cast<int>(save_man.size()) ? save_man[slot] : -1;
  SpawnMe(true, model);
}
