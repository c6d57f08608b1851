/*
 * Builds the JSON pieces that window builders nest into each other: references and components at
 * the bottom, widgets wrapping a component, and at the top the window object and its entry in the
 * window table. Each function returns a new value and keeps no state, so callers may edit a result
 * before placing it. Keys keep the order in which the code inserts them.
 */
#include "tools/mapgen/window_json.h"

namespace mapgen::window_json {

Json Ref(const std::string& path) {
  // The double braces make an object: Ref("Windows") gives {"ref": "Windows"}.
  return Json{{"ref", path}};
}

Json Component(const std::string& type, Json fields) {
  Json c{{"type", type}};
  // An empty or null `fields` leaves the key out.
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

// An immediate-mode widget: position and size in screen fractions.
Json Widget(const std::string& name, float x, float y, float w, float h, Json component) {
  // Json::array forces a one-element list; plain braces around a single value can be taken as a
  // copy of that value.
  return {{"name", name},
          {"position", {x, y, 0}},
          {"scale", {w, h, 1}},
          {"components", Json::array({std::move(component)})}};
}

Json TextStyle(const std::string& colour) {
  return {{"base", "label"},
          {"alignment", "MiddleCenter"},
          {"word_wrap", false},
          {"font_style", "Bold"},
          {"normal", {{"text_color", colour}}}};
}

Json Label(const std::string& text, float font_size, int depth) {
  return Component("gui_label", {{"center", true},
                                 {"gui_style", TextStyle()},
                                 {"font_size", font_size},
                                 {"Shadow", true},
                                 {"text", text},
                                 {"depth", depth}});
}

// A panel takes a greater depth than the labels and buttons on it: 4 against 2 in the job windows,
// 6 against 5 in JobPanel.
Json Box(const std::string& text, float font_size, int depth) {
  return Component("gui_box", {{"center", true},
                               {"skin_0", "skins/hud.json"},
                               {"gui_style", TextStyle()},
                               {"font_size", font_size},
                               {"text", text},
                               {"alpha", 0.92},
                               {"depth", depth}});
}

Json ButtonFields(const std::string& text, int depth) {
  return {{"center", true},
          {"texture", "textures/hud/button.png"},
          {"gui_style_text", TextStyle()},
          {"font_size", 2.6},
          {"text", text},
          {"Shadow", true},
          {"pressedColor", {0.7, 0.7, 0.7, 1}},
          {"depth", depth}};
}

Json Button(const std::string& text, int depth) {
  return Component("gui_button2", ButtonFields(text, depth));
}

Json Bar() {
  return Component("gui_bar", {{"texture", "textures/hud/bar_fill.png"},
                               {"texture_back", "textures/hud/bar_back.png"},
                               {"front", true},
                               {"bar_scale", {1.5, 18}},
                               {"gui_style", TextStyle()},
                               {"depth", 2}});
}

Json Switch(const std::string& text) {
  // Starts from the button's look and changes its own copy; the style edited below is not shared
  // with other buttons.
  Json fields = ButtonFields(text, 2);
  fields["texture_lock"] = "textures/hud/lock.png";
  fields["texture_unlock"] = "textures/hud/unlock.png";
  fields["lock_position"] = 0.84;
  fields["lock_offset"] = 0.1;
  fields["gui_style_text"]["alignment"] = "MiddleLeft";
  fields["font_position"] = {0.06, 0};
  return Component("gui_tumbler", fields);
}

Json WindowEntry(const std::string& name, const std::string& path, Json buttons, Json labels,
                 EntryOptions o) {
  Json entry{{"name", name},   {"window", Ref(path)}, {"camera", o.camera},
             {"input", false}, {"controll", false},   {"vote", o.vote}};
  // An empty or null list writes no key, so an entry made with {} for both has no captions.
  if (!buttons.empty()) entry["button"] = std::move(buttons);
  if (!labels.empty()) entry["label"] = std::move(labels);
  return entry;
}

Json WindowObject(const std::string& name, Json fields, Json children, Json extra) {
  // The window's own component stays first, with the extras after it. `name` serves as both object
  // name and component type, so the two cannot differ.
  Json components = Json::array({Component(name, std::move(fields))});
  for (Json& c : extra) components.push_back(std::move(c));
  return {{"name", name},
          {"active", false},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

}  // namespace mapgen::window_json
