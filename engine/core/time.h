/*
 * Keeps scaled, unscaled and fixed-step clocks side by side, with setters for the time scale, the
 * fixed step and the longest frame. The clocks themselves have no setters; Runtime, as a friend,
 * can write them directly. One flag, in_fixed_step_, picks the clock that the general readers
 * return, so the same calling code can serve both kinds of update.
 */
#pragma once
// Frame time. During FixedUpdate, delta_time() and time() read the fixed step's values.

namespace eng {

class Time {
 public:
  float delta_time() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
  float unscaled_delta_time() const { return unscaled_delta_time_; }
  float fixed_delta_time() const { return fixed_delta_time_; }
  // Keeps the step positive: 0, a negative value or NaN all fail the comparison and become 0.0001.
  void set_fixed_delta_time(float dt) { fixed_delta_time_ = dt > 0.0001f ? dt : 0.0001f; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  // Longest frame the scaled clock advances by; bounds the fixed-step catch-up.
  float maximum_delta_time() const { return maximum_delta_time_; }
  void set_maximum_delta_time(float t) { maximum_delta_time_ = t; }
  double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
  double fixed_time() const { return fixed_time_; }
  double unscaled_time() const { return unscaled_time_; }
  double realtime_since_startup() const { return unscaled_time_; }
  long frame_count() const { return frame_count_; }
  bool in_fixed_step() const { return in_fixed_step_; }

 private:
  friend class Runtime;
  float delta_time_ = 0;
  float unscaled_delta_time_ = 0;
  float fixed_delta_time_ = 0.02f;
  float time_scale_ = 1;
  float maximum_delta_time_ = 1.0f / 3.0f;
  double time_ = 0;
  double fixed_time_ = 0;
  double unscaled_time_ = 0;
  long frame_count_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace eng
