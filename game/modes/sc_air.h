#pragma once
// The supply aircraft of mode WeaponRain. Sent off at each round start from a random start
// point, it flies straight ahead; while it crosses the drop zone in the play step the peer that
// runs the rules drops a weapon crate every second. The other peers follow its replicated pose.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class Object;
class network_view;
}  // namespace eng
class sc_game;
class sc_net_work;

class sc_air : public eng::Behaviour {
  ENG_TYPE(sc_air, eng::Behaviour)

 public:
  enum class EnumCondition { None = 0, Fly = 1, Dropped = 2 };

  // A copy farther than this from the received position jumps there.
  static constexpr float kJumpDistance = 10;
  static constexpr float kTurnRate = 30;
  static constexpr float kBodyRate = 10;

  eng::Ref<sc_game> script_game;
  eng::Ref<sc_net_work> script_network;
  EnumCondition condition = EnumCondition::None;
  EnumCondition old_condition = EnumCondition::None;
  float drop_timer_max = 1;
  float drop_radius = 5;
  float drop_distance = 50;
  float rotor_speed = 100;
  float speed = 5;
  eng::Vector3 body_angle;
  std::vector<eng::TemplateRef> drop_objects;
  std::vector<eng::Ref<eng::Object>> start_points;
  std::vector<eng::Ref<eng::Object>> rotor;
  eng::Ref<eng::Object> body;
  eng::Ref<eng::Object> drop_point;
  eng::Ref<eng::Object> drop_target_point;
  float drop_timer = 0;
  eng::Ref<eng::network_view> network_view;
  eng::Vector3 network_pos;
  eng::Vector3 network_rot;

  void Awake() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  void SetCondition(EnumCondition _condition);
  void DropObject();

  static void Reflect(eng::TypeBuilder<sc_air>& t);

 private:
  bool RunsRules() const;
  bool FollowsNetwork() const;
  void FollowNetwork(float dt);
  void CountDrop(float dt);
  bool OverDropZone() const;
  void Animate(float dt);
  bool ReadRecord(eng::SerializeStream& stream);
};

template <>
struct eng::EnumNames<sc_air::EnumCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{{
      {"None", 0},
      {"Fly", 1},
      {"Dropped", 2},
  }};
};
