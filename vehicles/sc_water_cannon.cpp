/*
 * Sprays water while the trigger of the vehicle's turret is held and the vehicle is not dead. Each
 * frame it reads the trigger and aim point from the turret, switches the jet and sound, turns the
 * jet, and at intervals hands a water shot to the registry. Without a vehicle or a turret it stays
 * off.
 */
#include "vehicles/sc_water_cannon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "game_base/world_assets.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"

void sc_water_cannon::Awake() {
  if (!script_vehicle) script_vehicle = object().GetComponentInParent<sc_vehicle>();
  if (!water) water = object().GetComponentInChildren<eng::ParticleSystem>();
  if (!audio_source) audio_source = GetComponent<eng::AudioSource>();
}

void sc_water_cannon::Update() {
  sc_vehicle* vehicle = script_vehicle.Get();
  const sc_vehicle_turret* gun = vehicle ? vehicle->script_turret.Get() : nullptr;
  const bool fire = gun && gun->fire && !vehicle->death;
  // Comes before the early return so that releasing the trigger also switches the jet off.
  Spray(fire);
  if (!fire) return;
  Aim(gun->target_pos);
  jet_timer += runtime().time().delta_time();
  if (jet_timer < jet_interval) return;
  // Damage is a rate per second, scaled by the time gathered since the last shot. With an interval
  // of 0.1 and frames of 0.04 s, the third frame delivers damage * 0.12, so the total does not
  // depend on frame rate.
  const float seconds = jet_timer;
  jet_timer = 0;
  const eng::Transform& from = nozzle ? *nozzle : transform();
  WorldAssets* registry = vehicle->script_game ? vehicle->script_game.Get() : WorldAssets::Of(*this);
  if (!registry) return;
  registry->ShotWater(from.position(), gun->target_pos - from.position(),
                      damage * seconds, vehicle->transform().root());
}

void sc_water_cannon::Aim(const eng::Vector3& target) {
  eng::Transform* jet = water ? &water->transform() : nullptr;
  if (!jet) return;
  const eng::Vector3 heading = target - jet->position();
  // A squared length, so a target within 0.001 of the jet leaves its rotation alone.
  if (heading.SqrMagnitude() > 1e-6f) jet->set_rotation(eng::Quaternion::LookRotation(heading));
}

void sc_water_cannon::Spray(bool on) {
  // Update calls this every frame, so only a change of state acts; the effect and sound would
  // otherwise be restarted each time.
  if (on == spraying) return;
  spraying = on;
  if (eng::ParticleSystem* jet = water.Get()) on ? jet->Play() : jet->Stop();
  if (eng::AudioSource* sound = audio_source.Get()) on ? sound->Play() : sound->Stop();
}

void sc_water_cannon::Reflect(eng::TypeBuilder<sc_water_cannon>& t) {
  t.Field("damage", &sc_water_cannon::damage);
  t.Field("script_vehicle", &sc_water_cannon::script_vehicle);
  t.Field("nozzle", &sc_water_cannon::nozzle);
  t.Field("water", &sc_water_cannon::water);
  t.Field("audio_source", &sc_water_cannon::audio_source);
  t.Field("jet_interval", &sc_water_cannon::jet_interval);
  t.Field("spraying", &sc_water_cannon::spraying);
}
