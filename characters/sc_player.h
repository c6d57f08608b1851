#pragma once
// The local player's controller: reads the HUD controls and the keyboard every frame, drives
// the controlled character and writes its state back into the HUD.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

class gui_convas_button;
class gui_label;
class in_joystick;
class sc_camera_new;
class WorldAssets;
class sc_man;
class WorldRules;
class sc_vehicle;
class sc_weapon;
class WindowOpener;
class ClassInput;
class ClassTakeObject;
namespace eng {
class AudioSource;
}

class sc_player : public eng::Behaviour {
  ENG_TYPE(sc_player, eng::Behaviour)

 public:
  // HUD input sets.
  enum class EnumInputSet { None = 0, OnFoot = 1, Driver = 2, Passenger = 3 };

  static constexpr int kHudOptionsWindow = 29;
  static constexpr float kFightPosTime = 3;
  static constexpr float kAimRayLength = 1000;
  // Developer key M: the push given to the driven vehicle.
  static constexpr float kPushForce = 100;

  // Values.
  bool controll = false;
  // The window now shown allows moving and driving.
  bool controll_local = true;
  bool snap_road = false;
  bool test_zoom = false;
  float player_speed = 6;
  float drink_effect = 1;
  float shot_power = 0;
  int input_index = 0;
  int vehicle_place_temp = 0;
  // What the aim ray hits: 0 nothing of interest, 1 a teammate, 2 anyone else.
  int ray_player = 0;

  // References.
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<sc_vehicle> script_vehicle_temp;
  eng::Ref<sc_camera_new> script_camera;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<WorldRules> script_network;
  eng::Ref<WindowOpener> script_windows;
  // Plays the item sounds.
  eng::Ref<eng::AudioSource> audio_source;
  std::vector<eng::Ref<eng::Object>> inputs;
  std::vector<eng::Ref<eng::Object>> ui_inputs;
  eng::Ref<eng::Object> input_all;
  eng::Ref<eng::Object> cross;
  eng::Ref<eng::Object> air_controll;
  eng::Ref<in_joystick> joystick;
  eng::Ref<gui_convas_button> but_use;
  eng::Ref<eng::Object> bar_car_health;
  eng::Ref<eng::Object> bar_health;
  eng::Ref<eng::Object> cross_0;
  eng::Ref<eng::Object> cross_1;
  eng::Ref<eng::Object> cross_2;
  eng::Ref<eng::Object> cross_3;
  eng::Ref<gui_label> img_weapon;
  eng::Ref<gui_label> lab_bullets;
  eng::Ref<gui_label> lab_weapon_name;
  eng::Ref<gui_label> lab_damage;
  eng::Ref<gui_label> lab_drink_effect;
  eng::Ref<gui_label> lab_vehicle;
  eng::Ref<gui_label> lab_air_heght;
  std::vector<eng::Ref<gui_label>> img_cross;
  eng::Color col_health{1, 1, 1, 1};
  eng::Color col_health_plus{0, 1, 0, 1};
  eng::Color col_health_minus{1, 0, 0, 1};

  // State.
  bool fight_pos = false;
  bool cursor_lock = false;
  bool wanted = false;
  int target_index = 0;
  int drop_count = 0;
  int old_weapon = 0;
  float damage_index = 0;
  float fight_timer = 0;
  float fight_pos_timer = kFightPosTime;
  float health_timer = 0;
  float drink_steer = 0;
  float drink_steer_random = 0;
  float brake_timer = 0;
  // Seconds a seat request has waited for its grant.
  float seat_request_timer = 0;

  // The player's inputs are frozen (death).
  bool input_frozen = false;
  // The input set now shown, as `input_index`.
  EnumInputSet input_set = EnumInputSet::None;

  void Start() override;
  void Update() override;

  // Life cycle.
  void SetPlayer(sc_man* man);
  void DeathPlayer();
  void ActivateInput(int input);
  void ActivateInput(EnumInputSet set) { ActivateInput(static_cast<int>(set)); }
  void DeActivateInput();
  void FightPos(bool activate, float timer);
  void PlayerDamage(int damage, const eng::Vector3& force);
  void NextTargetCam();
  void PrevTargetCam();
  void ButNextCam();
  void ButPrevCam();

  // On-foot actions.
  void ButRun();
  void ButJump();
  void NextWeapon();
  void PreviousWeapon();
  void ShowWeapon();
  void ButReload();
  void ButHouse();
  void TakeDropWeapon();
  void TakeObject();
  void ButBaggage();
  void ButDropObject();
  void ButInventory();
  void UseObject();
  void Grenade();
  void PostGranadeSelectWeapon();
  // Body needs: every five seconds; adding power and satiety (kept within 0..100); the wanted
  // step (two calls raise the wanted level by one).
  void HealthTimer();
  void AddPower(float value);
  void AddSatiety(float value);
  void Wanted();
  // The power after one body-needs step.
  static float PowerStep(float power, float satiety, bool running, bool heavy);
  // Forwards to the game manager's rank score and promotion.
  void AddRankScore(int score);
  // Boarding and leaving a vehicle; driving helpers.
  static constexpr float kSeatRequestSeconds = 3;
  static constexpr float kRoadSnapSpeed = 25;
  static constexpr float kReverseBrakeSeconds = 0.5f;
  // Asks for the seat the proximity scan found.
  void BoardingRequest();
  // The controlled character has taken a seat or left it.
  void SitVehicle(sc_vehicle* _vehicle);
  void OutVehicle();
  void SetVehicle(sc_vehicle* _vehicle, int _place);
  void AngleVehicleControl();
  void ButSirena();
  // One frame of the throttle and steering ramps.
  static float ThrottleStep(float throttle, bool forward, bool back, float axis, float dt);
  static float SteerStep(float steer, bool right, bool left, float axis, float drink, float dt);
  // The steer that turns a vehicle of heading `yaw` toward the street grid, when it applies.
  static std::optional<float> RoadSteer(float yaw);
  static void ReflectDrive(eng::TypeBuilder<sc_player>& t);

  // The local walking direction of the keys (axes Vertical and Horizontal); diagonals keep
  // the length of two unit axes.
  static eng::Vector3 KeyDirection(float vertical, float horizontal);

  // The ammunition label: empty for endless weapons (over 1000 rounds), else "30 / 4".
  static std::string BulletsText(int bullets, int clips);
  // Armour and helmet sprite index 0..4 of their health 0..100.
  static int SpriteIndex(int health);
  // Spawn-protection bar index: 24 when protection starts, 0 after 3 s.
  static int BlockedIndex(float blocked_timer);

  // The HUD control holder of the window manager; null without one.
  ClassInput* class_input() const;
  // The character driven now: set, alive and controlled.
  sc_man* ControlledMan() const;

  static void Reflect(eng::TypeBuilder<sc_player>& t);

 private:
  // Per-frame steps.
  void CursorCapture();
  void FadeDamage(float dt);
  void FadeDrink(float dt);
  void UpdateControlled(sc_man& man, float dt);
  void UpdateInputSet(const sc_man& man);
  void AimRay(const sc_man& man);
  void OnFoot(sc_man& man, float dt);
  void OnFootKeys(sc_man& man);
  void OnFootFire(sc_man& man, float dt);
  // Weapon aim from the camera; keys 1-9 and the captured mouse's left button.
  void WeaponAim(sc_man& man);
  void OnFootWeaponKeys(sc_man& man, float dt);
  void AimZoom(sc_man& man);
  void BoardingStep(sc_man& man, float dt);
  void VehicleBranch(sc_man& man, float dt);
  void DriverControls(sc_vehicle& vehicle, float dt);
  void DriverKeys(sc_man& man, sc_vehicle& vehicle);
  void TurretControls(sc_vehicle& vehicle);
  void Crosshair();
  void AnyInputKeys();
  void CycleTarget(int step);

  // HUD write-back.
  void WriteHud(const sc_man& man, float dt);
  void WriteWeaponHud(const sc_man& man);
  void WriteHealthBar(const sc_man& man, float dt);
  void WriteArmour(const sc_man& man);
  void WriteHudButtons(const sc_man& man);
  void WriteTakeWeapon();

  bool MoveLocked() const;
  // The catalogue entry of the carried item; null when nothing (or nothing known) is carried.
  const ClassTakeObject* CarriedItem(const sc_man& man) const;
  void PlayItemSound(const std::string& clip);
  void ForcedDrop(sc_man& man);
  void UseCarried(const sc_man& man);
  void ShowNoEnergy();
  sc_weapon* Weapons() const;
};
