/*
 * Lists houses in a grid, marks the chosen one and handles its purchase. Activate builds the cells
 * and raises the grid's selected flag; Update answers that flag by moving the marker and loading
 * the owner id. Buying, saving and deleting find their house through CurrentHouse, so they act on
 * the grid's current selection.
 */
#include "windows/win_house_shop.h"

#include "city/sc_houses.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game_base/match_rules.h"
#include "game_base/sc_area.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

constexpr int kMaxMoney = 10000;

}  // namespace

sc_houses* win_house_shop::Houses() const { return sc_houses::Find(*this); }

ClassHouse* win_house_shop::CurrentHouse() const {
  const gui_inventory_simple* grid = house_list.Get();
  sc_houses* houses = Houses();
  if (!grid || !houses || !win::InRange(grid->select_num, grid->objects)) return nullptr;
  // The cell's stored index is used, not its position, because owned houses may be left out. With
  // houses 0, 1 and 2 and house 1 owned, the second cell holds index 2.
  return houses->House(grid->objects[static_cast<size_t>(grid->select_num)].index);
}

void win_house_shop::Activate() {
  gui_inventory_simple* grid = house_list.Get();
  const sc_houses* houses = Houses();
  if (!grid) return;
  grid->objects.clear();
  // The conditional makes a temporary copy of the list that lives for the whole loop, or an empty
  // list when there are no houses to read.
  for (const ClassHouse& house : houses ? houses->house : std::vector<ClassHouse>{}) {
    if (house.HasOwner() && !admin) continue;
    ClassISObject cell;
    cell.index = house.index;
    cell.image = house.image;
    cell.price = house.price;
    // House numbers start at 0 but are shown from 1, so house 0 reads "#1". An owned house, listed
    // in admin mode, shows its owner's name instead.
    cell.text_0 = house.HasOwner() ? house.owner_name : "#" + std::to_string(house.index + 1);
    grid->objects.push_back(cell);
  }
  const int columns = grid->scale.x >= 1 ? static_cast<int>(grid->scale.x) : 1;
  const int count = static_cast<int>(grid->objects.size());
  // Integer division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, and an empty list
  // gives 0. The column count is at least 1, so the division is valid.
  grid->scale.y = static_cast<float>((count + columns - 1) / columns);
  // A selection that still fits is kept by position, so after a rebuild it may stand for a
  // different house.
  if (!win::InRange(grid->select_num, grid->objects)) grid->select_num = 0;
  // The next frame shows the chosen house.
  grid->selected = true;
}

void win_house_shop::Buy() {
  WorldRules* network = script_network.Get();
  ClassHouse* house = CurrentHouse();
  // Money equal to the price is enough.
  if (!network || !house || network->money < house->price || house->HasOwner()) return;
  // Without a profile id the house would stay for sale after it was paid for; the manager makes
  // one at start, so only a scene without it gets here.
  if (network->ProfileIndex().empty()) {
    eng::Log::Warn("win_house_shop: no profile id; the house is not sold");
    return;
  }
  const MatchRules* match = MatchRules::Of(network);
  // The owner is written to the local record first, and the same values are then passed to
  // BuyHouse.
  house->owner_index = network->ProfileIndex();
  house->owner_name = match ? match->PlayerName() : std::string();
  network->BuyHouse(house->index, house->owner_index, house->owner_name);
  network->AddMoney(-house->price, 0, true, true, kMaxMoney);
  network->ActivateHouses();
  // Rebuilding takes the bought house off the list, unless admin is set, and requests a new marker
  // position.
  Activate();
}

void win_house_shop::SaveHouse() {
  const ClassHouse* house = CurrentHouse();
  WorldRules* network = script_network.Get();
  // An empty owner id is ignored here; clearing an owner goes through DeleteHouse.
  if (house && network && !owner_id.empty()) network->SetHouse(house->index, owner_id, "");
}

void win_house_shop::DeleteHouse() {
  const ClassHouse* house = CurrentHouse();
  if (WorldRules* network = script_network.Get(); house && network) {
    network->SetHouse(house->index, "", "");
  }
}

std::string win_house_shop::SetTime(int minutes) {
  // 135 minutes give 2 h and 135 - 120 = 15 m; 45 give 0 h and 45 m.
  const int hours = minutes >= 60 ? minutes / 60 : 0;
  return std::to_string(hours) + " h    " + std::to_string(minutes - hours * 60) + " m";
}

void win_house_shop::ShowChosen() {
  const ClassHouse* house = CurrentHouse();
  if (!house) return;
  // Choosing a house replaces whatever owner id was entered before.
  owner_id = house->owner_index;
  const sc_area* zone = house->spawn_area.Get();
  // The marker goes to the parent of the spawn area, or to the area itself when it has no parent.
  // Without an area it stays where it was.
  const eng::Transform* point = zone ? zone->transform().parent() : nullptr;
  if (!point && zone) point = &zone->transform();
  if (eng::Transform* marker = cross.Get(); marker && point) marker->set_position(point->position());
}

void win_house_shop::Update() {
  const WorldRules* network = script_network.Get();
  // A true result ends this frame's work, so a buy press is not read then.
  if (network && win::MoneyAndBack(*network, lad_money.Get(), but_back.Get(), script_windows.Get())) {
    return;
  }
  // Buying comes before the selection check, so the rebuild it causes moves the marker in the same
  // frame.
  if (win::Pressed(but_buy.Get())) Buy();
  if (gui_inventory_simple* grid = house_list.Get(); grid && grid->selected) {
    grid->selected = false;
    ShowChosen();
  }
}

void win_house_shop::Reflect(eng::TypeBuilder<win_house_shop>& t) {
  t.Field("admin", &win_house_shop::admin);
  t.Field("script_windows", &win_house_shop::script_windows);
  t.Field("script_network", &win_house_shop::script_network);
  t.Field("script_language", &win_house_shop::script_language);
  t.Field("but_back", &win_house_shop::but_back);
  t.Field("but_buy", &win_house_shop::but_buy);
  t.Field("lad_money", &win_house_shop::lad_money);
  t.Field("house_list", &win_house_shop::house_list);
  t.Field("cross", &win_house_shop::cross);
  t.Field("owner_id", &win_house_shop::owner_id);
  t.Method("Activate", &win_house_shop::Activate);
  t.Method("SaveHouse", &win_house_shop::SaveHouse);
  t.Method("DeleteHouse", &win_house_shop::DeleteHouse);
}
