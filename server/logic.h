#pragma once
// The logic of one thread of the room server. Thread 0 is the lobby: it takes new connections,
// authenticates them, serves the lobbies (one per client version) and keeps the directory of
// every room; the others each hold some of the rooms and the sessions in them. A session moves
// to its room's thread when it enters and back when it leaves (server/router.h); a room never
// spans two threads. The room threads tell the lobby of every change to their rooms' listings.
#include <atomic>
#include <chrono>
#include <deque>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/protocol.h"
#include "server/cluster_directory.h"
#include "server/cpu_gauge.h"
#include "server/net_shard.h"
#include "server/room.h"
#include "server/router.h"
#include "server/settings.h"

namespace roomd {

struct ServerCounts {
  size_t connections = 0;  // every session, authenticated or not
  size_t unauthenticated = 0;
  size_t rooms = 0;
  size_t partitions = 0;  // lobbies, one per client version
};

// What one logic thread hands another, through its event queue.
struct Handover {
  enum class Kind : uint8_t {
    kEnter,    // lobby to room thread: the session enters (or creates) the room
    kReturn,   // room thread to lobby: the session left its room, or could not enter
    kGone,     // room thread to lobby: the session's connection closed
    kListing,  // room thread to lobby: the room's listing changed
    kClosed,   // room thread to lobby: the room closed
  };
  Kind kind = Kind::kEnter;
  int from = 0;
  std::unique_ptr<Session> session;
  std::unique_ptr<Room> room;  // kEnter of a room just created
  std::string version;         // the room's lobby
  std::string name;
  eng::net::Op op = eng::net::Op::kJoinRoom;
  eng::Properties player_properties;
  bool created = false;
  // kEnter of a join, kReturn: the request to run again in the lobby (the room closed before the session came).
  std::optional<eng::net::Message> redo;
  bool in_lobby = false;  // the session was in the lobby before it tried to enter
  eng::RoomInfo listing;
  bool visible = false;
  uint32_t creator_address = 0;  // kClosed
};

class Logic;

// What the logic threads share; the server owns it.
struct LogicShared {
  const ServerSettings* settings = nullptr;
  Router* router = nullptr;
  std::vector<std::unique_ptr<NetShard>>* shards = nullptr;
  ConnectionGate* connections = nullptr;  // new connections: reconnecting in a loop is refused
  std::chrono::steady_clock::time_point start;
  const std::vector<std::unique_ptr<Logic>>* logic = nullptr;  // every thread's, [0] the lobby
  ClusterDirectory* cluster = nullptr;  // the other servers of a cluster; null alone
};

class Logic {
 public:
  Logic(const LogicShared& shared, int index);
  Logic(const Logic&) = delete;
  Logic& operator=(const Logic&) = delete;

  // Handles the events that arrive within timeout_ms, then runs the timers.
  void Poll(uint32_t timeout_ms);
  // Polls until `stop` is set, then closes its sessions.
  void Run(const std::atomic<bool>& stop);
  // Tells every client of this thread and waits a little for them to go.
  void Shutdown();
  // Read from any thread: this thread's counts as of its last poll (rooms and partitions are
  // the lobby's).
  ServerCounts Counts() const;
  // Read from any thread: how long the events of this thread's last poll had waited.
  int64_t lag_us() const { return lag_us_.load(std::memory_order_relaxed); }
  // Read from any thread: the kernel's id of the thread that polls, 0 before its first poll.
  int thread_id() const { return thread_id_.load(std::memory_order_relaxed); }

 private:
  using Code = eng::net::ReturnCode;

  bool lobby() const { return index_ == Router::kLobby; }
  // A thread whose events wait too long takes no new work; the lobby refuses a new client when
  // it is busy itself, every room thread is, the network thread of the client cannot keep up
  // with what it reads, or the clients it has would use nearly all the CPU the server can get.
  bool Busy(int thread) const;
  bool ShardBehind(uint64_t link) const;
  bool Overloaded(uint64_t link) const;
  void RefuseBusy(Session& s, eng::net::Op op);
  int64_t NowMs() const;
  void HandleEvent(LinkEvent& event, size_t next);
  void OnHandover(Handover& handover);
  // Lobby side of the handovers.
  void OnReturn(Handover& handover);
  void OnGone(Handover& handover);
  void OnListing(const Handover& handover);
  void OnClosed(const Handover& handover);
  // Room side: puts the arriving session in its room, or sends it back.
  void OnEnter(Handover& handover);
  // Gives the session, and the events of it not handled yet, to another thread.
  void HandOver(Session& s, int to, std::shared_ptr<Handover> handover);
  // Takes the session out of the lobby and sends it to `thread` to enter a room.
  void EnterOn(Session& s, int thread, std::shared_ptr<Handover> handover);
  // `in_lobby`: the session goes back into the lobby it was in.
  void ReturnToLobby(Session& s, std::optional<eng::net::Message> redo = {},
                     bool in_lobby = false);
  void Notify(std::shared_ptr<Handover> handover);
  // The thread with the fewest rooms gets the next one.
  int PickRoomThread() const;
  // Tells the lobby the listings of the rooms changed since the last poll.
  void PushListings();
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
  void CloseRoom(Room& room);
  void MarkDirty(const Room& room);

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
  // Lobby: measures the CPU; while the server is short of it, the network threads hold sends
  // longer, a step more each sample up to the busy send interval, and a step less once it is not.
  void SampleCpu(int64_t now);
  uint32_t NextBusyHold(bool short_of_cpu) const;
  // The server's own threads: a host that runs it inside a game has many more.
  std::vector<int> ServerThreads() const;
  // Cluster (server/logic_cluster.cpp), lobby thread.
  void SyncCluster();
  void PublishOwnRooms();
  void ApplyRemote(std::vector<ClusterRoom> rooms);
  // Lists the other servers' rooms of the partition's version in it; local rooms win a clash.
  void MergeRemote(Partition& partition);
  // False (answered) when another server holds a room of the name.
  bool ClaimName(Session& s, const std::string& name, eng::net::Op op);
  void ReleaseName(const std::string& version, const std::string& name);
  void RedirectTo(Session& s, const RoomEntry& entry, eng::net::Op op);
  void PublishCounts();
  void ExpireSessions();
  void PushLobbyUpdates();

  const ServerSettings& settings_;
  const LogicShared shared_;
  const int index_;
  LinkEventQueue& events_;
  std::vector<std::vector<LinkCommand>> commands_;  // per shard, until PostCommands
  std::vector<LinkEvent> taken_;
  size_t next_ = 0;  // the index in taken_ after the event being handled
  uint32_t next_session_id_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Session>> sessions_;  // by link
  std::atomic<size_t> published_[4] = {};  // ServerCounts, in its order
  std::atomic<int64_t> lag_us_{0};
  std::atomic<int> thread_id_{0};
  int64_t last_expiry_ms_ = 0;
  bool stopping_ = false;

  // Lobby thread.
  std::map<std::string, std::unique_ptr<Partition>, std::less<>> partitions_;
  size_t room_count_ = 0;
  std::vector<size_t> rooms_by_thread_;
  size_t authenticated_ = 0;
  size_t unauthenticated_ = 0;
  std::unordered_map<uint32_t, size_t> unauthenticated_by_address_;
  std::deque<uint64_t> unauthenticated_order_;  // links in connect order; some have moved on
  std::unordered_map<uint32_t, size_t> rooms_by_address_;
  int64_t last_lobby_push_ms_ = 0;
  // The other servers' rooms by version and name, as last read; and whether ours changed since
  // they were last published.
  std::map<std::string, std::map<std::string, RoomEntry, std::less<>>, std::less<>> remote_;
  bool own_changed_ = false;
  CpuGauge cpu_;
  uint32_t busy_hold_ms_ = 0;  // what the network threads were told; 0 is the send interval

  // Room threads: rooms by RoomKey.
  std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
  std::set<std::string> dirty_;  // keys of rooms whose listing changed since the last poll
};

}  // namespace roomd
