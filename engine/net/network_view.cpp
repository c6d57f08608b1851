/*
 * Ties a view to the manager over its life: it claims an id on attach, registers in Awake and
 * unregisters in OnDestroy. Outgoing calls pass through SendCall, which runs the handlers directly
 * when the view is not online and otherwise leaves the routing to the manager. Local calls and
 * calls from peers both end in DeliverCall, which keeps the call's MessageInfo on a shared stack
 * so that CurrentCallInfo can answer inside a handler.
 */
#include "engine/net/network_view.h"

#include <string>
#include <vector>

#include "engine/core/join.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/scratch_list.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "engine/net/remote_calls.h"

namespace eng {
namespace {

// The calls being handled, innermost last (handlers may send further calls).
std::vector<MessageInfo>& CallStack() {
  // One unlocked stack serves all objects, so calls must be delivered on a single thread.
  static std::vector<MessageInfo> stack;
  return stack;
}

}  // namespace

namespace net {

namespace {

// A peer may call only the remote calls of a component's table, each by its senders.
bool MayCallFromNetwork(const Component& c, std::string_view method, const MessageInfo& info) {
  const CallSender* rule = FindRemoteCall(c.GetType(), method);
  if (!rule) {
    Log::Warn("net: refused call ", method, " from actor ", info.sender_actor, ": ",
              c.GetType().name, " does not take it from the network");
    return false;
  }
  const NetworkManager* manager = NetworkManager::Of(c);
  const int32_t master = manager ? manager->master_actor() : 0;
  // Without a view there is no owner to ask for, so the master client stands in as the owner.
  const int32_t owner = info.view ? info.view->owner_actor() : master;
  if (SenderMayCall(*rule, info.sender_actor, owner, master)) return true;
  Log::Warn("net: refused call ", method, " on ", c.GetType().name, ": actor ",
            info.sender_actor, " may not send it");
  return false;
}

}  // namespace

// Two components may share a method name with different arguments: a call is meant for those
// whose arguments it carries.
bool DeliverCall(Object& object, std::string_view method, std::span<const Variant> args,
                 const MessageInfo& info, bool from_network) {
  ScratchList<Ref<Component>> targets;  // a called method may add or remove components
  for (const auto& c : object.components()) targets.list().emplace_back(c.get());
  bool found = false;
  bool taken = false;
  std::vector<std::string_view> mismatched;
  // Pushed once for all the targets. A call made inside a handler pushes its own entry, and
  // popping that brings the outer sender back.
  CallStack().push_back(info);
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (!c || c->destroying()) continue;
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) continue;
    // Set before the argument and sender checks: the result says that the method exists here, not
    // that it ran.
    found = true;
    // If two components have the method, one taking an int and one a string, a call with an int
    // runs the first and merely notes the second; the note is logged only when nothing ran.
    if (!m->Accepts(args)) {
      mismatched.push_back(c->GetType().name);
      continue;
    }
    if (from_network && !MayCallFromNetwork(*c, method, info)) continue;
    m->call(c, args);
    taken = true;
  }
  CallStack().pop_back();
  if (!found)
    Log::Warn("net: dropped call ", method, ": no component of '", object.name(), "' has it");
  if (!taken && !mismatched.empty())
    Log::Warn("net: dropped call ", method, " on '", object.name(), "': arguments do not match ",
              JoinNames(mismatched));
  return found;
}

}  // namespace net

void network_view::Reflect(TypeBuilder<network_view>& t) {
  t.Field("view_id", &network_view::view_id_)
      .Field("is_scene_view", &network_view::is_scene_view_)
      .Field("observed", &network_view::observed_)
      .Field("observed_types", &network_view::observed_types_);
}

const MessageInfo& network_view::CurrentCallInfo() {
  static const MessageInfo none;
  // The reference points into the stack's vector, so it holds only until the next push or pop; a
  // handler that sends further calls should copy what it needs first.
  return CallStack().empty() ? none : CallStack().back();
}

NetworkManager* network_view::manager() const {
  return NetworkManager::Of(*this);
}

bool network_view::Online() const {
  const NetworkManager* m = manager();
  // A view whose registration was refused counts as offline even in a room: its calls run here and
  // is_mine is true.
  return registered_ && m && m->in_room();
}

void network_view::OnAttach() {
  // Must happen before Awake, which registers the view under the id claimed here.
  if (NetworkManager* m = manager()) m->ClaimIds(*this);
}

void network_view::Awake() {
  if (SavedSettings::GetInt("multyplayer") == 0) {
    runtime().Destroy(this);
    return;
  }
  for (const std::string& type : observed_types_) {
    Component* c = object().GetComponent(type);
    if (auto* b = ComponentCast<Behaviour>(c)) {
      // Appended after the entries already in observed_, in the order of the type names. Streams
      // depend on this order being the same on every peer.
      observed_.emplace_back(b);
    } else {
      Log::Warn("net: view ", view_id_, " of '", object().name(), "' observes no ", type);
    }
  }
  if (NetworkManager* m = manager()) registered_ = m->Register(*this);
}

void network_view::OnDestroy() {
  // The manager calls this directly when it destroys a tree, so a repeated call has to do nothing.
  if (!registered_) return;
  if (NetworkManager* m = manager()) m->Unregister(*this);
  registered_ = false;
}

int32_t network_view::owner_actor() const {
  const NetworkManager* m = manager();
  if (!m || !m->in_room()) return 0;
  // Looked up on each call, so room-owned views follow a change of master without being updated:
  // with owner 0, the answer goes from 1 to 2 when the master does.
  return owner_actor_ != 0 ? owner_actor_ : m->master_actor();
}

const NetPlayer* network_view::owner() const {
  const NetworkManager* m = manager();
  return m ? m->client().FindPlayer(owner_actor()) : nullptr;
}

bool network_view::is_mine() const {
  if (!Online()) return true;
  return owner_actor() == manager()->local_actor();
}

void network_view::SendCall(std::string_view method, RpcTarget target, int32_t actor,
                            std::span<const Variant> args) {
  if (!Online()) {
    // The actor is tested first because the per-actor RPC passes kOthers as its target. Offline,
    // this peer stands in for the master, the owner and any named actor, so only calls meant for
    // others are dropped.
    if (actor > 0 || (target != RpcTarget::kOthers && target != RpcTarget::kOthersBuffered)) {
      CallLocally(object(), method, RpcTarget::kAll, args);
    }
    return;
  }
  manager()->SendCall(*this, method, target, actor, args);
}

bool network_view::TransferOwnership(int32_t actor) {
  NetworkManager* m = manager();
  // Online() is false without a manager, so m is not null when it is used.
  return Online() && m->Transfer(*this, actor);
}

bool network_view::RemoveBufferedCalls() {
  NetworkManager* m = manager();
  return Online() && m->RemoveViewCalls(*this);
}

bool CallLocally(Object& object, std::string_view method, RpcTarget target,
                 std::span<const Variant> args) {
  if (target == RpcTarget::kOthers || target == RpcTarget::kOthersBuffered) return false;
  MessageInfo info;
  // Without a manager the sender fields keep their defaults and the handlers still run.
  if (const NetworkManager* m = object.scene().runtime().GetSubsystem<NetworkManager>()) {
    info.sender_actor = m->local_actor();
    info.sender_nickname = m->client().nickname();
    info.timestamp = m->ServerTime();
  }
  info.view = object.GetComponent<network_view>();
  return net::DeliverCall(object, method, args, info);
}

}  // namespace eng
