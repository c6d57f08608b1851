// The game manager's minimap markers: creation and reuse of pooled markers, and the markers and
// radar icons the characters carry.
#include <string>

#include "characters/sc_man.h"
#include "city/sc_animal.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "gui/map/sc_mp_icon.h"
#include "gui/map/sc_radar.h"
#include "vehicles/sc_vehicle.h"
#include "windows/sc_windows.h"

namespace {

// Keeps the minimap and radar markers in step with the objects they follow. CreateMMIcon takes a
// marker from the free pool or builds one from a template, lists it as in use and ties it to its
// target. UpdateMapIcons gives a character its markers on the first call, and on later calls
// adjusts their colour and visibility by team. ReleaseMapIcons lets go of the map marker when the
// character no longer needs it.
constexpr float kColorEpsilon = 1e-10f;

// Squared distance over all four channels, so a change in alpha alone also counts. No root is
// taken, and the threshold is therefore a squared value too.
float ColorDistance(const eng::Color& a, const eng::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

}  // namespace

eng::Ref<sc_mp_icon> sc_net_work::CreateMMIcon(EnumMMIcon _icon, eng::Object* _target,
                                               bool _dir_arrow, bool _auto_dellete,
                                               bool /*_rotate_to_tar*/, bool /*_freez_rotate*/) {
  const int kind = static_cast<int>(_icon);
  // A negative kind would index before the start of mini_map_icon.
  if (kind < 0) return nullptr;
  const sc_windows* windows = Windows();
  sc_mp_icon* marker = nullptr;
  // A released marker is handed out again whatever kind it was made as.
  while (!marker && !pool_mm_icon_f.empty()) {
    // A pooled reference may have lost its marker. Such an entry is dropped and the loop tries the
    // next one.
    marker = pool_mm_icon_f.front().Get();
    pool_mm_icon_f.erase(pool_mm_icon_f.begin());
  }
  if (marker) {
    marker->object().SetActive(true);
  } else {
    // The template is needed only for a new marker, so a pooled one is returned even for a kind
    // that has no template.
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
    // Scaled once, when built. Doing this for reused markers as well would multiply mini_map_scale
    // in again each time.
    made->transform().set_local_scale(made->transform().local_scale() * mini_map_scale);
  }
  pool_mm_icon_u.emplace_back(marker);

  if (_target) {
    // The first matching component decides the kind of target. A dead character isn't tied as
    // target_man, although target below is still set to its object.
    if (sc_man* man = _target->GetComponent<sc_man>(); man && !man->death) {
      marker->target_man = man;
      // A marker the character already holds is kept, so a second one made for the same character
      // doesn't replace it.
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

  // The arrow stays with its marker through reuse, so it is made only once.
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

sc_radar_icon* sc_net_work::ModeRadarIcon(eng::Ref<sc_radar_icon>& slot, EnumRadarIcon kind,
                                          eng::Object* target) {
  // Returns the icon already in the slot, so a mode can call this repeatedly without making
  // duplicates. The slot stays empty while there is no target or radar, and a later call tries
  // again.
  if (slot || !target) return slot.Get();
  const sc_windows* windows = Windows();
  if (sc_radar* radar = windows ? windows->script_radar.Get() : nullptr) {
    slot = radar->CreateIcon(kind, target);
  }
  return slot.Get();
}

void sc_net_work::UpdateMapIcons(sc_man& _man) {
  const sc_player_network* record = _man.player_info.Get();
  if (!record) return;
  // In CapturePoint this method leaves the visibility of existing icons alone.
  const bool keep = type_mod == EnumMod::CapturePoint;
  const sc_player_network* mine = my_player_info.Get();
  const int my_team = mine ? mine->team : -1;
  // A viewer without a team sees everyone, and a team member sees only his own side.
  const bool shown = my_team < 0 || my_team == record->team;

  if (!_man.script_icon) {
    sc_mp_icon* marker =
        CreateMMIcon(EnumMMIcon::man, &_man.object(), false, true, false, false).Get();
    if (marker) {
      _man.script_icon = marker;
      if (const eng::Color* c = TeamColor(record->team)) marker->SetColor(c->r, c->g, c->b, c->a);
    }
  } else {
    sc_mp_icon* marker = _man.script_icon.Get();
    if (!keep) marker->object().SetActive(shown);
    const eng::Color* c = TeamColor(record->team);
    // The colour is set only on a real change: a difference of 0.001 in one channel gives 1e-6,
    // well above the threshold, while equal colours give 0.
    if (c && ColorDistance(marker->color, *c) >= kColorEpsilon) {
      marker->SetColor(c->r, c->g, c->b, c->a);
    }
  }

  const sc_windows* windows = Windows();
  sc_radar* radar = windows ? windows->script_radar.Get() : nullptr;
  if (!_man.script_radar_icon) {
    if (radar) _man.script_radar_icon = radar->CreateIconMan(&_man);
  } else if (!keep) {
    _man.script_radar_icon->object().SetActive(shown);
  }
}

void sc_net_work::ReleaseMMIcon(sc_mp_icon& _icon, bool _auto_dellete) {
  // The marker is only cut loose from its target here. The flag can be switched on by this call
  // but not off.
  _icon.target = nullptr;
  if (_auto_dellete) _icon.auto_dellete = true;
}

void sc_net_work::ReleaseMapIcons(sc_man& _man) {
  if (sc_mp_icon* marker = _man.script_icon.Get()) {
    // A marker that is not pooled would wait, hidden, for a target that never comes back.
    marker->Release();
  }
  // The reference must go, or a later UpdateMapIcons for this character would recolour and hide a
  // marker that may by then serve another target.
  _man.script_icon = nullptr;
}
