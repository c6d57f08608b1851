// Scene-data fields of OstrelVehicleController and its records.
#include "engine/audio/audio_fields.h"
#include "engine/core/reflect.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game_base/world_assets.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"
#include "vehicles/sc_vehicle.h"

using C = OstrelVehicleController;

// Each entry ties a name to a member. The two are separate, so renaming the member alone leaves
// the registered name as it was.
void OstrelCurve::Reflect(eng::TypeBuilder<OstrelCurve>& t) {
  t.Field("keys", &OstrelCurve::keys);
}

void C::TorqueAdjustmentClass::Reflect(eng::TypeBuilder<TorqueAdjustmentClass>& t) {
  using T = TorqueAdjustmentClass;
  // The gear figures end up as speed bands: the engine sound reads a lower and an upper km/h limit
  // for the current gear.
  t.Field("engineTorque", &T::engineTorque);
  t.Field("numberOfGears", &T::numberOfGears);
  t.Field("speedOfGear", &T::speedOfGear);
  t.Field("manualAdjustmentOfTorques", &T::manualAdjustmentOfTorques);
  t.Field("gears", &T::gears);
  t.Field("minVelocityGears", &T::minVelocityGears);
  t.Field("idealVelocityGears", &T::idealVelocityGears);
  t.Field("maxVelocityGears", &T::maxVelocityGears);
}

void C::AerodynamicAdjustmentClass::Reflect(eng::TypeBuilder<AerodynamicAdjustmentClass>& t) {
  using T = AerodynamicAdjustmentClass;
  t.Field("extraGravity", &T::extraGravity);
  t.Field("feelingHeavy", &T::feelingHeavy);
  // Serves as the lower bound of Inclination(), whose upper bound is 1, so it should stay between
  // 0 and 1. At 1 the tilt of the car no longer matters.
  t.Field("horizontalDownForce", &T::horizontalDownForce);
  t.Field("verticalDownForce", &T::verticalDownForce);
}

void C::StabilizeSlippageClass::Reflect(eng::TypeBuilder<StabilizeSlippageClass>& t) {
  t.Field("stabilize", &StabilizeSlippageClass::stabilize);
  // The share of the body's yaw change passed on to the velocity: 0 leaves the direction of travel
  // alone, 1 turns it by the full angle.
  t.Field("adjustment", &StabilizeSlippageClass::adjustment);
}

void C::StabilizeTheAngularRotationClass::Reflect(
    eng::TypeBuilder<StabilizeTheAngularRotationClass>& t) {
  t.Field("stabilize", &StabilizeTheAngularRotationClass::stabilize);
  // A rate per second here, unlike the share of the same name in the slippage record, because
  // UpdateYawDamping multiplies it by dt.
  t.Field("adjustment", &StabilizeTheAngularRotationClass::adjustment);
}

void C::StabilizeTurnsClass::Reflect(eng::TypeBuilder<StabilizeTurnsClass>& t) {
  using T = StabilizeTurnsClass;
  t.Field("stabilize", &T::stabilize);
  // Scales the tyre-force assist as well as the slip, so 0 switches the assist forces off even
  // with stabilize set.
  t.Field("tireSlipsFactor", &T::tireSlipsFactor);
  // A distance along the wheel's forward direction, while helpToStraightenOut is a factor on a
  // height.
  t.Field("helpToTurn", &T::helpToTurn);
  t.Field("helpToStraightenOut", &T::helpToStraightenOut);
  t.Field("downForce", &T::downForce);
  t.Field("slideOnSlopes", &T::slideOnSlopes);
}

void C::VehicleAdjustmentClass::Reflect(eng::TypeBuilder<VehicleAdjustmentClass>& t) {
  using T = VehicleAdjustmentClass;
  t.Field("centerOfMass", &T::centerOfMass);
  t.Field("volant", &T::volant);
  t.Field("angle_x_Velocity", &T::angle_x_Velocity);
  t.Field("startOn", &T::startOn);
  t.Field("brakeForce", &T::brakeForce);
  t.Field("vehicleMass", &T::vehicleMass);
  // This and the three entries after it are records with their own Reflect functions above, so a
  // new setting inside one of them is registered there.
  t.Field("_aerodynamics", &T::_aerodynamics);
  t.Field("stabilizeSlippage", &T::stabilizeSlippage);
  t.Field("improveRotation", &T::improveRotation);
  t.Field("improveControl", &T::improveControl);
}

void C::WheelClass::Reflect(eng::TypeBuilder<WheelClass>& t) {
  // The model that the remote copy moves and steers, and whose local height the bump sound
  // watches. A wheel without one is skipped in both places.
  t.Field("wheelMesh", &WheelClass::wheelMesh);
  t.Field("wheelCollider", &WheelClass::wheelCollider);
  t.Field("wheelDrive", &WheelClass::wheelDrive);
  t.Field("wheelTurn", &WheelClass::wheelTurn);
  t.Field("skidMarkShift", &WheelClass::skidMarkShift);
}

// Four named members rather than a list, so a wheel's position on the car comes from its name and
// not from an order in the data.
void C::VehicleWheelsClass::Reflect(eng::TypeBuilder<VehicleWheelsClass>& t) {
  t.Field("rightFrontWheel", &VehicleWheelsClass::rightFrontWheel);
  t.Field("leftFrontWheel", &VehicleWheelsClass::leftFrontWheel);
  t.Field("rightRearWheel", &VehicleWheelsClass::rightRearWheel);
  t.Field("leftRearWheel", &VehicleWheelsClass::leftRearWheel);
}

void C::VehicleSoundsClass::Reflect(eng::TypeBuilder<VehicleSoundsClass>& t) {
  using T = VehicleSoundsClass;
  // The highest engine pitch in gear. It should be at least kQuietFloor, which is the lower end of
  // the same clamp.
  t.Field("speedOfEngineSound", &T::speedOfEngineSound);
  t.Field("engineSound", &T::engineSound);
  t.Field("skiddingSound", &T::skiddingSound);
  t.Field("wheelImpactSound", &T::wheelImpactSound);
  // The first entry must be set for any crash to be heard, because SetUpSounds makes the crash
  // source only then.
  t.Field("collisionSounds", &T::collisionSounds);
}

void C::VehicleSkidMarksClass::Reflect(eng::TypeBuilder<VehicleSkidMarksClass>& t) {
  t.Field("brandWidth", &VehicleSkidMarksClass::brandWidth);
  // Divides the skid thresholds, so larger values make skids start sooner. SetUpSounds treats zero
  // and below as 1.
  t.Field("sensibility", &VehicleSkidMarksClass::sensibility);
}

void C::Reflect(eng::TypeBuilder<C>& t) {
  // The crash sound comes from the car's owner.
  eng::net::AllowRemoteCalls<C>({{"CrushRpc", eng::net::CallSender::kOwner}});
  t.Field("script_game", &C::script_game);
  t.Field("script_vehicle", &C::script_vehicle);
  t.Field("_vehicleTorque", &C::_vehicleTorque);
  t.Field("_vehicleSettings", &C::_vehicleSettings);
  t.Field("_wheels", &C::_wheels);
  t.Field("_sounds", &C::_sounds);
  t.Field("_skidMarks", &C::_skidMarks);
  t.Field("skidMarksShader", &C::skidMarksShader);
  t.Field("theEngineIsRunning", &C::theEngineIsRunning);
  t.Field("isInsideTheCar", &C::isInsideTheCar);
  t.Method("CrushRpc", &C::CrushRpc);
}
