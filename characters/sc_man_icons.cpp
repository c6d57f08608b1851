// The character's minimap marker and radar icon.
#include "characters/sc_man.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_player_network.h"
#include "gui/sc_mp_icon.h"
#include "gui/sc_radar.h"
#include "windows/sc_windows.h"

namespace {

// Keeps a character's minimap marker and radar icon in step with the match. Each is created by the
// first update that manages it; later updates refresh visibility by team and, for the marker, the
// team colour. Nothing happens until both the network object and the character's player record
// exist. Releasing the marker clears its reference, so a later update makes a new one.
constexpr float kColorEpsilon = 1e-10f;

float ColorDistance(const eng::Color& a, const eng::Color& b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

// Null for a team outside the list, such as -1; callers then leave the marker's colour alone.
const eng::Color* TeamColor(const sc_net_work& network, int team) {
  const auto& info = network.game.team_info;
  if (team < 0 || team >= static_cast<int>(info.size())) return nullptr;
  return &info[team].color;
}

}  // namespace

void sc_man::UpdateMapIcons() {
  const sc_game* game = script_game.Get();
  sc_net_work* network = game ? game->script_network.Get() : nullptr;
  const sc_player_network* record = player_info.Get();
  if (!network || !record) return;
  const bool keep = network->type_mod == sc_net_work::EnumMod::CapturePoint;
  const sc_player_network* mine = network->my_player_info.Get();
  const int my_team = mine ? mine->team : -1;
  // A local player without a team (-1) sees everyone; for one on team 1, a record on team 2 is
  // hidden.
  const bool shown = my_team < 0 || my_team == record->team;

  if (!script_icon) {
    sc_mp_icon* marker =
        network->CreateMMIcon(sc_net_work::EnumMMIcon::man, &object(), false, true, false, false);
    if (marker) {
      script_icon = marker;
      if (const eng::Color* c = TeamColor(*network, record->team)) {
        marker->SetColor(c->r, c->g, c->b, c->a);
      }
    }
  } else {
    sc_mp_icon* marker = script_icon.Get();
    if (!keep) marker->object().SetActive(shown);
    const eng::Color* c = TeamColor(*network, record->team);
    if (c && ColorDistance(marker->color, *c) >= kColorEpsilon) {
      marker->SetColor(c->r, c->g, c->b, c->a);
    }
  }

  const sc_windows* windows = network->script_windows.Get();
  sc_radar* radar = windows ? windows->script_radar.Get() : nullptr;
  if (!script_radar_icon) {
    if (radar) script_radar_icon = radar->CreateIconMan(this);
  } else if (!keep) {
    script_radar_icon->object().SetActive(shown);
  }
}

void sc_man::ReleaseMapIcons() {
  if (sc_mp_icon* marker = script_icon.Get()) {
    // A marker that is not pooled would wait, hidden, for a target that never comes back.
    marker->Release();
  }
  script_icon = nullptr;
}
