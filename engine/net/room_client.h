#pragma once
// Client of the room service: connection, lobby, rooms, properties and players over ENet.
// Nothing happens between calls to Service(), which the frame loop calls once per frame;
// every callback runs inside Service(). The client is meant to outlive scene loads.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_value.h"
#include "engine/net/protocol.h"
#include "engine/net/room_records.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace eng {

enum class ConnectionState {
  kDisconnected,
  kConnecting,
  kAuthenticating,
  kConnectedToMaster,
  kJoiningLobby,
  kJoinedLobby,
  kJoiningRoom,
  kJoinedRoom,
  kLeavingRoom,
  kDisconnecting,
};
const char* ConnectionStateName(ConnectionState state);

enum class DisconnectCause {
  kNone,
  kClientRequest,
  kConnectFailed,
  kTimeout,
  kServerShutdown,
  kProtocolMismatch,
  kMalformedMessage,
  kMessageTooLarge,
  kIdleTimeout,
  kServerFull,
  kNotAuthenticated,
  kAuthenticationFailed,
  kBadServerMessage,
  kFlooding,
};
const char* DisconnectCauseName(DisconnectCause cause);

struct RoomOptions {
  int max_players = 0;  // 0 to 255; 0 takes the server's limit
  bool open = true;
  bool visible = true;
  Properties properties;
  std::vector<std::string> lobby_properties;  // keys of `properties` listed in the lobby
};

// The room this client is in.
struct CurrentRoom {
  std::string name;  // a local copy; SetLocalRoomName changes it without telling the server
  int max_players = 0;
  bool open = true;
  bool visible = true;
  Properties properties;
  std::vector<std::string> lobby_properties;
  std::vector<NetPlayer> players;  // ascending actor numbers
  int32_t master_actor = 0;
};

struct RoomCallbacks {
  std::function<void()> on_connected;
  std::function<void()> on_joined_lobby;
  std::function<void()> on_room_list_updated;
  std::function<void()> on_room_created;
  std::function<void(net::ReturnCode, const std::string&)> on_create_room_failed;
  std::function<void()> on_joined_room;
  std::function<void(net::ReturnCode, const std::string&)> on_join_room_failed;
  std::function<void()> on_left_room;
  std::function<void(const NetPlayer&)> on_player_entered;
  std::function<void(const NetPlayer&)> on_player_left;
  std::function<void(const NetPlayer&)> on_master_switched;
  std::function<void(DisconnectCause)> on_disconnected;
  std::function<void(const Properties&)> on_room_properties_changed;
  std::function<void(const NetPlayer&, const Properties&)> on_player_properties_changed;
  // A refused operation that has no callback of its own (properties, kick, nickname, lobby).
  std::function<void(net::Op, net::ReturnCode, const std::string&)> on_operation_failed;
  // Network-view events (codes 20 and up), in a room only.
  std::function<void(const net::Message&)> on_view_event;
};

struct RoomClientSettings {
  // Sees every message as it leaves or arrives, encoded; tools record sessions with it.
  std::function<void(bool incoming, const uint8_t* data, size_t size)> on_message_bytes;
  uint32_t peer_timeout_ms = 10000;
  uint32_t ping_interval_ms = 1000;
  uint32_t disconnect_grace_ms = 1000;
  size_t max_message_bytes = 1 << 20;
};

class RoomClient {
 public:
  explicit RoomClient(RoomClientSettings settings = {});
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // Starts connecting; the outcome arrives as on_connected or on_disconnected.
  bool Connect(std::string_view host, uint16_t port, std::string_view app_version);
  void Disconnect();
  // Sends and receives; runs the callbacks. Call once per frame.
  void Service();
  // The socket of the connection, -1 without one: a caller that runs many clients waits on
  // their sockets and services those with something to read.
  int socket_handle() const;
  // Sends what is queued at once, without reading or running callbacks: a caller that services
  // its clients when their sockets have something to read flushes a client it has written on.
  void Flush();
  // True while the transport's timers need Service() soon: a send not yet acknowledged, or a
  // connection being opened or closed. Otherwise only a socket that has something to read and
  // the client's own pings need it.
  bool AwaitsTransport() const;

  ConnectionState state() const { return state_; }
  const char* StateName() const { return ConnectionStateName(state_); }
  const std::string& app_version() const { return app_version_; }
  DisconnectCause last_disconnect_cause() const { return last_cause_; }
  bool IsConnected() const;
  bool IsConnecting() const;
  // Connected and not waiting for a lobby or room operation.
  bool IsConnectedAndReady() const;
  bool InLobby() const { return state_ == ConnectionState::kJoinedLobby; }
  bool InRoom() const { return state_ == ConnectionState::kJoinedRoom; }
  bool IsMasterClient() const;

  bool JoinLobby();
  bool LeaveLobby();
  const std::vector<RoomInfo>& RoomList() const { return room_list_; }

  bool SetNickname(std::string nickname);
  const std::string& nickname() const { return nickname_; }

  bool CreateRoom(std::string_view name, const RoomOptions& options);
  bool JoinRoom(std::string_view name);
  bool JoinOrCreateRoom(std::string_view name, const RoomOptions& options);
  bool LeaveRoom();

  // Null outside a room.
  const CurrentRoom* room() const { return InRoom() ? &room_ : nullptr; }
  void SetLocalRoomName(std::string name) { room_.name = std::move(name); }
  const std::vector<NetPlayer>& Players() const { return room_.players; }
  const NetPlayer* FindPlayer(int32_t actor) const;
  const NetPlayer* LocalPlayer() const { return FindPlayer(local_actor_); }
  int32_t local_actor() const { return local_actor_; }

  // Changes reach the local copies when the server relays them back.
  bool SetRoomProperties(const Properties& change);
  bool SetRoomOpen(bool open);
  bool SetRoomVisible(bool visible);
  bool SetLocalPlayerProperties(const Properties& change);
  const Properties& LocalPlayerProperties() const { return local_properties_; }
  bool Kick(int32_t actor);

  // The server's clock in milliseconds, estimated from the pings.
  int64_t ServerTimeMs() const;
  int RoundTripMs() const { return round_trip_ms_; }

  // While paused, events and responses are held in arrival order; the connection stays alive.
  void SetQueuePaused(bool paused) { paused_ = paused; }
  bool queue_paused() const { return paused_; }

  // Network-view operations: reliable ones on channel 0, streams unreliable on channel 1.
  bool SendViewOperation(const net::Message& m) { return InRoom() && Send(m); }
  bool SendStream(const net::Message& m);

  int AddCallbacks(RoomCallbacks callbacks);
  void RemoveCallbacks(int id);

 private:
  // Fuzz targets and replay tools hand the client server messages without a connection.
  friend struct RoomClientAccess;
  struct Incoming {
    bool disconnect = false;
    DisconnectCause cause = DisconnectCause::kNone;
    net::Message message;
  };

  int64_t NowMs() const;
  bool Send(const net::Message& m, uint8_t channel = net::kReliableChannel,
            uint32_t flags = 1 /* ENET_PACKET_FLAG_RELIABLE */);
  bool CanEnterRoom() const;
  bool EnterRequest(net::Op op, std::string_view name, const RoomOptions* options);
  void HandleTransportEvent(const _ENetEvent& event);
  // A packet: one message or a batch of them.
  void Receive(const uint8_t* data, size_t size);
  // False when the message was bad and the connection is closed.
  bool ReceiveMessage(const uint8_t* data, size_t size);
  void Pump();
  void Dispatch(const Incoming& item);
  void OnResponse(const net::Message& m);
  void OnEvent(const net::Message& m);
  void OnAuthenticated(const net::Message& m);
  void OnEnteredRoom(const net::Message& m);
  void OnEnterFailed(const net::Message& m);
  // The room is on another server of the cluster: leave this one and repeat the request there.
  bool StartMove(const net::Message& m);
  void ContinueMove();
  void OnLeftRoom();
  void OnPong(const net::Message& m);
  void OnRoomList(const net::Message& m, bool full);
  void OnPlayerJoined(const net::Message& m);
  void OnPlayerLeft(const net::Message& m);
  void OnMasterChanged(int32_t master);
  void OnPropertiesChanged(const net::Message& m);
  void OnNicknameChanged(const net::Message& m);
  void OnDisconnected(DisconnectCause cause);
  void Fail(DisconnectCause cause, const std::string& why);
  void SendPingIfDue();
  void CloseHost();
  NetPlayer* MutablePlayer(int32_t actor);

  template <class F, class... Args>
  void Notify(F RoomCallbacks::*member, const Args&... args);

  RoomClientSettings settings_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  ConnectionState state_ = ConnectionState::kDisconnected;
  ConnectionState state_before_enter_ = ConnectionState::kConnectedToMaster;
  DisconnectCause last_cause_ = DisconnectCause::kNone;
  std::string app_version_;
  std::string nickname_;
  bool paused_ = false;
  bool wants_lobby_ = false;
  bool close_host_ = false;
  std::deque<Incoming> queue_;
  std::vector<net::MessageBytes> parts_;  // of the packet being received
  std::vector<RoomInfo> room_list_;
  net::Message last_enter_;  // the last create or join request, for a move to another server
  // A move in progress: the request to repeat once connected; at most one move a request.
  struct Move {
    bool active = false;
    net::Message request;
    bool wants_lobby = false;
  };
  Move move_;
  CurrentRoom room_;
  int32_t local_actor_ = 0;
  Properties local_properties_;
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  int64_t connect_started_ms_ = 0;
  int64_t last_ping_ms_ = 0;
  int64_t disconnect_deadline_ms_ = 0;
  int64_t server_offset_ms_ = 0;
  int round_trip_ms_ = 0;
  // Replaced whole when a set is added or removed, so that a notification takes it without
  // copying it.
  using CallbackList = std::vector<std::pair<int, RoomCallbacks>>;
  std::shared_ptr<const CallbackList> callbacks_ = std::make_shared<const CallbackList>();
  int next_callbacks_id_ = 1;
};

}  // namespace eng
