/*
 * Awake enters the object in the game's `objects` list, and Start then drops the network view of
 * an object marked as local. In the stream the writer sends position and angles, and a receiver
 * applies them only after both have been read and checked. Removal is sent to all peers, and each
 * one decides by its own view whether to act.
 */
#include "game/sc_object_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "game/sc_game.h"
#include "game_base/peer_values.h"
#include "engine/net/remote_calls.h"

void sc_object_network::Awake() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = sc_game::Find();
  if (sc_game* game = script_game.Get()) {
    auto& list = game->objects;
    // The search keeps an object that is already listed from being entered twice.
    if (std::find(list.begin(), list.end(), eng::Ref<sc_object_network>(this)) == list.end()) {
      list.emplace_back(this);
    }
  }
}

void sc_object_network::Start() {
  // Offline the view removes itself; a local object drops it even online.
  if (!net_work_false) return;
  if (eng::network_view* view = network_view.Get()) runtime().Destroy(view);
  // With the reference cleared, DelleteRpc takes its branch for objects without a view and
  // destroys this one directly.
  network_view = nullptr;
}

void sc_object_network::OnSerializeView(eng::SerializeStream& stream,
                                        const eng::MessageInfo& info) {
  if (stream.is_writing()) {
    stream.SendNext(transform().position());
    stream.SendNext(transform().euler_angles());
    return;
  }
  eng::Vector3 position;
  eng::Vector3 euler;
  // Both values are read before either is used, so a record that breaks off after the position
  // moves nothing.
  if (!stream.ReceiveNext(&position) || !stream.ReceiveNext(&euler)) {
    eng::Log::Warn("game: world object pose is malformed: ", stream.error());
    return;
  }
  // The pose is refused as a whole: a good position with an angle that is not finite leaves the
  // object where it was.
  if (!peer_values::InWorld(position) || !peer_values::Finite(euler)) {
    eng::Log::Warn("game: world object '", object().name(), "' pose is outside the world");
    return;
  }
  transform().set_position(position);
  transform().set_euler_angles(euler);
}

void sc_object_network::Dellete() {
  eng::RPC(*this, "DelleteRpc", eng::RpcTarget::kAll);
}

void sc_object_network::DelleteRpc() {
  eng::network_view* view = network_view.Get();
  if (!view) {
    runtime().Destroy(&object());
    return;
  }
  // Peers that do not own the view ignore the call and leave the removal to the owner. The owner
  // goes through the manager, and destroys the object locally if there is no room or the manager
  // declines.
  if (!view->is_mine()) return;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (!manager || !manager->in_room() || !manager->Destroy(object())) runtime().Destroy(&object());
}

void sc_object_network::Reflect(eng::TypeBuilder<sc_object_network>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  eng::net::AllowRemoteCalls<sc_object_network>({
      {"DelleteRpc", S::kAnyone},
  });
  t.Field("script_game", &sc_object_network::script_game);
  t.Field("type", &sc_object_network::type);
  t.Field("net_work_false", &sc_object_network::net_work_false);
  t.Method("DelleteRpc", &sc_object_network::DelleteRpc);
}
