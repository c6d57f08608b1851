#pragma once
// One finger on the screen, as the platform reports it: y upwards from the bottom edge.
#include "engine/math/vector2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled, Cancelled = Canceled };

struct Touch {
  int finger_id = 0;
  Vector2 position;        // pixels, y up
  Vector2 delta_position;  // since the previous frame, y up
  float delta_time = 0;    // seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
  int tap_count = 1;
};

}  // namespace eng
