#pragma once
// What the bot brain reads of the mode objects (bomb, flags, control points, patrol and spawn
// areas) when it picks a walking goal: plain snapshots the game manager fills, so that city life
// never sees the mode objects' own classes.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Object;
}
class sc_area;
class sc_man;

// The mode's bomb. `condition` holds the bomb's own condition numbers.
struct BombGoal {
  static constexpr int kPlanted = 0;
  static constexpr int kDropped = 1;
  bool exists = false;
  int condition = -1;
  // The attacking team.
  int team = 0;
  eng::Vector3 position;
  const sc_man* diffuser = nullptr;
};

// The flag of one team base. `condition` holds the flag's own condition numbers.
struct FlagGoal {
  static constexpr int kBase = 1;
  static constexpr int kTaken = 3;
  bool exists = false;
  int condition = 0;
  // The team whose flag it is.
  int team = 0;
  eng::Vector3 position;
  eng::Vector3 base_point;
};

// One control point of mode CapturePoint.
struct ControllPointGoal {
  eng::Object* object = nullptr;
  // The owning team; -1 none.
  int current_team = -1;
  // Reach of the point, metres.
  int distance = 10;
  eng::Vector3 position;
};
