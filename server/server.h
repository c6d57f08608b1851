#pragma once
// The room server: lobbies partitioned by client version, rooms and players. The network runs
// on the shards' threads (server/net_shard.h); everything here must be called from the one
// thread that runs Poll.
#include <atomic>
#include <chrono>
#include <deque>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/protocol.h"
#include "server/net_shard.h"
#include "server/room.h"
#include "server/settings.h"

namespace roomd {

struct ServerCounts {
  size_t connections = 0;  // every session, authenticated or not
  size_t unauthenticated = 0;
  size_t rooms = 0;
  size_t partitions = 0;  // lobbies, one per client version
};

class Server {
 public:
  explicit Server(ServerSettings settings);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the socket; false (with a log line) when the address is unusable.
  bool Start();
  uint16_t port() const { return port_; }
  // Services the network for at most timeout_ms, then runs the timers.
  void Poll(uint32_t timeout_ms);
  // Polls until `stop` is set, then shuts down.
  void Run(const std::atomic<bool>& stop);
  // Tells every client and closes the host.
  void Shutdown();

  size_t ClientCount() const { return sessions_.size(); }
  size_t RoomCount() const { return room_count_; }
  // Read from any thread: the counts as of the last poll.
  ServerCounts Counts() const;
  // Bytes and datagrams the shards have sent since they started (read from any thread).
  uint64_t BytesSent() const;
  uint64_t DatagramsSent() const;

 private:
  using Code = eng::net::ReturnCode;

  int64_t NowMs() const;
  bool OpenShards(const ENetAddress& address);
  void HandleEvent(const LinkEvent& event);
  void OnConnect(const LinkEvent& event);
  // Makes room for one more unauthenticated connection from `address`.
  void EvictUnauthenticated(uint32_t address);
  uint32_t BusiestUnauthenticatedAddress() const;
  void CountUnauthenticated(const Session& s, int delta);
  void ForgetPartition(Session& s);
  // Rate checks before the message is decoded, from its operation code.
  bool Admit(Session& s, uint8_t code);
  // Answers a refused operation, at most once per refusal interval.
  void Refuse(Session& s, eng::net::Op op);
  // A client refused far more often than its limits allow is dropped.
  void CountRefusal(Session& s);
  void OnDisconnect(uint64_t link);
  void OnReceive(Session& session, const std::vector<uint8_t>& packet);
  void Dispatch(Session& session, const eng::net::Message& request);
  bool TakeToken(Session& session);
  void Drop(Session& session, eng::net::DisconnectReason reason);

  void Authenticate(Session& s, const eng::net::Message& m);
  void JoinLobby(Session& s, const eng::net::Message& m);
  void LeaveLobby(Session& s, const eng::net::Message& m);
  void CreateRoom(Session& s, const eng::net::Message& m);
  void JoinRoom(Session& s, const eng::net::Message& m);
  void LeaveRoom(Session& s, const eng::net::Message& m);
  void SetProperties(Session& s, const eng::net::Message& m);
  void SetNickname(Session& s, const eng::net::Message& m);
  void Kick(Session& s, const eng::net::Message& m);
  void Ping(Session& s, const eng::net::Message& m);

  // Network views (server_views.cpp).
  bool TakeViewToken(Session& s, eng::net::Op op);
  void Instantiate(Session& s, const eng::net::Message& m);
  void DestroyView(Session& s, const eng::net::Message& m);
  void Rpc(Session& s, const eng::net::Message& m);
  void TransferOwnership(Session& s, const eng::net::Message& m);
  void RemoveBuffered(Session& s, const eng::net::Message& m);
  void Serialize(Session& s, const eng::net::Message& m);
  // Sends the room's buffer and the changed owners to a player who has just joined.
  void Replay(Session& s, const Room& room);
  // Destroys the objects of an actor who left and hands its views back; before PlayerLeft.
  void ViewsAfterLeave(Room& room, int32_t actor);
  void SendBytes(const Session& s, const SharedBytes& bytes, uint8_t channel, uint32_t flags);
  void SendToOthers(const Room& room, const Session& sender, const SharedBytes& bytes,
                    uint8_t channel, uint32_t flags);

  // Creates the room named in `m` and puts `s` in it.
  void CreateAndEnter(Session& s, const eng::net::Message& m, eng::net::Op op);
  void Enter(Session& s, Room& room, eng::Properties player_properties, eng::net::Op op,
             bool created);
  void RemoveFromRoom(Session& s);
  void RemoveFromLobby(Session& s);
  void CloseRoom(Partition& partition, const std::string& name);
  void MarkDirty(Session& s, const Room& room);

  Code CheckProperties(const eng::Properties& change, const eng::Properties& current,
                       size_t max_count) const;
  Code ReadPlayerProperties(const eng::net::Message& m, eng::Properties* out) const;

  void Send(Session& s, const eng::net::Message& m);
  void Respond(Session& s, eng::net::Op op, Code code, std::string message = {});
  void Broadcast(const Room& room, const eng::net::Message& m);
  // Null (with a log line) when the message cannot be encoded.
  SharedBytes Encode(const eng::net::Message& m) const;
  // `now` closes without waiting for the peer (unauthenticated clients and floods).
  void Disconnect(uint64_t link, eng::net::DisconnectReason reason, bool now = false);
  // Hands the commands gathered since the last call to the shards.
  void PostCommands();
  void SendFullList(Session& s);
  std::vector<eng::net::Message> ListMessages(eng::net::Ev first, eng::NetArray rooms,
                                              eng::NetArray removed) const;

  void RunTimers();
  void PublishCounts();
  void ExpireSessions();
  void PushLobbyUpdates();

  ServerSettings settings_;
  LinkEventQueue events_;
  ConnectionGate gate_;  // new connections, counted by the network threads
  ConnectionGate connections_;  // new connections: reconnecting in a loop is refused
  std::vector<std::unique_ptr<NetShard>> shards_;
  std::vector<std::vector<LinkCommand>> commands_;  // per shard, until PostCommands
  std::vector<LinkEvent> taken_;
  uint16_t port_ = 0;
  std::chrono::steady_clock::time_point start_;
  uint32_t next_session_id_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Session>> sessions_;  // by link
  std::map<std::string, std::unique_ptr<Partition>, std::less<>> partitions_;
  size_t room_count_ = 0;
  std::atomic<size_t> published_[4] = {};  // ServerCounts, in its order
  size_t authenticated_ = 0;
  size_t unauthenticated_ = 0;
  std::unordered_map<uint32_t, size_t> unauthenticated_by_address_;
  std::deque<uint64_t> unauthenticated_order_;  // links in connect order; some have moved on
  std::unordered_map<uint32_t, size_t> rooms_by_address_;
  int64_t last_expiry_ms_ = 0;
  int64_t last_lobby_push_ms_ = 0;
};

}  // namespace roomd
