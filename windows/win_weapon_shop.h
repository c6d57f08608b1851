#pragma once
// The weapon shop: sells weapons, spare clips, armour and helmets straight to the living local
// character, paid from the money total. A menu page leads to the weapons page (the current
// mode's weapon table sorted into types by the type buttons, with bars of damage, accuracy and
// fire rate) and to the equipment page (helmets and armour with their protection). A weapon the
// character holds is not sold again: with an ammunition kind it gets clips from the clip
// button, without one another clip comes at the weapon's price. Worn equipment at full health
// is not sold again; a damaged piece is replaced at full health.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game_base/asset_paths.h"
#include "game_base/class_weapon.h"
#include "game_base/item_records.h"

class WorldAssets;
class WorldRules;
class gui_bar;
class gui_button2;
class gui_inventory;
class gui_label;
class sc_language;
class sc_man;
class sc_weapon;
class sc_windows;

class win_weapon_shop : public eng::Behaviour {
  ENG_TYPE(win_weapon_shop, eng::Behaviour)

 public:
  static constexpr int kMenuPage = 0;
  static constexpr int kWeaponsPage = 1;
  static constexpr int kEquipmentPage = 2;
  static constexpr int kHelmets = 0;
  static constexpr int kArmour = 1;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_language> script_language;
  eng::Ref<WorldRules> script_network;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_back_weapon;
  eng::Ref<gui_button2> but_back_equipment;
  eng::Ref<gui_button2> but_buy;
  eng::Ref<gui_button2> but_buy_equipment;
  eng::Ref<gui_button2> but_buy_bullets;
  std::vector<eng::Ref<gui_button2>> but_menu;
  std::vector<eng::Ref<gui_button2>> but_weap_type;
  std::vector<eng::Ref<gui_button2>> but_equipment_type;
  eng::Ref<gui_inventory> inventory;
  eng::Ref<gui_inventory> inventory_equipment;
  eng::Ref<gui_bar> bar_damage;
  eng::Ref<gui_bar> bar_accuracy;
  eng::Ref<gui_bar> bar_firerate;
  eng::Ref<gui_bar> bar_defence;
  eng::Ref<gui_label> lab_money;
  eng::Ref<gui_label> lab_bullets;
  eng::Ref<gui_label> lab_defence;
  // The clip label and clip button, shown for a held weapon with an ammunition kind.
  eng::Ref<eng::Object> bullets;
  std::vector<eng::Ref<eng::Object>> window;
  std::vector<TexturePath> bullets_type;
  std::vector<int> bullets_price;
  int weapon_type = 0;
  int equipment_type = 0;
  int window_index = kMenuPage;
  // The character's copy of the shown weapon, as the last CheckWeapons found it.
  ClassWeapon current_weapon;
  ClassWeapon shop_weapon;
  ClassArmor shop_equipment;

  void Update() override;

  void Activate();
  void OpenWindow(int index);
  void Activate2();
  void Activate3();
  bool CheckWeapons();
  bool CheckEquipment();

  // The bar values of a weapon: damage, accuracy (0 to 100) and fire rate (1 to 100: fast
  // weapons high, a launcher low).
  static int DamageBar(const ClassWeapon& w);
  static int AccuracyBar(const ClassWeapon& w);
  static int FireRateBar(const ClassWeapon& w);

  static void Reflect(eng::TypeBuilder<win_weapon_shop>& t);

 private:
  const WorldAssets* Catalogue() const;
  sc_man* LocalMan();
  sc_weapon* LocalWeapons();
  // Catalogue indices of the shown weapon type in the mode's table, or null.
  const std::vector<int>* Offer() const;
  const ClassWeapon* ShownWeapon() const;
  ClassWeapon* HeldCopy(int id);
  const std::vector<ClassArmor>* EquipmentList() const;
  // The armour page offers body armour: neither a helmet of the helmet list nor a backpack.
  bool Offered(const ClassArmor& a) const;
  const ClassArmor* ShownEquipment() const;
  int ClipPrice(int bullet_type) const;

  void PollMenu();
  void PollWeapons();
  void PollEquipment();
  void BuyWeapon();
  void BuyClip();
  void BuyEquipment();
  void ShowBars(const ClassWeapon& w);
  void ShowHeld(const ClassWeapon& held);
  void ShowBuyButton(bool on);
  void ShowClipGroup(bool on);
};
