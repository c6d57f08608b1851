#pragma once
// The house shop: the city's houses for sale in a grid, the money total, and a buy button that
// makes the chosen house the player's when the money covers its price and nobody owns it. A
// marker stands on the chosen house. With `admin` set in the scene the chosen house's owner can
// be set or cleared.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Transform;
}  // namespace eng
class ClassHouse;
class WorldRules;
class gui_button2;
class gui_inventory_simple;
class gui_label;
class sc_houses;
class sc_language;
class sc_windows;

class win_house_shop : public eng::Behaviour {
  ENG_TYPE(win_house_shop, eng::Behaviour)

 public:
  bool admin = false;
  eng::Ref<sc_windows> script_windows;
  eng::Ref<WorldRules> script_network;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_buy;
  eng::Ref<gui_label> lad_money;
  // One cell per house for sale; a cell's `index` is the house's number.
  eng::Ref<gui_inventory_simple> house_list;
  // Marker placed on the chosen house.
  eng::Ref<eng::Transform> cross;
  // The owner id of the administration panel.
  std::string owner_id;

  void Update() override;
  void Activate();
  void Buy();
  void SaveHouse();
  void DeleteHouse();
  // "H h    M m" for a play time in minutes.
  static std::string SetTime(int minutes);
  // The chosen house, or null while the list is empty.
  ClassHouse* CurrentHouse() const;

  static void Reflect(eng::TypeBuilder<win_house_shop>& t);

 private:
  sc_houses* Houses() const;
  void ShowChosen();
};
