/*
 * Builds the whole menu scene as one JSON tree and writes it to scenes/Menu.json. Small helpers
 * wrap labels, buttons, switches and sliders into placed widgets, a function per window groups
 * them, and WriteMenuScene sets the windows beside the menu object, the HUD, the camera and the
 * decal editor's stage. Objects are tied together by path strings such as "Windows/main/button_1",
 * so a name given in a window function must be repeated exactly in MenuNewFields. The backdrop is
 * copied from scenes/City.json in the same output folder, which has to be written beforehand;
 * without it the menu gets a plain background.
 */
#include "tools/mapgen/menu_scene.h"

#include <fstream>
#include <string>
#include <vector>

#include "tools/mapgen/catalogue.h"
#include "tools/mapgen/decals.h"
#include "tools/mapgen/fps_weapons.h"
#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using namespace window_json;

// Length of the table in WindowRefs, where a window's position is its number. It includes the null
// ninth entry, so Windows builds 14 windows, not 15.
constexpr int kWindowCount = 15;
// This count and the two below are used both where the widgets are made and where MenuNewFields
// refers to them, so the two sides stay equal in number.
constexpr int kLanguages = 10;
constexpr int kTeamSlots = 4;
constexpr int kServerColumns = 5;
// Height of the bottom button row shared by the list and grid windows; the windows with taller
// contents put their buttons at 0.9 instead.
constexpr float kBottom = 0.88f;

// A window object: the first is shown at start.
Json Window(const std::string& name, bool active, Json children = Json::array()) {
  // The name becomes the middle part of each widget's path, "Windows/name/widget", as put together
  // by At. Only MainWindow passes true for active.
  return {{"name", name}, {"active", active}, {"children", std::move(children)}};
}

// Each title gets the same widget name. That does no harm, as no reference points to a title.
Json Title(const std::string& text) {
  return Widget("title", 0.5f, 0.08f, 0.6f, 0.08f, Label(text, 4.2f, 3));
}

// As wide as a Slider, so that a caption and the slider placed 0.065 below it line up when given
// the same x.
Json Caption(const std::string& name, const std::string& text, float x, float y) {
  return Widget(name, x, y, 0.36f, 0.05f, Label(text, 2.2f, 3));
}

Json MenuButton(const std::string& name, const std::string& text, float x, float y,
                float w = 0.24f) {
  return Widget(name, x, y, w, 0.085f, Button(text, 2));
}

Json Toggle(const std::string& name, const std::string& text, float x, float y) {
  return Widget(name, x, y, 0.3f, 0.072f, Switch(text));
}

Json Slider(const std::string& name, float x, float y, int min, int max) {
  // The slider starts at its minimum, so slider_quality opens at 1 and slider_max_bots at 0 until
  // something sets another value.
  return Widget(name, x, y, 0.36f, 0.055f,
                Component("gui_slider", {{"min", min},
                                         {"max", max},
                                         {"value", min},
                                         {"center", true},
                                         {"skin", "skins/widgets.json"},
                                         {"gui_style_text", TextStyle()},
                                         {"font_size", 1.5},
                                         {"Shadow", true},
                                         {"depth", 4},
                                         {"font_position", {0, 0}}}));
}

Json TextBox(const std::string& name, float x, float y, float w, float h, float font = 1.8f) {
  // Starts as a plain Box and is patched afterwards: wrapping goes into the nested gui_style,
  // while the text limit is a field of the component itself. Both stay local to this copy, so
  // boxes made directly with Box do not wrap.
  Json box = Box("", font, 4);
  box["fields"]["gui_style"]["word_wrap"] = true;
  box["fields"]["text_max_size"] = {0.94, 0.9};
  return Widget(name, x, y, w, h, std::move(box));
}

Json NameField(const std::string& name, float x, float y) {
  // The style is derived from the skin's "textfield" with only the alignment changed. Input stops
  // at 32 symbols.
  return Widget(name, x, y, 0.28f, 0.07f,
                Component("gui_mobile_label", {{"center", true},
                                               {"max_symbols", 32},
                                               {"gui_skin", "skins/widgets.json"},
                                               {"gui_style", {{"base", "textfield"},
                                                              {"alignment", "MiddleLeft"}}},
                                               {"font_size", 1.6},
                                               {"depth", 4}}));
}

// ---- the windows ----

Json MainWindow() {
  // An explicit empty array, so that each push_back below appends a child. Their names are looked
  // up again in MenuNewFields, partly through the "button" list and partly through AddRefs.
  Json c = Json::array();
  c.push_back(Widget("title", 0.5f, 0.12f, 0.6f, 0.12f, Label("Vantrell", 7, 3)));
  // The order sets the names: "Single Player" becomes button_1 and "Exit" becomes button_5. The
  // loop in MenuNewFields counts 1 to 5 as well, so adding or moving a caption changes what a
  // number refers to.
  const char* captions[] = {"Single Player", "Multiplayer", "Language", "Options", "Exit"};
  for (int i = 0; i < 5; ++i) {
    // Rows are 0.105 apart, from 0.32 for the first to 0.32 + 0.105 * 4 = 0.74 for the last.
    c.push_back(MenuButton("button_" + std::to_string(i + 1), captions[i], 0.5f,
                           0.32f + 0.105f * static_cast<float>(i), 0.28f));
  }
  c.push_back(Caption("name_caption", "Name", 0.18f, 0.32f));
  c.push_back(NameField("lab_name", 0.18f, 0.385f));
  c.push_back(Caption("game_caption", "Game name", 0.18f, 0.5f));
  c.push_back(NameField("lab_game_name", 0.18f, 0.565f));
  // The rank's insignia is the button's picture, its name under it.
  Json rank = ButtonFields("", 2);
  // ButtonFields returns the bare fields, not a component, so keys are set directly here and
  // Component wraps them at the end. Results of Label, Box or Button need the extra ["fields"]
  // step.
  rank["font_size"] = 2.2;
  rank["font_position"] = {0, 0.62};
  c.push_back(Widget("button_rank", 0.84f, 0.28f, 0.09f, 0.16f, Component("gui_button2", rank)));
  c.push_back(Widget("bar_rank", 0.74f, 0.43f, 0.2f, 0.03f,
                     Component("gui_bar", {{"texture", "textures/hud/bar_fill.png"},
                                           {"texture_back", "textures/hud/bar_back.png"},
                                           {"front", true},
                                           {"bar_scale", {1.5, 18}},
                                           {"depth", 4}})));
  c.push_back(MenuButton("button_training", "Training", 0.84f, 0.56f, 0.24f));
  c.push_back(MenuButton("button_weapon_skin", "Weapon decals", 0.84f, 0.8f, 0.24f));
  Json more = Widget("more_games", 0.84f, 0.68f, 0.26f, 0.06f,
                     Label("More games by Quorvane", 1.8f, 3));
  // Starts hidden, yet is still built and referred to by MenuNewFields, so that it can be switched
  // on later.
  more["active"] = false;
  c.push_back(std::move(more));
  // The one window that is active from the start.
  return Window("main", true, std::move(c));
}

Json MapsWindow() {
  // The grid carries layout and textures only and holds no maps. Slot and frame get the same size,
  // 0.2 by 0.12, so that picture and frame cover each other.
  Json grid = Component("gui_maps", {{"scale", {4, 0}},
                                     {"slot_size", {0.2, 0.12}},
                                     {"fon_size", {0.2, 0.12}},
                                     {"slot_step", 6},
                                     {"skin_0", "skins/widgets.json"},
                                     {"box_element", true},
                                     {"gui_style_text", TextStyle()},
                                     {"font_size", 0.8},
                                     {"shadow", true},
                                     {"text_pos1", {0.1, 0.05}},
                                     {"text_pos2", {1.35, 0.05}},
                                     {"color1", {1, 0.85, 0.3, 1}},
                                     {"scroll_size", 0.025},
                                     {"icon_step", 1.1},
                                     {"box", true},
                                     {"texture_select", "textures/hud/cell_select.png"},
                                     {"texture_HD", "textures/hud/mark_hd.png"},
                                     {"texture_new", "textures/hud/mark_new.png"},
                                     {"texture_vehicles", "textures/hud/mark_vehicles.png"},
                                     {"texture_team", "textures/hud/mark_team.png"}});
  // Changed after the component is built, because TextStyle() gives the style that the other
  // widgets use too; only this grid's copy gets the new alignment.
  grid["fields"]["gui_style_text"]["alignment"] = "UpperLeft";
  return Window("maps", false,
                {Title("Choose a map"), Widget("inventory_maps", 0.05f, 0.16f, 0.9f, 0.64f, grid),
                 MenuButton("button_back_sp", "Back", 0.36f, kBottom),
                 MenuButton("button_continue_map", "Continue", 0.64f, kBottom)});
}

// The server list's columns (name, mode, map, teams, players, join), screen fractions; the
// settings model draws the rows under these headers.
constexpr float kServerLeft = 0.03f;
// Width of a column including its gap. The five columns run from 0.03 to 0.03 + 5 * 0.155 = 0.805.
// MenuObject passes the same constants to sc_menu, so headers and rows move together when a value
// changes here.
constexpr float kServerStep = 0.155f;
constexpr float kServerRowsTop = 0.25f;

Json RoomListWindow() {
  // Json::array makes a one-element list of the title. The later push_back calls need an array, as
  // they would fail on a single object.
  Json c = Json::array({Title("Multiplayer")});
  for (int i = 0; i < kServerColumns; ++i) {
    // The half step puts the header in the middle of its column: 0.03 + 0.155 * 0.5 = 0.1075 for
    // the first and 0.7275 for the fifth. Taking 0.005 off the width leaves a gap between
    // neighbours, and MenuObject gives the rows the same width.
    c.push_back(Widget("box_servers_" + std::to_string(i), kServerLeft + kServerStep * (static_cast<float>(i) + 0.5f),
                       0.2f, kServerStep - 0.005f, 0.06f, Box("", 1.8f, 4)));
  }
  c.push_back(MenuButton("button_back_mp", "Back", 0.36f, kBottom));
  c.push_back(MenuButton("button_create_game", "Create Game", 0.64f, kBottom));
  return Window("room_list", false, std::move(c));
}

Json LanguageWindow() {
  Json c = Json::array({Title("Language")});
  for (int i = 0; i < kLanguages; ++i) {
    // Fills two columns row by row: even numbers go left, odd ones right, and i / 2 is the row.
    // Button 7 thus lands at x 0.64, y 0.24 + 0.11 * 3 = 0.57. The captions are left empty here.
    const float x = i % 2 == 0 ? 0.36f : 0.64f;
    const float y = 0.24f + 0.11f * static_cast<float>(i / 2);
    c.push_back(MenuButton("lang_" + std::to_string(i), "", x, y, 0.26f));
  }
  c.push_back(MenuButton("button_back_lang", "Back", 0.5f, 0.9f));
  return Window("language", false, std::move(c));
}

Json OptionsWindow() {
  Json c = Json::array({Title("Options")});
  // Each row ties a caption to its slider and range. Both names also appear in the "options" list
  // of MenuNewFields, so a new row needs an entry there too.
  const struct {
    const char* label;
    const char* slider;
    int min, max;
  } sliders[] = {{"lab_quality", "slider_quality", 1, 10},
                 {"lab_volume", "slider_volume", 0, 100},
                 {"lab_volume_music", "slider_volume_music", 0, 100},
                 {"lab_sensitivity", "slider_sensitivity", 1, 100}};
  for (int i = 0; i < 4; ++i) {
    // The caption stands at y and its slider 0.065 lower. With a step of 0.16 the last pair sits
    // at 0.68 and 0.745, clear of the Back button at 0.9.
    const float y = 0.2f + 0.16f * static_cast<float>(i);
    c.push_back(Caption(sliders[i].label, "", 0.27f, y));
    c.push_back(Slider(sliders[i].slider, 0.27f, y + 0.065f, sliders[i].min, sliders[i].max));
  }
  // Widget name first, caption second. An empty caption leaves the switch without text in the
  // scene file.
  const char* toggles[][2] = {{"tumb_aim", "Aim"},
                              {"tumb_fps", "Frame rate"},
                              {"tumb_double_click", ""},
                              {"tumb_shadows", ""},
                              {"tumb_end_round_sound", ""},
                              {"tumb_radio", ""},
                              {"tumb_60fps", "60 FPS"}};
  for (int i = 0; i < 7; ++i) {
    c.push_back(Toggle(toggles[i][0], toggles[i][1], 0.72f, 0.2f + 0.088f * static_cast<float>(i)));
  }
  c.push_back(MenuButton("button_back_opt", "Back", 0.5f, 0.9f));
  return Window("options", false, std::move(c));
}

Json LoadingWindow() {
  Json map_picture = Label("", 2.4f, 3);
  // Moves the text away from the picture, in the same way as the rank button's name is placed
  // below its insignia. The mode picture needs no such shift, as its name has a text box of its
  // own, loading_mod_name.
  map_picture["fields"]["font_position"] = {0, 0.58};
  Json mod_picture = Label("", 2.4f, 3);
  return Window("loading", false,
                {Title("Loading"), Widget("loading_map", 0.3f, 0.36f, 0.32f, 0.36f, map_picture),
                 Widget("loading_mod", 0.7f, 0.3f, 0.14f, 0.24f, mod_picture),
                 TextBox("loading_mod_name", 0.7f, 0.5f, 0.3f, 0.07f, 2.2f),
                 TextBox("loading_bot_difficulty", 0.7f, 0.6f, 0.3f, 0.07f),
                 TextBox("loading_mod_info", 0.5f, 0.74f, 0.8f, 0.1f, 1.6f),
                 Toggle("loading_friendlifire", "", 0.2f, 0.88f),
                 Toggle("loading_dropweapon", "", 0.5f, 0.88f),
                 Toggle("loading_tps", "", 0.8f, 0.88f)});
}

Json ModesWindow() {
  // Frame and content of a cell the same size: the grid lays its frames and pictures out alike.
  Json grid = Component("gui_inventory_simple", {{"scale", {4, 1}},
                                                 {"slot_size", {0.13, 0.13}},
                                                 {"fon_size", {0.13, 0.13}},
                                                 {"slot_step", 8},
                                                 {"skin_0", "skins/widgets.json"},
                                                 {"box_element", true},
                                                 {"texture_select", "textures/hud/cell_select.png"},
                                                 {"box", true},
                                                 {"scroll_size", 0.025},
                                                 {"icon_scale", 0.3},
                                                 {"gui_style_text", TextStyle()},
                                                 {"font_size", 0.9},
                                                 {"shadow", true},
                                                 {"text_pos1", {0, -0.05}}});
  // Puts the text at the bottom of the cell, where the small negative text_pos1 offset then
  // applies. SkinGrid uses the same pair of settings.
  grid["fields"]["gui_style_text"]["alignment"] = "LowerCenter";
  return Window("modes", false,
                {Title("Choose a mode"),
                 Widget("inventory_mods", 0.04f, 0.14f, 0.56f, 0.7f, grid),
                 TextBox("box_mod_info", 0.8f, 0.42f, 0.34f, 0.4f),
                 MenuButton("button_back_mod", "Back", 0.36f, kBottom),
                 MenuButton("button_continue_mod", "Continue", 0.64f, kBottom)});
}

Json CountryChoice(int slot) {
  // The drop-down is 0.14 by 0.065 per slot, which fits inside the steps used below, 0.155 by
  // 0.085. The widget's own rectangle of 0.3 by 0.3 is larger than a step, so the rectangles of
  // neighbouring choices overlap.
  Json drop = Component("gui_drop_down", {{"scale", {1, 0}},
                                          {"slot_size", {0.14, 0.065}},
                                          {"scroll_size", {0.012, 0.012}},
                                          {"draw_texture", false},
                                          {"texture_arrow", "textures/hud/drop_arrow.png"},
                                          {"texture_select", "textures/hud/cell_select.png"},
                                          {"skin_0", "skins/widgets.json"},
                                          {"gui_style_text", TextStyle()},
                                          {"font_size", 1.6},
                                          {"shadow", true},
                                          {"none", true}});
  // Lays the four slots out two by two: the remainder picks the column, the quotient the row. Slot
  // 3 comes to x 0.57 + 0.155 = 0.725 and y 0.6 + 0.085 = 0.685.
  const float x = 0.57f + 0.155f * static_cast<float>(slot % 2);
  const float y = 0.6f + 0.085f * static_cast<float>(slot / 2);
  return Widget("drop_country_" + std::to_string(slot), x, y, 0.3f, 0.3f, std::move(drop));
}

Json MatchWindow() {
  Json c = Json::array({Title("Match settings")});
  // The same caption and slider pairing as in OptionsWindow, with a wider step of 0.18. Players
  // start at 1 and bots at 0, so a match without bots can be chosen.
  const struct {
    const char* label;
    const char* slider;
    int min, max;
  } sliders[] = {{"lab_max_player", "slider_max_player", 1, 32},
                 {"lab_max_bots", "slider_max_bots", 0, 32},
                 {"lab_bot_difficulty", "slider_bot_difficulty", 1, 10}};
  for (int i = 0; i < 3; ++i) {
    const float y = 0.2f + 0.18f * static_cast<float>(i);
    c.push_back(Caption(sliders[i].label, "", 0.27f, y));
    c.push_back(Slider(sliders[i].slider, 0.27f, y + 0.065f, sliders[i].min, sliders[i].max));
  }
  const char* toggles[] = {"tumb_friendlifire", "tumb_drop_weapon", "tumb_tps", "tumb_vehicles"};
  for (int i = 0; i < 4; ++i) {
    // The last switch ends up at 0.2 + 0.085 * 3 = 0.455, which leaves room for the "Teams"
    // caption at 0.56 and the country choices from 0.6 down.
    c.push_back(Toggle(toggles[i], "", 0.72f, 0.2f + 0.085f * static_cast<float>(i)));
  }
  c.push_back(Caption("teams_caption", "Teams", 0.72f, 0.56f));
  // Bounded by kTeamSlots, as is the "drop_country" list in MenuNewFields, so both hold
  // drop_country_0 to drop_country_3.
  for (int slot = 0; slot < kTeamSlots; ++slot) c.push_back(CountryChoice(slot));
  c.push_back(MenuButton("button_back_map", "Back", 0.36f, 0.9f));
  c.push_back(MenuButton("button_play_game", "Play", 0.64f, 0.9f));
  return Window("match", false, std::move(c));
}

Json RanksWindow() {
  // Here the frame (fon_size) is much wider than the slot: 0.28 against 0.08. The difference
  // leaves space beside the icon for the three lines of text, whose offsets share x = 1.0 and step
  // down from -0.3 to 0.45.
  Json grid = Component("gui_inventory_hard", {{"scale", {3, 3}},
                                               {"fon_size", {0.28, 0.16}},
                                               {"slot_size", {0.08, 0.08}},
                                               {"slot_step", 6},
                                               {"axis", "none"},
                                               {"skin_0", "skins/widgets.json"},
                                               {"element_color", true},
                                               {"box_element", true},
                                               {"texture_select", "textures/hud/cell_select.png"},
                                               {"scroll_size", 0.025},
                                               {"gui_style_text", TextStyle()},
                                               {"font_size", 1.1},
                                               {"shadow", true},
                                               {"text_pos_0", {1.0, -0.3}},
                                               {"text_pos_1", {1.0, 0.1}},
                                               {"text_pos_2", {1.0, 0.45}},
                                               {"box", true}});
  grid["fields"]["gui_style_text"]["alignment"] = "MiddleLeft";
  return Window("ranks", false,
                {Title("Ranks"), Widget("inventory_rank", 0.06f, 0.16f, 0.88f, 0.64f, grid),
                 MenuButton("button_back_rank", "Back", 0.5f, kBottom)});
}

Json TrainingWindow() {
  // Both buttons sit at 0.6 rather than on the bottom row, close under the single text box.
  return Window("training", false,
                {Title("Training"), TextBox("box_training_info", 0.5f, 0.4f, 0.6f, 0.14f, 2.4f),
                 MenuButton("button_back_training", "Back", 0.36f, 0.6f),
                 MenuButton("button_training_play", "Training", 0.64f, 0.6f)});
}

Json MoneyPlusWindow() {
  Json money = Label("", 6, 3);
  // The colour lives three levels down, in the style's "normal" state. Label returns a fresh
  // value, so the green stays with this one label.
  money["fields"]["gui_style"]["normal"]["text_color"] = "#66FF66";
  return Window("money_plus", false,
                {Title("Play-time reward"),
                 Widget("lab_money_plus", 0.5f, 0.34f, 0.4f, 0.12f, money),
                 TextBox("box_money_plus", 0.5f, 0.5f, 0.6f, 0.1f, 2.2f),
                 MenuButton("button_back_money_plus", "Back", 0.5f, 0.7f)});
}

// ---- the weapon-decal editor ----

// A grid of decal or group cells.
Json SkinGrid(float cell, Json scale) {
  // Cells are square, with frame and slot alike. The scale argument sets the shape: {6, 1} for the
  // decals, {1, 5} for the saved ones and {1, 6} for the groups.
  Json grid = Component("gui_inventory_simple", {{"scale", std::move(scale)},
                                                 {"slot_size", {cell, cell}},
                                                 {"fon_size", {cell, cell}},
                                                 {"slot_step", 6},
                                                 {"skin_0", "skins/widgets.json"},
                                                 {"box_element", true},
                                                 {"texture_select", "textures/hud/cell_select.png"},
                                                 {"box", true},
                                                 {"scroll_size", 0.02},
                                                 {"icon_scale", 0.35},
                                                 {"gui_style_text", TextStyle()},
                                                 {"font_size", 0.9},
                                                 {"shadow", true},
                                                 {"text_pos1", {0, -0.05}}});
  grid["fields"]["gui_style_text"]["alignment"] = "LowerCenter";
  return grid;
}

// The groups: five tabs and the way back.
Json SkinGroups() {
  // The cell size passed here does not last: the lines below replace it with 0.16 by 0.075, since
  // the tabs hold text instead of a square picture. The other settings of SkinGrid are kept.
  Json grid = SkinGrid(0.1f, {1, 6});
  grid["fields"]["objects"] = Json::array();
  // The six entries are known in advance, so they are written into the scene with indices 0 to 5.
  // The other grids made by SkinGrid get no "objects" list here.
  for (int i = 0; i < 6; ++i) grid["fields"]["objects"].push_back({{"index", i}});
  grid["fields"]["slot_size"] = {0.16, 0.075};
  grid["fields"]["fon_size"] = {0.16, 0.075};
  grid["fields"]["gui_style_text"]["alignment"] = "MiddleCenter";
  grid["fields"]["text_pos1"] = {0, 0};
  return Widget("inventory_skin_menu", 0.02f, 0.14f, 0.18f, 0.56f, std::move(grid));
}

Json SkinListPanel() {
  // An extra level between window and widget: paths to these children contain "panel_list/", which
  // is why MenuNewFields handles them in a loop apart from AddRefs. Unlike panel_tools, this panel
  // is not marked inactive, so the editor opens with the list.
  return {{"name", "panel_list"},
          {"children",
           {SkinGroups(), Widget("inventory_skin", 0.22f, 0.72f, 0.56f, 0.16f, SkinGrid(0.12f, {6, 1})),
            MenuButton("button_weapon_skin_buy", "Buy", 0.88f, 0.8f, 0.18f)}}};
}

// The placement tools: the handle that follows the finger, the turn and size buttons, and
// Apply, Undo, Save, Clean, Back.
Json SkinToolPanel() {
  Json handle = Button("", 3);
  handle["fields"]["movement"] = true;
  handle["fields"]["texture"] = "textures/hud/move.png";
  // Position in this table is the tool's number. Entry 0 has no picture, so the arrows take the
  // numbers 1 to 4.
  const char* tools[] = {"", "textures/hud/arrow_left.png", "textures/hud/arrow_right.png",
                         "textures/hud/arrow_up.png", "textures/hud/arrow_down.png"};
  Json buttons = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < 5; ++i) {
    Json b = Button("", 3);
    b["fields"]["texture"] = tools[i];
    // The five buttons are 0.08 apart and 0.07 wide, from x 0.06 for tool_0 to 0.38 for tool_4.
    Json w = Widget("tool_" + std::to_string(i), 0.06f + 0.08f * static_cast<float>(i), 0.62f,
                    0.07f, 0.11f, std::move(b));
    // Tool 0 is kept as a hidden placeholder. Leaving it out would move each arrow down by one in
    // the list of references.
    if (i == 0) w["active"] = false;
    buttons.push_back(std::move(w));
    // The full path is spelled out, so it has to follow any renaming of the window, of panel_tools
    // or of components_tool. Buttons and references are appended in the same pass, which keeps
    // their order equal.
    refs.push_back(Ref("Windows/weapon_skin/panel_tools/components_tool/tool_" + std::to_string(i)));
  }
  // Starts inactive, as placing comes after choosing from the list. The component on
  // components_tool gets the references to that object's own children, gathered in the loop above.
  return {{"name", "panel_tools"},
          {"active", false},
          {"children",
           {Widget("button_weapon_skin_tool", 0.7f, 0.5f, 0.06f, 0.1f, std::move(handle)),
            {{"name", "components_tool"},
             {"components", {Component("gui_components", {{"button", std::move(refs)}})}},
             {"children", std::move(buttons)}},
            MenuButton("button_weapon_skin_aply", "Apply", 0.2f, 0.8f, 0.16f),
            MenuButton("button_weapon_skin_undo", "Undo", 0.38f, 0.8f, 0.16f),
            MenuButton("button_weapon_skin_save", "Save", 0.56f, 0.8f, 0.16f),
            MenuButton("button_weapon_skin_clear", "Clean", 0.74f, 0.8f, 0.16f),
            MenuButton("button_weapon_skin_back", "Back", 0.9f, 0.8f, 0.14f)}}};
}

Json WeaponSkinWindow() {
  // The gold used here is also that of the HUD's money label, but the two are separate widgets:
  // lab_money_skin belongs to this window and lab_money to the Hud object.
  Json money = Label("", 2.4f, 2);
  money["fields"]["gui_style"]["normal"]["text_color"] = "#FFD54F";
  return Window("weapon_skin", false,
                {Title("Weapon decals"), SkinListPanel(), SkinToolPanel(),
                 Widget("inventory_skin_save", 0.84f, 0.14f, 0.14f, 0.5f, SkinGrid(0.09f, {1, 5})),
                 MenuButton("button_weapon_prev", "<", 0.28f, 0.42f, 0.06f),
                 MenuButton("button_weapon_next", ">", 0.72f, 0.42f, 0.06f),
                 Widget("lab_weapon_name", 0.5f, 0.62f, 0.4f, 0.06f, Label("", 2.4f, 3)),
                 Widget("lab_money_skin", 0.12f, 0.06f, 0.16f, 0.06f, money)});
}

// Far below the city: the editor's camera, the models' anchor (three times life size) and the
// placement preview whose child shows the decal.
constexpr float kSkinStageDepth = -500;
// Applied to the anchor and, in SkinStage, to the size of the decal preview. Changing it here
// keeps the two in proportion.
constexpr float kSkinModelScale = 3;

Json SkinStage() {
  // Inactive at first, so that Main Camera draws the menu. Its far plane of 20 is short compared
  // with the 500 units up to the city, and it clears to a plain colour, so the backdrop does not
  // show behind the model.
  Json camera{{"name", "Skin Camera"},
              {"active", false},
              {"position", {0, kSkinStageDepth, -2.6}},
              {"components",
               {Component("Camera", {{"field_of_view", 40},
                                     {"near_clip_plane", 0.05},
                                     {"far_clip_plane", 20},
                                     {"clear_flags", "solid_color"},
                                     {"background_color", {0.16, 0.18, 0.22, 1}}})}}};
  // The anchor is raised 0.15 above the camera's height, and the camera stands 2.6 in front of it.
  // The doubled braces around weapon_point make "children" a list with one object in it.
  Json stage{{"name", "SkinStage"},
             {"position", {0, kSkinStageDepth + 0.15f, 0}},
             {"children",
              {{{"name", "weapon_point"},
                {"scale", {kSkinModelScale, kSkinModelScale, kSkinModelScale}}}}}};
  // A preview of 0.1 at life size becomes 0.1 * 3 = 0.3 to match the enlarged model.
  const float side = 0.1f * kSkinModelScale;
  // The quad lies 0.25 nearer to the camera than its parent, and is slightly see-through at an
  // alpha of 0.8. It casts no shadow.
  Json face{{"name", "face"},
            {"position", {0, 0, -0.25}},
            {"scale", {side, side, 1}},
            {"components",
             {Component("MeshFilter", {{"mesh", "builtin:quad"}}),
              Component("MeshRenderer", {{"cast_shadows", false},
                                          {"materials", {{{"shader", "Transparent"},
                                                          {"color", {1, 1, 1, 0.8}}}}}})}}};
  // Hidden until a decal is being placed. MenuNewFields refers to this parent, not to the face, so
  // moving the parent takes the quad along.
  Json preview{{"name", "skin_tool_preview"}, {"active", false}, {"children", {face}}};
  // Three separate root objects, which WriteMenuScene adds one at a time.
  return Json::array({camera, stage, preview});
}

// The editor's models: one per weapon class, turned to show their right side, each saving the
// decals of a weapon of that class (the catalogue id).
Json SkinModels() {
  // Two different numberings meet here. The slot indexes the tables behind FpsWeaponTemplates and
  // FpsWeaponHip, while weapon is the catalogue id: the AK-47 is slot 5 but weapon 3. The ten rows
  // use each slot from 0 to 9 once.
  struct Model {
    size_t slot;
    const char* name;
    int weapon;
  };
  const Model models[] = {{1, "M1911", 1},      {5, "AK-47", 3},   {4, "MP-5", 2},
                          {3, "Pump 870", 14}, {6, "M24", 30},    {7, "M249", 36},
                          {2, "Python .357", 10}, {8, "RPG-7", 40}, {0, "Combat Knife", 0},
                          {9, "Frag Grenade", 44}};
  Json list = Json::array();
  for (const Model& m : models) {
    // The negated hip position cancels the offset the model has when held, so a hip of (0.1, -0.2,
    // 0.3) would give (-0.1, 0.2, -0.3). The three components are read through the pointer, so
    // each entry must have at least three.
    const float* hip = FpsWeaponHip(m.slot);
    list.push_back({{"res_name", FpsWeaponTemplates()[m.slot]},
                    {"name", m.name},
                    {"weapon_index", m.weapon},
                    {"weapon_index2", 0},
                    {"offset_pos", {-hip[0], -hip[1], -hip[2]}},
                    {"offset_rot", {0, 90, 0}}});
  }
  return list;
}

Json Windows() {
  // The order here is free, since windows are referred to by name; their numbers come from
  // WindowRefs. "quit" and "auto_create" have no widgets, but the table there names them, so they
  // must exist.
  return {{"name", "Windows"},
          {"children",
           {MainWindow(), MapsWindow(), RoomListWindow(), LanguageWindow(), OptionsWindow(),
            Window("quit", false), Window("auto_create", false), LoadingWindow(), ModesWindow(),
            MatchWindow(), RanksWindow(), TrainingWindow(), WeaponSkinWindow(),
            MoneyPlusWindow()}}};
}

// ---- the window machine's references ----

std::string At(const std::string& window, const std::string& widget) {
  // Paths start at the root object "Windows", whose name is set in the function of that name.
  // Widgets inside a panel need the panel's name in front, as in "panel_list/inventory_skin".
  return "Windows/" + window + "/" + widget;
}

Json WindowRefs() {
  // Position is the window's number, so entries must not be reordered or closed up. The nullptr
  // holds place 8 open, which keeps "modes" at 9 and "money_plus" at 14.
  const char* names[kWindowCount] = {"main",  "maps",     "room_list",  "language", "options",
                                     "quit",  "auto_create", "loading", nullptr,    "modes",
                                     "match", "ranks",    "training",   "weapon_skin",
                                     "money_plus"};
  Json list = Json::array();
  // A null name becomes a JSON null instead of being skipped; skipping it would shift the numbers
  // of the windows after it.
  for (const char* n : names) list.push_back(n ? Ref(std::string("Windows/") + n) : Json());
  return list;
}

Json Countries() {
  Json list = Json::array();
  // The qualifier picks the catalogue's function; a bare Countries() would call this function
  // again without end. Only the first of a country's colours is used, with alpha 1.
  for (const Country& c : mapgen::Countries()) {
    list.push_back({{"country_name", c.name},
                    {"color", {c.colors[0][0], c.colors[0][1], c.colors[0][2], 1}},
                    {"flag", "textures/flags/" + c.file + ".png"}});
  }
  return list;
}

Json IndexedRefs(const std::string& window, const std::string& stem, int count, int first = 0) {
  Json list = Json::array();
  // count is the end of the range, not the number of references: a count of 5 with first 2 gives
  // the suffixes 2, 3 and 4. The callers here leave first at 0, where the two are the same.
  for (int i = first; i < count; ++i) list.push_back(Ref(At(window, stem + std::to_string(i))));
  return list;
}

void AddRefs(Json& f, const std::string& window, const std::vector<std::string>& widgets) {
  // The field takes the widget's own name, so one string serves as key and as last part of the
  // path. Names must therefore be unique across the windows added to the same object, or the later
  // one replaces the earlier.
  for (const std::string& w : widgets) f[w] = Ref(At(window, w));
}

// The quality slider's ten presets, from the plainest to the richest; two neighbours share a
// name. Shadows still need the player's own shadows option.
Json QualityPresets() {
  // The one setting with a table of its own, as it does not change in pairs like i / 2 does:
  // presets 6 and 7 share a name but have tiers 2 and 3.
  const int tier[10] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3};
  Json presets = Json::array();
  for (int i = 0; i < 10; ++i) {
    // Integer division gives neighbours the same step. Preset 7 has 7 / 2 = 3, hence a camera
    // distance of 200 + 50 * 3 * 2 = 500, 5 + 5 * 3 = 20 particles and a flare distance of 45, and
    // it is past the thresholds for water, fog and shadows. Presets 0 and 1 differ just in trees,
    // muzzle flash and bullet impacts, which 0 turns off.
    presets.push_back({{"text", i / 2},
                       {"quality", i / 2},
                       {"camera_distance", 200 + 50 * (i / 2) * 2},
                       {"particles", 5 + 5 * (i / 2)},
                       {"flare_distance", 15 + 10 * (i / 2)},
                       {"water", i >= 4 ? 1 : 0},
                       {"effect_particles", 0},
                       {"vSyncCount", 0},
                       {"resolution", 1},
                       {"high_quality", tier[i]},
                       {"trees", i > 0},
                       {"muzzle_flash", i > 0},
                       {"bullet_impacts", i > 0},
                       {"fog", i >= 6},
                       {"flare", i >= 2},
                       {"shadows", i >= 6}});
  }
  return presets;
}

Json MenuNewFields() {
  // Gathers the references sc_menu_new works with. Each path has to match a name given by a
  // builder above, so a widget renamed there must be renamed in the lists below as well.
  Json f{{"script_language", Ref("Language")},
         {"script_menu", Ref("Menu")},
         {"script_info", Ref("Info")},
         {"country", Countries()},
         {"window", WindowRefs()},
         {"tex_vehicles", "textures/hud/mark_vehicles.png"},
         {"tex_no_vehicles", "textures/hud/mark_no_vehicles.png"},
         {"main_cam", Ref("Main Camera")},
         {"quality", QualityPresets()}};
  // A null fills index 0, so that button[1] refers to button_1 and the numbers in names and list
  // agree.
  Json buttons = Json::array({Json()});
  for (int i = 1; i <= 5; ++i) buttons.push_back(Ref(At("main", "button_" + std::to_string(i))));
  f["button"] = buttons;
  f["lang_button"] = IndexedRefs("language", "lang_", kLanguages);
  f["box_servers"] = IndexedRefs("room_list", "box_servers_", kServerColumns);
  f["drop_country"] = IndexedRefs("match", "drop_country_", kTeamSlots);
  // Set by hand because the label belongs to the Hud object and lies outside the windows, so At
  // would give the wrong path.
  f["lab_money"] = Ref("Hud/lab_money");
  AddRefs(f, "main", {"lab_name", "lab_game_name", "button_rank", "bar_rank", "button_training",
                      "more_games"});
  AddRefs(f, "maps", {"inventory_maps", "button_back_sp", "button_continue_map"});
  AddRefs(f, "room_list", {"button_back_mp", "button_create_game"});
  AddRefs(f, "language", {"button_back_lang"});
  AddRefs(f, "options", {"lab_quality", "slider_quality", "lab_volume", "slider_volume",
                         "lab_volume_music", "slider_volume_music", "lab_sensitivity",
                         "slider_sensitivity", "tumb_aim", "tumb_fps", "tumb_double_click",
                         "tumb_shadows", "tumb_end_round_sound", "tumb_radio", "tumb_60fps",
                         "button_back_opt"});
  AddRefs(f, "loading", {"loading_map", "loading_mod", "loading_mod_name", "loading_mod_info",
                         "loading_bot_difficulty", "loading_friendlifire", "loading_dropweapon",
                         "loading_tps"});
  AddRefs(f, "modes", {"inventory_mods", "box_mod_info", "button_back_mod", "button_continue_mod"});
  AddRefs(f, "match", {"lab_max_player", "slider_max_player", "lab_max_bots", "slider_max_bots",
                       "lab_bot_difficulty", "slider_bot_difficulty", "tumb_friendlifire",
                       "tumb_drop_weapon", "tumb_tps", "tumb_vehicles", "button_back_map",
                       "button_play_game"});
  AddRefs(f, "ranks", {"inventory_rank", "button_back_rank"});
  AddRefs(f, "training", {"box_training_info", "button_back_training", "button_training_play"});
  AddRefs(f, "money_plus", {"lab_money_plus", "box_money_plus", "button_back_money_plus"});
  AddRefs(f, "main", {"button_weapon_skin"});
  AddRefs(f, "weapon_skin", {"inventory_skin_save", "button_weapon_prev", "button_weapon_next",
                             "lab_weapon_name", "lab_money_skin"});
  // These widgets lie one level deeper, inside a panel. The key stays the bare widget name while
  // the path gets the panel in front; AddRefs would use one string for both.
  for (const char* w : {"inventory_skin_menu", "inventory_skin", "button_weapon_skin_buy"}) {
    f[w] = Ref(At("weapon_skin", std::string("panel_list/") + w));
  }
  for (const char* w : {"button_weapon_skin_tool", "button_weapon_skin_aply",
                        "button_weapon_skin_undo", "button_weapon_skin_save",
                        "button_weapon_skin_clear", "button_weapon_skin_back",
                        "components_tool"}) {
    f[w] = Ref(At("weapon_skin", std::string("panel_tools/") + w));
  }
  // The list panel is entry 0 and the tool panel entry 1. Both are whole panels, so switching one
  // switches its widgets with it.
  f["window_skin"] = {Ref(At("weapon_skin", "panel_list")), Ref(At("weapon_skin", "panel_tools"))};
  f["weapon_skin"] = DecalGroups();
  f["weapon_transform"] = SkinModels();
  f["tex_yes"] = "textures/hud/mark_owned.png";
  // The editor's camera, anchor and preview come from SkinStage. They are root objects or children
  // of one, so their paths do not begin with "Windows".
  f["ws_cam"] = Ref("Skin Camera");
  f["weapon_point"] = Ref("SkinStage/weapon_point");
  f["weapon_skin_tool"] = Ref("skin_tool_preview");
  return f;
}

Json MenuObject() {
  // The object refers to itself as "Menu" in several fields, so its name cannot change alone.
  // "Sun" and "Shader Sets" are objects that AddBackdrop copies from the city scene.
  return {{"name", "Menu"},
          {"components",
           {Component("AudioSource", {{"loop", true}}),
            Component("sc_menu", {{"script_language", Ref("Language")},
                                  {"script_menu", Ref("Menu")},
                                  {"script_info", Ref("Info")},
                                  {"script_shader", Ref("Shader Sets")},
                                  {"dir_light", Ref("Sun")},
                                  {"error_log", Ref("Hud/error_log")},
                                  // The rows start where the list's view does, under the
                                  // column headers; higher ones would be clipped away.
                                  {"servers_pos", {kServerLeft, kServerRowsTop}},
                                  {"element_step", kServerStep},
                                  {"element_width", kServerStep - 0.005f}}),
            Component("menu_lobby", {{"menu", Ref("Menu")}}),
            Component("sc_menu_new", MenuNewFields())}}};
}

// What every window shows: the menu currency and the message label.
Json HudObject() {
  Json money = Label("", 2.6f, 2);
  money["fields"]["gui_style"]["normal"]["text_color"] = "#FFD54F";
  Json message = Label("", 2.2f, 1);
  // This switches off the label component, not the widget: "enabled" sits beside "fields" on the
  // component, whereas hidden widgets elsewhere use "active" on the object.
  message["enabled"] = false;
  message["fields"]["gui_style"]["normal"]["text_color"] = "#FF8A80";
  // Kept apart from the windows so that changing window leaves these in place. money_back and
  // lab_money share one rectangle, the box serving as the label's background.
  return {{"name", "Hud"},
          {"children",
           {Widget("money_back", 0.9f, 0.06f, 0.16f, 0.07f, Box("", 1, 4)),
            Widget("lab_money", 0.9f, 0.06f, 0.16f, 0.07f, money),
            Widget("error_log", 0.5f, 0.96f, 0.9f, 0.05f, message)}}};
}

// ---- the backdrop ----

Json ReadCity(const std::string& out) {
  std::ifstream in(out + "/scenes/City.json");
  if (!in) return Json();
  // With exceptions turned off, broken JSON comes back as a discarded value. That is turned into
  // null, so callers have one test, is_null, for a missing and for an unreadable city.
  Json city = Json::parse(in, nullptr, false);
  return city.is_discarded() ? Json() : city;
}

// Searches one level only and returns the first match, or nullptr. The pointer leads into the list
// passed in, so it holds only while that list is alive and unchanged. Objects without a name
// compare as empty strings.
const Json* FindObject(const Json& list, const std::string& name) {
  for (const Json& o : list) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

// The city's shader sets over the backdrop's copies of its meshes, all at once: the menu
// gives them the tier of each preset it applies.
Json BackdropShaderSets(Json sets) {
  // Taken by value, so the edits touch a copy and not the city. Only paths that begin with the
  // prefix are rewritten: "World/Meshes/Hall" becomes "Backdrop/Hall", while other references stay
  // as they are.
  const std::string from = "World/Meshes/", to = "Backdrop/";
  for (Json& component : sets["components"]) {
    component["fields"]["start"] = true;
    for (Json& set : component["fields"]["material"]) {
      for (Json& ref : set["material"]) {
        std::string path = ref.value("ref", "");
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        if (path.rfind(from, 0) == 0) ref["ref"] = to + path.substr(from.size());
      }
    }
  }
  return sets;
}

// The city's meshes without colliders, its sun and its sky.
void AddBackdrop(const Json& city, Json& objects) {
  // Each piece is optional: an object the city does not have is left out and the rest is still
  // added.
  const Json& list = city["objects"];
  for (const char* name : {"Sun", "Settings"}) {
    if (const Json* o = FindObject(list, name)) objects.push_back(*o);
  }
  if (const Json* world = FindObject(list, "World")) {
    if (const Json* meshes = FindObject((*world)["children"], "Meshes")) {
      // Copied because the city is read-only here. The group leaves its parent World and becomes a
      // root object under a new name, which is why BackdropShaderSets has to rewrite the paths;
      // the two names must stay the same.
      Json group = *meshes;
      group["name"] = "Backdrop";
      objects.push_back(std::move(group));
    }
  }
  if (const Json* sets = FindObject(list, "Shader Sets")) objects.push_back(BackdropShaderSets(*sets));
}

Json CameraObject(const Json& city) {
  Json camera{{"name", "Main Camera"}, {"tag", "MainCamera"}};
  // Null both without a city and when the city has no camera of that name. The position and
  // rotation are then left out, and the background is a plain colour instead of the sky.
  const Json* from = city.is_null() ? nullptr : FindObject(city["objects"], "Main Camera");
  if (from) {
    camera["position"] = (*from)["position"];
    camera["rotation"] = (*from)["rotation"];
  }
  camera["components"] = {
      Component("Camera", {{"field_of_view", 60},
                           {"near_clip_plane", 0.3},
                           {"far_clip_plane", 1600},
                           {"clear_flags", from ? "skybox" : "solid_color"},
                           {"background_color", {0.09, 0.12, 0.18, 1}}}),
      Component("AudioListener"), Component("sc_menu_camera2")};
  return camera;
}

}  // namespace

// Reads the city from the folder it writes to, so the city scene must be generated first for the
// menu to have a backdrop. On failure it fills error and returns false; on success error is left
// untouched.
bool WriteMenuScene(const std::string& out, std::string* error) {
  const Json city = ReadCity(out);
  Json objects = Json::array();
  objects.push_back({{"name", "Language"}, {"components", {Component("sc_language")}}});
  objects.push_back({{"template", "game/Info"}, {"name", "Info"}});
  objects.push_back(CameraObject(city));
  // Skipped for a null city, since AddBackdrop looks up "objects" without checking. The menu, HUD
  // and windows are written either way.
  if (!city.is_null()) AddBackdrop(city, objects);
  objects.push_back(MenuObject());
  objects.push_back(HudObject());
  objects.push_back(Windows());
  // The array is taken apart because adding it whole would put a list inside the list of objects.
  // The temporary lives until the loop ends, so its elements can be moved out.
  for (Json& o : SkinStage()) objects.push_back(std::move(o));
  const Json scene{{"format", 1}, {"objects", std::move(objects)}};
  const std::string path = out + "/scenes/Menu.json";
  // The stream creates the file but not its folder, so "scenes" must already be there under the
  // output path.
  std::ofstream file(path);
  file << scene.dump(1) << "\n";
  // A failed open leaves the stream in an error state and the write after it does nothing, so this
  // one test covers both.
  if (!file) *error = "cannot write " + path;
  return static_cast<bool>(file);
}

}  // namespace mapgen
