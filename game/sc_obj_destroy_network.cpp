/*
 * Damage goes to the master client as a remote call, which lowers `health` there and at zero
 * changes `condition`. OnSerializeView carries that condition to the other peers, without the
 * health. On each peer Update then notices the difference from `condition_old` and has
 * SetCondition swap the intact object and the wreck.
 */
#include "game/sc_obj_destroy_network.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "game/sc_game.h"

using Condition = sc_obj_destroy_network::EnumObjCondition;

void sc_obj_destroy_network::Awake() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
}

void sc_obj_destroy_network::Update() {
  // DamageRpc and OnSerializeView write `condition` directly, so this comparison is what turns
  // their change into a visible swap, once per change.
  if (condition != condition_old) SetCondition(condition);
}

void sc_obj_destroy_network::Damage(int damage) {
  if (condition != Condition::idle) return;
  eng::RPC(*this, "DamageRpc", eng::RpcTarget::kMasterClient, damage);
}

void sc_obj_destroy_network::DamageRpc(int damage) {
  if (damage < 0 || damage > kMaxDamage) {
    eng::Log::Warn("sc_obj_destroy_network: ignored a damage of ", damage);
    return;
  }
  // Tested again on arrival, because several requests may be under way when the first one destroys
  // the prop. The late ones end here, so `destroy_ob_owner` is not copied twice.
  if (condition != Condition::idle) return;
  // Between half the damage and one less than it; nothing for a damage of 0 or 1.
  const int low = damage / 2;
  const int high = damage - 1;
  // The upper bound of Range is exclusive, hence the + 1: a damage of 25 gives low 12 and high 24,
  // and takes 12 to 24. A damage of 0 gives high -1 and takes nothing.
  health -= high >= low ? runtime().random().Range(low, high + 1) : 0;
  if (health > 0) return;
  // `condition_old` is left behind on purpose of the next Update, which then makes the wreck here
  // just as on the other peers.
  condition = Condition::destroy;
  if (const eng::Object* original = destroy_ob_owner.Get()) Copy(*original);
}

eng::Object* sc_obj_destroy_network::Copy(const eng::Object& original) {
  const eng::Transform& here = transform();
  eng::Object* copy = runtime().Instantiate(original, here.position(), here.rotation());
  if (!copy) return nullptr;
  copy->transform().set_local_scale(here.local_scale());
  // The originals are inactive, so a copy has to be switched on before it shows.
  copy->SetActive(true);
  return copy;
}

void sc_obj_destroy_network::SetCondition(EnumObjCondition _condition) {
  if (_condition == Condition::destroy) {
    // The reference is kept so that a later return to idle can remove this wreck.
    if (const eng::Object* original = destroy_ob.Get()) wreck_ = Copy(*original);
    if (eng::Object* intact = idle_ob.Get()) intact->SetActive(false);
  } else if (_condition == Condition::idle) {
    if (eng::Object* intact = idle_ob.Get()) intact->SetActive(true);
    if (eng::Object* wreck = wreck_.Get()) runtime().Destroy(wreck);
    wreck_ = nullptr;
    health = maax_health;
  }
  condition = _condition;
  // Bringing both fields level keeps Update from running the same change a second time after a
  // direct call.
  condition_old = _condition;
}

void sc_obj_destroy_network::Dellete() {
  eng::RPC(*this, "DelleteRpc", eng::RpcTarget::kOwner);
}

void sc_obj_destroy_network::DelleteRpc() {
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // The networked removal is tried first; without a view or a room, or when the manager declines,
  // the object is destroyed locally instead.
  if (network_view && manager && manager->in_room() && manager->Destroy(object())) return;
  runtime().Destroy(&object());
}

void sc_obj_destroy_network::OnSerializeView(eng::SerializeStream& stream,
                                             const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(static_cast<int32_t>(condition));
    return;
  }
  int32_t received = 0;
  if (!stream.ReceiveNext(&received)) {
    eng::Log::Warn("sc_obj_destroy_network: prop record is malformed: ", stream.error());
    return;
  }
  // Checked before the cast, so a number outside the enum, such as 3, leaves the current condition
  // as it was.
  if (received < 0 || received > static_cast<int32_t>(Condition::destroy)) {
    eng::Log::Warn("sc_obj_destroy_network: ignored the condition ", received);
    return;
  }
  condition = static_cast<Condition>(received);
}

void sc_obj_destroy_network::Reflect(eng::TypeBuilder<sc_obj_destroy_network>& t) {
  // Any peer's shot may wear a prop down; the master client checks the amount.
  using S = eng::net::CallSender;
  eng::net::AllowRemoteCalls<sc_obj_destroy_network>({
      {"DamageRpc", S::kAnyone},
      {"DelleteRpc", S::kOwnerOrMaster},
  });
  t.Field("script_game", &sc_obj_destroy_network::script_game);
  t.Field("idle_ob", &sc_obj_destroy_network::idle_ob);
  t.Field("destroy_ob", &sc_obj_destroy_network::destroy_ob);
  t.Field("destroy_ob_owner", &sc_obj_destroy_network::destroy_ob_owner);
  t.Field("condition", &sc_obj_destroy_network::condition);
  t.Field("health", &sc_obj_destroy_network::health);
  t.Field("maax_health", &sc_obj_destroy_network::maax_health);
  t.Method("Damage", &sc_obj_destroy_network::Damage);
  t.Method("DamageRpc", &sc_obj_destroy_network::DamageRpc);
  t.Method("Dellete", &sc_obj_destroy_network::Dellete);
  t.Method("DelleteRpc", &sc_obj_destroy_network::DelleteRpc);
}
