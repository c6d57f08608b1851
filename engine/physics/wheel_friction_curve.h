#pragma once
// Tyre force per unit of load as a function of slip: rising from 0 to the extremum, falling to
// the asymptote, flat beyond it; everything times stiffness. Slip is in metres per second (see
// WheelCollider).
#include "engine/core/reflect.h"

namespace eng {

struct WheelFrictionCurve {
  ENG_RECORD(WheelFrictionCurve)
  float extremum_slip = 0.4f;
  float extremum_value = 1.0f;
  float asymptote_slip = 0.8f;
  float asymptote_value = 0.5f;
  float stiffness = 1.0f;

  // Force per newton of load at |slip|.
  float Evaluate(float slip) const;

  static WheelFrictionCurve Forward() { return {}; }
  static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
  static void Reflect(TypeBuilder<WheelFrictionCurve>& t);
};

// What a grounded wheel touches.
class Collider;
struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 forward_dir;
  Vector3 sideways_dir;
  float force = 0;          // suspension force, N
  float forward_slip = 0;   // m/s, wheel surface speed minus ground speed along forward_dir
  float sideways_slip = 0;  // m/s, ground speed along sideways_dir
};

}  // namespace eng
