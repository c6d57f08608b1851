#include "tools/mapgen/house_rooms.h"

#include <filesystem>
#include <fstream>

#include "tools/mapgen/window_json.h"

namespace mapgen {
namespace {

using Json = nlohmann::ordered_json;
using window_json::Component;
using window_json::Ref;

// Sizes of the room: inner width (x), depth (z) and height.
constexpr float kRoomW = 8, kRoomD = 6, kRoomH = 3;
constexpr float kWall = 0.2f;
// The room stands this high over the house's zone, out of sight of the street below.
constexpr float kRoomRise = 40;
// From the zone's centre to the house's front wall.
constexpr float kFrontOffset = 2;

constexpr float kWood[3] = {0.55f, 0.38f, 0.24f};
constexpr float kPlaster[3] = {0.86f, 0.83f, 0.76f};
constexpr float kDoorBrown[3] = {0.36f, 0.22f, 0.12f};
constexpr float kFabric[3] = {0.3f, 0.42f, 0.62f};
constexpr float kShelf[3] = {0.45f, 0.3f, 0.18f};
constexpr float kLamp[3] = {1, 0.95, 0.8f};

Json V(float x, float y, float z) {
  return Json::array({x, y, z});
}

Json Node(const std::string& name, Json position, Json components = Json::array()) {
  Json o{{"name", name}, {"position", std::move(position)}};
  if (!components.empty()) o["components"] = std::move(components);
  return o;
}

// A box of the built-in cube; solid ones get a collider of their size and surface.
Json Box(const std::string& name, Json position, Json scale, const float (&color)[3],
         const std::string& surface = "") {
  Json components = Json::array(
      {Component("MeshFilter", {{"mesh", "builtin:cube"}}),
       Component("MeshRenderer", {{"materials", Json::array({{{"shader", "Diffuse"},
                                                              {"color", {color[0], color[1],
                                                                         color[2], 1}}}})}})});
  if (!surface.empty()) {
    components.push_back(Component("BoxCollider", {{"material", {{"name", surface + " (Instance)"}}}}));
  }
  Json o = Node(name, std::move(position), std::move(components));
  o["scale"] = std::move(scale);
  return o;
}

// A door: its brown leaf on the wall and, in front, the trigger that notices who walks into it.
Json Door(const std::string& name, Json position, float yaw) {
  Json door = Node(name, std::move(position),
                   {Component("BoxCollider", {{"is_trigger", true},
                                              {"size", V(1.6f, 2.2f, 0.8f)},
                                              {"center", V(0, 1.1f, 0.3f)}}),
                    Component("sc_trigger")});
  door["rotation"] = V(0, yaw, 0);
  door["children"] = Json::array({Box("Leaf", V(0, 1.1f, -0.02f), V(1.2f, 2.2f, 0.06f), kDoorBrown)});
  return door;
}

Json Walls() {
  const float hw = kRoomW / 2 + kWall / 2, hd = kRoomD / 2 + kWall / 2, y = kRoomH / 2;
  const float outer_w = kRoomW + 2 * kWall;
  return Json::array(
      {Box("Floor", V(0, -kWall / 2, 0), V(outer_w, kWall, kRoomD + 2 * kWall), kWood, "Wood"),
       Box("Ceiling", V(0, kRoomH + kWall / 2, 0), V(outer_w, kWall, kRoomD + 2 * kWall), kPlaster,
           "Concrete"),
       Box("Wall Back", V(0, y, hd), V(outer_w, kRoomH, kWall), kPlaster, "Concrete"),
       Box("Wall Front", V(0, y, -hd), V(outer_w, kRoomH, kWall), kPlaster, "Concrete"),
       Box("Wall Left", V(-hw, y, 0), V(kWall, kRoomH, kRoomD), kPlaster, "Concrete"),
       Box("Wall Right", V(hw, y, 0), V(kWall, kRoomH, kRoomD), kPlaster, "Concrete")});
}

// A bed, a table and the storage shelf along the walls, clear of the door's path.
Json Furniture() {
  return Json::array(
      {Box("Bed", V(-2.9f, 0.25f, 1.6f), V(1.8f, 0.5f, 2.4f), kFabric, "Wood"),
       Box("Table", V(2.4f, 0.4f, 0.6f), V(1.4f, 0.8f, 0.9f), kWood, "Wood"),
       Box("Storage", V(0, 0.9f, 2.7f), V(2.6f, 1.8f, 0.5f), kShelf, "Wood"),
       Box("Lamp", V(0, kRoomH - 0.08f, 0), V(0.5f, 0.08f, 0.5f), kLamp),
       Node("Lamp Light", V(0, kRoomH - 0.4f, 0),
            {Component("Light", {{"type", "point"},
                                 {"color", V(1, 0.93f, 0.8f)},
                                 {"intensity", 1.6},
                                 {"range", 12}})})});
}

Json Room() {
  Json room = Node("HouseRoom", V(0, 0, 0));
  Json children = Walls();
  for (Json& piece : Furniture()) children.push_back(std::move(piece));
  children.push_back(Node("spawn_area", V(0, 0, 0),
                          {Component("sc_area", {{"width", 2.5}, {"height", 2}})}));
  // The exit door on the front wall, facing into the room; the arrival point a step inside.
  Json exit = Door("door_1", V(0, 0, -kRoomD / 2), 0);
  exit["children"].push_back(Node("point_1", V(0, 0.05f, 2)));
  children.push_back(std::move(exit));
  room["children"] = std::move(children);
  return room;
}

}  // namespace

Json HouseInteriorObject(const Marker&, const std::string& house_path) {
  const std::string path = house_path + "/Interior";
  Json interior = Node("Interior", V(0, 0, 0),
                       {Component("sc_interior", {{"script_network", Ref("Network")},
                                                  {"script_game", Ref("Game")},
                                                  {"door_1", Ref(path + "/Door")},
                                                  {"point_0", Ref(path + "/Exit Point")},
                                                  {"interior_name", kHouseRoomTemplate},
                                                  {"interior_point", Ref(path + "/Room Point")}})});
  // The entrance faces the street (-z) from the house's front wall.
  Json exit_point = Node("Exit Point", V(0, 0.05f, kFrontOffset - 2.2f));
  exit_point["rotation"] = V(0, 180, 0);
  interior["children"] = Json::array({Door("Door", V(0, 0, kFrontOffset - 0.04f), 180), exit_point,
                                      Node("Room Point", V(0, kRoomRise, kFrontOffset + 12))});
  return interior;
}

bool WriteHouseRoom(const std::string& out, std::string* error) {
  const std::string dir = out + "/templates/city";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/HouseRoom.json";
  std::ofstream file(path);
  file << Json{{"format", 1}, {"object", Room()}}.dump(1) << "\n";
  if (!file) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace mapgen
