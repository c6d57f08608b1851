/*
 * Builds the windows around a match as JSON. Each builder returns a table index, the object tree
 * to place under Windows, and the table entry that points at that tree. A builder makes its child
 * widgets, then refers to them by path in the window's fields and in the button captions, so names
 * and paths have to agree. MatchWindows runs the builders once and keeps the result, which the
 * window table and the Windows object both read.
 */
#include "tools/mapgen/windows_match.h"

#include <string>
#include <utility>

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using namespace window_json;

// The indices are slots in the 39-entry table that WindowTable fills, so a new one must lie
// between 0 and 38 and differ from the shop, job and panel indices. A shared index raises no
// error: the entry written last replaces the earlier one, while both objects are still emitted.
constexpr int kSpawn = 3;
constexpr int kChat = 7;
constexpr int kDialog = 18;
constexpr int kMenu = 19;
constexpr int kWinners = 24;
constexpr int kVote = 26;
constexpr int kChangeMap = 27;
constexpr int kKiller = 28;
// Ids of the general text list.
constexpr int kContinue = 11;
// Text ids and window indices are separate ranges: 17 is a line of text here, not a slot of the
// window table.
constexpr int kBack = 17;
constexpr int kMenuText = 96;
constexpr int kRestart = 99;
// The vote window's own scene view, after the game manager's (1) and the window manager's (2).
constexpr int kVoteViewId = 3;

// Makes the button list of a table entry. The path is joined to each name as it stands, so it must
// end in a slash: "Windows/win_chat/" and "but_back" give "Windows/win_chat/but_back". A name may
// itself hold a slash, which is how the menu reaches a button inside its admin group.
Json Captions(const std::string& path, std::initializer_list<std::pair<const char*, int>> list) {
  Json out = Json::array();
  for (const auto& [button, text] : list) {
    // Both inner pairs start with a string, so the JSON library reads the braces as one object and
    // appends that as a single element.
    out.push_back({{"button", Ref(path + button)}, {"text_index", text}});
  }
  return out;
}

// A picture is a label with an empty text and a texture added. Callers that need its caption
// elsewhere set font_position and font_size on the result.
Json Picture(const std::string& texture, int depth) {
  Json label = Label("", 2.6f, depth);
  label["fields"]["texture"] = texture;
  return label;
}

// ---- the spawn point choice ----

Json MapCamera() {
  // The camera stands 60 units up and is pitched by 90 degrees, so it looks straight down; being
  // orthographic, it shows the ground at one scale everywhere.
  return {{"name", "map_camera"},
          {"position", {0, 60, 0}},
          {"rotation", {90, 0, 0}},
          {"components",
           Json::array({Component("Camera", {{"orthographic", true},
                                             {"orthographic_size", 80},
                                             {"near_clip_plane", 1},
                                             {"far_clip_plane", 1000},
                                             {"depth", 5},
                                             {"clear_flags", "solid_color"},
                                             {"background_color", {0.16, 0.2, 0.16, 1}}})})}};
}

// The disc hangs under a parent without a mesh. The window refers to the parent, so moving
// spawn_marker carries the disc along and leaves its lift of 0.3 and its flat scale as they are.
Json Marker() {
  Json ring{{"name", "ring"},
            {"position", {0, 0.3, 0}},
            {"scale", {14, 0.3, 14}},
            {"components",
             Json::array({Component("MeshFilter", {{"mesh", "builtin:cylinder"}}),
                          Component("MeshRenderer",
                                    {{"materials", Json::array({{{"shader", "Unlit"},
                                                                 {"color", {1, 0.85, 0.1, 1}}}})}})})}};
  // Json::array keeps this a list. Bare braces around a single JSON value can be taken as a copy
  // of that value, which would turn children into an object.
  return {{"name", "spawn_marker"}, {"children", Json::array({ring})}};
}

BuiltWindow Spawn() {
  const std::string p = "Windows/win_spawn/";
  // These paths name the children built below, whose names are plain strings in MapCamera, Marker
  // and the Widget calls. Renaming a child means changing its path here and, for a button, in the
  // captions too.
  Json fields{{"script_windows", Ref("Windows")},
              {"script_network", Ref("Network")},
              {"but_continue", Ref(p + "but_continue")},
              {"main_camera", Ref(p + "map_camera")},
              {"spawn_point", Ref(p + "spawn_marker")}};
  Json children = Json::array({
      MapCamera(),
      Marker(),
      Widget("title", 0.5f, 0.06f, 0.5f, 0.08f, Label("Spawn point", 4.5f, 2)),
      Widget("but_continue", 0.5f, 0.94f, 0.22f, 0.08f, Button("Continue", 2)),
  });
  // Of the match windows, this one alone turns the camera option off, and it alone brings a camera
  // of its own.
  return {
      kSpawn, WindowObject("win_spawn", fields, children),
      WindowEntry("Spawn point", "Windows/win_spawn", Captions(p, {{"but_continue", kContinue}}),
                  Json::array(), {.camera = false})};
}

// ---- the map vote and the map change ----

Json MapGrid() {
  // Four columns of 0.19 come to 0.76, which leaves 0.12 of the 0.88 width that Vote gives the
  // grid for gaps and the scroll bar. Cells of 0.22 would use up the whole width.
  Json grid = Component("gui_maps", {{"scale", {4, 0}},
                                     {"slot_size", {0.19, 0.12}},
                                     {"fon_size", {0.19, 0.12}},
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
                                     {"texture_team", "textures/hud/mark_team.png"},
                                     {"texture_voted", "textures/hud/mark_voted.png"},
                                     {"depth", 2}});
  // The change is made in this grid's own copy of the style, so other grids and labels keep their
  // alignment.
  grid["fields"]["gui_style_text"]["alignment"] = "UpperLeft";
  return grid;
}

BuiltWindow Vote() {
  const std::string p = "Windows/win_vote/";
  Json fields{{"script_windows", Ref("Windows")},
              {"but_back", Ref(p + "but_back")},
              {"but_this_map", Ref(p + "but_this_map")},
              {"list_maps", Ref(p + "list_maps")}};
  // The network view goes to WindowObject as an extra component. It names win_vote as the type it
  // observes, so the two names have to change together, and its id must stay different from the
  // other scene views' ids.
  Json view = Component("network_view", {{"view_id", kVoteViewId},
                                         {"is_scene_view", true},
                                         {"observed_types", Json::array({"win_vote"})}});
  // The grid is placed by its left edge, the other widgets by their centre: 0.06 plus 0.88 ends at
  // 0.94, which is centred in the panel's span of 0.03 to 0.97.
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.94f, 0.94f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.08f, 0.5f, 0.08f, Label("Map vote", 4.5f, 2)),
      Widget("list_maps", 0.06f, 0.15f, 0.88f, 0.66f, MapGrid()),
      Widget("but_this_map", 0.38f, 0.89f, 0.26f, 0.08f, Button("Do not choose map", 2)),
      Widget("but_back", 0.66f, 0.89f, 0.18f, 0.08f, Button("Back", 2)),
  });
  return {kVote, WindowObject("win_vote", fields, children, Json::array({view})),
          WindowEntry("Map vote", "Windows/win_vote", Captions(p, {{"but_back", kBack}}),
                      Json::array(), {.vote = true})};
}

// The name stays empty until Named sets it, since paths could not find the box otherwise. Word
// wrap lets a long text break into lines within text_max_size.
Json InfoBox(float y, float h, float font) {
  Json box = Box("", font, 2);
  box["fields"]["gui_style"]["word_wrap"] = true;
  box["fields"]["text_max_size"] = {0.92, 0.9};
  return Widget("", 0.62f, y, 0.5f, h, std::move(box));
}

Json Named(const std::string& name, Json widget) {
  widget["name"] = name;
  return widget;
}

BuiltWindow ChangeMap() {
  const std::string p = "Windows/win_change_map/";
  Json fields{{"script_windows", Ref("Windows")},
              {"loading_map", Ref(p + "loading_map")},
              {"loading_mod", Ref(p + "loading_mod")},
              {"loading_mod_name", Ref(p + "loading_mod_name")},
              {"loading_mod_info", Ref(p + "loading_mod_info")},
              {"loading_bot_difficulty", Ref(p + "loading_bot_difficulty")},
              {"loading_friendlifire", Ref(p + "loading_friendlifire")},
              {"loading_dropweapon", Ref(p + "loading_dropweapon")},
              {"loading_tps", Ref(p + "loading_tps")}};
  Json map = Picture("", 2);
  map["fields"]["font_position"] = {0, 0.62};
  map["fields"]["font_size"] = 3.4;
  Json children = Json::array({
      Widget("panel", 0.5f, 0.5f, 0.98f, 0.98f, Box("", 0, 4)),
      Widget("loading_map", 0.25f, 0.42f, 0.4f, 0.5f, map),
      Widget("loading_mod", 0.45f, 0.16f, 0.1f, 0.14f, Picture("", 2)),
      Named("loading_mod_name", InfoBox(0.16f, 0.1f, 3.2f)),
      Named("loading_mod_info", InfoBox(0.36f, 0.22f, 2.2f)),
      Named("loading_bot_difficulty", InfoBox(0.54f, 0.08f, 2.4f)),
      Widget("loading_friendlifire", 0.62f, 0.66f, 0.34f, 0.07f, Switch("Friendly fire")),
      Widget("loading_dropweapon", 0.62f, 0.75f, 0.34f, 0.07f, Switch("Drop weapon")),
      Widget("loading_tps", 0.62f, 0.84f, 0.34f, 0.07f, Switch("Third person")),
  });
  // Both caption lists are empty because the window has no push button and no text with an id.
  return {kChangeMap, WindowObject("win_change_map", fields, children),
          WindowEntry("Map change", "Windows/win_change_map", Json::array(), Json::array(),
                      {.vote = true})};
}

// ---- the in-game menu, the killer and the winners ----

BuiltWindow Menu() {
  const std::string p = "Windows/win_list/";
  const std::string a = p + "admin_window/";
  // The bot, restart and vote buttons lie one level deeper, so their paths start from a. The
  // admin_window field refers to the whole group, so one reference can show or hide the four
  // together.
  Json fields{{"script_windows", Ref("Windows")},
              {"script_language", Ref("Language")},
              {"script_network", Ref("Network")},
              {"but_back", Ref(p + "but_back")},
              {"but_menu", Ref(p + "but_menu")},
              {"but_log", Ref(p + "but_log")},
              {"but_spectator", Ref(p + "but_spectator")},
              {"but_add_bot", Ref(a + "but_add_bot")},
              {"but_del_bot", Ref(a + "but_del_bot")},
              {"but_restart", Ref(a + "but_restart")},
              {"but_votemap", Ref(a + "but_votemap")},
              {"but_chat", Ref(p + "but_chat")},
              {"admin_window", Ref(p + "admin_window")},
              {"skin_0", "skins/widgets.json"}};
  // The group has no position, and its buttons are placed in fractions of the whole screen: 0.92
  // mirrors the left column's 0.08, which leaves 0.015 to either edge at a width of 0.13.
  Json admin{{"name", "admin_window"}};
  admin["children"] = Json::array({
      Widget("but_add_bot", 0.92f, 0.2f, 0.13f, 0.08f, Button("+ Bot", 2)),
      Widget("but_del_bot", 0.92f, 0.3f, 0.13f, 0.08f, Button("- Bot", 2)),
      Widget("but_restart", 0.92f, 0.4f, 0.13f, 0.08f, Button("Restart", 2)),
      Widget("but_votemap", 0.92f, 0.5f, 0.13f, 0.08f, Button("Map vote", 2)),
  });
  Json children = Json::array({
      Widget("title", 0.08f, 0.08f, 0.14f, 0.07f, Label("Menu", 4, 2)),
      Widget("but_back", 0.08f, 0.2f, 0.13f, 0.08f, Button("Back", 2)),
      Widget("but_spectator", 0.08f, 0.3f, 0.13f, 0.08f, Button("Spectator", 2)),
      Widget("but_log", 0.08f, 0.4f, 0.13f, 0.08f, Button("Log", 2)),
      Widget("but_chat", 0.08f, 0.5f, 0.13f, 0.08f, Button("Chat", 2)),
      Widget("but_menu", 0.08f, 0.6f, 0.13f, 0.08f, Button("Menu", 2)),
      admin,
  });
  // Text 96 serves twice, for but_menu and for the title label. The restart button needs its group
  // in the name, as Captions joins strings and does not search the tree.
  return {kMenu, WindowObject("win_list", fields, children),
          WindowEntry("Menu", "Windows/win_list",
                      Captions(p, {{"but_back", kBack},
                                   {"but_menu", kMenuText},
                                   {"admin_window/but_restart", kRestart}}),
                      Json::array({{{"label", Ref(p + "title")}, {"text_index", kMenuText}}}))};
}

BuiltWindow Killer() {
  const std::string p = "Windows/win_killer/";
  Json fields{{"script_windows", Ref("Windows")},
              {"lab_name", Ref(p + "lab_name")},
              {"lab_weapon", Ref(p + "lab_weapon")},
              {"lab_rank", Ref(p + "lab_rank")},
              {"lab_cross", Ref(p + "lab_cross")}};
  Json rank = Picture("", 2);
  rank["fields"]["font_position"] = {0, 0.8};
  Json weapon = Picture("", 2);
  weapon["fields"]["font_position"] = {0, 0.8};
  Json cross = Picture("textures/hud/aim.png", 3);
  cross["fields"]["alpha"] = 0.8;
  // The cross's height is its width times 16/9, which makes it square on a 16:9 screen: at 1600 by
  // 900, 0.1 of the width and 0.1778 of the height are both 160 pixels. The product runs from left
  // to right in float; a bracketed (16 / 9) would be an integer division and give 1.
  Json children = Json::array({
      Widget("lab_cross", 0.5f, 0.5f, 0.1f, 0.1f * 16 / 9, cross),
      Widget("lab_rank", 0.3f, 0.74f, 0.12f, 0.08f, rank),
      Widget("lab_name", 0.5f, 0.76f, 0.3f, 0.08f, Label("", 3.6f, 2)),
      Widget("lab_weapon", 0.72f, 0.74f, 0.16f, 0.08f, weapon),
  });
  return {kKiller, WindowObject("win_killer", fields, children),
          WindowEntry("Killer", "Windows/win_killer", Json::array(), Json::array())};
}

BuiltWindow Winners() {
  const std::string p = "Windows/win_winner/";
  Json fields{{"script_network", Ref("Network")},
              {"lab_country", Ref(p + "lab_country")},
              {"skin_0", "skins/widgets.json"}};
  Json country = Picture("", 2);
  country["fields"]["font_size"] = 4.2;
  country["fields"]["font_position"] = {0, 0.75};
  Json children = Json::array({
      Widget("panel", 0.5f, 0.55f, 0.76f, 0.82f, Box("", 0, 4)),
      Widget("lab_country", 0.5f, 0.24f, 0.14f, 0.13f, country),
  });
  return {kWinners, WindowObject("win_winner", fields, children),
          WindowEntry("Winners", "Windows/win_winner", Json::array(), Json::array())};
}

// ---- the chat and the dialog ----

BuiltWindow Chat() {
  const std::string p = "Windows/win_chat/";
  Json fields{{"script_windows", Ref("Windows")},
              {"lab_message", Ref(p + "lab_message")},
              {"but_back", Ref(p + "but_back")},
              {"but_send", Ref(p + "but_send")}};
  // The message line is a gui_mobile_label with the textfield base style, so it looks like an
  // input box; max_symbols sets its limit to 100.
  Json entry = Component("gui_mobile_label", {{"center", true},
                                              {"max_symbols", 100},
                                              {"gui_skin", "skins/widgets.json"},
                                              {"gui_style", {{"base", "textfield"},
                                                             {"alignment", "MiddleLeft"}}},
                                              {"font_size", 1.8},
                                              {"depth", 2}});
  Json children = Json::array({
      Widget("panel", 0.5f, 0.3f, 0.7f, 0.3f, Box("", 0, 4)),
      Widget("title", 0.5f, 0.2f, 0.4f, 0.07f, Label("Chat", 4, 2)),
      Widget("lab_message", 0.44f, 0.32f, 0.5f, 0.08f, entry),
      Widget("but_send", 0.77f, 0.32f, 0.12f, 0.08f, Button("Send", 2)),
      Widget("but_back", 0.5f, 0.41f, 0.16f, 0.07f, Button("Back", 2)),
  });
  return {
      kChat, WindowObject("win_chat", fields, children),
      WindowEntry("Chat", "Windows/win_chat", Captions(p, {{"but_back", kBack}}), Json::array())};
}

BuiltWindow Dialog() {
  const std::string p = "Windows/win_dialog/";
  Json fields{{"script_windows", Ref("Windows")},
              {"script_network", Ref("Network")},
              {"script_language", Ref("Language")},
              {"but_back", Ref(p + "but_back")},
              {"lab_phone", Ref(p + "lab_phone")},
              {"inventory", Ref(p + "inventory")}};
  Json grid = Component("gui_inventory_simple", {{"scale", {1, 0}},
                                                 {"slot_size", {0.5, 0.08}},
                                                 {"fon_size", {0.5, 0.08}},
                                                 {"slot_step", 6},
                                                 {"skin_0", "skins/widgets.json"},
                                                 {"box", false},
                                                 {"box_element", true},
                                                 {"gui_style_text", TextStyle()},
                                                 {"font_size", 0.35},
                                                 {"text_pos1", {0.2, 0.5}},
                                                 {"depth", 2}});
  grid["fields"]["gui_style_text"]["alignment"] = "MiddleLeft";
  // lab_phone is the background: a lower depth is drawn in front, so the list at depth 2 lies over
  // the picture at 5. The list is placed by its left edge, and 0.23 plus half of 0.54 gives the
  // same centre of 0.5.
  Json children = Json::array({
      Widget("lab_phone", 0.5f, 0.45f, 0.6f, 0.7f, Picture("textures/hud/panel.png", 5)),
      Widget("inventory", 0.23f, 0.15f, 0.54f, 0.6f, grid),
      Widget("but_back", 0.5f, 0.86f, 0.16f, 0.07f, Button("Back", 2)),
  });
  return {kDialog, WindowObject("win_dialog", fields, children),
          WindowEntry("Dialog", "Windows/win_dialog", Captions(p, {{"but_back", kBack}}),
                      Json::array())};
}

}  // namespace

// The list is built on the first call and kept, so the reference stays valid for later callers.
// Its order does not choose table slots, which come from each index, but it is the order in which
// the objects become children of Windows.
const std::vector<BuiltWindow>& MatchWindows() {
  static const std::vector<BuiltWindow> windows = {Spawn(), Chat(),  Dialog(), Menu(),
                                                    Winners(), Vote(), ChangeMap(), Killer()};
  return windows;
}

}  // namespace mapgen
