#pragma once
// A destructible prop. Damage uses up its health on the master client (offline: at once), and
// at zero the prop gives way to its wreck; every peer follows the replicated condition. A round
// restart sets idle, which stands a destroyed prop up again with full health.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Object;
class network_view;
}  // namespace eng
class sc_game;

class sc_obj_destroy_network : public eng::Behaviour {
  ENG_TYPE(sc_obj_destroy_network, eng::Behaviour)

 public:
  enum class EnumObjCondition { none = 0, idle = 1, destroy = 2 };

  // A damage request larger than this is not one of ours and is refused.
  static constexpr int kMaxDamage = 10000000;

  eng::Ref<sc_game> script_game;
  eng::Ref<eng::Object> idle_ob;
  // The wreck, copied on every peer; and what only the deciding peer copies at the moment of
  // destruction. Both are scene objects kept inactive as originals.
  eng::Ref<eng::Object> destroy_ob;
  eng::Ref<eng::Object> destroy_ob_owner;
  // Only an idle prop takes damage.
  EnumObjCondition condition = EnumObjCondition::none;
  EnumObjCondition condition_old = EnumObjCondition::none;
  int health = 100;
  int maax_health = 100;
  eng::Ref<eng::network_view> network_view;

  void Awake() override;
  void Update() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // Sends the damage to the master client (offline: applies it at once); only while idle.
  void Damage(int damage);
  void DamageRpc(int damage);
  void SetCondition(EnumObjCondition _condition);
  // Removes the prop: offline at once, online by its view's owner.
  void Dellete();
  void DelleteRpc();

  static void Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t);

 private:
  eng::Object* Copy(const eng::Object& original);
  // The wreck made on this peer, removed when the prop stands up again.
  eng::Ref<eng::Object> wreck_;
};

template <>
struct eng::EnumNames<sc_obj_destroy_network::EnumObjCondition> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{{
      {"none", 0},
      {"idle", 1},
      {"destroy", 2},
  }};
};
