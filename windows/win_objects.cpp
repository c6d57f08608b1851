/*
 * Puts the loadout and the pocket on one ring and lets the player heal with the chosen object.
 * Place maps a ring position to the slot behind it, and both filling the ring and using an object
 * go through it, so the two agree on numbering. The ring holds copies, and the slots stay the
 * source of truth.
 */
#include "windows/win_objects.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/reflect.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_objects.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

// Treats the two arrays as one run: with a loadout of six, position 7 is pocket[1]. The pointer
// leads into the live slot, so writing through it changes what the player carries.
int* win_objects::Place(int i) {
  WorldRules* net = script_network.Get();
  if (!net || i < 0) return nullptr;
  auto& loadout = net->player_current_info.inventory;
  const int first = static_cast<int>(loadout.size());
  if (i < first) return &loadout[static_cast<size_t>(i)];
  auto& pocket = net->inventory;
  const int second = i - first;
  return second < static_cast<int>(pocket.size()) ? &pocket[static_cast<size_t>(second)] : nullptr;
}

const WorldAssets* win_objects::Catalogue() const {
  const sc_windows* w = script_windows.Get();
  return w && w->script_game ? w->script_game.Get() : WorldAssets::Of(*this);
}

void win_objects::Activate() {
  Activate2();
}

void win_objects::Activate2() {
  gui_objects* ring = inventory_objects.Get();
  if (!ring) return;
  ring->objects.clear();
  // Ends at the first null, past the last slot. Empty slots are pushed as zeros too, which keeps
  // ring positions equal to place numbers.
  for (int i = 0; const int* place = Place(i); ++i) ring->objects.push_back(*place);
}

void win_objects::Update() {
  // A successful use closes the window; a refused one leaves it open, and back is still polled.
  if (win::Pressed(but_take.Get()) && Take()) return Close();
  if (win::Pressed(but_back.Get())) Close();
}

bool win_objects::Take() {
  const gui_objects* ring = inventory_objects.Get();
  const WorldRules* net = script_network.Get();
  sc_man* man = net ? net->script_man.Get() : nullptr;
  const WorldAssets* game = Catalogue();
  if (!ring || ring->objects.empty() || !man || !game) return false;
  if (man->current_object != 0 || man->health >= man->health_max) return false;
  if (!win::InRange(ring->select_num, ring->objects)) return false;
  // The place itself decides, so an object already used cannot be used again from the ring.
  int* place = Place(ring->select_num);
  if (!place || *place == 0 || !win::InRange(*place, game->take_object)) return false;
  const ClassTakeObject& o = game->take_object[static_cast<size_t>(*place)];
  // Added in 64 bits so a large effect cannot overflow, then capped: health 80 of 100 plus 50
  // gives 100.
  man->health = static_cast<int>(
      std::min<long long>(man->health_max, static_cast<long long>(man->health) + o.add_health));
  *place = 0;
  return true;
}

void win_objects::Close() {
  if (sc_windows* w = script_windows.Get()) w->OpenWindow(sc_windows::kHud);
}

void win_objects::Reflect(eng::TypeBuilder<win_objects>& t) {
  t.Field("script_windows", &win_objects::script_windows);
  t.Field("script_network", &win_objects::script_network);
  t.Field("but_back", &win_objects::but_back);
  t.Field("but_take", &win_objects::but_take);
  t.Field("inventory_objects", &win_objects::inventory_objects);
  t.Method("Activate", &win_objects::Activate);
}
