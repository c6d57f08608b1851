// The registry's pools of 3D sounds, hit effects and tracer lines, and its lookups.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/game_sound.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_bullet_line.h"

namespace {

// Walks `list` by index and removes the entries `leaves` says so; after a removal the walk
// goes on with the next index, so the entry that moved into the freed place waits a frame.
template <class T, class Leaves>
void WalkAndRemove(std::vector<T>& list, Leaves leaves) {
  // With [A, B, C] and B leaving, C moves to index 1 while i goes on to 2, so this pass ends
  // without asking about C.
  for (size_t i = 0; i < list.size(); ++i) {
    // `leaves` gets a reference into the list, so it must not add to or remove from that same list
    // itself.
    if (leaves(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

template <class T, class IdOf>
T* FindById(const std::vector<eng::Ref<T>>& list, int id, IdOf id_of) {
  // Id 0 means "no object" here, so an entry whose own id is still 0 is never returned.
  if (id == 0) return nullptr;
  for (const eng::Ref<T>& entry : list) {
    T* item = entry.Get();
    if (item && id_of(*item) == id) return item;
  }
  return nullptr;
}

}  // namespace

sc_man* sc_game::FindManID(int id) const {
  return FindById(man, id, [](const sc_man& m) { return m.view_id; });
}

sc_vehicle* sc_game::FindVehicleID(int id) const {
  return FindById(vehicle, id, [](const sc_vehicle& v) { return v.view_id; });
}

void sc_game::UpdateSoundPool() {
  const GameSound* sound = GameSound::Get();
  WalkAndRemove(all_sound, [&](const eng::Ref<eng::Object>& entry) {
    eng::Object* source = entry.Get();
    if (!source) return true;
    // Without a GameSound no source counts as playing, and each one visited goes back to the idle
    // list.
    if (sound && sound->IsPlaying(*source)) return false;
    source->SetActive(false);
    free_sound.push_back(entry);
    return true;
  });
}

void sc_game::UpdateHitEffectPools() {
  // Both lists are indexed by the same pool number k, so the idle side must be at least as long.
  if (free_particle.size() < all_particle.size()) free_particle.resize(all_particle.size());
  for (size_t k = 0; k < all_particle.size(); ++k) {
    auto& in_use = all_particle[k].impact;
    auto& idle = free_particle[k].impact;
    WalkAndRemove(in_use, [&](const eng::Ref<sc_bullet_impact>& entry) {
      const sc_bullet_impact* effect = entry.Get();
      if (!effect) return true;
      // The entry is still in in_use here and counts itself. Once both lists together reach the
      // cap, even an effect that is still active goes idle, and moving it leaves the sum unchanged
      // for the next entry.
      const bool below_cap = in_use.size() + idle.size() < kHitEffectPoolCap;
      if (effect->object().active_self() && below_cap) return false;
      idle.push_back(entry);
      return true;
    });
  }
}

void sc_game::UpdateTracerPool() {
  WalkAndRemove(all_bl, [&](const eng::Ref<sc_bullet_line>& entry) {
    const sc_bullet_line* line = entry.Get();
    if (!line) return true;
    if (line->enabled()) return false;
    free_bl.push_back(entry);
    return true;
  });
}

void sc_game::UpdateKillFeed(float dt) {
  if (!script_network || !script_network->script_windows) return;
  gui_kills_list* feed = script_network->script_windows->HudControls().kills_list.Get();
  if (!feed || feed->element.empty()) return;
  // Time adds up only while the feed has lines, and each removal resets it, so the next line gets
  // its full time.
  kills_timer += dt;
  if (kills_timer <= kKillFeedLineSeconds) return;
  // The oldest line goes first, at most one per call.
  feed->element.erase(feed->element.begin());
  if (feed->element.empty()) feed->set_enabled(false);
  kills_timer = 0;
}
