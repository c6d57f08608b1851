#pragma once
// The market: sells carried objects of a fixed offer into the player's pocket, one slot per
// object, showing each object's effects on health, energy and satiety. An object too large for
// the pocket, or a full pocket, is refused with the "Inventory is full" message and not paid.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/item_records.h"

class WorldAssets;
class WorldRules;
class gui_button2;
class gui_inventory;
class gui_label;
class sc_language;
class sc_windows;

class win_market : public eng::Behaviour {
  ENG_TYPE(win_market, eng::Behaviour)

 public:
  // Objects of this size and larger do not fit the pocket.
  static constexpr int kPocketScale = 2;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_language> script_language;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_buy;
  std::vector<eng::Ref<gui_button2>> but_object_type;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_label> lab_money;
  eng::Ref<gui_label> lab_health;
  eng::Ref<gui_label> lab_power;
  eng::Ref<gui_label> lab_satiety;
  // Catalogue indices offered, in showing order.
  std::vector<int> objects;
  int object_type = 0;
  ClassTakeObject shop_object;
  ClassTakeObject current_object;

  void Update() override;
  void Activate();
  void Activate2();
  void ObjectInfo();

  static void Reflect(eng::TypeBuilder<win_market>& t);

 private:
  const WorldAssets* Catalogue() const;
  // The offered object at the grid's choice, or null for a choice or index out of range.
  const ClassTakeObject* Shown() const;
  void ShowEffect(gui_label* label, int text_id, int value) const;
  void PollTypes();
  void Buy();
  void InventoryFull() const;
};
