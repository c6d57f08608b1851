/*
 * Lists the offer as grid cells, shows what the chosen object does and sells it into the first
 * free pocket slot. The offer and the grid's cells run in step, so the grid's select_num indexes
 * both. Shown turns that choice into a catalogue entry for the info labels and the purchase alike.
 * On opening, the grid is filled before the info is read, because filling it resets the choice to
 * the first cell.
 */
#include "windows/win_market.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_inventory.h"
#include "gui/gui_label.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

namespace {

constexpr int kHealthText = 81;
constexpr int kEnergyText = 82;
constexpr int kSatietyText = 83;
constexpr int kFullText = 84;
constexpr int kHelpPanel = 1;

}  // namespace

// Prefers the catalogue held by the window manager and falls back to the one WorldAssets finds
// from this object.
const WorldAssets* win_market::Catalogue() const {
  const sc_windows* w = script_windows.Get();
  return w && w->script_game ? w->script_game.Get() : WorldAssets::Of(*this);
}

// Two steps, each range checked: the choice picks from the offer, and that value picks from the
// catalogue. With an offer of 4 and 9, choice 1 shows take_object[9].
const ClassTakeObject* win_market::Shown() const {
  const gui_inventory* grid = inventory.Get();
  const WorldAssets* game = Catalogue();
  if (!grid || !game || !win::InRange(grid->select_num, objects)) return nullptr;
  const int id = objects[static_cast<size_t>(grid->select_num)];
  return win::InRange(id, game->take_object) ? &game->take_object[static_cast<size_t>(id)] : nullptr;
}

void win_market::Activate() {
  Activate2();
  ObjectInfo();
}

void win_market::Activate2() {
  gui_inventory* grid = inventory.Get();
  const WorldAssets* game = Catalogue();
  if (!grid) return;
  // Rebuilt from nothing, so repeated calls do not pile up cells.
  grid->objects.clear();
  grid->select_num = 0;
  for (int id : objects) {
    ClassISObject cell;
    // A cell stays for an index outside the catalogue so that cells and offer keep in step.
    if (game && win::InRange(id, game->take_object)) {
      const ClassTakeObject& o = game->take_object[static_cast<size_t>(id)];
      cell.text_0 = o.name;
      cell.image = o.image;
      cell.price = o.price;
    } else {
      eng::Log::Warn("win_market: object ", id, " is not in the catalogue");
    }
    grid->objects.push_back(std::move(cell));
  }
}

void win_market::ObjectInfo() {
  const ClassTakeObject* shown = Shown();
  // With nothing to show, an empty record replaces the last one, so no effects of an earlier
  // object stay behind.
  shop_object = shown ? *shown : ClassTakeObject{};
  ShowEffect(lab_health.Get(), kHealthText, shop_object.add_health);
  ShowEffect(lab_power.Get(), kEnergyText, shop_object.add_power);
  ShowEffect(lab_satiety.Get(), kSatietyText, shop_object.add_satiety);
}

void win_market::ShowEffect(gui_label* label, int text_id, int value) const {
  if (!label) return;
  // An effect of zero hides its label; 25 shows the effect's name followed by +25.
  label->set_enabled(value != 0);
  if (value == 0) return;
  std::string name;
  if (const sc_language* table = script_language.Get()) table->Read(table->text_0, text_id, name);
  label->text = name + " +" + std::to_string(value);
}

void win_market::Update() {
  WorldRules* net = script_network.Get();
  if (!net) return;
  // When this reports true the frame ends here, so no purchase follows in the same frame.
  if (win::MoneyAndBack(*net, lab_money.Get(), but_back.Get(), script_windows.Get())) return;
  PollTypes();
  if (gui_inventory* grid = inventory.Get(); grid && grid->selected) {
    ObjectInfo();
    // Clears the grid's flag, so the info is rebuilt once per choice and not every frame.
    grid->selected = false;
  }
  if (win::Pressed(but_buy.Get())) Buy();
}

void win_market::PollTypes() {
  for (int i = 0; i < static_cast<int>(but_object_type.size()); ++i) {
    if (!win::Pressed(but_object_type[static_cast<size_t>(i)].Get())) continue;
    object_type = i;
    Activate2();
  }
}

// Every refusal returns before the slot is written or money is taken. Too little money is checked
// first, then room in the pocket.
void win_market::Buy() {
  WorldRules* net = script_network.Get();
  const ClassTakeObject* shown = Shown();
  if (!net || !net->script_man || !shown) return;
  if (!win::CanPay(net, shown->price)) return;
  auto& pocket = net->inventory;
  // Zero marks a free slot, and the first one is used.
  const auto slot = std::find(pocket.begin(), pocket.end(), 0);
  if (slot == pocket.end() || shown->scale >= kPocketScale) return InventoryFull();
  *slot = shown->index;
  // Reached once the object is in its slot, so payment and delivery happen together.
  win::TakeMoney(*net, shown->price);
}

void win_market::InventoryFull() const {
  sc_windows* w = script_windows.Get();
  const sc_language* table = script_language.Get();
  // Only the window manager is required; without a language table the help still opens, with an
  // empty text.
  if (!w) return;
  std::string text;
  if (table) table->Read(table->text_0, kFullText, text);
  w->OpenWindowHelp(kHelpPanel, 0, text, std::nullopt);
}

void win_market::Reflect(eng::TypeBuilder<win_market>& t) {
  t.Field("script_windows", &win_market::script_windows);
  t.Field("script_language", &win_market::script_language);
  t.Field("script_network", &win_market::script_network);
  t.Field("but_back", &win_market::but_back);
  t.Field("but_buy", &win_market::but_buy);
  t.Field("but_object_type", &win_market::but_object_type);
  t.Field("inventory", &win_market::inventory);
  t.Field("lab_money", &win_market::lab_money);
  t.Field("lab_health", &win_market::lab_health);
  t.Field("lab_power", &win_market::lab_power);
  t.Field("lab_satiety", &win_market::lab_satiety);
  t.Field("objects", &win_market::objects);
  t.Field("object_type", &win_market::object_type);
  t.Method("Activate", &win_market::Activate);
}
