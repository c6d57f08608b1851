/*
 * Maps slip to tyre force per unit of load in three pieces that depend on |slip| alone, then
 * scales by a stiffness held at zero or more.
 */
#include "engine/physics/wheel_friction_curve.h"

#include <cmath>

namespace eng {

void WheelFrictionCurve::Reflect(TypeBuilder<WheelFrictionCurve>& t) {
  t.Field("extremum_slip", &WheelFrictionCurve::extremum_slip);
  t.Field("extremum_value", &WheelFrictionCurve::extremum_value);
  t.Field("asymptote_slip", &WheelFrictionCurve::asymptote_slip);
  t.Field("asymptote_value", &WheelFrictionCurve::asymptote_value);
  t.Field("stiffness", &WheelFrictionCurve::stiffness);
}

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::abs(slip);
  // Keeps the division below away from zero.
  const float es = std::max(extremum_slip, 1e-4f);
  float value;
  if (s <= es) {
    const float t = s / es;
    value = extremum_value * t * (2.0f - t);  // steepest at 0, flat at the extremum
  } else if (s < asymptote_slip) {
    // Smoothstep between the two values: with the default curve, slip 0.6 gives t 0.5 and value
    // 0.75. If asymptote_slip is not above es, this branch is never taken.
    const float t = (s - es) / (asymptote_slip - es);
    value = extremum_value + (asymptote_value - extremum_value) * t * t * (3.0f - 2.0f * t);
  } else {
    value = asymptote_value;
  }
  return value * std::max(stiffness, 0.0f);
}

}  // namespace eng
