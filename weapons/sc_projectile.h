#pragma once
// A thrown or launched projectile (grenade, rocket): it flies under physics, may home on a
// target, and explodes when its fuse runs out or on contact. The peer that launched it owns
// it, decides the explosion and creates the area effect; every peer shows the visual effect.
// Copies on the other peers follow the owner's pose: position, then Euler angles.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Rigidbody;
class TextMesh;
class Transform;
class network_view;
}  // namespace eng

class Character;
class WorldAssets;

class sc_projectile : public eng::Behaviour {
  ENG_TYPE(sc_projectile, eng::Behaviour)

 public:
  // Fuse basis of `destroy_timer_speed`: the time to fly this far.
  static constexpr float kFuseDistance = 1000;
  static constexpr float kFollowRate = 100;
  static constexpr float kHomingTurnRate = 5;
  static constexpr float kHomingAcceleration = 10;
  static constexpr float kAimHeight = 0.5f;
  // A visual effect lives at most this long, whatever a peer's copy says.
  static constexpr float kMaxEffectSeconds = 60;
  static constexpr int kProjectileCameraWindow = 15;

  // Entries of the registry's `explosion` and `explosion_effect` lists; 0 none.
  int explosion = 0;
  int explosion_effect = 0;
  int damage = 100;
  // Contacts that do not yet explode a contact-fused projectile.
  int hit_exp_count = 0;
  int weapon = 0;
  float radius = 10;
  // The fuse: seconds left.
  float destroy_timer = 3;
  float destroy_effect_timer = 3;
  float force = 2000;
  float speed = 50;
  bool snap = false;
  bool gravity = true;
  bool hit_exp = false;
  bool destroy_timer_speed = false;
  bool camera_view = false;
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::TextMesh> text_mesh;
  eng::Ref<WorldAssets> script_game;
  eng::Ref<Character> parent_man;
  eng::Ref<eng::network_view> network_view;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // This peer simulates the projectile: offline, or it owns the view.
  bool IsOwner() const;
  // Owner side: the area effect here, the visual effect everywhere, then the projectile goes.
  void Explode(const eng::Vector3& angle);
  void ExplodeRpc(eng::Vector3 position, eng::Vector3 angle);

  static void Reflect(eng::TypeBuilder<sc_projectile>& t);

 private:
  void ShowCountdown();
  void FollowOwner(float dt);
  void Home(float dt);
  void Snap(const eng::Collision& collision);
  void CreateAreaEffect();
  void DestroySelf();
  WorldAssets* Game();

  bool exploded_ = false;
  bool pose_received_ = false;
};
