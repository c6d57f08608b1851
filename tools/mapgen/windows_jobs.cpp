/*
 * Builds the scene data for the job, bonus and house shop windows, plus the job panel. Each window
 * function collects the component's fields, the child widgets and the caption lists, and returns
 * them as a BuiltWindow of number, window object and table entry. Fields point at widgets by path,
 * so a widget's name, the path prefix and the window's object name have to agree. JobWindows
 * builds all three once and hands out the same list afterwards.
 */
#include "tools/mapgen/windows_jobs.h"

#include <string>
#include <vector>

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using namespace window_json;

// Each BuiltWindow below starts with one of these numbers.
constexpr int kWork = 12;
constexpr int kBonus = 21;
constexpr int kHouseShop = 31;
// Ids of the general text list.
constexpr int kWorkTitle = 0;
constexpr int kBack = 17;
constexpr int kContinue = 11;

// One job variant: a caption number and the licences tied to it. An empty list is still written
// out, as "license": [].
struct WorkType {
  int name_index;
  std::vector<int> license;
};

// The variants of each job building type, in the order of the buildings' variants; a type
// without a building in the city keeps its place with one variant.
const std::vector<std::vector<WorkType>>& WorkTypes() {
  // The outer position is the only link to a building type, since the rows carry no key. Inserting
  // or removing a row shifts every type after it.
  static const std::vector<std::vector<WorkType>> types = {
      {{1, {}}},              // fire brigade: driver
      {{98, {1}}},            // police: patrol, with the police licence
      {{22, {}}, {23, {0}}},  // port: loader, loader driver with the driving licence
      {{29, {0}}},            // taxi driver
      {{35, {0}}},            // ambulance
      {{42, {0}}, {85, {0}}}, // street cleaning, garbage removal
      {{67, {}}},             // harvest
      {{93, {}}},             // prison: handyman
      {{93, {}}},             // building site: handyman
      {{90, {0}}, {91, {2}}}, // transport: small and large loads
  };
  return types;
}

// Callers adjust the result through grid["fields"]. Half a cell is 5 * cell in tenths of the
// screen width: for a cell of 0.08 that is 0.4, and taking off 0.15 leaves the price 0.25 below
// the middle and the text 0.25 above it.
Json Grid(float cell) {
  Json grid = Component("gui_inventory_simple", {{"scale", {1, 0}},
                                                 {"slot_size", {cell, cell}},
                                                 {"fon_size", {cell, cell}},
                                                 {"slot_step", 6},
                                                 {"skin_0", "skins/widgets.json"},
                                                 {"box", true},
                                                 {"box_element", true},
                                                 {"texture_select", "textures/hud/cell_select.png"},
                                                 {"gui_style_text", TextStyle()},
                                                 {"font_size", 0.5},
                                                 {"shadow", true},
                                                 // Offsets in tenths of the screen width
                                                 // from the cell's middle: the price on its
                                                 // lower edge, inside the cell.
                                                 {"price_pos", {0, 5 * cell - 0.15f}},
                                                 {"text_pos1", {0, 0.15f - 5 * cell}}});
  return grid;
}

BuiltWindow Work() {
  // Prefix for references to the child widgets: p + "but_back" must match the Widget named
  // but_back under win_work.
  const std::string p = "Windows/win_work/";
  Json work_type = Json::array();
  // Writes one object per building type. The port becomes {"type": [{"name_index": 22, "license":
  // []}, {"name_index": 23, "license": [0]}]}.
  for (const std::vector<WorkType>& variants : WorkTypes()) {
    Json list = Json::array();
    for (const WorkType& v : variants) {
      list.push_back({{"name_index", v.name_index}, {"license", v.license}});
    }
    work_type.push_back({{"type", list}});
  }
  Json drop = Component("gui_drop_down", {{"scale", {1, 0}},
                                          {"slot_size", {0.3, 0.08}},
                                          {"scroll_size", {0.012, 0.012}},
                                          {"draw_texture", false},
                                          {"texture_arrow", "textures/hud/drop_arrow.png"},
                                          {"texture_select", "textures/hud/cell_select.png"},
                                          {"skin_0", "skins/widgets.json"},
                                          {"gui_style_text", TextStyle()},
                                          {"font_size", 2.2},
                                          {"shadow", true}});
  Json fields{{"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"but_back", Ref(p + "but_back")},
              {"but_work", Ref(p + "but_work")},
              {"drop_down", Ref(p + "drop_down")},
              {"license_list", Ref(p + "license_list")},
              {"work_type", work_type}};
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.62f, 0.62f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.27f, 0.5f, 0.08f, Label("Work", 4.5f, 2)),
      Widget("drop_down", 0.35f, 0.4f, 0.3f, 0.3f, drop),
      Widget("license_list", 0.7f, 0.36f, 0.1f, 0.3f, Grid(0.08f)),
      Widget("but_back", 0.38f, 0.72f, 0.2f, 0.09f, Button("Back", 2)),
      Widget("but_work", 0.62f, 0.72f, 0.2f, 0.09f, Button("Continue", 2)),
  });
  // These tie the captions to the general text list, Back to 17 and Continue to 11. The widgets
  // also carry a literal text of their own.
  Json buttons = Json::array({{{"button", Ref(p + "but_back")}, {"text_index", kBack}},
                              {{"button", Ref(p + "but_work")}, {"text_index", kContinue}}});
  Json labels = Json::array({{{"label", Ref(p + "title")}, {"text_index", kWorkTitle}}});
  // The entry's path has to name the object built beside it: "Windows/" plus "win_work".
  return {kWork, WindowObject("win_work", fields, children),
          WindowEntry("Work", "Windows/win_work", buttons, labels)};
}

BuiltWindow Bonus() {
  const std::string p = "Windows/win_bonus/";
  // Money gifts, then one gift per licence.
  Json bonus = Json::array({{{"image", "textures/hud/market.png"}, {"money", 500}},
                            {{"image", "textures/hud/market.png"}, {"money", 1500}}});
  // Licence n lands at position n + 2, after the two money gifts, so the five licences fill
  // positions 2 to 6.
  for (int licence = 0; licence < 5; ++licence) {
    bonus.push_back({{"image", "textures/hud/car.png"}, {"money", 0}, {"license", licence}});
  }
  // The numbers in bonus_0 to bonus_2 line up with positions in the bonus list: {1, 3, 4} is the
  // 1500 gift with licences 1 and 2. Another money gift in front would shift the licences, and
  // these lists would have to follow.
  Json fields{{"script_network", Ref("Network")},
              {"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"bonus", bonus},
              {"bonus_0", {0, 2}},
              {"bonus_1", {1, 3, 4}},
              {"bonus_2", {1, 5, 6}},
              {"but_aply", Ref(p + "but_aply")},
              {"bonus_list", Ref(p + "bonus_list")}};
  Json grid = Grid(0.14f);
  // Replaces the {1, 0} that Grid sets; the longest of the bonus lists hold three gifts.
  grid["fields"]["scale"] = {3, 1};
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.62f, 0.62f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.27f, 0.5f, 0.08f, Label("Bonus", 4.5f, 2)),
      Widget("bonus_list", 0.28f, 0.36f, 0.5f, 0.25f, grid),
      Widget("but_aply", 0.5f, 0.72f, 0.22f, 0.09f, Button("Take", 2)),
  });
  return {kBonus, WindowObject("win_bonus", fields, children),
          WindowEntry("Bonus", "Windows/win_bonus", {}, {})};
}

// The house shop: the houses for sale in a grid with their prices, the money total and buy.
BuiltWindow HouseShop() {
  const std::string p = "Windows/win_house_shop/";
  // Two whole rows of cells fit the list's height: a row half inside would be drawn whole,
  // over the buttons.
  Json grid = Grid(0.07f);
  // Five cells of 0.07 add up to 0.35, within the list's width of 0.42.
  grid["fields"]["scale"] = {5, 0};
  Json fields{{"script_windows", Ref("Windows")},
              {"script_network", Ref("Network")},
              {"script_language", Ref("Language")},
              {"but_back", Ref(p + "but_back")},
              {"but_buy", Ref(p + "but_buy")},
              {"lad_money", Ref(p + "lad_money")},
              {"house_list", Ref(p + "house_list")}};
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.62f, 0.62f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.27f, 0.5f, 0.08f, Label("Houses for sale", 4.5f, 2)),
      Widget("lad_money", 0.7f, 0.27f, 0.16f, 0.06f, Label("", 3.2f, 2)),
      Widget("house_list", 0.3f, 0.36f, 0.42f, 0.34f, grid),
      Widget("but_back", 0.38f, 0.72f, 0.2f, 0.09f, Button("Back", 2)),
      Widget("but_buy", 0.62f, 0.72f, 0.2f, 0.09f, Button("Buy", 2)),
  });
  // The back button alone gets a text number; the title and Buy have only their literal texts.
  Json buttons = Json::array({{{"button", Ref(p + "but_back")}, {"text_index", kBack}}});
  return {kHouseShop, WindowObject("win_house_shop", fields, children),
          WindowEntry("House shop", "Windows/win_house_shop", buttons, {})};
}

}  // namespace

Json JobPanel() {
  Json panel = Widget("", 0.16f, 0.4f, 0.28f, 0.16f, Box("", 2.4f, 6));
  // Widget writes no children, so they are added here. Their positions are screen fractions like
  // the panel's, not offsets from it, so moving the panel means moving all three labels. They sit
  // 0.05 apart, equal to their height, and so do not overlap.
  panel["children"] = Json::array({Widget("text_help", 0.16f, 0.36f, 0.26f, 0.05f, Label("", 2.2f, 5)),
                                   Widget("text_profit", 0.16f, 0.41f, 0.26f, 0.05f, Label("", 2.2f, 5)),
                                   Widget("text_time", 0.16f, 0.46f, 0.26f, 0.05f, Label("", 2.2f, 5))});
  return panel;
}

const std::vector<BuiltWindow>& JobWindows() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<BuiltWindow> windows = {Work(), Bonus(), HouseShop()};
  return windows;
}

}  // namespace mapgen
