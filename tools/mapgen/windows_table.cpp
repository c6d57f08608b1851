/*
 * Assembles the Windows object: the children for each window, the overlays, and the fields of the
 * sc_windows component, among them the window table. Finished windows come from the shop, match
 * and job lists, the HUD options and the loadout are built here, and the remaining named windows
 * get a plain panel with a back button. Table and children are filled separately, so a window has
 * to appear in both under the same name. WindowsObject gathers the children, and the overlay
 * helpers add theirs to the same list while returning the references for the fields.
 */
#include "tools/mapgen/windows_table.h"

#include "tools/mapgen/window_json.h"
#include "tools/mapgen/windows_jobs.h"
#include "tools/mapgen/windows_match.h"
#include "tools/mapgen/windows_shops.h"

#include <string>
#include <vector>

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;
using namespace window_json;

constexpr int kHud = 0;
constexpr int kButtonOptions = 29;
// Ids of the general text list.
constexpr int kBack = 17;
// Stands for a title without a text id; PanelEntry then leaves out the label list and the title
// keeps its built-in words.
constexpr int kNone = -1;

// ---- windows that are not built yet: a titled panel with a back button ----

struct Entry {
  int index;
  std::string name;  // the window object's name, after its window component
  std::string title;
  int title_text;  // id of the title in the general text list, or kNone
  bool vote;
};

// Once a window is built properly, its row here has to go. WindowTable would still show the new
// entry, as built windows are written after these, but WindowsObject would emit the plain panel as
// well and two children could carry the same name.
const std::vector<Entry>& PanelWindows() {
  static const std::vector<Entry> entries = {
      {4, "win_carshop", "Vehicle shop", kNone, false},
      {6, "win_map", "Map", kNone, false},
      {15, "win_projectile_camera", "Projectile camera", kNone, false},
      {16, "win_house", "House", kNone, false},
      {20, "win_pause", "Pause", kNone, false},
      {30, "win_phone", "Phone", kNone, false},
      {32, "win_car_repair", "Car service", kNone, false},
      {33, "win_helicopter_repair", "Helicopter service", kNone, false},
      {34, "win_gas_station", "Gas station", kNone, false},
      {37, "win_racing", "Street race", kNone, false},
      {38, "win_personage", "Character", kNone, false},
  };
  return entries;
}

// The object of a window not built yet. Its component is `win_empty`, not the window's own:
// the window manager runs no activation for it.
Json PanelObject(const Entry& e) {
  const std::string path = "Windows/" + e.name;
  Json o{{"name", e.name},
         {"active", false},
         {"components",
          Json::array({Component("win_empty", {{"script_windows", Ref("Windows")},
                                               {"but_back", Ref(path + "/but_back")}})})}};
  o["children"] = Json::array({Widget("panel", 0.5f, 0.5f, 0.62f, 0.62f, Box("", 0, 4)),
                               Widget("title", 0.5f, 0.27f, 0.5f, 0.08f, Label(e.title, 4.5f, 2)),
                               Widget("but_back", 0.5f, 0.72f, 0.22f, 0.09f, Button("Back", 2))});
  return o;
}

// A panel entry switches input and controll off, the reverse of HudEntry, and keeps the camera on.
// Its paths must match the child names that PanelObject gives.
Json PanelEntry(const Entry& e) {
  const std::string path = "Windows/" + e.name;
  Json entry{{"name", e.title}, {"window", Ref(path)}, {"camera", true},
             {"input", false},  {"controll", false},   {"vote", e.vote}};
  entry["button"] = Json::array({{{"button", Ref(path + "/but_back")}, {"text_index", kBack}}});
  if (e.title_text != kNone) {
    entry["label"] = Json::array({{{"label", Ref(path + "/title")}, {"text_index", e.title_text}}});
  }
  return entry;
}

// The HUD, and the indices no window uses: they leave the player in play.
Json HudEntry(const std::string& name) {
  // The null window means that no object belongs to the slot, and input and controll stay on.
  return {{"name", name}, {"window", nullptr}, {"camera", true},
          {"input", true}, {"controll", true},  {"vote", false}};
}

// ---- the HUD button options ----

// The movable HUD controls of the player rig.
const std::vector<std::string>& MovableControls() {
  // The order here is the order of opt_button in the Windows fields. The joystick and the two fire
  // buttons are named again in OptionsObject, so a renamed control has to be changed in both
  // places.
  static const std::vector<std::string> controls = {
      "Player/Input/input_man/joystick",     "Player/Input/input_man/but_fire",
      "Player/Input/input_man/but_jump",     "Player/Input/input_man/but_run",
      "Player/Input/input_man/but_zoom",     "Player/Input/input_man/but_reload",
      "Player/Input/input_car/but_left",     "Player/Input/input_car/but_right",
      "Player/Input/input_car/but_forward",  "Player/Input/input_car/but_back",
      "Player/Input/input_car/air/but_up",   "Player/Input/input_car/air/but_down",
      "Player/Input/input_car/but_fire_veh", "Player/Input/input_car/but_zoom_veh",
      "Player/Input/input_car/but_car_lock",
  };
  return controls;
}

Json Tab(const std::string& text) {
  // Starts from the plain fields of a button because the component differs: a tab is a
  // gui_button_active, with its own pressed colour to mark the chosen one.
  Json fields = ButtonFields(text, 2);
  fields["pressedColor"] = {1, 0.82, 0.3, 1};
  return Component("gui_button_active", fields);
}

Json OptionsObject() {
  const std::string p = "Windows/win_button_opt/";
  // Both lists point outside this window, into the player rig and the HUD. None of their paths is
  // in MovableControls, so the controls that the player is arranging are not among those to be
  // deactivated.
  Json buttons = Json::array();
  for (const char* b : {"Player/Input/input_man/but_take_weapon", "Player/Input/but_use",
                        "Player/Input/but_menu", "Player/Input/but_opt"}) {
    buttons.push_back(Ref(b));
  }
  Json elements = Json::array();
  for (const char* e : {"Player/Input/but_next_cam", "Player/Input/but_use_object",
                        "Player/Input/weapon_panel", "Player/Input/img_weapon",
                        "Player/Input/lab_bullets", "Windows/Hud/lab_round_timer",
                        "Windows/Hud/lab_timer"}) {
    elements.push_back(Ref(e));
  }
  Json fields{{"script_windows", Ref("Windows")},
              {"but_back", Ref(p + "but_back")},
              {"but_save", Ref(p + "but_save")},
              {"but_default", Ref(p + "but_default")},
              {"tumbler_fire", Ref(p + "tumbler_fire")},
              {"tumbler_joystick", Ref(p + "tumbler_joystick")},
              {"info", Ref(p + "info")},
              {"but_man", Ref(p + "but_man")},
              {"but_veh", Ref(p + "but_veh")},
              {"deactivate_elements", elements},
              {"deactivate_buttons", buttons},
              {"fire_button", Ref("Player/Input/input_man/but_fire")},
              {"fire_veh_button", Ref("Player/Input/input_car/but_fire_veh")},
              {"joystick_button", Ref("Player/Input/input_man/joystick")}};
  Json o{{"name", "win_button_opt"},
         {"active", false},
         {"components", Json::array({Component("win_button_opt", fields)})}};
  o["children"] = Json::array({
      Widget("info", 0.5f, 0.075f, 0.46f, 0.08f, Box("Customize control for yourself", 2.6f, 3)),
      Widget("but_man", 0.345f, 0.17f, 0.15f, 0.07f, Tab("On foot")),
      Widget("but_veh", 0.5f, 0.17f, 0.15f, 0.07f, Tab("Vehicle")),
      Widget("but_default", 0.655f, 0.17f, 0.15f, 0.07f, Button("Reset", 2)),
      Widget("tumbler_fire", 0.38f, 0.26f, 0.23f, 0.07f, Switch("static fire button")),
      Widget("tumbler_joystick", 0.62f, 0.26f, 0.23f, 0.07f, Switch("static joystick")),
      Widget("but_save", 0.4f, 0.35f, 0.15f, 0.07f, Button("Save", 2)),
      Widget("but_back", 0.6f, 0.35f, 0.15f, 0.07f, Button("Back", 2)),
  });
  return o;
}

Json OptionsEntry() {
  // Input stays on here, unlike in the panel and loadout entries, because the controls being
  // arranged belong to Player/Input; controll is off.
  return {{"name", "HUD button options"}, {"window", Ref("Windows/win_button_opt")},
          {"camera", true}, {"input", true}, {"controll", false}, {"vote", false}};
}

// ---- the loadout window ----

constexpr int kLoadout = 10;
// Sizes the tables below and the slot panel, and counts the shop objects. Shops 0 to 2 are the
// weapon shops, and the number 3 as their end is written out in ShopObject and ShopRefs, so a new
// weapon shop means changing both.
constexpr int kShops = 7;
// Slot-panel cells and their small-picture counts: three weapon slots with up to six clips,
// six more grenades, no small pictures for armour and helmet, five more items.
constexpr int kMiniPictures[kShops] = {6, 6, 6, 6, 0, 0, 5};
const char* const kShopTitles[kShops] = {"Sidearm", "Close range", "Main weapon", "Grenades",
                                         "Bulletproof vest", "Helmet", "Medicines"};

// The scale is columns by rows, and one number serves for both sides of a cell. With four cells of
// 0.085 a row takes 0.34, which fits the 0.38 wide shop grid and the 0.48 wide team list.
Json Grid(int columns, int rows, float cell) {
  return Component("gui_inventory_simple",
                   {{"scale", {columns, rows}},
                    {"slot_size", {cell, cell}},
                    {"fon_size", {cell, cell}},
                    {"slot_step", 8},
                    {"skin_0", "skins/widgets.json"},
                    {"box", true},
                    {"box_element", true},
                    {"image_color", true},
                    {"texture_select", "textures/hud/cell_select.png"},
                    {"scroll_size", 0.02},
                    {"gui_style_text", TextStyle()},
                    {"font_size", 1.2},
                    {"shadow", true},
                    {"price_pos", {0, 0.3}},
                    {"text_pos1", {0, 0.55}},
                    {"depth", 2}});
}

// The team list: the country names under the flags are read from across the window.
Json CountryGrid() {
  Json grid = Grid(4, 1, 0.085f);
  grid["fields"]["font_size"] = 2.2;
  return grid;
}

Json SlotPanel() {
  Json cells = Json::array();
  // Each cell gets as many small-picture entries as kMiniPictures says; here it is the length of
  // the list that counts. Cell 0 gets six, cells 4 and 5 keep an empty list, and cell 6 gets five.
  // Seven cells of 0.13 take 0.91 of the 0.92 that LoadoutObject gives the panel.
  for (int i = 0; i < kShops; ++i) {
    cells.push_back({{"index", i},
                     // Square small pictures: clips and grenades read at their size.
                     {"mini_object_scale", 0},
                     {"mini_object", Json::array()}});
    for (int p = 0; p < kMiniPictures[i]; ++p) cells.back()["mini_object"].push_back("");
  }
  return Component("gui_down_panel", {{"scale", kShops},
                                      {"half_size_index", 2},
                                      {"slot_size", {0.13, 0.09}},
                                      {"slot_step", 6},
                                      {"down_panel", true},
                                      {"skin_0", "skins/widgets.json"},
                                      {"texture_bar", "textures/hud/level_bar.png"},
                                      {"texture_select", "textures/hud/cell_select.png"},
                                      {"objects", cells}});
}

// One shop: its offer grid, buy and close buttons and the clip group.
Json ShopObject(int n) {
  // n must be below kShops, as it also picks the title. The name shop_n is what ShopRefs builds
  // its paths from, and the shop starts hidden.
  Json o{{"name", "shop_" + std::to_string(n)}, {"active", false}};
  Json bullets{{"name", "bullets"}};
  bullets["children"] = Json::array(
      {Widget("lab_bullets", 0.2f, 0.5f, 0.06f, 0.08f, Label("", 2.4f, 1)),
       Widget("but_buy_bullets", 0.2f, 0.59f, 0.13f, 0.07f, Button("", 1))});
  // Below the team list and above the slot panel's small pictures; opaque, so that the
  // preview and its arrows do not show through.
  Json back = Widget("back", 0.5f, 0.5f, 0.62f, 0.4f, Box("", 0, 3));
  // Widget puts the given control first in components, so index 0 is the box. Its alpha is raised
  // here because Box has no parameter for it.
  back["components"][0]["fields"]["alpha"] = 1;
  o["children"] = Json::array({
      back,
      Widget("title", 0.5f, 0.34f, 0.4f, 0.06f, Label(kShopTitles[n], 3.4f, 2)),
      Widget("grid", 0.31f, 0.38f, 0.38f, 0.22f, Grid(4, 1, 0.085f)),
      Widget("but_buy", 0.42f, 0.65f, 0.14f, 0.07f, Button("Buy", 1)),
      Widget("but_close", 0.58f, 0.65f, 0.14f, 0.07f, Button("Close", 1)),
  });
  // Only the weapon shops have a clip group. ShopRefs uses the same limit when it is asked for
  // weapons only; if the two differed, a reference would point at a group that was never built.
  if (n < 3) o["children"].push_back(bullets);
  return o;
}

// Gives a list of eleven places indexed by shop number, with null where there is nothing to refer
// to. With the suffix "/grid" places 0 to 6 hold paths such as
// Windows/win_bf_personage/shop_0/grid and 7 to 10 are null; with weapons_only set, only 0 to 2
// are filled. The nulls keep each shop at its own number.
Json ShopRefs(const std::string& suffix, bool weapons_only) {
  const std::string p = "Windows/win_bf_personage/shop_";
  Json list = Json::array();
  for (int i = 0; i <= 10; ++i) {
    const bool has = i < kShops && (!weapons_only || i < 3);
    list.push_back(has ? Ref(p + std::to_string(i) + suffix) : Json());
  }
  return list;
}

// The stand of the preview character: high above every map, seen only by its own camera, whose
// picture fills the open middle of the window.
constexpr float kStandHeight = 300;
// Corner, then width and height, as fractions of the screen: 0.3 to 0.7 across, 0.27 to 0.71 along
// the other axis.
constexpr float kPreviewRect[4] = {0.3f, 0.27f, 0.4f, 0.44f};

Json PreviewCamera() {
  // The camera stands 4.4 units in front of the figure and is turned by 180 degrees to look back
  // at it, tilted down a little. The far plane at 12 keeps the map out of the picture, since it
  // lies some 300 units below; a lower stand or a longer range could bring it into view.
  Json fields{{"field_of_view", 34},
              {"near_clip_plane", 0.1},
              {"far_clip_plane", 12},
              {"rect", {kPreviewRect[0], kPreviewRect[1], kPreviewRect[2], kPreviewRect[3]}},
              {"depth", 5},
              {"clear_flags", "solid_color"},
              {"background_color", {0.13, 0.16, 0.21, 1}}};
  return {{"name", "preview_camera"},
          {"position", {0, 1.05, 4.4}},
          {"rotation", {4, 180, 0}},
          {"components", Json::array({Component("Camera", fields)})}};
}

Json PreviewStand() {
  Json plinth{{"name", "plinth"},
              {"position", {0, -0.08, 0}},
              {"scale", {1.5, 0.08, 1.5}},
              {"components",
               Json::array({Component("MeshFilter", {{"mesh", "builtin:cylinder"}}),
                            Component("MeshRenderer",
                                      {{"materials", Json::array({{{"shader", "Diffuse"},
                                                                   {"color", {0.42, 0.45, 0.5, 1}}}})}})})}};
  // The stand's own light from the front, since the map's sun may stand behind it.
  Json light{{"name", "light"},
             {"position", {0.8, 2.4, 2.6}},
             {"components", Json::array({Component("Light", {{"type", "point"},
                                                            {"color", {1, 0.96, 0.9}},
                                                            {"intensity", 1.4},
                                                            {"range", 8}})})}};
  // The positions of the children are relative to man_point, so the camera ends up at a height of
  // 301.05 and a change of kStandHeight moves plinth, camera and light together. The light is
  // about 3.6 units from the stand's origin, well within its range of 8.
  return {{"name", "man_point"},
          {"position", {0, kStandHeight, 0}},
          {"children", Json::array({plinth, PreviewCamera(), light})}};
}

// The backpack button with its caption above it, which hides with the button once bought.
Json BackpackButton() {
  // The label is a child of the button, yet its position is again a fraction of the whole screen:
  // both use 0.12 across, and 0.63 puts the caption above the button at 0.7. As a child it
  // disappears when the button is deactivated.
  Json button = Widget("but_backpack", 0.12f, 0.7f, 0.16f, 0.08f, Button("", 5));
  button["children"] =
      Json::array({Widget("backpack_label", 0.12f, 0.63f, 0.16f, 0.05f, Label("Backpack", 2.4f, 6))});
  return button;
}

Json LoadoutObject() {
  const std::string p = "Windows/win_bf_personage/";
  Json empty = Json::array();
  for (int i = 0; i < kShops; ++i) empty.push_back("textures/hud/cell_empty.png");
  // The audio source sits on the window object itself, so its path is p without the closing slash.
  // The lists from ShopRefs share one numbering, so place i of window, shop_inventory, but_close,
  // but_buy and but_buy_bullets belongs to the same shop.
  Json fields{{"script_network", Ref("Network")},
              {"script_game", Ref("Game")},
              {"script_windows", Ref("Windows")},
              {"audio_source", Ref(p.substr(0, p.size() - 1))},
              {"window", ShopRefs("", false)},
              {"shop_inventory", ShopRefs("/grid", false)},
              {"but_close", ShopRefs("/but_close", false)},
              {"but_buy", ShopRefs("/but_buy", false)},
              {"but_buy_bullets", ShopRefs("/bullets/but_buy_bullets", true)},
              {"down_panel_empty", empty},
              {"sound", {"sounds/ui_money.wav", "sounds/weapon_reload.wav", "sounds/ui_money.wav"}},
              {"texture_backpack", "textures/hud/item_backpack.png"},
              {"country_list", Ref(p + "country_list")},
              {"lad_money", Ref(p + "lad_money")},
              {"rank", Ref(p + "rank")},
              {"bar_rank_score", Ref(p + "bar_rank_score")},
              {"but_play", Ref(p + "but_play")},
              {"but_next_man", Ref(p + "arrows/but_next_man")},
              {"but_prev_man", Ref(p + "arrows/but_prev_man")},
              {"but_backpack", Ref(p + "but_backpack")},
              {"down_panel", Ref(p + "down_panel")},
              {"arrows", Ref(p + "arrows")},
              {"man_point", Ref(p + "man_point")}};
  Json o{{"name", "win_bf_personage"},
         {"active", false},
         {"components",
          Json::array({Component("win_bf_personage", fields),
                       Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0}})})}};
  Json arrows{{"name", "arrows"}};
  arrows["children"] =
      Json::array({Widget("but_prev_man", 0.36f, 0.5f, 0.08f, 0.08f, Button("<", 4)),
                   Widget("but_next_man", 0.64f, 0.5f, 0.08f, 0.08f, Button(">", 4))});
  // Depth sets the layers, and a lower number is drawn in front: the panel at 8, texts at 6,
  // buttons at 5, arrows at 4, a shop's opaque back at 3 and its contents at 2 and 1. A new widget
  // outside the shops needs a depth above 3, or an open shop will not cover it.
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.98f, 0.98f, Box("", 0, 8)),
      Widget("title", 0.5f, 0.06f, 0.3f, 0.07f, Label("Loadout", 4.2f, 6)),
      Widget("rank", 0.14f, 0.06f, 0.22f, 0.06f, Label("", 2.8f, 6)),
      Widget("bar_rank_score", 0.04f, 0.1f, 0.2f, 0.025f, Bar()),
      Widget("lad_money", 0.86f, 0.06f, 0.2f, 0.07f, Label("", 3.6f, 6)),
      Widget("country_list", 0.26f, 0.12f, 0.48f, 0.17f, CountryGrid()),
      BackpackButton(),
      Widget("but_play", 0.88f, 0.7f, 0.16f, 0.1f, Button("Play", 5)),
      Widget("down_panel", 0.04f, 0.97f, 0.92f, 0.12f, SlotPanel()),
      arrows,
      PreviewStand(),
  });
  // Builds the shops in number order, one for each path that ShopRefs hands out.
  for (int i = 0; i < kShops; ++i) children.push_back(ShopObject(i));
  o["children"] = children;
  return o;
}

Json LoadoutEntry() {
  Json entry{{"name", "Loadout"}, {"window", Ref("Windows/win_bf_personage")}, {"camera", true},
             {"input", false}, {"controll", false}, {"vote", false}};
  return entry;
}

// ---- the table ----

Json WindowTable() {
  // The table has 39 places, so the valid indices are 0 to 38, and 38 is already taken by
  // win_personage. The writes below do not check the index, so the size has to grow before a
  // higher one is used. Filling the slots first means that an index no window claims still holds a
  // valid entry and not null.
  std::vector<Json> table(39);
  for (size_t i = 0; i < table.size(); ++i) table[i] = HudEntry("unused");
  table[kHud] = HudEntry("HUD");
  // From here on later writes win over earlier ones: panels first, then the options and the
  // loadout, then the shop, match and job windows. The slot comes from the index, not from the
  // place in a list.
  for (const Entry& e : PanelWindows()) table[e.index] = PanelEntry(e);
  table[kButtonOptions] = OptionsEntry();
  table[kLoadout] = LoadoutEntry();
  for (const BuiltWindow& w : ShopWindows()) table[w.index] = w.entry;
  for (const BuiltWindow& w : MatchWindows()) table[w.index] = w.entry;
  for (const BuiltWindow& w : JobWindows()) table[w.index] = w.entry;
  return Json(table);
}

// ---- overlays ----

Json HelpPanel(const std::string& name, float y) {
  // The second label sits 0.07 below the first, so help_message at 0.24 has its second line at
  // 0.31. The names label and label2 are what HelpEntry looks for.
  Json o{{"name", name}, {"active", false}};
  o["children"] = Json::array({Widget("label", 0.5f, y, 0.5f, 0.08f, Box("", 2.8f, 1)),
                               Widget("label2", 0.5f, y + 0.07f, 0.3f, 0.06f,
                                      Label("", 3.2f, 1))});
  return o;
}

Json HelpEntry(const std::string& name) {
  const std::string path = "Windows/" + name;
  return {{"transf", Ref(path)},
          {"label", Ref(path + "/label")},
          {"label2", Ref(path + "/label2")}};
}

// An instruction panel or banner: a box or a large caption, shown by later game code.
Json Overlay(const std::string& name, Json widget) {
  // Name and active flag are set last, so they replace what the widget came with; JobPanel and the
  // banners can be passed in under any name, or none.
  Json o = std::move(widget);
  o["name"] = name;
  o["active"] = false;
  return o;
}

Json Overlays(Json* children) {
  // Place 0 is an entry of nulls, which makes the first real panel number 1: help_message is 1 and
  // help_reward is 2. Each panel is added to the children and to this list in the same order.
  Json help = Json::array({{{"transf", nullptr}, {"label", nullptr}, {"label2", nullptr}}});
  children->push_back(HelpPanel("help_message", 0.24f));
  help.push_back(HelpEntry("help_message"));
  children->push_back(HelpPanel("help_reward", 0.36f));
  help.push_back(HelpEntry("help_reward"));
  return help;
}

Json Panels(Json* children, const std::vector<std::pair<std::string, Json>>& panels) {
  // Place 0 is null here too, so numbering starts at 1: helper_job, helper_race and helper_mission
  // are 1 to 3, baner_won and baner_lost are 1 and 2. Inserting a panel in the middle shifts the
  // numbers after it, so new ones belong at the end.
  Json list = Json::array({nullptr});
  for (const auto& [name, widget] : panels) {
    children->push_back(Overlay(name, widget));
    list.push_back(Ref("Windows/" + name));
  }
  return list;
}

// A banner: a large caption with the sound it plays each time it is shown.
Json Banner(const std::string& text, const std::string& sound) {
  Json o = Widget("", 0.5f, 0.3f, 0.6f, 0.12f, Label(text, 6, 1));
  // The sound comes after the caption, which stays the first component. With play_on_awake off the
  // clip does not start by itself when the banner is activated; it has to be played by code.
  o["components"].push_back(Component(
      "AudioSource", {{"clip", sound}, {"play_on_awake", false}, {"spatial_blend", 0}}));
  return o;
}

Json HelpArrow() {
  Json fields{{"texture", "textures/hud/arrow_right.png"},
              {"gui_style", TextStyle("#FFD75A")},
              {"font_size", 2.6},
              {"Shadow", true},
              {"center", true},
              {"target_position", {0.04, 0}},
              {"anim_speed", 0.12},
              {"depth", 0}};
  Json o = Widget("help_arrow", 0.5f, 0.5f, 0.06f, 0.06f, Component("gui_label_arrow", fields));
  // Only the arrow's component is disabled and the object stays active, unlike the help text,
  // which is hidden as a whole object. To show the arrow, the component must be enabled;
  // activating the object changes nothing.
  o["components"][0]["enabled"] = false;
  return o;
}

// The tutorial's help line above the weapon panel.
Json HelpText() {
  // Depth 0 puts the line in front of the other widgets, and the style is replaced as a whole to
  // give it the same colour as the help arrow.
  Json label = Label("", 3, 0);
  label["fields"]["gui_style"] = TextStyle("#FFD75A");
  Json o = Widget("help_text", 0.5f, 0.7f, 0.5f, 0.07f, label);
  o["active"] = false;
  return o;
}

}  // namespace

Json WindowsObject() {
  Json children = Json::array();
  for (const Entry& e : PanelWindows()) children.push_back(PanelObject(e));
  children.push_back(OptionsObject());
  children.push_back(LoadoutObject());
  for (const BuiltWindow& w : ShopWindows()) children.push_back(w.object);
  for (const BuiltWindow& w : MatchWindows()) children.push_back(w.object);
  for (const BuiltWindow& w : JobWindows()) children.push_back(w.object);
  // Overlays and Panels return references and also append objects to children, so they have to run
  // before children is copied into the result. The returned lists go into the fields as
  // window_help, helper and baner.
  const Json help = Overlays(&children);
  const Json helper = Panels(
      &children, {{"helper_job", JobPanel()},
                  {"helper_race", Widget("", 0.16f, 0.4f, 0.28f, 0.16f, Box("", 2.4f, 6))},
                  {"helper_mission", Widget("", 0.16f, 0.4f, 0.28f, 0.16f, Box("", 2.4f, 6))}});
  const Json baner = Panels(&children, {{"baner_won", Banner("You won!", "sounds/ui_rank_up.wav")},
                                        {"baner_lost", Banner("You lost", "sounds/ui_back.wav")}});
  children.push_back(HelpArrow());
  children.push_back(HelpText());
  Json movable = Json::array();
  for (const std::string& c : MovableControls()) movable.push_back(Ref(c));
  // These fields are paths to objects across the scene, so the names used in the player rig and in
  // the children above must match them. The table is built here and not passed in, from the same
  // cached window lists that supplied the children.
  Json fields{{"script_language", Ref("Language")},
              {"script_game", Ref("Game")},
              {"script_info", Ref("Info")},
              {"camera", Ref("Player/Camera")},
              {"gui", Ref("Windows/Hud")},
              {"input_all", Ref("Player/Input")},
              {"input_man", Ref("Player/Input/input_man")},
              {"window", WindowTable()},
              {"window_help", help},
              {"helper", helper},
              {"baner", baner},
              {"opt_button", movable},
              {"class_input",
               {{"help_arrow", Ref("Windows/help_arrow")},
                {"help_text", Ref("Windows/help_text")},
                {"but_inventory", Ref("Player/Input/but_items")}}}};
  return {{"template", "city/Windows"},
          {"name", "Windows"},
          {"components", Json::array({Component("sc_windows", fields)})},
          {"children", children}};
}

}  // namespace mapgen
