#pragma once
// The static world of one map as the generator builds it, before it is written out: boxes and
// round props (drawn, colliding, baked), water, and the game objects placed on the map.
#include <string>
#include <vector>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace mapgen {

using eng::Vector3;

// `v` turned about y by `yaw_degrees`, as boxes and their colliders are turned.
inline Vector3 RotateY(const Vector3& v, float yaw_degrees) {
  const float a = yaw_degrees * eng::Mathf::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// A look: texture, colour and how many metres one texture repeat covers.
struct Look {
  std::string name;
  std::string texture;  // under data/, empty: plain colour
  float color[3] = {1, 1, 1};
  float tile_u = 4;  // metres per repeat along the face
  float tile_v = 4;  // metres per repeat up the face (or along z on tops)
};

// An axis-aligned box turned about y by `yaw` degrees.
struct Box {
  Vector3 center;
  Vector3 size{1, 1, 1};
  float yaw = 0;
  int look = -1;        // sides (and top when `top_look` is -1); -1 invisible
  int top_look = -1;    // top face
  std::string surface;  // physics material name; empty: no collider
  std::string tag = "Untagged";
  std::string group = "Props";  // collider parent object
  bool nav = true;              // goes into the navigation bake
  bool uv_along_z = false;      // top texture runs along z (north-south roads)
  bool underside = false;       // the bottom face is drawn too (a ceiling seen from a room)
  bool top_only = false;        // only the top is drawn: a path laid flush on the ground

  // The box between two corners.
  static Box Between(const Vector3& lo, const Vector3& hi, int look, int top,
                     const std::string& surface, const std::string& group) {
    Box b;
    b.center = (lo + hi) * 0.5f;
    b.size = hi - lo;
    b.look = look;
    b.top_look = top;
    b.surface = surface;
    b.group = group;
    return b;
  }
};

// A round prop drawn from built-in shapes: a cylinder (trunk, pole, tank) or a ball (crown).
struct Round {
  Vector3 center;
  Vector3 size{1, 1, 1};
  int look = -1;
  bool ball = false;
  std::string surface;  // collider as a box around the trunk; empty: none
  float collider_width = 0;
  std::string group = "Props";
};

// A pitched roof: two slopes rising from the eaves at the box's foot to a ridge along z, and the
// two gable ends. Drawn only; the slab beneath it collides.
struct Gable {
  Vector3 center;       // middle of the eaves' rectangle
  Vector3 size{1, 1, 1};  // span across x, rise, length along the ridge
  float yaw = 0;
  int look = -1;        // the slopes
  int end_look = -1;    // the gable ends; -1: the slopes' look
};

struct WaterArea {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  float surface = 0;  // height of the water surface
  float depth = 5;    // metres of water above the bed
};

// A named game object placed on the map: a zone, a point, a mode object.
struct Marker {
  std::string name;
  std::string kind;  // "spawn", "vehicle", "flag", "bomb_rest", "bomb_site", "control",
                     // "drop", "patrol", "training_point", "training_target", "building", ...
  Vector3 position;
  float yaw = 0;
  float width = 0, height = 0;  // half-extents of zones
  int team = -1;
  int value = 0;  // vehicle type, training index, ...
};

struct CarPoint {
  Vector3 position;
  float yaw = 0;
  std::vector<int> next;
};

struct ManPoint {
  Vector3 position;
  float yaw = 0;
  float distance = 2;
};

struct FishPoint {
  Vector3 position;
  std::vector<int> next;
};

struct World {
  std::string name;
  float min_x = 0, min_z = 0, max_x = 100, max_z = 100;
  std::vector<Look> looks;
  std::vector<Box> boxes;
  std::vector<Round> rounds;
  std::vector<Gable> gables;
  std::vector<WaterArea> water;
  std::vector<Marker> markers;
  std::vector<CarPoint> car_points;
  std::vector<ManPoint> man_points;
  std::vector<FishPoint> fish_points;
  // Light and air.
  float sun_pitch = 50, sun_yaw = -35;
  float sun_color[3] = {1, 0.96f, 0.88f};
  float sky[3] = {0.55f, 0.72f, 0.92f};      // horizon and fog
  float sky_top[3] = {0.25f, 0.45f, 0.85f};  // zenith
  float clouds = 0.45f;
  float ambient[3] = {0.42f, 0.44f, 0.5f};
  float fog_end = 600;
  int teams = 2;
  bool vehicles = false;
  bool city = false;
  Vector3 camera{0, 30, -30};
  float camera_pitch = 30, camera_yaw = 0;

  int AddLook(Look look) {
    for (size_t i = 0; i < looks.size(); ++i) {
      if (looks[i].name == look.name) return static_cast<int>(i);
    }
    looks.push_back(std::move(look));
    return static_cast<int>(looks.size()) - 1;
  }
  int FindLook(const std::string& name) const {
    for (size_t i = 0; i < looks.size(); ++i) {
      if (looks[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<const Marker*> MarkersOf(const std::string& kind) const {
    std::vector<const Marker*> out;
    for (const Marker& m : markers) {
      if (m.kind == kind) out.push_back(&m);
    }
    return out;
  }
};

}  // namespace mapgen
