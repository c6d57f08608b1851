/*
 * Publishes the scene's catalogue through a static reference and keeps the saved menu money. Start
 * loads the total, so it has to run before AddMenuMoney, which would otherwise save a sum that
 * starts from 0.
 */
#include "game_base/sc_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/saved_settings.h"
#include "game_base/game_sound.h"

void sc_info::Awake() {
  instance = this;
}

void sc_info::Start() {
  menu_money = eng::SavedSettings::GetInt(kMenuMoneyKey);
  // Asks for the key and not for a zero total, so a player who has spent everything gets no second
  // grant.
  if (!eng::SavedSettings::HasKey(kMenuMoneyKey)) AddMenuMoney(kFirstStartMoney);
}

void sc_info::AddMenuMoney(int amount) {
  // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 + 1 becomes
  // 2147483648 and is cut back to 2147483647.
  const int64_t sum = static_cast<int64_t>(menu_money) + amount;
  menu_money = static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  eng::SavedSettings::SetInt(kMenuMoneyKey, menu_money);
  if (GameSound* sound = GameSound::Get()) sound->PlayOwnClip(object());
}

void sc_info::SetMapsToMods() {
  for (ClassMod& entry : mod) {
    entry.maps.resize(map.size());
    for (size_t i = 0; i < map.size(); ++i) entry.maps[i] = static_cast<int>(i);
  }
  eng::Log::Info("SetMapsToMods");
}

const ClassRank* sc_info::RankOrFirst(int index) const {
  if (rank.empty()) return nullptr;
  if (index >= 0 && static_cast<size_t>(index) < rank.size()) return &rank[index];
  // The flag is mutable so that this const lookup can limit the warning to one per object.
  if (!rank_warned_) {
    eng::Log::Warn("sc_info: rank ", index, " is outside the rank table of ", rank.size(),
                   "; using rank 0");
    rank_warned_ = true;
  }
  return &rank[0];
}

void sc_info::Reflect(eng::TypeBuilder<sc_info>& t) {
  t.Field("map", &sc_info::map);
  t.Field("mod", &sc_info::mod);
  t.Field("rank", &sc_info::rank);
  t.Field("weapon_skin", &sc_info::weapon_skin);
  t.Method("SetMapsToMods", &sc_info::SetMapsToMods);
}
