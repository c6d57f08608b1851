#pragma once
// A character's replication: on the peer that owns the character's network view it writes the
// character's state (ClassManSync) at each send step; on every other peer it checks and applies
// the owner's frames and makes the copy follow them smoothly each frame. Offline it removes
// itself and the view.
#include <cstdint>
#include <string>
#include <string_view>

#include "characters/class_man_sync.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game_base/peer_values.h"

namespace eng {
class Animator;
class Rigidbody;
class network_view;
}  // namespace eng

class WorldAssets;
class sc_man;
class sc_weapon;

class sc_man_network : public eng::Behaviour {
  ENG_TYPE(sc_man_network, eng::Behaviour)

 public:
  // A copy farther than this from the received position jumps there.
  static constexpr float kJumpDistance = 3;
  // A copy's physics speed above this is cut at once.
  static constexpr float kFallSpeed = 10;
  // Animation states, seats and worn items beyond these are not ours.
  static constexpr int kMaxAnimState = 255;
  static constexpr int kMaxSeats = 32;
  static constexpr float kWorldLimit = peer_values::kWorldLimit;
  static constexpr float kFlashMax = 300;

  eng::Ref<eng::Animator> animator;
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_weapon> script_weapon;
  eng::Ref<eng::Rigidbody> rigid_body;
  float anim_ver = 0;
  float anim_hor = 0;
  float anim_av = 0;
  float steer = 0;
  float w_accuracy = 0;
  eng::Vector3 m_rotation;
  eng::Vector3 correctPlayerPos;
  eng::Vector3 correctPlayerRot;
  eng::Ref<WorldAssets> script_game;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // The owner's state now.
  ClassManSync Capture() const;
  // A copy takes a packed frame of its owner: checked, merged, and applied once complete.
  // False when the frame was dropped.
  bool Receive(std::string_view frame);
  // A copy's per-frame following of the last applied values.
  void Follow(float dt);
  // Why a received record cannot be applied to this character; empty when it can.
  std::string Refuse(const ClassManSync& s) const;
  // Frames dropped as malformed or out of range.
  int dropped_frames() const { return dropped_frames_; }

  static void Reflect(eng::TypeBuilder<sc_man_network>& t);

 private:
  void TakeComponents();
  void ObserveFirst();
  bool IsOwner() const;
  void CaptureCharacter(ClassManSync* out) const;
  void CaptureAnimator(ClassManSync* out) const;
  void Write(eng::SerializeStream& stream);
  void Read(eng::SerializeStream& stream);
  bool Drop(const std::string& why);
  static std::string RefuseNumbers(const ClassManSync& s);
  std::string RefuseIndices(const ClassManSync& s) const;
  void Apply(const ClassManSync& s);
  void ApplyAnimator(const ClassManSync& s);
  void ApplyCharacter(const ClassManSync& s);
  void SettleVelocity(float dt);
  void FollowAnimator(float dt);
  void FollowPose(float dt);

  ManSyncWriter writer_;
  ClassManSync held_;
  // Values received at least once; a copy applies nothing before it has every one.
  uint32_t known_ = 0;
  int dropped_frames_ = 0;
  std::string last_drop_;
};
