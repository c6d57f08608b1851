#pragma once
// The alternative physics controller of a four-wheeled car. It drives the body through four
// wheel colliders placed by the template and adds its own forces: an engine switched on and
// off, an automatic gearbox whose gears are speed bands with their own torque curves, a brake
// that acts on the body, a steering-wheel model, stabilisers and a tyre-force assist. It also
// plays the car's engine, tyre and crash sounds and draws its skid marks. Speeds here are km/h.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace eng {
class AudioSource;
class MeshFilter;
class Rigidbody;
class WheelCollider;
class network_view;
}  // namespace eng
class WorldAssets;
class sc_vehicle;
class OstrelSkidMarkPool;

// A curve through keys (x, y) with flat tangents; outside its keys it keeps the end values.
class OstrelCurve {
  ENG_RECORD(OstrelCurve)
 public:
  std::vector<eng::Vector2> keys;
  float Evaluate(float x) const;
  static void Reflect(eng::TypeBuilder<OstrelCurve>& t);
};

class OstrelVehicleController : public eng::Behaviour {
  ENG_TYPE(OstrelVehicleController, eng::Behaviour)

 public:
  static constexpr int kGearSlots = 12;
  static constexpr float kMaxKMh = 350;

  class TorqueAdjustmentClass {
    ENG_RECORD(TorqueAdjustmentClass)
   public:
    TorqueAdjustmentClass();
    float engineTorque = 3;
    int numberOfGears = 6;
    float speedOfGear = 1.5f;
    std::vector<float> manualAdjustmentOfTorques;
    std::vector<OstrelCurve> gears;
    std::vector<int> minVelocityGears;
    std::vector<int> idealVelocityGears;
    std::vector<int> maxVelocityGears;
    static void Reflect(eng::TypeBuilder<TorqueAdjustmentClass>& t);
  };

  class AerodynamicAdjustmentClass {
    ENG_RECORD(AerodynamicAdjustmentClass)
   public:
    bool extraGravity = true;
    float feelingHeavy = 1;
    float horizontalDownForce = 0.3f;
    float verticalDownForce = 0.8f;
    static void Reflect(eng::TypeBuilder<AerodynamicAdjustmentClass>& t);
  };

  class StabilizeSlippageClass {
    ENG_RECORD(StabilizeSlippageClass)
   public:
    bool stabilize = false;
    float adjustment = 0.6f;
    static void Reflect(eng::TypeBuilder<StabilizeSlippageClass>& t);
  };

  class StabilizeTheAngularRotationClass {
    ENG_RECORD(StabilizeTheAngularRotationClass)
   public:
    bool stabilize = true;
    float adjustment = 2;
    static void Reflect(eng::TypeBuilder<StabilizeTheAngularRotationClass>& t);
  };

  class StabilizeTurnsClass {
    ENG_RECORD(StabilizeTurnsClass)
   public:
    bool stabilize = true;
    float tireSlipsFactor = 0.85f;
    float helpToTurn = 0.35f;
    float helpToStraightenOut = 0.1f;
    float downForce = 3;
    float slideOnSlopes = 3;
    static void Reflect(eng::TypeBuilder<StabilizeTurnsClass>& t);
  };

  class VehicleAdjustmentClass {
    ENG_RECORD(VehicleAdjustmentClass)
   public:
    VehicleAdjustmentClass();
    eng::Ref<eng::Object> centerOfMass;
    eng::Ref<eng::Object> volant;
    OstrelCurve angle_x_Velocity;
    bool startOn = true;
    float brakeForce = 0.125f;
    int vehicleMass = 2000;
    AerodynamicAdjustmentClass _aerodynamics;
    StabilizeSlippageClass stabilizeSlippage;
    StabilizeTheAngularRotationClass improveRotation;
    StabilizeTurnsClass improveControl;
    static void Reflect(eng::TypeBuilder<VehicleAdjustmentClass>& t);
  };

  class WheelClass {
    ENG_RECORD(WheelClass)
   public:
    eng::Ref<eng::Object> wheelMesh;
    eng::Ref<eng::Object> wheelMeshChild;
    eng::Ref<eng::WheelCollider> wheelCollider;
    bool wheelDrive = true;
    bool wheelTurn = false;
    float skidMarkShift = 0;
    eng::Vector3 wheelWorldPosition;
    static void Reflect(eng::TypeBuilder<WheelClass>& t);
  };

  class VehicleWheelsClass {
    ENG_RECORD(VehicleWheelsClass)
   public:
    WheelClass rightFrontWheel;
    WheelClass leftFrontWheel;
    WheelClass rightRearWheel;
    WheelClass leftRearWheel;
    static void Reflect(eng::TypeBuilder<VehicleWheelsClass>& t);
  };

  class VehicleSoundsClass {
    ENG_RECORD(VehicleSoundsClass)
   public:
    float speedOfEngineSound = 3.5f;
    eng::AudioClip* engineSound = nullptr;
    eng::AudioClip* skiddingSound = nullptr;
    eng::AudioClip* wheelImpactSound = nullptr;
    std::vector<eng::AudioClip*> collisionSounds;
    static void Reflect(eng::TypeBuilder<VehicleSoundsClass>& t);
  };

  class VehicleSkidMarksClass {
    ENG_RECORD(VehicleSkidMarksClass)
   public:
    float brandWidth = 0.3f;
    float sensibility = 2;
    static void Reflect(eng::TypeBuilder<VehicleSkidMarksClass>& t);
  };

  // What one wheel remembers between frames for its sounds and its skid mark.
  struct WheelMemory {
    float last_height = 0;
    float impact_threshold = 0;
    float lateral_slip = 0;
    float forward_slip = 0;
    float revolutions = 0;
    bool skidding = false;
    eng::Vector3 last;
    eng::Ref<eng::MeshFilter> mark;
  };

  // A gear change in flight: after 0.4 s it sets `gear`, then holds the gearbox for the
  // `timeAutoGear` of that moment.
  struct GearChange {
    int gear = 0;
    float wait = 0;
    bool set = false;
  };

  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_vehicle> script_vehicle;
  TorqueAdjustmentClass _vehicleTorque;
  VehicleAdjustmentClass _vehicleSettings;
  VehicleWheelsClass _wheels;
  VehicleSoundsClass _sounds;
  VehicleSkidMarksClass _skidMarks;
  std::string skidMarksShader;
  bool theEngineIsRunning = false;
  float KMh = 0;
  float KMh_local = 0;
  int currentGear = 0;
  bool handBrakeTrue = false;
  bool isInsideTheCar = false;

  // Inputs and engine.
  float verticalInput = 0;
  float horizontalInput = 0;
  float engineInput = 0;
  bool enableEngineSound = false;
  bool youCanCall = true;
  // Gearbox and wheel average.
  bool changinGearsAuto = false;
  float timeAutoGear = 0;
  int groundedWheels = 0;
  float sumRPM = 0;
  float mediumRPM = 0;
  // Steering.
  float angle1Ref = 0;
  float angle2Volant = 0;
  float volantStartRotation = 0;
  float maxAngleVolant = 0;
  float angleRefVolant = 0;
  float leftDifferential = 1;
  float rightDifferential = 1;
  // Brakes.
  float brakeVerticalInput = 0;
  float currentBrakeValue = 0;
  float handBrake_Input = 0;
  float totalFootBrake = 0;
  float totalHandBrake = 0;
  float forceEngineBrake = 0;
  float absBrakeInput = 0;
  float absSpeedFactor = 0;
  bool isBraking = false;
  bool brakingAuto = false;
  // Body forces and tyre model.
  float additionalCurrentGravity = 0;
  float currentDownForceVehicle = 0;
  float startDownForceVehicle = 0;
  float previousRotation = 0;
  bool colliding = false;
  float reverseForce = 0;
  eng::Vector2 tireSL;
  eng::Vector2 tireFO;
  bool wheelFDIsGrounded = false;
  bool wheelFEIsGrounded = false;
  bool wheelTDIsGrounded = false;
  bool wheelTEIsGrounded = false;
  eng::Vector3 net_wheel_sp_0;
  eng::Vector3 net_wheel_sp_1;
  eng::Vector3 net_wheel_sp_2;
  eng::Vector3 net_wheel_sp_3;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Rigidbody> rigid_body;

  // Sounds and skid marks.
  eng::Ref<eng::AudioSource> engine_source;
  eng::Ref<eng::AudioSource> wheel_beats_source;
  eng::Ref<eng::AudioSource> skid_source;
  eng::Ref<eng::AudioSource> crash_source;
  float pitchAUD = 1;
  float speedLerpSound = 5;
  float sensibilitySkid1 = 0.5f;
  float sensibilitySKid2 = 1.5f;
  float maxSKidSensibility = 0.6f;
  bool forwardSKid = false;
  std::array<WheelMemory, 4> memory;

  // Timed routines, stepped by the frame update.
  float engine_switch_wait = -1;  // the engine runs when it reaches 0; -1 when none runs
  float can_call_wait = 0;        // seconds left until pedal and key act again
  std::vector<GearChange> gear_changes;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;

  void CrushRpc();
  void EngineSwitch(bool on);
  void StartEngineTime();
  void TurnOffEngineTime();
  void TimeAutoGears(int gear);

  // The four wheels in the order right front, left front, right rear, left rear.
  std::array<WheelClass*, 4> Wheels();
  std::array<const WheelClass*, 4> Wheels() const;
  bool Grounded(int wheel) const;
  // Speed band of forward gear g (1-based) in km/h; zero when the arrays lack the gear.
  float GearMin(int g) const;
  float GearIdeal(int g) const;
  float GearMax(int g) const;
  // Whether the wheel average has a value (some wheel is grounded).
  bool HasMediumRPM() const { return groundedWheels > 0; }

  static void Reflect(eng::TypeBuilder<OstrelVehicleController>& t);

 private:
  bool Remote() const;
  float Sog() const;
  float GearCurve(int index, float kmh) const;
  float TorqueFactor(int g) const;
  void SetUpBody();
  void ReadSpeeds();
  void ReadInputs();
  void AverageWheels();
  void StepRoutines(float dt);
  void UpdateEngineSwitch();
  bool EngineKey();
  void PlaceWheelModels();
  void UpdateGearbox();
  void UpdateForwardShifts();
  void UpdateDriveTorque();
  float WheelTorque(const WheelClass& w) const;
  void UpdateBrakes();
  void UpdateSteering(float dt);
  void UpdateSpeedLimiter();
  void UpdateYawSlip();
  void UpdateAntiRoll();
  void UpdateAirAttitude();
  void UpdateYawDamping(float dt);
  void UpdateDownForce();
  void UpdateExtraGravity(float dt);
  void UpdateTyreAssist(float dt);
  void TyreAssist(WheelClass& w, float dt);
  void UpdateBodyBrake();
  float Inclination() const;
  float Travel(const WheelClass& w) const;
  void UpdateRemote(float dt);

  // Sounds (ostrel_vehicle_sound.cpp).
  void SetUpSounds();
  eng::AudioSource* MakeSource(const char* name, float volume, eng::AudioClip* clip, bool loop);
  void UpdatePitchTarget(float dt);
  void UpdateEngineSource(float dt);
  void RemoteEngineSound(float dt);
  void UpdateWheelImpacts();
  void UpdateSkidSound(float dt);
  void ReadWheelSlips();
  bool LockedOrSpinning(int wheel) const;
  float WheelspinLimit() const;

  // Skid marks (ostrel_skid_marks.cpp).
  void SetUpSkidMarks();
  void UpdateSkidMarks();
  bool MarkStep(int wheel, bool continuing);
  void ReleaseSkidMarks();

  bool started_ = false;
  int last_engine_state_ = 0;
};
