// Scene-data fields of VehicleControl and its records.
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/vehicle_control.h"
#include "vehicles/sc_vehicle.h"

// Ties the names used in scene data to the members of VehicleControl and its records, with nested
// records described by their own Reflect methods. The strings are keys, so renaming a member must
// leave its string unchanged or existing data no longer matches. Running state such as wheels,
// slip and motorRPM is left out and starts from its initialisers or from Start.
void VehicleControl::NewWheel::Reflect(eng::TypeBuilder<NewWheel>& t) {
  t.Field("wheel_transform", &NewWheel::wheel_transform);
  t.Field("drive", &NewWheel::drive);
  t.Field("steer", &NewWheel::steer);
  t.Field("bake", &NewWheel::bake);
  t.Field("activate_particles", &NewWheel::activate_particles);
  t.Field("radius", &NewWheel::radius);
}

// The unusual spelling of reverce is part of the key and has to stay in step with the scene data.
void VehicleControl::WheelSetting::Reflect(eng::TypeBuilder<WheelSetting>& t) {
  t.Field("Radius", &WheelSetting::Radius);
  t.Field("Weight", &WheelSetting::Weight);
  t.Field("Distance", &WheelSetting::Distance);
  t.Field("reverce", &WheelSetting::reverce);
}

// Both members are records themselves: each element of wheel_new goes through the NewWheel fields,
// and setting through those of WheelSetting.
void VehicleControl::CarWheels::Reflect(eng::TypeBuilder<CarWheels>& t) {
  t.Field("wheel_new", &CarWheels::wheel_new);
  t.Field("setting", &CarWheels::setting);
}

void VehicleControl::CarSounds::Reflect(eng::TypeBuilder<CarSounds>& t) {
  t.Field("nitro", &CarSounds::nitro);
  t.Field("switchGear", &CarSounds::switchGear);
}

// Start reads the first two for tyre smoke, and both must be set before a wheel gets any. The
// shift particles are the nitro flames, and either may be left empty.
void VehicleControl::CarParticles::Reflect(eng::TypeBuilder<CarParticles>& t) {
  t.Field("bake_particles", &CarParticles::bake_particles);
  t.Field("brakeParticlePerfab", &CarParticles::brakeParticlePerfab);
  t.Field("shiftParticle1", &CarParticles::shiftParticle1);
  t.Field("shiftParticle2", &CarParticles::shiftParticle2);
}

// The values depend on each other: shiftDownRPM should stay well below shiftUpRPM, or the gearbox
// would shift back and forth, and gears needs its negative reverse ratio first.
void VehicleControl::CarSetting::Reflect(eng::TypeBuilder<CarSetting>& t) {
  t.Field("carSteer", &CarSetting::carSteer);
  t.Field("springs", &CarSetting::springs);
  t.Field("dampers", &CarSetting::dampers);
  t.Field("carPower", &CarSetting::carPower);
  t.Field("shiftPower", &CarSetting::shiftPower);
  t.Field("brakePower", &CarSetting::brakePower);
  t.Field("shiftCentre", &CarSetting::shiftCentre);
  t.Field("maxSteerAngle", &CarSetting::maxSteerAngle);
  t.Field("shiftDownRPM", &CarSetting::shiftDownRPM);
  t.Field("shiftUpRPM", &CarSetting::shiftUpRPM);
  t.Field("idleRPM", &CarSetting::idleRPM);
  t.Field("stiffness", &CarSetting::stiffness);
  t.Field("drift_stiffness", &CarSetting::drift_stiffness);
  t.Field("automaticGear", &CarSetting::automaticGear);
  t.Field("gears", &CarSetting::gears);
  t.Field("LimitBackwardSpeed", &CarSetting::LimitBackwardSpeed);
  t.Field("LimitForwardSpeed", &CarSetting::LimitForwardSpeed);
}

// The references to sc_vehicle, the network view and the rigid body are not listed, because Start
// fetches them from the same object.
void VehicleControl::Reflect(eng::TypeBuilder<VehicleControl>& t) {
  t.Field("script_game", &VehicleControl::script_game);
  t.Field("parent_wheels", &VehicleControl::parent_wheels);
  t.Field("activeControl", &VehicleControl::activeControl);
  t.Field("carWheels", &VehicleControl::carWheels);
  t.Field("carSounds", &VehicleControl::carSounds);
  t.Field("carParticles", &VehicleControl::carParticles);
  t.Field("carSetting", &VehicleControl::carSetting);
  t.Field("engine_pitch", &VehicleControl::engine_pitch);
  t.Field("efficiencyTable", &VehicleControl::efficiencyTable);
  // Scales the table above: the step times the number of entries should reach kMaxMotorRPM, or
  // high revolutions all use the last entry.
  t.Field("efficiencyTableStep", &VehicleControl::efficiencyTableStep);
  // Registers the name that Start passes to Invoke for the delayed call.
  t.Method("AddLODController", &VehicleControl::AddLODController);
}
