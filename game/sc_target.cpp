/*
 * The tilt drives the states: Update closes an Idle target that leans past `closed_angle`, the
 * delayed Open releases it, and Update makes it Idle again once the tilt is back above that angle.
 * With a rigid body Update only watches the tilt; without one it also turns the target. Hits come
 * in through AddPoint, which marks the panel and then knocks.
 */
#include "game/sc_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game_base/functions.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "gui/class_input.h"
#include "gui/gui_target.h"

void sc_target::Update() {
  const float tilt = Tilt();
  switch (condition) {
    case EnumCondition::Open:
      if (tilt > closed_angle) Idle();
      break;
    case EnumCondition::Idle:
      if (tilt < closed_angle) Closed();
      break;
    // No tilt ends this state; the Invoke booked in Closed does.
    case EnumCondition::Closed:
      break;
  }
  if (Body()) return;
  const float dt = runtime().time().delta_time();
  // A knocked target goes on falling once it counts as fallen, till it lies.
  if (falling && condition != EnumCondition::Open) TurnTowards(fall_angle, dt);
  if (condition == EnumCondition::Open) TurnTowards(0, dt);
}

float sc_target::Tilt() const {
  // The thresholds are negative, so an angle given as 315 has to be read as -45 before comparing.
  return Functions::AngleSingle180(transform().local_euler_angles().x);
}

void sc_target::TurnTowards(float angle, float dt) {
  const float tilt = Tilt();
  // The clamp limits speed and prevents overshoot: at 300 deg/s and a dt of 0.02 a step is at most
  // 6 degrees, and from -83 towards -85 it is just -2.
  const float step = std::clamp(angle - tilt, -turn_speed * dt, turn_speed * dt);
  eng::Vector3 e = transform().local_euler_angles();
  e.x = tilt + step;
  transform().set_local_euler_angles(e);
}

eng::Rigidbody* sc_target::Body() const {
  return GetComponent<eng::Rigidbody>();
}

void sc_target::Knock() {
  // A target that is down or being raised ignores the knock.
  if (condition == EnumCondition::Idle) falling = true;
}

void sc_target::Closed() {
  condition = EnumCondition::Closed;
  if (eng::Rigidbody* body = Body()) body->set_is_kinematic(true);
  killed = true;
  Invoke("Open", kReopenSeconds);
}

void sc_target::Open() {
  condition = EnumCondition::Open;
  // If this stayed set, a target without a body would start falling again as soon as it became
  // Idle.
  falling = false;
  if (eng::Rigidbody* body = Body()) body->set_is_kinematic(false);
}

void sc_target::Idle() {
  condition = EnumCondition::Idle;
}

void sc_target::AddPoint(const eng::Vector3& point) {
  ShowOnPanel(point);
  Knock();
}

eng::Vector2 sc_target::PanelPoint(const eng::Vector3& point) const {
  const eng::Vector3 p = transform().position();
  const float w = size.x != 0 ? size.x : 1;
  const float h = size.y != 0 ? size.y : 1;
  // The x axis is mirrored for the panel. With the position at 0, an offset of (0.5, -0.5) and a 1
  // by 1 face, a hit at (0, 0) lands at (0.5, 0.5), the middle.
  return {-(point.x - (p.x + offset_pos.x)) / w, (point.y - (p.y + offset_pos.y)) / h};
}

void sc_target::ShowOnPanel(const eng::Vector3& point) {
  WindowOpener* windows = WindowOpener::Of(*this);
  eng::Object* holder = windows ? windows->HudControls().target.Get() : nullptr;
  gui_target* panel = holder ? holder->GetComponent<gui_target>() : nullptr;
  if (!panel) return;
  // The panel holds one target's hits at a time, so a change of target clears the old points,
  // while further hits on the same one add up.
  if (panel->script_target.Get() != this) {
    panel->script_target = this;
    panel->point.clear();
    holder->SetActive(true);
    panel->set_enabled(true);
  }
  panel->point.push_back(PanelPoint(point));
  panel->timer = kPanelSeconds;
}

void sc_target::Reflect(eng::TypeBuilder<sc_target>& t) {
  t.Field("script_game", &sc_target::script_game);
  t.Field("condition", &sc_target::condition);
  t.Field("closed_angle", &sc_target::closed_angle);
  t.Field("offset_pos", &sc_target::offset_pos);
  t.Field("size", &sc_target::size);
  t.Field("killed", &sc_target::killed);
  t.Field("arrow", &sc_target::arrow);
  t.Field("fall_angle", &sc_target::fall_angle);
  t.Field("turn_speed", &sc_target::turn_speed);
  t.Method("Closed", &sc_target::Closed);
  t.Method("Open", &sc_target::Open);
  t.Method("Idle", &sc_target::Idle);
}
