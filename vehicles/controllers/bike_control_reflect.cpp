// Scene-data fields of BikeControl and its records.
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/bike_control.h"
#include "vehicles/sc_vehicle.h"

// The strings are the scene-data names and stand apart from the C++ members, so renaming a member
// must leave its string as it is or existing data no longer matches.
void BikeControl::NewWheel::Reflect(eng::TypeBuilder<NewWheel>& t) {
  t.Field("wheel_transform", &NewWheel::wheel_transform);
  t.Field("axle_transform", &NewWheel::axle_transform);
  t.Field("drive", &NewWheel::drive);
  t.Field("steer", &NewWheel::steer);
  t.Field("bake", &NewWheel::bake);
  t.Field("activate_particles", &NewWheel::activate_particles);
  t.Field("radius", &NewWheel::radius);
}

// Distance feeds straight into PlaceAxle's clamp, so a value of 0 in the data pins the axle models
// at their rest height.
void BikeControl::WheelSetting::Reflect(eng::TypeBuilder<WheelSetting>& t) {
  t.Field("Weight", &WheelSetting::Weight);
  t.Field("Distance", &WheelSetting::Distance);
}

// Both fields are made of records with their own Reflect, so a field added to NewWheel or
// WheelSetting is registered there and not here.
void BikeControl::BikeWheels::Reflect(eng::TypeBuilder<BikeWheels>& t) {
  t.Field("wheel_new", &BikeWheels::wheel_new);
  t.Field("setting", &BikeWheels::setting);
}

// Both sources may be left unset; the sound and nitro steps test them before use.
void BikeControl::BikeSounds::Reflect(eng::TypeBuilder<BikeSounds>& t) {
  t.Field("nitro", &BikeSounds::nitro);
  t.Field("switchGear", &BikeSounds::switchGear);
}

// The two shift particles are the nitro flames. UpdateNitro skips an unset one and activates an
// inactive one, so the scene may keep them switched off.
void BikeControl::BikeParticles::Reflect(eng::TypeBuilder<BikeParticles>& t) {
  t.Field("brakeParticlePrefab", &BikeParticles::brakeParticlePrefab);
  t.Field("shiftParticle1", &BikeParticles::shiftParticle1);
  t.Field("shiftParticle2", &BikeParticles::shiftParticle2);
}

void BikeControl::BikeSetting::Reflect(eng::TypeBuilder<BikeSetting>& t) {
  t.Field("MainBody", &BikeSetting::MainBody);
  t.Field("bikeSteer", &BikeSetting::bikeSteer);
  t.Field("maxWheelie", &BikeSetting::maxWheelie);
  t.Field("speedWheelie", &BikeSetting::speedWheelie);
  t.Field("slipBrake", &BikeSetting::slipBrake);
  t.Field("springs", &BikeSetting::springs);
  t.Field("dampers", &BikeSetting::dampers);
  // bikePower and shiftPower are the two values curTorque switches between, the second while nitro
  // burns.
  t.Field("bikePower", &BikeSetting::bikePower);
  t.Field("shiftPower", &BikeSetting::shiftPower);
  t.Field("brakePower", &BikeSetting::brakePower);
  t.Field("shiftCentre", &BikeSetting::shiftCentre);
  t.Field("maxSteerAngle", &BikeSetting::maxSteerAngle);
  t.Field("maxTurn", &BikeSetting::maxTurn);
  t.Field("shiftDownRPM", &BikeSetting::shiftDownRPM);
  t.Field("shiftUpRPM", &BikeSetting::shiftUpRPM);
  t.Field("idleRPM", &BikeSetting::idleRPM);
  t.Field("stiffness", &BikeSetting::stiffness);
  t.Field("automaticGear", &BikeSetting::automaticGear);
  // Entry 0 has to stay the reverse ratio, since the gearbox steps treat gear 0 as reverse.
  t.Field("gears", &BikeSetting::gears);
  t.Field("LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed);
  t.Field("LimitForwardSpeed", &BikeSetting::LimitForwardSpeed);
}

// SteerRotation, efficiencyTable, deltaRotation1, deltaRotation2 and wheels are not registered, so
// their values come from the header or from running code and not from the scene.
void BikeControl::Reflect(eng::TypeBuilder<BikeControl>& t) {
  t.Field("script_game", &BikeControl::script_game);
  t.Field("script_vehicle", &BikeControl::script_vehicle);
  t.Field("parent_wheels", &BikeControl::parent_wheels);
  t.Field("network_view", &BikeControl::network_view);
  t.Field("lod_visible_0", &BikeControl::lod_visible_0);
  t.Field("hit_water", &BikeControl::hit_water);
  t.Field("bikeWheels", &BikeControl::bikeWheels);
  t.Field("bikeSounds", &BikeControl::bikeSounds);
  t.Field("bikeParticles", &BikeControl::bikeParticles);
  t.Field("bikeSetting", &BikeControl::bikeSetting);
  t.Field("idle_angle", &BikeControl::idle_angle);
  t.Field("MotorRotation", &BikeControl::MotorRotation);
  t.Field("steer", &BikeControl::steer);
  t.Field("brake", &BikeControl::brake);
  t.Field("slip", &BikeControl::slip);
  t.Field("Backward", &BikeControl::Backward);
  t.Field("steer2", &BikeControl::steer2);
  t.Field("accel", &BikeControl::accel);
  t.Field("shifmotor", &BikeControl::shifmotor);
  // Overwritten by each UpdateNitro pass, so a value from the data lasts only until the first one;
  // tune bikePower and shiftPower instead.
  t.Field("curTorque", &BikeControl::curTorque);
  t.Field("speed", &BikeControl::speed);
  t.Field("efficiencyTableStep", &BikeControl::efficiencyTableStep);
  t.Field("shiftDelay", &BikeControl::shiftDelay);
  t.Field("Pitch", &BikeControl::Pitch);
  // Read together with NeutralGear: 0 with neutral set is neutral, 0 without it is reverse, and 1
  // without it is first gear. The header's defaults start the bike in neutral.
  t.Field("currentGear", &BikeControl::currentGear);
  t.Field("NeutralGear", &BikeControl::NeutralGear);
  t.Field("motorRPM", &BikeControl::motorRPM);
  t.Field("wantedRPM", &BikeControl::wantedRPM);
  t.Field("w_rotate", &BikeControl::w_rotate);
  t.Field("myRigidbody", &BikeControl::myRigidbody);
  t.Field("shifting", &BikeControl::shifting);
  t.Field("Wheelie", &BikeControl::Wheelie);
  // Registered by name as well as the fields, so a renamed method should keep its string for
  // whoever looks it up.
  t.Method("ShiftUp", &BikeControl::ShiftUp);
  t.Method("ShiftDown", &BikeControl::ShiftDown);
  t.Method("AddLODController", &BikeControl::AddLODController);
  t.Method("Death", &BikeControl::Death);
}
