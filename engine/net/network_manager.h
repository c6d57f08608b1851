#pragma once
// The network service: owns the room client (it lives across scene loads), pumps it at the
// start of each frame, keeps the views of the room by id, sends and delivers remote calls,
// instantiates and destroys networked objects, moves ownership and streams the owned views.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/subsystem.h"
#include "engine/core/variant.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/net/network_view.h"
#include "engine/net/room_client.h"

namespace eng {

class Object;
class Runtime;

struct NetworkSettings {
  // Stream frames go out at the lower of the two rates, per second.
  float send_rate = 20;
  float serialize_rate = 10;
  // Stream bytes per message; a tick with more sends several messages.
  size_t max_stream_message_bytes = 1000;
  RoomClientSettings client;
  // The room server Connect uses (the program's --server option).
  std::string server_host = "127.0.0.1";
  uint16_t server_port = 5056;
};

class NetworkManager : public Subsystem {
 public:
  explicit NetworkManager(NetworkSettings settings = {});
  ~NetworkManager() override;

  // The manager of the runtime that `component` lives in, or null.
  static NetworkManager* Of(const Component& component);

  void Attach(Runtime& runtime) override;
  void BeginFrame() override;

  // Connects the room client to the configured server.
  bool Connect(std::string_view app_version);

  RoomClient& client() { return *client_; }
  const RoomClient& client() const { return *client_; }
  NetworkSettings& settings() { return settings_; }
  void set_send_rate(float rate) { settings_.send_rate = rate; }
  void set_serialize_rate(float rate) { settings_.serialize_rate = rate; }

  bool in_room() const { return client_->InRoom(); }
  int32_t local_actor() const { return client_->local_actor(); }
  // The master client; 0 outside a room.
  int32_t master_actor() const;
  // True outside a room: a lone peer acts for the room.
  bool is_master_client() const { return !in_room() || client_->IsMasterClient(); }
  // Server time in seconds (local time outside a room).
  double ServerTime() const;

  network_view* FindView(int32_t view_id) const;

  // Templates that may be created over the network; scene data names them.
  void AddNetworkableTemplates(const std::vector<std::string>& names);
  bool IsNetworkable(std::string_view name) const;

  // Creates the template here and on every peer, owned by the caller. Outside a room it is a
  // plain instantiation. Null on failure (with a log line).
  Object* Instantiate(std::string_view template_name, const Vector3& position,
                      const Quaternion& rotation, int32_t group = 0,
                      std::vector<Variant> data = {});
  // The same owned by the room (master client only): it stays when its creator leaves.
  Object* InstantiateRoomObject(std::string_view template_name, const Vector3& position,
                                const Quaternion& rotation, int32_t group = 0,
                                std::vector<Variant> data = {});
  // Destroys a networked object everywhere (its owner or the master client).
  bool Destroy(Object& object);
  // Every object `actor` instantiated (the local player's own, or anyone's for the master).
  void DestroyPlayerObjects(int32_t actor);
  // Drops an actor's buffered calls in the room; net::kAllActors (master client) drops all.
  bool RemoveBufferedCalls(int32_t actor);

 private:
  friend class network_view;
  // Filled while a template instantiates: each view that attaches takes the next id.
  struct Claim {
    bool allocate = false;
    std::vector<int32_t> ids;
    size_t next = 0;
    int32_t owner = 0;
    int32_t creator = 0;
    bool room_object = false;
    int32_t group = 0;
    std::vector<Variant> data;
  };

  void ClaimIds(network_view& view);
  bool Register(network_view& view);
  void Unregister(network_view& view);
  void SendCall(network_view& view, std::string_view method, RpcTarget target, int32_t actor,
                std::span<const Variant> args);
  bool Transfer(network_view& view, int32_t actor);
  bool RemoveViewCalls(network_view& view);
  MessageInfo InfoFrom(int32_t sender, int64_t server_ms, network_view* view) const;

  Object* InstantiateOnline(std::string_view template_name, const Vector3& position,
                            const Quaternion& rotation, int32_t group, std::vector<Variant> data,
                            bool room_object);
  int32_t AllocateViewId();
  void OnViewEvent(const net::Message& m);
  void OnInstantiated(const net::Message& m);
  void OnDestroyed(const net::Message& m);
  void OnRpc(const net::Message& m);
  void OnOwnerChanged(int32_t view_id, int32_t owner);
  void OnSerialize(const net::Message& m);
  void OnLeftRoom();
  void SendStreams();
  void DestroyLocally(network_view& view);

  NetworkSettings settings_;
  Runtime* runtime_ = nullptr;
  std::unique_ptr<RoomClient> client_;
  int callbacks_id_ = 0;
  std::map<int32_t, Ref<network_view>> views_;
  std::set<std::string, std::less<>> networkable_;
  Claim* claim_ = nullptr;
  int32_t next_view_number_ = 1;
  double stream_clock_ = 0;
  int32_t stream_sequence_ = 0;
  std::vector<uint8_t> batch_;
};

}  // namespace eng
