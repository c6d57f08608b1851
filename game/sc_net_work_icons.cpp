// The game manager's minimap markers: creation and reuse of pooled markers.
#include <string>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/sc_mp_icon.h"
#include "vehicles/sc_vehicle.h"
#include "windows/sc_windows.h"

sc_mp_icon* sc_net_work::CreateMMIcon(EnumMMIcon _icon, eng::Object* _target, bool _dir_arrow,
                                      bool _auto_dellete, bool /*_rotate_to_tar*/,
                                      bool /*_freez_rotate*/) {
  const int kind = static_cast<int>(_icon);
  if (kind < 0) return nullptr;
  const sc_windows* windows = script_windows.Get();
  sc_mp_icon* marker = nullptr;
  // A released marker is handed out again whatever kind it was made as.
  while (!marker && !pool_mm_icon_f.empty()) {
    marker = pool_mm_icon_f.front().Get();
    pool_mm_icon_f.erase(pool_mm_icon_f.begin());
  }
  if (marker) {
    marker->object().SetActive(true);
  } else {
    if (kind >= static_cast<int>(mini_map_icon.size()) || !mini_map_icon[kind]) {
      eng::Log::Warn("sc_net_work: no minimap marker template of kind ", kind);
      return nullptr;
    }
    eng::Object* made = runtime().Instantiate(*mini_map_icon[kind].get, eng::Vector3::Zero(),
                                              eng::Quaternion::Identity());
    if (!made) return nullptr;
    marker = made->GetComponent<sc_mp_icon>();
    if (!marker) marker = made->AddComponent<sc_mp_icon>();
    if (windows && windows->minimap_parent) {
      made->transform().SetParent(&windows->minimap_parent->transform(), false);
    }
    made->transform().set_local_scale(made->transform().local_scale() * mini_map_scale);
  }
  pool_mm_icon_u.emplace_back(marker);

  if (_target) {
    if (sc_man* man = _target->GetComponent<sc_man>(); man && !man->death) {
      marker->target_man = man;
      if (!man->script_icon) man->script_icon = marker;
    } else if (sc_vehicle* vehicle = _target->GetComponent<sc_vehicle>()) {
      marker->target_vehicle = vehicle;
    } else if (sc_animal* animal = _target->GetComponent<sc_animal>()) {
      marker->target_animal = animal;
    }
  }
  marker->target = _target;
  marker->auto_dellete = _auto_dellete;
  marker->script_game = script_game;

  if (_dir_arrow && marker->mm_arrow_ob && !marker->mm_arrow) {
    eng::Object* arrow = runtime().Instantiate(*marker->mm_arrow_ob.get, eng::Vector3::Zero(),
                                               eng::Quaternion::Identity());
    if (arrow) {
      if (windows && windows->minimap) {
        arrow->transform().SetParent(&windows->minimap->transform(), false);
      }
      arrow->transform().set_local_position(eng::Vector3::Zero());
      arrow->transform().set_local_scale(arrow->transform().local_scale() * mini_map_scale);
      marker->mm_arrow = arrow;
    }
  }
  return marker;
}
