#pragma once
// The scene entries the window objects are made of: references, components and the
// immediate-mode widgets (labels, boxes, buttons, bars) in the look of the game's windows.
#include <string>

#include <nlohmann/json.hpp>

namespace mapgen::window_json {

using Json = nlohmann::ordered_json;

Json Ref(const std::string& path);
Json Component(const std::string& type, Json fields = Json::object());
// An immediate-mode widget: position and size in screen fractions.
Json Widget(const std::string& name, float x, float y, float w, float h, Json component);
Json TextStyle(const std::string& colour = "#FFFFFF");
Json Label(const std::string& text, float font_size, int depth);
Json Box(const std::string& text, float font_size, int depth);
Json ButtonFields(const std::string& text, int depth);
Json Button(const std::string& text, int depth);
Json Bar();
// An on/off switch with the lock icons at its right end.
Json Switch(const std::string& text);

// How a window of the window table shows: with the game camera, and with the vote's view.
struct EntryOptions {
  bool camera = true;
  bool vote = false;
};
// A window table entry for the window object at `path`, with its caption lists.
Json WindowEntry(const std::string& name, const std::string& path, Json buttons, Json labels,
                 EntryOptions o = {});
// A window object with its window component of type `name`, and any further components.
Json WindowObject(const std::string& name, Json fields, Json children, Json extra = Json::array());

}  // namespace mapgen::window_json
