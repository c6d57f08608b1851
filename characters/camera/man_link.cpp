/*
 * Forwards reads, writes and calls to the character, mostly one member per function and without
 * checks or clamping of its own. The exceptions cope with absent parts: the head and camera points
 * fall back to a height above the character, the weapon holder is searched for on the object, and
 * hiding the tag or removing the bot parts skips what is not there.
 */
#include "characters/camera/man_link.h"

#include "characters/sc_man.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/text_mesh.h"
#include "weapons/sc_weapon.h"

namespace man_link {

namespace {

constexpr float kHeadHeight = 1.6f;

// The fallback is added along world up from the character's position, whatever its rotation. The
// const_cast serves only to reach the transform for reading.
eng::Vector3 PointOr(const sc_man& man, const eng::Transform* point) {
  if (point) return point->position();
  return const_cast<sc_man&>(man).transform().position() + eng::Vector3(0, kHeadHeight, 0);
}

}  // namespace

eng::Vector3 Direction(const sc_man& man) {
  return man.direction;
}
void SetDirection(sc_man& man, const eng::Vector3& direction) {
  man.direction = direction;
}
float Speed(const sc_man& man) {
  return man.speed;
}
float SpeedRun(const sc_man& man) {
  return man.speed_run;
}
float SpeedWalk(const sc_man& man) {
  return man.speed_walk;
}
void SetSpeed(sc_man& man, float speed) {
  man.speed = speed;
}
void SetSpeedRun(sc_man& man, float speed_run) {
  man.speed_run = speed_run;
}
bool IsPlayer(const sc_man& man) {
  return man.player;
}
void SetPlayerFlag(sc_man& man, bool player) {
  man.player = player;
}
float Health(const sc_man& man) {
  return static_cast<float>(man.health);
}
float HealthMax(const sc_man& man) {
  return static_cast<float>(man.health_max);
}
bool Blocked(const sc_man& man) {
  return man.blocked;
}
float BlockedTimer(const sc_man& man) {
  return man.blocked_timer;
}
int CurrentObject(const sc_man& man) {
  return man.current_object;
}
// Tells only whether a vehicle is set, not which one.
bool GoToVehicle(const sc_man& man) {
  return static_cast<bool>(man.go_to_vehicle);
}
// Drops the reference alone; `vehicle_place` keeps its value.
void ClearGoToVehicle(sc_man& man) {
  man.go_to_vehicle = nullptr;
}
int VehiclePlace(const sc_man& man) {
  return man.vehicle_place;
}
float FlashEffect(const sc_man& man) {
  return man.flash_effect;
}
float Agility(const sc_man& man) {
  return man.agility;
}
eng::Vector3 AimRotation(const sc_man& man) {
  return man.rotation;
}
eng::Vector3 HeadPosition(const sc_man& man) {
  return PointOr(man, man.head.Get());
}
eng::Vector3 CamPointPosition(const sc_man& man) {
  return PointOr(man, man.cam_point.Get());
}

// Switches off the whole object that carries the tag, so anything else on that object goes with
// it.
void HideNameTag(sc_man& man) {
  if (eng::TextMesh* tag = man.name_mesh.Get()) tag->object().SetActive(false);
}

// Each part is looked up and destroyed on its own, so a character with just one of them, or
// neither, is handled too. Renaming the brain's type needs the string changed as well: the
// compiler will not notice, and the brain would stay.
void RemoveBotBrain(sc_man& man) {
  eng::Object& object = man.object();
  // The brain belongs to city life, a layer above: it is known here by its type name only.
  if (eng::Component* brain = object.GetComponent("sc_bot_new")) man.runtime().Destroy(brain);
  if (eng::NavMeshAgent* agent = man.nav_mesh_agent.Get()) man.runtime().Destroy(agent);
}

// Goes through the character's own method, unlike SetDirection, which writes the field directly.
void SetRotation(sc_man& man, const eng::Vector3& rotation) {
  man.SetRotation(rotation);
}
void Jump(sc_man& man) {
  man.Jump();
}
void DrawSkin(sc_man& man, bool draw) {
  man.DrawSkin(draw);
}
void Damage(sc_man& man, int damage, const eng::Vector3& force, const eng::Vector3& point,
            int bone) {
  man.Damage(damage, force, point, bone);
}

// Prefers the character's reference and searches the object only while that is null. The result is
// not stored, so the search repeats on each such call.
sc_weapon* Weapons(const sc_man& man) {
  if (sc_weapon* w = man.script_weapon.Get()) return w;
  return const_cast<sc_man&>(man).object().GetComponent<sc_weapon>();
}

}  // namespace man_link
