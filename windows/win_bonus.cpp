/*
 * Offers the player a list of gifts, each either money or a licence, and grants the selected one.
 * Activate rebuilds the grid from one of three id lists, chosen by the licences already held.
 * Update then waits for the button press, has Aply grant the gift behind the selected cell, and
 * opens window 0. Held licences live in the shared WorldAssets registry, so a licence granted here
 * changes what the next Activate offers.
 */
#include "windows/win_bonus.h"

#include "engine/core/log.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

// Licences whose holders are offered the last list.
constexpr int kLastListLicences[] = {0, 1, 6, 7};

}  // namespace

WorldAssets* win_bonus::Registry() const {
  sc_windows* windows = script_windows.Get();
  return windows && windows->script_game ? windows->script_game.Get() : WorldAssets::Of(*this);
}

// An id outside the registry, or a missing registry, counts as not held.
bool win_bonus::Held(int license) const {
  const WorldAssets* registry = Registry();
  return registry && win::InRange(license, registry->license) &&
         registry->license[static_cast<size_t>(license)].have;
}

// Holding only licence 0 gives bonus_1; holding 0, 1 and 6 still does, because 7 is missing.
const std::vector<int>& win_bonus::Offer() const {
  if (!Held(0)) return bonus_0;
  for (int id : kLastListLicences) {
    if (!Held(id)) return bonus_1;
  }
  return bonus_2;
}

void win_bonus::Activate() { CheckLicense(); }

void win_bonus::CheckLicense() {
  gui_inventory_simple* grid = bonus_list.Get();
  if (!grid) return;
  grid->objects.clear();
  grid->select_num = 0;
  for (int id : Offer()) {
    if (!win::InRange(id, bonus)) {
      eng::Log::Warn("win_bonus: gift ", id, " is not in the list");
      continue;
    }
    const ClassBonus& gift = bonus[static_cast<size_t>(id)];
    // Money gifts stay on offer whatever their licence field says; only licences already held are
    // dropped.
    if (gift.money <= 0 && Held(gift.license)) continue;
    ClassISObject cell;
    cell.image = gift.image;
    cell.price = gift.money;
    cell.text_0 = "FREE";
    // Skipped gifts shift the rows, so the cell keeps its own id: with ids 4, 2, 5 and gift 2
    // held, row 1 carries 5.
    cell.index = id;
    grid->objects.push_back(cell);
  }
  grid->scale.y = static_cast<float>(grid->objects.size());
}

void win_bonus::Aply() {
  const gui_inventory_simple* grid = bonus_list.Get();
  if (!grid || !win::InRange(grid->select_num, grid->objects)) return;
  const int id = grid->objects[static_cast<size_t>(grid->select_num)].index;
  if (!win::InRange(id, bonus)) return;
  const ClassBonus& gift = bonus[static_cast<size_t>(id)];
  WorldRules* network = script_network.Get();
  // Positive money decides the kind of gift, and its licence field is then ignored.
  if (gift.money > 0) {
    if (network) network->AddMoney(gift.money, 0, false, true, 10000);
    return;
  }
  WorldAssets* registry = Registry();
  if (!registry || !win::InRange(gift.license, registry->license)) {
    eng::Log::Warn("win_bonus: licence ", gift.license, " is not in the list");
    return;
  }
  registry->license[static_cast<size_t>(gift.license)].have = true;
  if (network) network->Save();
}

void win_bonus::Update() {
  gui_button2* take = but_aply.Get();
  if (!take || !take->down_pressed) return;
  // Clearing the flag makes one press grant one gift.
  take->down_pressed = false;
  Aply();
  if (sc_windows* windows = script_windows.Get()) windows->OpenWindow(0);
}

void ClassBonus::Reflect(eng::TypeBuilder<ClassBonus>& t) {
  t.Field("image", &ClassBonus::image);
  t.Field("money", &ClassBonus::money);
  t.Field("license", &ClassBonus::license);
}

void win_bonus::Reflect(eng::TypeBuilder<win_bonus>& t) {
  t.Field("script_network", &win_bonus::script_network);
  t.Field("script_windows", &win_bonus::script_windows);
  t.Field("script_language", &win_bonus::script_language);
  t.Field("bonus", &win_bonus::bonus);
  t.Field("bonus_0", &win_bonus::bonus_0);
  t.Field("bonus_1", &win_bonus::bonus_1);
  t.Field("bonus_2", &win_bonus::bonus_2);
  t.Field("but_aply", &win_bonus::but_aply);
  t.Field("bonus_list", &win_bonus::bonus_list);
  t.Method("Activate", &win_bonus::Activate);
}
