/*
 * Builds the weapon choice, the weapon shop, the market and the items window as JSON, each as a
 * table index, an object tree and a table entry. The pickers and carousels share helpers, so a
 * change there shows in several windows. The weapon shop is the involved one: its page builders
 * return widgets and also hand back the paths of their type buttons, which the shop then stores in
 * its fields. ShopWindows keeps the finished list for the table and the Windows object.
 */
#include "tools/mapgen/windows_shops.h"

#include <string>

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using namespace window_json;

constexpr int kItems = 11;
constexpr int kWeaponChoice = 25;
constexpr int kWeaponShop = 35;
constexpr int kMarket = 36;
// Ids of the general text list.
constexpr int kBack = 17;
constexpr int kInventory = 75;
constexpr int kWeapons = 102;

// Clip price and picture per ammunition kind, as the registry's ammunition list gives them.
constexpr int kClipPrices[] = {20, 40, 60, 100, 150};
// The position counts: name i becomes the button but_type_i and the reference at place i of
// but_weap_type, so reordering the names reorders both.
const char* const kWeaponTypes[] = {"Pistols", "Shotguns", "SMG", "Rifles", "Snipers", "Heavy", "Melee"};

// Gives the label list of a table entry with one element and takes the full path of the label. The
// inner braces make that element an object; BackCaption does the same under the key button.
Json Caption(const std::string& ref, int text) {
  return Json::array({{{"label", Ref(ref)}, {"text_index", text}}});
}

Json BackCaption(const std::string& ref) {
  return Json::array({{{"button", Ref(ref)}, {"text_index", kBack}}});
}

// The active key is written only for a group that starts hidden. A group has no component or
// position of its own; it gives its children a common path and lets them be switched as one.
Json Group(const std::string& name, Json children, bool active = true) {
  Json o{{"name", name}, {"children", std::move(children)}};
  if (!active) o["active"] = false;
  return o;
}

// The carousel of a shop: the chosen cell full size in the middle, its neighbours shrinking.
Json Carousel() {
  // Its users place it with a widget size of 0 by 0, so the size has to come from slot_size here.
  return Component("gui_inventory", {{"slot_size", {0.2, 0.2}},
                                     {"slot_step", 6},
                                     {"texture", "textures/hud/cell.png"},
                                     {"texture_select", "textures/hud/cell_select.png"},
                                     {"gui_style_text", TextStyle()},
                                     {"font_size", 17},
                                     {"shadow", true},
                                     {"price_pos", {0.5, 7.6}},
                                     {"text_pos1", {0, -6.2}},
                                     {"color_price", {0.45, 1, 0.45, 1}}});
}

// Returns bare fields and not a component, so that a caller can still change them: WeaponChoice
// replaces the font size of 1.5 with 35 and adds an angle, while Items takes them as they are.
Json PickerFields(float slot_size, float slot_step) {
  return {{"script_windows", Ref("Windows")},
          {"slot_size", slot_size},
          {"slot_step", slot_step},
          {"font_size", 1.5},
          {"shadow", true},
          {"texture", "textures/hud/cell.png"},
          {"texture_select", "textures/hud/cell_select.png"},
          {"gui_style_text", TextStyle()}};
}

// ---- the weapon choice ----

BuiltWindow WeaponChoice() {
  const std::string p = "Windows/win_weapon/";
  Json arc = PickerFields(1.2f, 0.75f);
  arc["start_angle"] = 1.75;
  arc["text_pos"] = {0.5, 7.2};
  arc["font_size"] = 35;
  Json fields{{"script_windows", Ref("Windows")},
              {"script_network", Ref("Network")},
              {"inventory_weapon", Ref(p + "arc")}};
  Json children = Json::array({
      Widget("title", 0.5f, 0.08f, 0.4f, 0.08f, Label("Weapons", 4.5f, 2)),
      Widget("arc", 0.5f, 0.78f, 0, 0, Component("gui_weapon_new", arc)),
  });
  return {kWeaponChoice, WindowObject("win_weapon", fields, children),
          WindowEntry("Weapon choice", "Windows/win_weapon", Json::array(),
                      Caption(p + "title", kWeapons))};
}

// ---- the weapon shop ----

Json TypeButtons(const std::string& page, const std::vector<std::string>& names, float y,
                 Json* refs) {
  Json row = Json::array();
  const float step = 0.12f;
  // Centres the row on 0.5: seven names start at 0.5 - 0.12 * 6 / 2 = 0.14 and end at 0.86, two
  // names stand at 0.44 and 0.56. The step leaves 0.01 between buttons 0.11 wide.
  const float first = 0.5f - step * static_cast<float>(names.size() - 1) / 2;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = "but_type_" + std::to_string(i);
    row.push_back(Widget(name, first + step * static_cast<float>(i), y, 0.11f, 0.07f,
                         Button(names[i], 2)));
    // The page must be the name of the group that the caller puts this row in, since the path runs
    // through it, as in Windows/win_weapon_shop/weapons/but_type_0.
    refs->push_back(Ref("Windows/win_weapon_shop/" + page + "/" + name));
  }
  return row;
}

// A characteristic bar with its value written large enough to read.
Json ShopBar() {
  Json bar = Bar();
  bar["fields"]["font_size"] = 2.2;
  return bar;
}

// The group takes the bar's name plus _row, so the path holds the name twice, as in
// weapons/bar_damage_row/bar_damage. The bar is placed by its left edge: 0.71 plus half of 0.18 is
// 0.8, the caption's centre.
Json BarRow(const std::string& name, const std::string& caption, float y) {
  return Group(name + "_row",
               Json::array({Widget("caption", 0.8f, y - 0.035f, 0.2f, 0.04f, Label(caption, 2.2f, 2)),
                            Widget(name, 0.71f, y, 0.18f, 0.03f, ShopBar())}));
}

Json WeaponsPage(Json* type_refs) {
  std::vector<std::string> names(std::begin(kWeaponTypes), std::end(kWeaponTypes));
  Json children = TypeButtons("weapons", names, 0.2f, type_refs);
  Json bullets = Group("bullets", Json::array({
      Widget("lab_bullets", 0.64f, 0.78f, 0.05f, 0.08f, Label("", 2.4f, 2)),
      Widget("but_buy_bullets", 0.74f, 0.78f, 0.12f, 0.07f, Button("", 2)),
  }));
  // The temporary array lives until the loop ends, so its elements can be moved out one by one.
  // They follow the type buttons in the same flat list, which keeps their paths directly under the
  // page.
  for (Json& c : Json::array({
           Widget("inventory", 0.36f, 0.5f, 0, 0, Carousel()),
           BarRow("bar_damage", "Damage", 0.4f),
           BarRow("bar_accuracy", "Accuracy", 0.5f),
           BarRow("bar_firerate", "Fire rate", 0.6f),
           Widget("but_buy", 0.36f, 0.78f, 0.16f, 0.08f, Button("Buy", 2)),
           Widget("but_back_weapon", 0.12f, 0.88f, 0.14f, 0.07f, Button("< Menu", 2)),
           bullets,
       })) {
    children.push_back(std::move(c));
  }
  // The weapons and equipment pages both start hidden, which leaves the menu page as the one shown
  // first.
  return Group("weapons", children, false);
}

// Unlike the weapon bars, the protection label and bar have no _row group; the paths of
// lab_defence and bar_defence in WeaponShop count on that.
Json EquipmentPage(Json* type_refs) {
  Json children = TypeButtons("equipment", {"Helmets", "Armour"}, 0.2f, type_refs);
  for (Json& c : Json::array({
           Widget("inventory_equipment", 0.36f, 0.5f, 0, 0, Carousel()),
           Widget("lab_defence", 0.8f, 0.465f, 0.2f, 0.04f, Label("Protection", 2.2f, 2)),
           Widget("bar_defence", 0.71f, 0.5f, 0.18f, 0.03f, ShopBar()),
           Widget("but_buy_equipment", 0.36f, 0.78f, 0.16f, 0.08f, Button("Buy", 2)),
           Widget("but_back_equipment", 0.12f, 0.88f, 0.14f, 0.07f, Button("< Menu", 2)),
       })) {
    children.push_back(std::move(c));
  }
  return Group("equipment", children, false);
}

Json MenuPage() {
  return Group("menu", Json::array({
      Widget("but_weapons", 0.38f, 0.5f, 0.2f, 0.14f, Button("Weapons", 2)),
      Widget("but_equipment", 0.62f, 0.5f, 0.2f, 0.14f, Button("Equipment", 2)),
  }));
}

BuiltWindow WeaponShop() {
  const std::string p = "Windows/win_weapon_shop/";
  // The page builders fill the two type lists while the children are built, so this must happen
  // before the fields copy them. In the other order but_weap_type and but_equipment_type would be
  // stored empty.
  Json weapon_types = Json::array();
  Json equipment_types = Json::array();
  Json clip_pictures = Json::array();
  // bullets_type and bullets_price run in parallel, so the pictures are counted from the prices:
  // five prices give five entries with the same picture.
  for (size_t i = 0; i < std::size(kClipPrices); ++i) clip_pictures.push_back("textures/hud/item_clip.png");
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.98f, 0.98f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.07f, 0.4f, 0.08f, Label("Weapon shop", 4.2f, 2)),
      Widget("lab_money", 0.86f, 0.07f, 0.2f, 0.07f, Label("", 3.6f, 2)),
      Widget("but_back", 0.88f, 0.88f, 0.14f, 0.07f, Button("Back", 2)),
      MenuPage(),
      WeaponsPage(&weapon_types),
      EquipmentPage(&equipment_types),
  });
  // Order matters in two of these lists: window holds the menu page first, then weapons and
  // equipment, so the button at place i of but_menu belongs to the page at place i + 1.
  Json fields{{"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"script_network", Ref("Network")},
              {"but_back", Ref(p + "but_back")},
              {"but_back_weapon", Ref(p + "weapons/but_back_weapon")},
              {"but_back_equipment", Ref(p + "equipment/but_back_equipment")},
              {"but_buy", Ref(p + "weapons/but_buy")},
              {"but_buy_equipment", Ref(p + "equipment/but_buy_equipment")},
              {"but_buy_bullets", Ref(p + "weapons/bullets/but_buy_bullets")},
              {"but_menu", {Ref(p + "menu/but_weapons"), Ref(p + "menu/but_equipment")}},
              {"but_weap_type", weapon_types},
              {"but_equipment_type", equipment_types},
              {"inventory", Ref(p + "weapons/inventory")},
              {"inventory_equipment", Ref(p + "equipment/inventory_equipment")},
              {"bar_damage", Ref(p + "weapons/bar_damage_row/bar_damage")},
              {"bar_accuracy", Ref(p + "weapons/bar_accuracy_row/bar_accuracy")},
              {"bar_firerate", Ref(p + "weapons/bar_firerate_row/bar_firerate")},
              {"bar_defence", Ref(p + "equipment/bar_defence")},
              {"lab_money", Ref(p + "lab_money")},
              {"lab_bullets", Ref(p + "weapons/bullets/lab_bullets")},
              {"lab_defence", Ref(p + "equipment/lab_defence")},
              {"bullets", Ref(p + "weapons/bullets")},
              {"window", {Ref(p + "menu"), Ref(p + "weapons"), Ref(p + "equipment")}},
              {"bullets_type", clip_pictures},
              {"bullets_price", kClipPrices}};
  return {kWeaponShop, WindowObject("win_weapon_shop", fields, children),
          WindowEntry("Weapon shop", "Windows/win_weapon_shop", BackCaption(p + "but_back"),
                      Json::array())};
}

// ---- the market and the items window ----

BuiltWindow Market() {
  const std::string p = "Windows/win_market/";
  // The carousel and its buy button share the line at 0.4. The money, health, power and satiety
  // labels start blank and are reached through the fields below.
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.98f, 0.98f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.07f, 0.4f, 0.08f, Label("Market", 4.2f, 2)),
      Widget("lab_money", 0.86f, 0.07f, 0.2f, 0.07f, Label("", 3.6f, 2)),
      Widget("inventory", 0.4f, 0.45f, 0, 0, Carousel()),
      Widget("lab_health", 0.8f, 0.38f, 0.22f, 0.06f, Label("", 2.8f, 2)),
      Widget("lab_power", 0.8f, 0.46f, 0.22f, 0.06f, Label("", 2.8f, 2)),
      Widget("lab_satiety", 0.8f, 0.54f, 0.22f, 0.06f, Label("", 2.8f, 2)),
      Widget("but_buy", 0.4f, 0.78f, 0.16f, 0.08f, Button("Buy", 2)),
      Widget("but_back", 0.88f, 0.88f, 0.14f, 0.07f, Button("Back", 2)),
  });
  Json fields{{"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"script_network", Ref("Network")},
              {"but_back", Ref(p + "but_back")},
              {"but_buy", Ref(p + "but_buy")},
              {"inventory", Ref(p + "inventory")},
              {"lab_money", Ref(p + "lab_money")},
              {"lab_health", Ref(p + "lab_health")},
              {"lab_power", Ref(p + "lab_power")},
              {"lab_satiety", Ref(p + "lab_satiety")},
              {"objects", {3, 4, 5, 6}}};
  return {kMarket, WindowObject("win_market", fields, children),
          WindowEntry("Market", "Windows/win_market", BackCaption(p + "but_back"), Json::array())};
}

BuiltWindow Items() {
  const std::string p = "Windows/win_objects/";
  Json children = Json::array({
      Widget("title", 0.5f, 0.08f, 0.4f, 0.08f, Label("Inventory", 4.5f, 2)),
      Widget("ring", 0.5f, 0.48f, 0, 0, Component("gui_objects", PickerFields(0.16f, 0.2f))),
      Widget("but_take", 0.4f, 0.88f, 0.14f, 0.08f, Button("Use", 2)),
      Widget("but_back", 0.6f, 0.88f, 0.14f, 0.08f, Button("Back", 2)),
  });
  Json fields{{"script_windows", Ref("Windows")},
              {"script_network", Ref("Network")},
              {"but_back", Ref(p + "but_back")},
              {"but_take", Ref(p + "but_take")},
              {"inventory_objects", Ref(p + "ring")}};
  return {kItems, WindowObject("win_objects", fields, children),
          WindowEntry("Inventory", "Windows/win_objects", BackCaption(p + "but_back"),
                      Caption(p + "title", kInventory))};
}

}  // namespace

// Builds the four windows on the first call and returns the same list afterwards, so a window's
// entry and its object come from one build.
const std::vector<BuiltWindow>& ShopWindows() {
  static const std::vector<BuiltWindow> windows = {WeaponChoice(), WeaponShop(), Market(), Items()};
  return windows;
}

}  // namespace mapgen
