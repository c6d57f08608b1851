#pragma once
// The pieces a team map is built from: houses a player can walk into (doorways, window
// openings, a ceiling, a pitched or flat roof) and the landmarks that name a place (a church, a
// water tower, a crane, a hangar ...). Each piece is laid out in its own frame, turned and moved
// onto the map, and adds drawn boxes, round props and roofs with their colliders to the world.
#include <random>
#include <string>
#include <vector>

#include "tools/mapgen/world.h"

namespace mapgen {

// The looks a map's pieces are made of.
struct Palette {
  int wall = -1;      // walls of the houses a player enters
  int facade = -1;    // upper storeys, with their windows
  int roof = -1;      // flat roof tops
  int tiles = -1;     // pitched roofs
  int floor = -1;     // floors inside
  int trim = -1;      // doors, awnings, frames
  int wood = -1, metal = -1, concrete = -1, stone = -1, glass = -1, white = -1;
  int accent = -1;    // paint: canopies, crane arms, bands
  std::string wall_surface = "Concrete";
};

// A local frame on the map: x to the right, z forward (a house's door looks towards -z), turned
// by `yaw` degrees about the origin.
class Frame {
 public:
  Frame(World* world, const Vector3& origin, float yaw, std::string group)
      : w_(*world), origin_(origin), yaw_(yaw), group_(std::move(group)) {}

  Vector3 At(const Vector3& local) const;
  // A box between two local corners; an empty surface has no collider.
  Box& Block(const Vector3& lo, const Vector3& hi, int look, int top, const std::string& surface);
  // A drawn-only box: no collider, not in the navigation bake.
  Box& Trim(const Vector3& lo, const Vector3& hi, int look);
  // An upright cylinder standing on `base`.
  Round& Post(const Vector3& base, float width, float height, int look,
              const std::string& surface);
  Round& Ball(const Vector3& center, const Vector3& size, int look);
  // A pitched roof over the local rectangle lo..hi at height lo.y, ridge along the longer side.
  void Roof(const Vector3& lo, const Vector3& hi, float rise, int look, int ends);

 private:
  World& w_;
  Vector3 origin_;
  float yaw_;
  std::string group_;
};

enum class RoofKind { kGable, kFlat };

struct HouseSpec {
  float width = 10, depth = 8;
  float wall_height = 3.4f;
  float door_width = 2.2f, door_height = 2.4f;  // wide enough for the bots' navigation
  int storeys = 1;  // the ground floor is a room; storeys above it are solid
  RoofKind roof = RoofKind::kGable;
  bool windows = true;
  bool back_door = true;
};

// A house whose ground floor a player can enter by its front door and a back door.
void BuildHouse(Frame& f, const Palette& p, const HouseSpec& spec, std::mt19937& rng);

// The landmark kinds a map description may name.
const std::vector<std::string>& LandmarkKinds();
// Ground radius a landmark keeps clear around its centre.
float LandmarkRadius(const std::string& kind);
void BuildLandmark(const std::string& kind, Frame& f, const Palette& p, std::mt19937& rng);

}  // namespace mapgen
