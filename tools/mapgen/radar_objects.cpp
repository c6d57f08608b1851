/*
 * Builds the JSON scene objects that put a map's overview picture on the HUD. The "RadarMap"
 * reference comes first for either kind of map, then World::city chooses between the canvas radar
 * and the minimap rig. The objects find one another by slash-separated paths, so a name in a tree
 * and the Ref strings that spell it must change together. OverviewWindowFields hands the same root
 * names to the window manager and branches on the same flag, so it has to stay in step with
 * OverviewObjects.
 */
#include "tools/mapgen/radar_objects.h"

#include <algorithm>
#include <string>

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;

Json Ref(const std::string& path) {
  // The double braces matter: a list of name and value pairs becomes a JSON object, while {"ref",
  // path} alone would become an array of two strings.
  return Json{{"ref", path}};
}

Json Component(const std::string& type, Json fields = Json::object()) {
  Json c{{"type", type}};
  // With no fields the key is left out altogether, so a RectMask is written as its type alone.
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

Json V2(float x, float y) {
  return Json::array({x, y});
}

Json V3(float x, float y, float z) {
  return Json::array({x, y, z});
}

// A canvas element anchored at the parent's centre.
Json Centred(const std::string& name, float w, float h) {
  return {{"name", name},
          {"components", Json::array({Component("RectTransform", {{"size_delta", V2(w, h)}})})}};
}

float Span(const World& w) {
  // The longer side wins, which makes the area covered by the picture a square: a map of 300 by
  // 200 metres gives 300.
  return std::max(w.max_x - w.min_x, w.max_z - w.min_z);
}

// The map reference: "map" at the picture's centre with its half extent as scale, and
// "map_plane" showing the picture under the world, to the minimap camera only.
Json RootMap(const World& w) {
  // The square grows from the map's lowest corner and is not centred on the map. With x from -150
  // to 150 and z from -100 to 100, half is 150 and the centre is (0, 50), so the picture covers z
  // from -100 to 200. The picture file must cover that same square or the markers drift from the
  // ground under them.
  const float half = Span(w) / 2;
  const float cx = w.min_x + half, cz = w.min_z + half;
  Json map{{"name", "map"}, {"position", V3(cx, 0, cz)}, {"scale", V3(half, 1, half)}};
  // A quad stands in its own x and y, so the side length goes to those two scales and the quarter
  // turn about x lays it flat. It lies at -2 to stay below the ground.
  Json plane{{"name", "map_plane"},
             {"layer", kMinimapLayer},
             {"position", V3(cx, -2, cz)},
             {"rotation", V3(90, 0, 0)},
             {"scale", V3(2 * half, 2 * half, 1)},
             {"components",
              Json::array({Component("MeshFilter", {{"mesh", "builtin:quad"}}),
                           Component("MeshRenderer",
                                     {{"cast_shadows", false},
                                      {"materials", Json::array({{{"shader", "Unlit/Texture"},
                                                                  {"main_texture",
                                                                   RadarPicture(w)}}})}})})}};
  return {{"name", "RadarMap"}, {"children", Json::array({map, plane})}};
}

// At 1.6 pixels a metre the frame shows 150 / 1.6, or 93.75, metres of the world from side to
// side.
constexpr float kRadarSize = 150;
// Sent as the integer argument of OpenWindow, so it must be the number by which the window manager
// knows the map window.
constexpr int kMapWindow = 6;
// Radar pixels per metre, and a character icon's size in metres.
constexpr float kRadarScale = 1.6f;
constexpr float kIconMetres = 8;

// A Json holds its children by value, so the tree is built from the inside out: map is complete
// before root copies it, and root before rotate does. The border is a sibling of rotate, which
// keeps the frame's picture still while the map turns.
Json RadarObject() {
  const std::string hud = "textures/hud/";
  Json map = Centred("map", 0, 0);
  map["components"].push_back(Component("UiImage", {{"raycast_target", false}}));
  Json root = Centred("root", 0, 0);
  root["children"] = Json::array({map});
  Json rotate = Centred("rotate", 0, 0);
  rotate["children"] = Json::array({root});
  Json border{{"name", "border"},
              {"components",
               Json::array({Component("RectTransform", {{"anchor_min", V2(0, 0)},
                                                         {"anchor_max", V2(1, 1)},
                                                         {"size_delta", V2(0, 0)}}),
                            Component("UiImage", {{"sprite", hud + "radar_frame.png"},
                                                  {"color", Json::array({1, 1, 1, 0.8})},
                                                  {"raycast_target", false}})})}};
  // Anchors and pivot are all the top left corner, so the position counts from there: 108 to the
  // right and 64 down.
  Json frame{{"name", "frame"},
             {"components",
              Json::array({Component("RectTransform", {{"anchor_min", V2(0, 1)},
                                                        {"anchor_max", V2(0, 1)},
                                                        {"pivot", V2(0, 1)},
                                                        {"anchored_position", V2(108, -64)},
                                                        {"size_delta", V2(kRadarSize, kRadarSize)}}),
                           Component("RectMask"),
                           Component("UiImage", {{"color", Json::array({0.05, 0.07, 0.1, 0.6})},
                                                 {"raycast_target", false}}),
                           // A touch on the radar opens the map window.
                           Component("UiButton", {{"target", Ref("Windows")},
                                                  {"component", "sc_windows"},
                                                  {"method", "OpenWindow"},
                                                  {"argument", "Int"},
                                                  {"int_argument", kMapWindow}})})},
             {"children", Json::array({rotate, border})}};
  Json icons = Json::array();
  for (const char* kind : {"bomb", "flag", "base_a", "base_b", "base_c", "flag_base"}) {
    icons.push_back("game/minimap/radar_" + std::string(kind));
  }
  // These paths repeat the nesting frame, rotate, root, map built above. "map" and "fon" both name
  // the same element.
  Json radar{{"script_windows", Ref("Windows")},
             {"root", Ref("Radar/frame/rotate/root")},
             {"rotate", Ref("Radar/frame/rotate")},
             {"map", Ref("Radar/frame/rotate/root/map")},
             {"fon", Ref("Radar/frame/rotate/root/map")},
             {"icon_man", "game/minimap/radar_man"},
             {"icon_base", "game/minimap/radar_base"},
             {"icon", icons},
             {"white_flag", hud + "radar_flag.png"},
             {"root_map", Ref("RadarMap")},
             {"scale", kRadarScale},
             {"icon_scale", kIconMetres}};
  return {{"name", "Radar"},
          {"components", Json::array({Component("Canvas", {{"sum_reference", 2000}}),
                                      Component("sc_radar", radar)})},
          {"children", Json::array({frame})}};
}

// The city's minimap: its object follows the local player, the camera looks straight down on
// the map picture and the markers.
Json MinimapObject() {
  // Seen from 120 above the parent, the picture at -2 is 122 away, well between the clip planes at
  // 1 and 400. The mask 1 << 9 is 512, a single bit, so objects on other layers are not drawn.
  Json camera{{"name", "Camera"},
              {"position", V3(0, 120, 0)},
              {"rotation", V3(90, 0, 0)},
              {"components",
               Json::array({Component("Camera", {{"orthographic", true},
                                                 {"orthographic_size", 60},
                                                 {"near_clip_plane", 1},
                                                 {"far_clip_plane", 400},
                                                 {"depth", 5},
                                                 {"culling_mask", 1 << kMinimapLayer},
                                                 {"clear_flags", "solid_color"},
                                                 {"background_color",
                                                  Json::array({0.12, 0.33, 0.45, 1})}})})}};
  return {{"name", "Minimap"},
          {"components",
           Json::array({Component("sc_minimap", {{"main_camera", Ref("Minimap/Camera")},
                                                 {"texture", "textures/hud/minimap_frame.png"},
                                                 {"axis", "xy"},
                                                 {"pos", V2(0.085f, 0.9f)},
                                                 {"radar_color", Json::array({1, 1, 1, 0.85})},
                                                 {"size", 0.8f}})})},
          {"children", Json::array({camera})}};
}

}  // namespace

std::string RadarPicture(const World& w) {
  // A city named "port" gives textures/maps/port_map.png, a team map of that name
  // textures/maps/port_radar.png.
  return "textures/maps/" + w.name + (w.city ? "_map.png" : "_radar.png");
}

std::vector<Json> OverviewObjects(const World& w) {
  std::vector<Json> out{RootMap(w)};
  if (!w.city) {
    out.push_back(RadarObject());
    return out;
  }
  out.push_back(MinimapObject());
  // The markers stand in the world where their targets are; the edge arrows ride the minimap.
  out.push_back({{"name", "MinimapMarkers"}});
  return out;
}

// The writer copies these pairs over the window manager's own fields, so a key that already exists
// there is replaced.
Json OverviewWindowFields(const World& w) {
  if (w.city) return {{"minimap", Ref("Minimap")}, {"minimap_parent", Ref("MinimapMarkers")}};
  return {{"script_radar", Ref("Radar")}};
}

}  // namespace mapgen
