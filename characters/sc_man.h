#pragma once
// The character of every person: local player, remote copies, bots, city characters and
// mission actors. Data, set-up, the per-frame order and movement; seats, damage, carried
// objects and replication grow in their own sources.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "game_base/character.h"

namespace eng {
class Animator;
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
class Renderer;
class Rigidbody;
class SpriteRenderer;
class TextMesh;
class Transform;
class network_view;
}  // namespace eng

class ClassTakeObject;
class HouseStorage;
class WorldAssets;
class sc_mp_icon;
class sc_player_network;
class sc_radar_icon_man;
class sc_take_object;
class sc_traffic;
class sc_vehicle;
class sc_weapon;

class sc_man : public Character {
  ENG_TYPE(sc_man, Character)

 public:
  // The character behind a seat's occupant or a weapon's holder; null for another kind.
  static sc_man* Of(Character* character) { return dynamic_cast<sc_man*>(character); }
  static const sc_man* Of(const Character* character) {
    return dynamic_cast<const sc_man*>(character);
  }

  static constexpr float kFailHeight = -30;
  static constexpr float kBlockedSeconds = 3;
  static constexpr float kCollisionSpeed = 15;
  static constexpr const char* kProjectileTag = "Projectile";

  // --- References.
  eng::Ref<sc_vehicle> script_vehicle_challenge;
  eng::Ref<sc_vehicle> go_to_vehicle;
  eng::Ref<sc_vehicle> current_car;
  eng::Ref<sc_take_object> take_object_script;
  // The loose world object the last drop made.
  eng::Ref<eng::Object> object_temp;
  // The house interior the character stands in, written by the interiors.
  eng::Ref<HouseStorage> script_home;
  eng::Ref<sc_traffic> script_traffic;
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::Transform> cam_point;
  eng::Ref<eng::Transform> pelvis;
  eng::Ref<eng::Transform> spine;
  eng::Ref<eng::Transform> head;
  eng::Ref<eng::Transform> blocked_transform;
  eng::Ref<sc_player_network> player_info;

  // --- Flags.
  bool grounded = false;
  bool sit_vehicle = false;
  bool swim = false;
  bool bank = false;
  bool no_clothes = false;
  bool no_helmet = false;
  bool no_backpack = false;
  bool lod = false;
  bool blocked = false;

  // --- Integers.
  int band = 0;
  int armor = 0;
  int helmet = 0;
  int back_pack = 0;
  int hand_texture = 0;
  int vehicle_id = 0;
  int vehicle_place = 0;
  int go_vehicle_place = 0;
  int challenge = 0;
  int info_id = 0;
  int price = 0;
  int work = 0;
  int team = 0;
  int health = 100;
  int health_max = 100;
  int health_armor = 100;
  int health_helmet = 100;
  int man = 0;
  int take_object = 0;
  int current_object = 0;
  int race_round = 0;
  int race_point = 0;
  int race_distance = 0;
  // Id of the character's network view; 0 while it has none.
  int view_id = 0;

  // --- Floats.
  float speed = 1.2f;
  float speed_walk = 2;
  float speed_run = 5;
  float agility = 10;
  float swim_timer = 0;
  float step_timer = 0;
  float force = 1;
  float steer_wheel_scale = 1;
  float flash_effect = 0;
  float blocked_timer = 0;

  // --- Vectors.
  eng::Vector3 direction;
  eng::Vector3 direction_lerp;
  eng::Vector3 rotation;
  eng::Vector3 centr_mass;
  eng::Vector3 taxi_position;
  eng::Vector3 armor_pos;
  eng::Vector3 helmet_pos;
  float armor_scale = 1;
  float armor_scale2 = 1;
  float helmet_scale = 1;

  // --- Rig and visuals.
  eng::Ref<eng::Transform> mesh;
  std::vector<eng::Ref<eng::Renderer>> scin;
  eng::Ref<eng::TextMesh> name_mesh;
  eng::Ref<eng::SpriteRenderer> rank_mesh;
  // Hit bones; the index is the bone number of Damage.
  std::vector<eng::Ref<eng::Transform>> bone;
  eng::Ref<eng::Animator> animator;
  eng::RaycastHit raycast;

  // --- State kept between frames.
  bool can_collision = false;
  bool activate_man_comp = false;
  bool activate_car_comp = false;
  float timer_force = 0;
  float ground_timer = 5;
  int net_place = 0;
  int go_car_distance = 10;
  int current_armor = 0;
  int current_helmet = 0;
  int current_back_pack = 0;
  eng::Vector3 direction_temp;
  eng::Vector3 transform_direction;

  // --- Components.
  eng::Ref<sc_weapon> script_weapon;
  eng::Ref<sc_mp_icon> script_icon;
  eng::Ref<sc_radar_icon_man> script_radar_icon;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::NavMeshAgent> nav_mesh_agent;
  eng::Ref<eng::Rigidbody> rigidbody_;
  eng::Ref<eng::CapsuleCollider> collider_com;
  eng::Ref<eng::CapsuleCollider> collider_spine;
  eng::Ref<eng::Renderer> lod_visible_0;
  eng::Ref<eng::Renderer> lod_visible_1;
  eng::Ref<eng::Object> armor_transform;
  eng::Ref<eng::Object> helmet_transform;
  eng::Ref<eng::Object> back_pack_transform;

  // --- Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  // --- Model.
  void SetPlayerInfo(sc_player_network* _player, int _team);
  void FindPlayerInfo();
  void AddWanted(int _score);
  void DrawSkin(bool _active);
  void ActivateCollision();
  void AddLODController();
  void CheckFail();
  // This peer simulates the character: offline, or its network view is this peer's.
  bool HasLocalAuthority() const override;
  // World points of the head and the camera anchor; 1.6 m above the feet when the rig lacks
  // them.
  eng::Vector3 HeadPosition() const;
  eng::Vector3 CamPointPosition() const;
  void HideNameTag();
  // The character's weapon holder; null without one.
  sc_weapon* Weapons() const;

  // --- Movement.
  void SetRotation(const eng::Vector3& _rot);
  void SetRotationY(float _rot, float _speed);
  void SetRotationX(float _rot);
  void Jump();
  void Swim();
  void Step();
  void ActivateManComp();
  void ActivateCarComp();
  // Collision damage of a contact; split out of the callback so that rules are testable.
  void CollisionDamage(const eng::Vector3& relative_velocity, size_t contact_count,
                       bool other_is_projectile, bool other_has_body);
  // Footstep surface of a physics material name (see sound_step).
  static int StepSurface(const eng::RaycastHit& hit, bool swimming);

  // --- Seats and calls.
  static constexpr float kBoardDistance = 4;
  void SitVehicle(sc_vehicle* _vehicle, int _place);
  void OutVehicle(bool _crash);
  void GoToVehicle(sc_vehicle* _vehicle, int _place, int _distance);
  void SetTaxi(int _taxi);
  void SetTaxiRpc(int _taxi);
  void UndoChallenge();
  void UndoChallengeRpc();
  // The door a seat's occupant leaves by: its own door, or when that side is blocked the
  // seat's second door, else the neighbour's door (seat 0 to 1, seat 2 to 3).
  static eng::Object* ExitPoint(const sc_vehicle& _vehicle, int _place, bool _blocked);
  // Network view id of the character; 0 without a view.
  int ViewId() const;
  // The local player's own character.
  bool IsOwnPlayer() const;
  static void ReflectSeats(eng::TypeBuilder<sc_man>& t);

  // --- Damage, armour and death.
  void Damage(int _damage, const eng::Vector3& _force, const eng::Vector3& _point,
              int _bone) override;
  void DamageRpc(int _damage, eng::Vector3 _force, eng::Vector3 _point, int _bone);
  void Flash(int _damage);
  void FlashRpc(int _damage);
  // Index of the nearest hit bone strictly closer than 1 m to the world point; 0 when none.
  int FindHitBone(const eng::Vector3& _point) const;
  void SetHealth(int _health);
  void SetHealthRpc(int _health);
  void AddHealth(int _health);
  void AddArmor(int _armor, bool _full);
  void AddHelmet(int _helmet, bool _full);
  void AddBackPack(int _back_pack);
  void DestroyMan();
  void DestroyManRpc();
  void Death();
  void RagDoll(bool _activate);
  void RagDollFalse();
  void ActivateComponents(bool _activate);
  void ReSpawn();

  // --- Carried objects.
  void TakeObject();
  // Ends carrying; `_drop` leaves the object in the world as a loose object.
  void DropObject(bool _drop);
  // Set or clear the request on the character's owner.
  void TakeObjectNet(int _object);
  void TakeObjectNetRpc(int _object);
  void DropObjectNet();
  void DropObjectNetRpc();

  static void Reflect(eng::TypeBuilder<sc_man>& t);

 private:
  void UpdateNameTag();
  void UpdateBlockedMarker();
  void UpdateAuthority(float dt);
  void UpdateRequested();
  void UpdateLod();
  void UpdateRankBadge();
  // The minimap marker and the radar icon: created once, shown by the team rule.
  void UpdateMapIcons();
  // Gives back the map icons when the character goes.
  void ReleaseMapIcons();
  // Returns false when the frame must end early (the seat walked to is gone).
  bool UpdateOnFoot(float dt);
  void UpdateSeated(float dt);
  // A fallen motorbike throws its living rider off along its way.
  void ThrowOffBike(const sc_vehicle& bike);
  void CheckGround();
  void UpdateFriction();
  void Drive(float dt);
  void FeedAnimator(float dt);
  void UpdateCarriedObject();
  void ShowCarriedModel(const ClassTakeObject& entry);
  void RemoveCarriedModel();
  bool UpdateGoToVehicle();
  void ResolveRemoteSeat();
  void FollowSeat();
  // Leaves the seat; an evicted occupant keeps the newcomer's claim and engine untouched.
  void LeaveSeat(bool _crash, bool _evicted);
  int bad_seat_logged_ = -1;
  void TurnTowardYaw(float yaw, float factor);
  bool IsMasterClient() const;
  // The badge's current sprite names an image that loads.
  bool rank_image_ = false;
  // Sender of the remote call being handled is this character's owner or the master client.
  bool SenderOwnsOrIsMaster(const char* method) const;
  // The death push on the hit bone, bounded by the ragdoll's mass.
  eng::Vector3 DeathPush(const eng::Vector3& force) const;
  // Parts of the worn models moved onto the bones, kept to hide or drop them with the model.
  std::vector<eng::Ref<eng::Object>> armor_parts_;
  std::vector<eng::Ref<eng::Object>> helmet_parts_;
  std::vector<eng::Ref<eng::Object>> back_pack_parts_;
};
