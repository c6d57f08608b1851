// The weapon holder's decals: reading the saved decals of the local player's weapons, sending
// the current weapon's first decals to the other peers, and showing the received ones.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_view.h"
#include "game_base/character.h"
#include "game_base/sc_info.h"
#include "game_base/world_assets.h"
#include "weapons/sc_weapon.h"

namespace {

// The bound is exclusive and holds for either sign: 9999 and -9999 pass, 10000 does not.
constexpr float kMaxDecalValue = 1e4f;

// NaN and infinity fail here, and one such value is enough for SetWeaponSkinRpc to drop the whole
// decal.
bool DecalValue(float v) {
  return std::isfinite(v) && std::abs(v) < kMaxDecalValue;
}

// The texture of catalogue decal `id`; false when the catalogue has no such decal.
bool DecalTexture(int id, TexturePath* texture) {
  const sc_info* info = sc_info::instance.Get();
  const ClassWeaponSkinInfo* entry = info ? info->WeaponSkinInfo(id) : nullptr;
  if (!entry) return false;
  *texture = entry->res_name;
  return true;
}

}  // namespace

// Saved decals of weapon `id`, as the menu's decal editor writes them.
void sc_weapon::ReadSavedSkin(int id, std::vector<ClassWeaponSkin>& out) const {
  using eng::SavedSettings;
  const std::string w = std::to_string(id);
  // A saved count outside the range is pulled into it: -1 reads no decals, and a huge number reads
  // kSavedDecals of them.
  const int count = std::clamp(SavedSettings::GetInt("ws_count" + w), 0, kSavedDecals);
  out.clear();
  for (int n = 0; n < count; ++n) {
    // Decal 0 of weapon 3 gives the key 3_0, so its index is read from ws3_0 and its x position
    // from ws_pos_x3_0.
    const std::string key = w + "_" + std::to_string(n);
    ClassWeaponSkin decal;
    decal.index = SavedSettings::GetInt("ws" + key);
    if (!DecalTexture(decal.index, &decal.texture)) {
      eng::Log::Warn("sc_weapon: saved decal ", decal.index, " of weapon ", id,
                     " is not in the decal catalogue; skipped");
      // A skipped decal leaves no gap: if the second of three is unknown, out holds two and the
      // third sits at position 1.
      continue;
    }
    decal.position = {SavedSettings::GetFloat("ws_pos_x" + key, 0),
                      SavedSettings::GetFloat("ws_pos_y" + key, 0), 0};
    decal.rotation = {0, 0, SavedSettings::GetFloat("ws_rot" + key, 0)};
    decal.scale = SavedSettings::GetFloat("ws_scale" + key, 1);
    out.push_back(decal);
  }
}

bool sc_weapon::SendsSkin() const {
  const Character* man = script_man.Get();
  return Online() && man && man->player;
}

void sc_weapon::SelectWeaponSkin() {
  if (!SendsSkin()) return;
  // Peers append each decal they receive, so their list has to be emptied first. This goes out
  // before the checks below, so that a weapon without decals also empties it.
  ClearWeaponSkin();
  const ClassWeapon* live = Current();
  if (!live || !live->weapon_skin) return;
  const size_t sent = std::min(kSentDecals, live->weapon_skin->size());
  for (size_t i = 0; i < sent; ++i) {
    const ClassWeaponSkin& decal = (*live->weapon_skin)[i];
    // Only the x and y of the position and the z of the rotation travel; the receiver sets the
    // rest to zero.
    SetWeaponSkin(decal.index, decal.scale, decal.rotation.z,
                  {decal.position.x, decal.position.y});
  }
}

void sc_weapon::ClearWeaponSkin() {
  network_view->RPC("ClearWeaponSkinRpc", eng::RpcTarget::kOthers);
}

void sc_weapon::SetWeaponSkin(int id, float scale, float rotation, eng::Vector2 position) {
  network_view->RPC("SetWeaponSkinRpc", eng::RpcTarget::kOthers, id, scale, rotation, position.x,
                    position.y);
}

// The received list is emptied too: the shown weapon may not have taken it yet.
void sc_weapon::ClearWeaponSkinRpc() {
  // Once DrawSkin has run, both pointers can name one list; clearing it twice does no harm.
  if (ClassWeapon* live = Current(); live && live->weapon_skin) live->weapon_skin->clear();
  weapon_skin->clear();
}

void sc_weapon::SetWeaponSkinRpc(int id, float scale, float rotation, float x, float y) {
  if (!DecalValue(scale) || !DecalValue(rotation) || !DecalValue(x) || !DecalValue(y)) {
    eng::Log::Warn("sc_weapon: decal ", id, " with impossible values ignored");
    return;
  }
  if (weapon_skin->size() >= kSentDecals) {
    eng::Log::Warn("sc_weapon: more than ", kSentDecals, " decals received; ignored");
    return;
  }
  if (!script_game) TakeComponents();
  ClassWeaponSkin decal;
  // The texture comes from this peer's own catalogue; only the id was sent.
  if (!DecalTexture(id, &decal.texture)) {
    eng::Log::Warn("sc_weapon: received decal ", id, " is not in the decal catalogue; ignored");
    return;
  }
  decal.index = id;
  decal.scale = scale;
  decal.rotation = {0, 0, rotation};
  decal.position = {x, y, 0};
  weapon_skin->push_back(decal);
}

// Hands over the list pointer itself, so the weapon and this component then hold the same list.
void sc_weapon::DrawSkin() {
  if (ClassWeapon* live = Current()) live->weapon_skin = weapon_skin;
}
