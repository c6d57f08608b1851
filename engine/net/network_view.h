#pragma once
// A networked object's view: its id across the room, its owner, and the components whose
// OnSerializeView streams the owner's state. Remote calls name a method registered by name on
// the components of the view's object. Offline ("multyplayer" 0) a view removes itself at
// start and its remote calls run the handlers directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/variant.h"
#include "engine/net/serialize_stream.h"

namespace eng {

template <class T>
class TypeBuilder;
class NetworkManager;
struct NetPlayer;

enum class RpcTarget {
  kAll,             // every peer; the sender's handler runs at once
  kOthers,          // every other peer
  kMasterClient,    // the master client (at once when the sender is the master)
  kOwner,           // the view's owner (at once when the sender owns the view)
  kAllBuffered,     // as kAll, and replayed to players who join later
  kOthersBuffered,  // as kOthers, and replayed to players who join later
};

namespace detail {
inline Variant ToVariant(int v) {
  return static_cast<int32_t>(v);
}
inline Variant ToVariant(const char* v) {
  return std::string(v);
}
template <class T>
requires VariantType<T> Variant ToVariant(T&& v) {
  return Variant(std::forward<T>(v));
}
}  // namespace detail

class network_view : public Behaviour {
  ENG_TYPE(network_view, Behaviour)

 public:
  static void Reflect(TypeBuilder<network_view>& t);

  int32_t view_id() const { return view_id_; }
  // A scene view comes with the scene data: owned by the room, acted for by the master client.
  bool is_scene_view() const { return is_scene_view_; }
  // The owning actor: the master client for a view the room owns; 0 when not in a room.
  int32_t owner_actor() const;
  // The owner's player record in the room, or null.
  const NetPlayer* owner() const;
  // The actor that instantiated the object (0 for the room).
  int32_t creator_actor() const { return creator_actor_; }
  // This peer simulates the object: it owns the view, or there is no room.
  bool is_mine() const;
  int32_t group() const { return group_; }
  const std::vector<Variant>& instantiation_data() const { return instantiation_data_; }

  std::vector<Ref<Behaviour>>& observed() { return observed_; }
  const std::vector<Ref<Behaviour>>& observed() const { return observed_; }

  // Calls `method` on the components of this object on the target peers.
  template <class... Args>
  void RPC(std::string_view method, RpcTarget target, Args&&... args) {
    const Variant values[] = {Variant(), detail::ToVariant(std::forward<Args>(args))...};
    SendCall(method, target, 0, std::span<const Variant>(values).subspan(1));
  }
  // The same on one actor's peer.
  template <class... Args>
  void RPC(std::string_view method, int32_t actor, Args&&... args) {
    const Variant values[] = {Variant(), detail::ToVariant(std::forward<Args>(args))...};
    SendCall(method, RpcTarget::kOthers, actor, std::span<const Variant>(values).subspan(1));
  }
  // actor > 0 sends to that actor only (target then does not matter).
  void SendCall(std::string_view method, RpcTarget target, int32_t actor,
                std::span<const Variant> args);

  // By the owner or the master client; the change arrives as an event to every peer.
  bool TransferOwnership(int32_t actor);
  // Drops this view's buffered calls in the room (owner or master client).
  bool RemoveBufferedCalls();

  // Who sent the remote call being handled (inside a handler only; otherwise empty).
  static const MessageInfo& CurrentCallInfo();

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkManager;
  void OnAttach() override;
  NetworkManager* manager() const;
  bool Online() const;

  int32_t view_id_ = 0;
  bool is_scene_view_ = false;
  std::vector<Ref<Behaviour>> observed_;
  std::vector<std::string> observed_types_;  // types on this object to observe
  int32_t owner_actor_ = 0;                  // 0: the room
  int32_t creator_actor_ = 0;
  int32_t group_ = 0;
  bool instantiated_ = false;
  bool room_object_ = false;
  bool registered_ = false;
  std::vector<Variant> instantiation_data_;
  // Last accepted stream frame.
  int32_t stream_sender_ = 0;
  int32_t stream_sequence_ = 0;
};

namespace net {
// Runs a call from `info.sender_actor` on every component of `object` that registered `method`
// with matching argument types; a component whose method of that name takes other arguments is
// skipped, and the mismatch is logged only when no component took the call. A call from another
// peer (`from_network`) runs only a remote call of the component's table, and only when its
// sender rule allows. False when no component has `method`.
bool DeliverCall(Object& object, std::string_view method, std::span<const Variant> args,
                 const MessageInfo& info, bool from_network = false);
}  // namespace net

// Runs `method` on the components of `object` as a call from the local player would run on
// the sender's peer alone (kOthers runs nothing). False when no component has the method.
bool CallLocally(Object& object, std::string_view method, RpcTarget target,
                 std::span<const Variant> args);

// Calls `method` from `self` through the object's view when it has one, and otherwise directly
// on the object's components as the view would for its sender: one call for both modes.
template <class... Args>
void RPC(Component& self, std::string_view method, RpcTarget target, Args&&... args) {
  const Variant values[] = {Variant(), detail::ToVariant(std::forward<Args>(args))...};
  const auto span = std::span<const Variant>(values).subspan(1);
  if (auto* view = self.GetComponent<network_view>())
    return view->SendCall(method, target, 0, span);
  CallLocally(self.object(), method, target, span);
}

}  // namespace eng
