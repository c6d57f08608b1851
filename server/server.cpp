#include "server/server.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/enet_init.h"

namespace roomd {
namespace {

using eng::Log;
using eng::NetArray;
using eng::NetMap;
using eng::NetValue;
using eng::Properties;
using eng::net::DisconnectReason;
using eng::net::Ev;
using eng::net::Key;
using eng::net::Message;
using eng::net::Op;
using Code = eng::net::ReturnCode;

constexpr int64_t kExpiryIntervalMs = 50;
constexpr uint32_t kShutdownGraceMs = 300;

uint32_t ReasonData(DisconnectReason reason) {
  return static_cast<uint32_t>(reason);
}

QueueLimits LimitsOf(const ServerSettings& settings) {
  return {settings.max_queued_messages_per_client, settings.max_queued_bytes_per_client,
          settings.max_queued_bytes};
}

// An optional parameter that is there with the wrong type.
template <class T>
bool Mistyped(const Message& m, Key key) {
  return m.Has(key) && !m.Param<T>(key);
}

template <class T>
T ParamOr(const Message& m, Key key, T fallback) {
  const T* value = m.Param<T>(key);
  return value ? *value : fallback;
}

}  // namespace

Server::Server(ServerSettings settings)
    : settings_(std::move(settings)),
      events_(LimitsOf(settings_)),
      // Twice the room thread's budget: past it a client that dials in a loop is refused,
      // with the reason, by the room thread; far past it its dials are not even answered.
      gate_(2 * settings_.connections_per_second, 2 * settings_.connections_burst),
      connections_(settings_.connections_per_second, settings_.connections_burst),
      start_(std::chrono::steady_clock::now()) {}

Server::~Server() {
  if (!shards_.empty()) Shutdown();
}

bool Server::Start() {
  if (!eng::net::InitializeEnet()) return false;
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, settings_.bind_address.c_str()) != 0) {
    Log::Error("roomd: bad bind address ", settings_.bind_address);
    return false;
  }
  address.port = settings_.port;
  if (!OpenShards(address)) {
    Log::Error("roomd: cannot bind ", settings_.bind_address, ":", settings_.port);
    shards_.clear();
    return false;
  }
  commands_.assign(shards_.size(), {});
  for (auto& shard : shards_) shard->StartThread();
  Log::Info("roomd: listening on ", settings_.bind_address, ":", port_, " with ", shards_.size(),
            " network threads");
  return true;
}

bool Server::OpenShards(const ENetAddress& address) {
  const int count = std::clamp(settings_.io_threads, 1, NetShard::kMaxShards);
  ShardSettings shard_settings;
  // Any shard may get every client, plus a few spare slots so that a full server can still say
  // why it refuses.
  shard_settings.peers = std::min<size_t>(settings_.max_clients + 16, 4095);
  shard_settings.max_packet_bytes = settings_.max_message_bytes * 4;
  shard_settings.max_message_bytes = settings_.max_message_bytes;
  shard_settings.max_pending_commands = settings_.max_pending_commands;
  shard_settings.peer_timeout_ms = settings_.peer_timeout_ms;
  shard_settings.max_outgoing_bytes = settings_.max_outgoing_bytes_per_client;
  shard_settings.send_interval_ms = settings_.send_interval_ms;
  // Every budget of the room thread together, refusals included: a client that sends more is
  // one the room thread would drop as well, and the network thread cuts it before its flood
  // costs a copy. Honest clients stay far below: they do not use every budget at once.
  shard_settings.messages_per_second = settings_.ops_per_second + settings_.calls_per_second +
                                       settings_.streams_per_second + settings_.refusals_per_second;
  shard_settings.messages_burst = settings_.ops_burst + settings_.calls_burst +
                                  settings_.streams_burst + settings_.refusals_burst;
  ENetAddress bind = address;
  for (int i = 0; i < count; ++i) {
    auto shard = std::make_unique<NetShard>(i, shard_settings, &events_, &gate_);
    if (!shard->Open(bind, count > 1)) return false;
    bind.port = port_ = shard->port();
    shards_.push_back(std::move(shard));
  }
  return true;
}

uint64_t Server::BytesSent() const {
  uint64_t total = 0;
  for (const auto& shard : shards_) total += shard->bytes_sent();
  return total;
}

uint64_t Server::DatagramsSent() const {
  uint64_t total = 0;
  for (const auto& shard : shards_) total += shard->datagrams_sent();
  return total;
}

int64_t Server::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void Server::Poll(uint32_t timeout_ms) {
  if (shards_.empty()) return;
  events_.Take(&taken_, timeout_ms);
  for (const LinkEvent& event : taken_) HandleEvent(event);
  taken_.clear();
  RunTimers();
  PostCommands();
  PublishCounts();
}

void Server::PublishCounts() {
  const size_t counts[4] = {sessions_.size(), unauthenticated_, room_count_, partitions_.size()};
  for (int i = 0; i < 4; ++i) published_[i].store(counts[i], std::memory_order_relaxed);
}

ServerCounts Server::Counts() const {
  auto get = [this](int i) { return published_[i].load(std::memory_order_relaxed); };
  return ServerCounts{get(0), get(1), get(2), get(3)};
}

void Server::PostCommands() {
  for (size_t i = 0; i < shards_.size(); ++i) {
    if (!commands_[i].empty()) shards_[i]->Post(&commands_[i]);
  }
}

void Server::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) Poll(5);
  Shutdown();
}

void Server::Shutdown() {
  if (shards_.empty()) return;
  Log::Info("roomd: shutting down, ", sessions_.size(), " clients");
  for (auto& [link, session] : sessions_) {
    session->closing = true;
    Disconnect(link, DisconnectReason::kServerShutdown);
  }
  PostCommands();
  const int64_t deadline = NowMs() + kShutdownGraceMs;
  while (!sessions_.empty() && NowMs() < deadline) {
    events_.Take(&taken_, 10);
    for (const LinkEvent& event : taken_) {
      if (event.type == LinkEvent::Type::kDisconnect) OnDisconnect(event.link);
    }
    taken_.clear();
  }
  for (auto& shard : shards_) shard->Close();
  shards_.clear();
  commands_.clear();
  sessions_.clear();
  partitions_.clear();
  room_count_ = authenticated_ = unauthenticated_ = 0;
  unauthenticated_by_address_.clear();
  unauthenticated_order_.clear();
  rooms_by_address_.clear();
}

void Server::HandleEvent(const LinkEvent& event) {
  switch (event.type) {
    case LinkEvent::Type::kConnect:
      return OnConnect(event);
    case LinkEvent::Type::kDisconnect:
      return OnDisconnect(event.link);
    case LinkEvent::Type::kReceive: {
      auto it = sessions_.find(event.link);
      if (it != sessions_.end() && !it->second->closing) OnReceive(*it->second, event.bytes);
      return;
    }
  }
}

void Server::Disconnect(uint64_t link, DisconnectReason reason, bool now) {
  const int shard = NetShard::ShardOf(link);
  if (shard >= static_cast<int>(commands_.size())) return;
  const auto type = now ? LinkCommand::Type::kDrop : LinkCommand::Type::kDisconnect;
  commands_[shard].push_back(LinkCommand{type, link, 0, ReasonData(reason), nullptr});
}

void Server::OnConnect(const LinkEvent& event) {
  if (event.data != eng::net::kProtocolVersion) {
    Log::Warn("roomd: refused protocol version ", event.data);
    return Disconnect(event.link, DisconnectReason::kProtocolMismatch, true);
  }
  if (!connections_.Admit(event.address, NowMs())) {
    Log::Warn("roomd: refused a connection: address reconnects too often");
    return Disconnect(event.link, DisconnectReason::kFlooding, true);
  }
  EvictUnauthenticated(event.address);
  auto session = std::make_unique<Session>();
  session->link = event.link;
  session->address = event.address;
  session->id = next_session_id_++;
  session->connected_ms = session->last_activity_ms = session->tokens_ms = NowMs();
  session->tokens = settings_.ops_burst;
  session->calls = TokenBucket{settings_.calls_burst, session->connected_ms};
  session->streams = TokenBucket{settings_.streams_burst, session->connected_ms};
  session->refusals = TokenBucket{settings_.refusals_burst, session->connected_ms};
  CountUnauthenticated(*session, +1);
  unauthenticated_order_.push_back(event.link);
  sessions_.emplace(event.link, std::move(session));
}

void Server::CountUnauthenticated(const Session& s, int delta) {
  unauthenticated_ += delta;
  size_t& count = unauthenticated_by_address_[s.address];
  count += delta;
  if (count == 0) unauthenticated_by_address_.erase(s.address);
}

// A full budget never refuses the newcomer: it drops the oldest waiting connection instead, so
// that a crowd of idle connections cannot keep an honest client from authenticating.
void Server::EvictUnauthenticated(uint32_t address) {
  auto it = unauthenticated_by_address_.find(address);
  const bool address_full = it != unauthenticated_by_address_.end() &&
                            it->second >= settings_.max_unauthenticated_per_address;
  if (!address_full && unauthenticated_ < settings_.max_unauthenticated) return;
  const uint32_t victim_address = address_full ? address : BusiestUnauthenticatedAddress();
  for (auto link = unauthenticated_order_.begin(); link != unauthenticated_order_.end();) {
    auto found = sessions_.find(*link);
    Session* s = found == sessions_.end() ? nullptr : found->second.get();
    if (!s || s->authenticated || s->closing) {
      link = unauthenticated_order_.erase(link);
      continue;
    }
    if (s->address == victim_address) {
      unauthenticated_order_.erase(link);
      return Drop(*s, DisconnectReason::kNotAuthenticated);
    }
    ++link;
  }
}

uint32_t Server::BusiestUnauthenticatedAddress() const {
  uint32_t busiest = 0;
  size_t most = 0;
  for (const auto& [address, count] : unauthenticated_by_address_) {
    if (count > most) busiest = address, most = count;
  }
  return busiest;
}

void Server::OnDisconnect(uint64_t link) {
  auto it = sessions_.find(link);
  if (it == sessions_.end()) return;
  Session& session = *it->second;
  Log::Debug("roomd: client ", session.id, " disconnected");
  RemoveFromRoom(session);
  RemoveFromLobby(session);
  if (!session.authenticated && !session.closing) CountUnauthenticated(session, -1);
  if (session.authenticated) ForgetPartition(session);
  sessions_.erase(it);
}

// A version's lobby lives while one of its clients is connected.
void Server::ForgetPartition(Session& s) {
  --authenticated_;
  Partition* partition = s.partition;
  s.partition = nullptr;
  if (!partition || --partition->clients > 0) return;
  Log::Debug("roomd: no more clients of version '", partition->version, "'");
  partitions_.erase(partition->version);
}

void Server::Drop(Session& s, DisconnectReason reason) {
  if (s.closing) return;
  Log::Warn("roomd: dropping client ", s.id, ": ", eng::net::DisconnectReasonName(reason));
  if (!s.authenticated) CountUnauthenticated(s, -1);
  s.closing = true;
  RemoveFromRoom(s);
  RemoveFromLobby(s);
  const bool now = !s.authenticated || reason == DisconnectReason::kFlooding;
  Disconnect(s.link, reason, now);
}

void Server::OnReceive(Session& s, const std::vector<uint8_t>& packet) {
  if (packet.size() > settings_.max_message_bytes) {
    return Drop(s, DisconnectReason::kMessageTooLarge);
  }
  // A flood is refused before it costs a decode.
  if (s.authenticated && packet.size() >= 2 && !Admit(s, packet[1])) return;
  Message request;
  std::string error;
  if (!eng::net::DecodeMessage(packet.data(), packet.size(), &request, &error) ||
      request.kind != eng::net::MessageKind::kRequest) {
    Log::Warn("roomd: client ", s.id,
              " sent a bad message: ", error.empty() ? "not a request" : error);
    return Drop(s, DisconnectReason::kMalformedMessage);
  }
  s.last_activity_ms = NowMs();
  const auto op = static_cast<Op>(request.code);
  if (!s.authenticated && op != Op::kAuthenticate) {
    return Drop(s, DisconnectReason::kNotAuthenticated);
  }
  if (!s.authenticated && !Admit(s, request.code)) return;
  Dispatch(s, request);
}

bool Server::Admit(Session& s, uint8_t code) {
  const auto op = static_cast<Op>(code);
  const bool view = code >= static_cast<uint8_t>(Op::kInstantiate);
  if (view ? TakeViewToken(s, op) : TakeToken(s)) return true;
  CountRefusal(s);
  if (!view) Refuse(s, op);
  return false;
}

void Server::Refuse(Session& s, Op op) {
  const int64_t now = NowMs();
  if (s.closing || now - s.last_op_refusal_ms < settings_.refusal_interval_ms) return;
  s.last_op_refusal_ms = now;
  Respond(s, op, Code::kRateLimited, "too many operations per second");
}

void Server::CountRefusal(Session& s) {
  if (!s.refusals.Take(NowMs(), settings_.refusals_per_second, settings_.refusals_burst)) {
    Drop(s, DisconnectReason::kFlooding);
  }
}

bool Server::TakeToken(Session& s) {
  const int64_t now = NowMs();
  s.tokens = std::min(settings_.ops_burst,
                      s.tokens + (now - s.tokens_ms) * settings_.ops_per_second / 1000.0);
  s.tokens_ms = now;
  if (s.tokens < 1.0) return false;
  s.tokens -= 1.0;
  return true;
}

void Server::Dispatch(Session& s, const Message& m) {
  switch (static_cast<Op>(m.code)) {
    case Op::kAuthenticate:
      return Authenticate(s, m);
    case Op::kJoinLobby:
      return JoinLobby(s, m);
    case Op::kLeaveLobby:
      return LeaveLobby(s, m);
    case Op::kCreateRoom:
      return CreateRoom(s, m);
    case Op::kJoinRoom:
      return JoinRoom(s, m);
    case Op::kLeaveRoom:
      return LeaveRoom(s, m);
    case Op::kSetProperties:
      return SetProperties(s, m);
    case Op::kSetNickname:
      return SetNickname(s, m);
    case Op::kKick:
      return Kick(s, m);
    case Op::kPing:
      return Ping(s, m);
    case Op::kInstantiate:
      return Instantiate(s, m);
    case Op::kDestroy:
      return DestroyView(s, m);
    case Op::kRpc:
      return Rpc(s, m);
    case Op::kTransferOwnership:
      return TransferOwnership(s, m);
    case Op::kRemoveBuffered:
      return RemoveBuffered(s, m);
    case Op::kSerialize:
      return Serialize(s, m);
  }
  Respond(s, static_cast<Op>(m.code), Code::kUnknownOperation);
}

void Server::Authenticate(Session& s, const Message& m) {
  if (s.authenticated) return Respond(s, Op::kAuthenticate, Code::kInvalidState);
  const auto* version = m.Param<std::string>(Key::kAppVersion);
  if (!version || !eng::net::IsValidName(*version, settings_.max_version_bytes)) {
    return Respond(s, Op::kAuthenticate, Code::kInvalidName, "bad version string");
  }
  if (Mistyped<std::string>(m, Key::kNickname)) {
    return Respond(s, Op::kAuthenticate, Code::kInvalidRequest, "nickname must be a string");
  }
  if (authenticated_ >= settings_.max_clients) {
    Log::Warn("roomd: refused a client, server full");
    Respond(s, Op::kAuthenticate, Code::kServerFull, "server full");
    return Drop(s, DisconnectReason::kServerFull);
  }
  if (const auto* nickname = m.Param<std::string>(Key::kNickname); nickname && !nickname->empty()) {
    if (!eng::net::IsValidName(*nickname, settings_.max_nickname_bytes)) {
      return Respond(s, Op::kAuthenticate, Code::kInvalidName, "bad nickname");
    }
    s.nickname = *nickname;
  }
  auto& partition = partitions_[*version];
  if (!partition) {
    partition = std::make_unique<Partition>();
    partition->version = *version;
  }
  s.partition = partition.get();
  ++partition->clients;
  s.version = *version;
  CountUnauthenticated(s, -1);
  s.authenticated = true;
  ++authenticated_;
  Message response = eng::net::Response(Op::kAuthenticate, Code::kOk);
  response.Set(Key::kServerTime, NetValue(NowMs()));
  Send(s, response);
}

void Server::JoinLobby(Session& s, const Message& m) {
  if (s.room) return Respond(s, Op::kJoinLobby, Code::kInvalidState, "in a room");
  s.in_lobby = true;
  s.partition->lobby.insert(&s);
  Respond(s, Op::kJoinLobby, Code::kOk);
  SendFullList(s);
}

void Server::LeaveLobby(Session& s, const Message& m) {
  RemoveFromLobby(s);
  Respond(s, Op::kLeaveLobby, Code::kOk);
}

void Server::CreateRoom(Session& s, const Message& m) {
  if (s.room) return Respond(s, Op::kCreateRoom, Code::kInvalidState, "already in a room");
  CreateAndEnter(s, m, Op::kCreateRoom);
}

void Server::JoinRoom(Session& s, const Message& m) {
  if (s.room) return Respond(s, Op::kJoinRoom, Code::kInvalidState, "already in a room");
  const auto* name = m.Param<std::string>(Key::kRoomName);
  if (!name) return Respond(s, Op::kJoinRoom, Code::kInvalidRequest, "no room name");
  auto it = s.partition->rooms.find(*name);
  if (it == s.partition->rooms.end()) {
    if (Mistyped<bool>(m, Key::kCreateIfMissing)) {
      return Respond(s, Op::kJoinRoom, Code::kInvalidRequest, "create if missing must be a bool");
    }
    if (ParamOr(m, Key::kCreateIfMissing, false)) {
      return CreateAndEnter(s, m, Op::kJoinRoom);
    }
    return Respond(s, Op::kJoinRoom, Code::kRoomNotFound, "no room named " + *name);
  }
  Room& room = *it->second;
  if (!room.open()) return Respond(s, Op::kJoinRoom, Code::kRoomClosed);
  if (room.Full()) return Respond(s, Op::kJoinRoom, Code::kRoomFull);
  Properties player_properties;
  if (Code code = ReadPlayerProperties(m, &player_properties); code != Code::kOk) {
    return Respond(s, Op::kJoinRoom, code, "bad player properties");
  }
  Enter(s, room, std::move(player_properties), Op::kJoinRoom, false);
}

void Server::CreateAndEnter(Session& s, const Message& m, Op op) {
  const auto* name = m.Param<std::string>(Key::kRoomName);
  if (!name || !eng::net::IsValidName(*name, settings_.max_room_name_bytes)) {
    return Respond(s, op, Code::kInvalidName, "bad room name");
  }
  if (s.partition->rooms.count(*name)) return Respond(s, op, Code::kRoomExists);
  if (room_count_ >= settings_.max_rooms) {
    return Respond(s, op, Code::kLimitExceeded, "server holds its maximum of rooms");
  }
  if (rooms_by_address_[s.address] >= settings_.max_rooms_per_address) {
    return Respond(s, op, Code::kLimitExceeded,
                   "your address holds its maximum of " +
                       std::to_string(settings_.max_rooms_per_address) + " rooms");
  }
  if (Mistyped<int32_t>(m, Key::kMaxPlayers) || Mistyped<bool>(m, Key::kOpen) ||
      Mistyped<bool>(m, Key::kVisible)) {
    return Respond(s, op, Code::kInvalidRequest, "max players, open or visible mistyped");
  }
  const auto* max_players = m.Param<int32_t>(Key::kMaxPlayers);
  if (max_players && (*max_players < 0 || *max_players > 255)) {
    return Respond(s, op, Code::kInvalidRequest, "max players must be 0 to 255");
  }
  int capacity = max_players ? *max_players : 0;
  if (capacity == 0 || capacity > settings_.max_players_per_room) {
    capacity = settings_.max_players_per_room;
  }
  Properties properties;
  if (m.Has(Key::kProperties)) {
    const auto* given = m.Param<NetMap>(Key::kProperties);
    if (!given) return Respond(s, op, Code::kInvalidRequest, "properties must be a map");
    if (Code code = CheckProperties(*given, {}, settings_.max_room_properties); code != Code::kOk) {
      return Respond(s, op, code, "bad room properties");
    }
    properties = *given;
  }
  std::vector<std::string> lobby_keys;
  if (m.Has(Key::kLobbyKeys)) {
    const auto* keys = m.Param<NetArray>(Key::kLobbyKeys);
    if (!keys || keys->size() > settings_.max_room_properties) {
      return Respond(s, op, Code::kInvalidRequest, "bad lobby keys");
    }
    for (const NetValue& key : *keys) {
      const auto* text = key.Get<std::string>();
      if (!text || !eng::net::IsValidName(*text, settings_.max_property_key_bytes)) {
        return Respond(s, op, Code::kInvalidRequest, "bad lobby key");
      }
      lobby_keys.push_back(*text);
    }
  }
  Properties player_properties;
  if (Code code = ReadPlayerProperties(m, &player_properties); code != Code::kOk) {
    return Respond(s, op, code, "bad player properties");
  }
  auto room = std::make_unique<Room>(*name, capacity, ParamOr(m, Key::kOpen, true),
                                     ParamOr(m, Key::kVisible, true));
  room->set_creator_address(s.address);
  ++rooms_by_address_[s.address];
  room->ApplyProperties(properties);
  room->set_lobby_keys(std::move(lobby_keys));
  room->views() = RoomViews(settings_.max_buffered_entries, settings_.max_buffered_bytes);
  Room& entered = *room;
  s.partition->rooms.emplace(*name, std::move(room));
  ++room_count_;
  Log::Debug("roomd: room '", *name, "' created by client ", s.id);
  Enter(s, entered, std::move(player_properties), op, true);
}

void Server::Enter(Session& s, Room& room, Properties player_properties, Op op, bool created) {
  RemoveFromLobby(s);
  Member& member = room.Add(&s, std::move(player_properties));
  s.room = &room;
  s.actor = member.actor;
  Message response = eng::net::Response(op, Code::kOk);
  response.Set(Key::kRoomName, room.name());
  response.Set(Key::kMaxPlayers, static_cast<int32_t>(room.max_players()));
  response.Set(Key::kOpen, room.open());
  response.Set(Key::kVisible, room.visible());
  response.Set(Key::kProperties, room.properties());
  NetArray keys(room.lobby_keys().begin(), room.lobby_keys().end());
  response.Set(Key::kLobbyKeys, std::move(keys));
  response.Set(Key::kPlayers, room.EncodePlayers());
  response.Set(Key::kActor, s.actor);
  response.Set(Key::kMaster, room.master_actor());
  response.Set(Key::kCreated, created);
  Send(s, response);
  Replay(s, room);

  Message joined = eng::net::Event(Ev::kPlayerJoined);
  joined.Set(Key::kPlayers,
             NetArray{eng::net::EncodePlayer(member.actor, s.nickname, member.properties)});
  for (const Member& other : room.members()) {
    if (other.session != &s) Send(*other.session, joined);
  }
  MarkDirty(s, room);
}

void Server::LeaveRoom(Session& s, const Message& m) {
  if (!s.room) return Respond(s, Op::kLeaveRoom, Code::kInvalidState, "not in a room");
  RemoveFromRoom(s);
  Respond(s, Op::kLeaveRoom, Code::kOk);
}

void Server::RemoveFromRoom(Session& s) {
  if (!s.room) return;
  Room& room = *s.room;
  const int32_t actor = s.actor;
  s.room = nullptr;
  s.actor = 0;
  const bool master_changed = room.Remove(actor);
  if (room.empty()) return CloseRoom(*s.partition, room.name());
  ViewsAfterLeave(room, actor);
  Message left = eng::net::Event(Ev::kPlayerLeft);
  left.Set(Key::kActor, actor);
  Broadcast(room, left);
  if (master_changed) {
    Message master = eng::net::Event(Ev::kMasterChanged);
    master.Set(Key::kMaster, room.master_actor());
    Broadcast(room, master);
  }
  MarkDirty(s, room);
}

void Server::CloseRoom(Partition& partition, const std::string& name) {
  Log::Debug("roomd: room '", name, "' closed");
  auto it = partition.rooms.find(name);
  if (it == partition.rooms.end()) return;
  const uint32_t address = it->second->creator_address();
  if (--rooms_by_address_[address] == 0) rooms_by_address_.erase(address);
  partition.dirty.insert(name);
  partition.rooms.erase(it);
  --room_count_;
}

void Server::RemoveFromLobby(Session& s) {
  if (!s.in_lobby) return;
  s.in_lobby = false;
  s.partition->lobby.erase(&s);
}

void Server::MarkDirty(Session& s, const Room& room) {
  s.partition->dirty.insert(room.name());
}

void Server::SetProperties(Session& s, const Message& m) {
  if (!s.room) return Respond(s, Op::kSetProperties, Code::kInvalidState, "not in a room");
  const auto* target = m.Param<int32_t>(Key::kTarget);
  const auto* change = m.Param<NetMap>(Key::kProperties);
  if (!target || (m.Has(Key::kProperties) && !change)) {
    return Respond(s, Op::kSetProperties, Code::kInvalidRequest, "needs a target and a map");
  }
  const Properties empty;
  const Properties& changes = change ? *change : empty;
  Room& room = *s.room;
  Message event = eng::net::Event(Ev::kPropertiesChanged);
  event.Set(Key::kTarget, *target);
  event.Set(Key::kSender, s.actor);
  if (*target == 0) {
    if (s.actor != room.master_actor()) return Respond(s, Op::kSetProperties, Code::kNotMaster);
    if (Code code = CheckProperties(changes, room.properties(), settings_.max_room_properties);
        code != Code::kOk) {
      return Respond(s, Op::kSetProperties, code, "bad room properties");
    }
    if (Mistyped<int32_t>(m, Key::kMaxPlayers) || Mistyped<bool>(m, Key::kOpen) ||
        Mistyped<bool>(m, Key::kVisible)) {
      return Respond(s, Op::kSetProperties, Code::kInvalidRequest,
                     "max players, open or visible mistyped");
    }
    const auto* open = m.Param<bool>(Key::kOpen);
    const auto* visible = m.Param<bool>(Key::kVisible);
    const auto* max_players = m.Param<int32_t>(Key::kMaxPlayers);
    if (max_players && (*max_players < 1 || *max_players > settings_.max_players_per_room)) {
      return Respond(s, Op::kSetProperties, Code::kInvalidRequest, "bad max players");
    }
    bool listed = room.ApplyProperties(changes);
    if (open) room.set_open(*open), event.Set(Key::kOpen, *open), listed = true;
    if (visible) room.set_visible(*visible), event.Set(Key::kVisible, *visible), listed = true;
    if (max_players) {
      room.set_max_players(*max_players);
      event.Set(Key::kMaxPlayers, *max_players);
      listed = true;
    }
    if (listed) MarkDirty(s, room);
  } else {
    if (*target != s.actor) return Respond(s, Op::kSetProperties, Code::kNotOwner);
    Member* member = room.Find(s.actor);
    if (Code code = CheckProperties(changes, member->properties, settings_.max_player_properties);
        code != Code::kOk) {
      return Respond(s, Op::kSetProperties, code, "bad player properties");
    }
    for (const auto& [key, value] : changes) {
      if (value.IsNull()) {
        member->properties.erase(key);
      } else {
        member->properties[key] = value;
      }
    }
  }
  event.Set(Key::kProperties, changes);
  Broadcast(room, event);
}

void Server::SetNickname(Session& s, const Message& m) {
  const auto* nickname = m.Param<std::string>(Key::kNickname);
  if (!nickname || !eng::net::IsValidName(*nickname, settings_.max_nickname_bytes)) {
    return Respond(s, Op::kSetNickname, Code::kInvalidName, "bad nickname");
  }
  s.nickname = *nickname;
  Respond(s, Op::kSetNickname, Code::kOk);
  if (!s.room) return;
  Message event = eng::net::Event(Ev::kNicknameChanged);
  event.Set(Key::kActor, s.actor);
  event.Set(Key::kNickname, s.nickname);
  Broadcast(*s.room, event);
}

void Server::Kick(Session& s, const Message& m) {
  if (!s.room) return Respond(s, Op::kKick, Code::kInvalidState, "not in a room");
  if (s.actor != s.room->master_actor()) return Respond(s, Op::kKick, Code::kNotMaster);
  const auto* actor = m.Param<int32_t>(Key::kActor);
  Member* target = actor ? s.room->Find(*actor) : nullptr;
  if (!target || *actor == s.actor) {
    return Respond(s, Op::kKick, Code::kInvalidRequest, "no such other player");
  }
  Session& victim = *target->session;
  Message removed = eng::net::Event(Ev::kRemovedFromRoom);
  removed.Set(Key::kCause, static_cast<int32_t>(eng::net::RemoveCause::kKicked));
  removed.Set(Key::kSender, s.actor);
  Send(victim, removed);
  RemoveFromRoom(victim);
  Respond(s, Op::kKick, Code::kOk);
}

void Server::Ping(Session& s, const Message& m) {
  if (Mistyped<int64_t>(m, Key::kClientTime)) {
    return Respond(s, Op::kPing, Code::kInvalidRequest, "client time must be an int64");
  }
  Message response = eng::net::Response(Op::kPing, Code::kOk);
  if (const auto* client_time = m.Param<int64_t>(Key::kClientTime)) {
    response.Set(Key::kClientTime, *client_time);
  }
  response.Set(Key::kServerTime, NowMs());
  Send(s, response);
}

Code Server::CheckProperties(const Properties& change, const Properties& current,
                             size_t max_count) const {
  for (const auto& [key, value] : change) {
    if (!eng::net::IsValidName(key, settings_.max_property_key_bytes)) return Code::kInvalidName;
    if (eng::net::EncodedSize(value) > settings_.max_property_value_bytes) {
      return Code::kLimitExceeded;
    }
  }
  if (CountAfter(current, change) > max_count) return Code::kLimitExceeded;
  return Code::kOk;
}

Code Server::ReadPlayerProperties(const Message& m, Properties* out) const {
  if (!m.Has(Key::kPlayerProperties)) return Code::kOk;
  const auto* given = m.Param<NetMap>(Key::kPlayerProperties);
  if (!given) return Code::kInvalidRequest;
  if (Code code = CheckProperties(*given, {}, settings_.max_player_properties); code != Code::kOk) {
    return code;
  }
  for (const auto& [key, value] : *given) {
    if (!value.IsNull()) out->emplace(key, value);
  }
  return Code::kOk;
}

SharedBytes Server::Encode(const Message& m) const {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  std::string error;
  if (!eng::net::EncodeMessage(m, bytes.get(), &error)) {
    Log::Error("roomd: cannot encode message ", static_cast<int>(m.code), ": ", error);
    return nullptr;
  }
  return bytes;
}

void Server::SendBytes(const Session& s, const SharedBytes& bytes, uint8_t channel,
                       uint32_t flags) {
  if (s.closing || !bytes) return;
  commands_[NetShard::ShardOf(s.link)].push_back(
      LinkCommand{LinkCommand::Type::kSend, s.link, channel, flags, bytes});
}

void Server::SendToOthers(const Room& room, const Session& sender, const SharedBytes& bytes,
                          uint8_t channel, uint32_t flags) {
  for (const Member& member : room.members()) {
    if (member.session != &sender) SendBytes(*member.session, bytes, channel, flags);
  }
}

void Server::Send(Session& s, const Message& m) {
  if (!s.closing) SendBytes(s, Encode(m), eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
}

void Server::Respond(Session& s, Op op, Code code, std::string message) {
  if (code != Code::kOk) {
    Log::Debug("roomd: client ", s.id, " op ", static_cast<int>(op), ": ",
               eng::net::ReturnCodeName(code));
  }
  Send(s, eng::net::Response(op, code, std::move(message)));
}

void Server::Broadcast(const Room& room, const Message& m) {
  const SharedBytes bytes = Encode(m);
  for (const Member& member : room.members()) {
    SendBytes(*member.session, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  }
}

void Server::SendFullList(Session& s) {
  NetArray rooms;
  for (const auto& [name, room] : s.partition->rooms) {
    if (room->visible()) rooms.push_back(eng::net::EncodeRoomInfo(room->Listing()));
  }
  for (const Message& m : ListMessages(Ev::kRoomList, std::move(rooms), {})) Send(s, m);
}

std::vector<Message> Server::ListMessages(Ev first, NetArray rooms, NetArray removed) const {
  // Large lists go out in several messages so that each stays well under the size limit.
  const size_t chunk_bytes = std::max<size_t>(settings_.max_message_bytes / 2, 512);
  std::vector<Message> messages;
  NetArray chunk_rooms;
  NetArray chunk_removed;
  size_t bytes = 0;
  auto flush = [&] {
    Message m = eng::net::Event(messages.empty() ? first : Ev::kRoomListUpdate);
    m.Set(Key::kRooms, std::move(chunk_rooms));
    if (!chunk_removed.empty()) m.Set(Key::kRemoved, std::move(chunk_removed));
    messages.push_back(std::move(m));
    chunk_rooms.clear();
    chunk_removed.clear();
    bytes = 0;
  };
  auto add = [&](NetArray& chunk, NetValue value) {
    const size_t size = eng::net::EncodedSize(value);
    if (bytes + size > chunk_bytes && bytes > 0) flush();
    bytes += size;
    chunk.push_back(std::move(value));
  };
  for (NetValue& room : rooms) add(chunk_rooms, std::move(room));
  for (NetValue& name : removed) add(chunk_removed, std::move(name));
  if (bytes > 0 || messages.empty()) flush();
  return messages;
}

void Server::RunTimers() {
  const int64_t now = NowMs();
  if (now - last_expiry_ms_ >= kExpiryIntervalMs) {
    last_expiry_ms_ = now;
    ExpireSessions();
  }
  if (now - last_lobby_push_ms_ >= settings_.lobby_update_interval_ms) {
    last_lobby_push_ms_ = now;
    PushLobbyUpdates();
  }
}

void Server::ExpireSessions() {
  const int64_t now = NowMs();
  std::vector<std::pair<Session*, DisconnectReason>> expired;
  for (auto& [id, session] : sessions_) {
    if (session->closing) continue;
    if (!session->authenticated && now - session->connected_ms > settings_.auth_timeout_ms) {
      expired.emplace_back(session.get(), DisconnectReason::kNotAuthenticated);
    } else if (now - session->last_activity_ms > settings_.idle_timeout_ms) {
      expired.emplace_back(session.get(), DisconnectReason::kIdleTimeout);
    }
  }
  for (auto& [session, reason] : expired) Drop(*session, reason);
}

void Server::PushLobbyUpdates() {
  for (auto& [version, partition] : partitions_) {
    if (partition->dirty.empty()) continue;
    if (!partition->lobby.empty()) {
      NetArray rooms;
      NetArray removed;
      for (const std::string& name : partition->dirty) {
        auto it = partition->rooms.find(name);
        if (it != partition->rooms.end() && it->second->visible()) {
          rooms.push_back(eng::net::EncodeRoomInfo(it->second->Listing()));
        } else {
          removed.emplace_back(name);
        }
      }
      for (const Message& m :
           ListMessages(Ev::kRoomListUpdate, std::move(rooms), std::move(removed))) {
        const SharedBytes bytes = Encode(m);
        for (const Session* s : partition->lobby) {
          SendBytes(*s, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
        }
      }
    }
    partition->dirty.clear();
  }
}

}  // namespace roomd
