/*
 * Runs one server thread's share of the game protocol: the lobby thread keeps accounts of clients,
 * versions and room names, while the other threads each run the rooms placed on them. Poll drives
 * everything: it takes a batch of link events, handles them in order, runs timers, reports changed
 * rooms to the lobby and finally posts the queued sends to the network shards. A session belongs
 * to one thread at a time and moves between them inside a Handover, so its fields need no lock.
 * Entering a room moves it to that room's thread, and leaving or being refused moves it back to
 * the lobby. Threads otherwise learn of each other through notices and a few relaxed atomics.
 */
#include "server/logic.h"

#include <unistd.h>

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

// RunTimers scans all sessions for timeouts at most this often, since Poll may come round every
// few milliseconds.
constexpr int64_t kExpiryIntervalMs = 50;
// The longest that Shutdown waits for clients to confirm their disconnect before it discards the
// sessions.
constexpr uint32_t kShutdownGraceMs = 300;
// How much the hold of sends grows or shrinks each CPU sample while the server is short of CPU
// or no longer is.
constexpr uint32_t kBusyHoldStepMs = 5;

// Disconnect reasons travel in the same command field that carries the packet flags of a send,
// hence the plain integer.
uint32_t ReasonData(DisconnectReason reason) {
  return static_cast<uint32_t>(reason);
}

// An optional parameter that is there with the wrong type.
template <class T>
bool Mistyped(const Message& m, Key key) {
  return m.Has(key) && !m.Param<T>(key);
}

// A missing parameter and one of the wrong type both give the fallback, so callers that must tell
// them apart ask Mistyped first.
template <class T>
T ParamOr(const Message& m, Key key, T fallback) {
  const T* value = m.Param<T>(key);
  return value ? *value : fallback;
}

}  // namespace

// Holds one outgoing queue per network shard, indexed by NetShard::ShardOf, and one room counter
// per logic thread, which only the lobby thread's bookkeeping changes.
Logic::Logic(const LogicShared& shared, int index)
    : settings_(*shared.settings),
      shared_(shared),
      index_(index),
      events_(shared.router->queue(index)),
      commands_(shared.shards->size()),
      rooms_by_thread_(shared.router->threads(), 0) {}

// Milliseconds since the start time that all logic threads share. The steady clock never jumps
// back, and the common origin keeps a session's timestamps comparable after it moves to another
// thread.
int64_t Logic::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               shared_.start)
      .count();
}

// One round of the thread. Listings are pushed after the events and timers, so several changes to
// a room in one round make one notice, and commands are posted last, so that everything queued
// during the round leaves with it.
void Logic::Poll(uint32_t timeout_ms) {
  // The id is stored by the thread itself on its first round. Until then it reads 0, which
  // ServerThreads filters out.
  if (thread_id_.load(std::memory_order_relaxed) == 0) thread_id_ = static_cast<int>(gettid());
  int64_t waited_us = 0;
  events_.Take(&taken_, timeout_ms, &waited_us);
  // Other threads read this in Busy to judge how far behind this one is, so it is published before
  // the batch is worked through.
  lag_us_.store(waited_us, std::memory_order_relaxed);
  // The size is read anew on each step because a handover may take later events out of the batch.
  // The second argument is the index of the first event not yet handled, which is where such a
  // removal may begin.
  for (size_t i = 0; i < taken_.size(); ++i) HandleEvent(taken_[i], i + 1);
  taken_.clear();
  RunTimers();
  PushListings();
  PostCommands();
  PublishCounts();
}

// Copies the thread's own counters into atomics so that other threads can read them without a
// lock. The order of the four must match the fields that Counts fills.
void Logic::PublishCounts() {
  const size_t counts[4] = {sessions_.size(), unauthenticated_, room_count_, partitions_.size()};
  for (int i = 0; i < 4; ++i) published_[i].store(counts[i], std::memory_order_relaxed);
}

// May be called from any thread. The four values are loaded one by one, so they can come from two
// different rounds.
ServerCounts Logic::Counts() const {
  auto get = [this](int i) { return published_[i].load(std::memory_order_relaxed); };
  return ServerCounts{get(0), get(1), get(2), get(3)};
}

void Logic::PostCommands() {
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (!commands_[i].empty()) (*shared_.shards)[i]->Post(&commands_[i]);
  }
}

// Serves until the flag is set. With nothing to do, a round waits at most 5 ms, which also bounds
// how late the flag and the timers are noticed.
void Logic::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) Poll(5);
  Shutdown();
}

// Asks every client to leave, then waits a short while for the disconnects to come in. Every
// session is marked as closing first, so the room events that a departure would broadcast are not
// sent to anyone.
void Logic::Shutdown() {
  stopping_ = true;
  for (auto& [link, session] : sessions_) {
    session->closing = true;
    Disconnect(link, DisconnectReason::kServerShutdown);
  }
  // Poll does not run again after this point, so the disconnects have to be posted here.
  PostCommands();
  const int64_t deadline = NowMs() + kShutdownGraceMs;
  // Ends early once the last session is gone. Only disconnects are acted on; requests and
  // handovers that still arrive are discarded with the batch.
  while (!sessions_.empty() && NowMs() < deadline) {
    events_.Take(&taken_, 10);
    for (const LinkEvent& event : taken_) {
      if (event.type == LinkEvent::Type::kDisconnect) OnDisconnect(event.link);
    }
    taken_.clear();
  }
  sessions_.clear();
  rooms_.clear();
  partitions_.clear();
  PublishCounts();
}

// `next` is the index of the following event in the batch; it is kept in next_ for HandOver, which
// may run deep inside the handling of a request.
void Logic::HandleEvent(LinkEvent& event, size_t next) {
  switch (event.type) {
    case LinkEvent::Type::kConnect:
      return OnConnect(event);
    case LinkEvent::Type::kDisconnect:
      return OnDisconnect(event.link);
    case LinkEvent::Type::kReceive: {
      auto it = sessions_.find(event.link);
      // Packets can still arrive for a link that was refused in OnConnect and so has no session,
      // or for one that is closing. Both are ignored.
      if (it == sessions_.end() || it->second->closing) return;
      // A handover moves the session's later events of this batch; they are handled there.
      next_ = next;
      OnReceive(*it->second, event.bytes);
      return;
    }
    case LinkEvent::Type::kHandover:
      next_ = next;
      if (event.handover) OnHandover(*event.handover);
      return;
  }
}

// Enter is handled by the thread of a room; the other kinds are addressed to the lobby thread,
// which keeps the partitions and the room counts.
void Logic::OnHandover(Handover& h) {
  using Kind = Handover::Kind;
  switch (h.kind) {
    case Kind::kEnter:
      return OnEnter(h);
    case Kind::kReturn:
      return OnReturn(h);
    case Kind::kGone:
      return OnGone(h);
    case Kind::kListing:
      return OnListing(h);
    case Kind::kClosed:
      return OnClosed(h);
  }
}

// Gives a session to another thread. The reference `s` stays valid only because the object itself
// moves into the handover; once Move is called the other thread may be using or freeing it, so
// callers must not touch `s` after this returns.
void Logic::HandOver(Session& s, int to, std::shared_ptr<Handover> handover) {
  // What this thread has queued for the client leaves before anything the other thread sends.
  PostCommands();
  // Copied out first, since the session is moved away before the link is last needed.
  const uint64_t link = s.link;
  auto it = sessions_.find(link);
  handover->from = index_;
  handover->session = std::move(it->second);
  sessions_.erase(it);
  shared_.router->Move(link, index_, to, std::move(handover), &taken_, next_);
}

// Sends a session home from a room's thread. `redo` is a request for the lobby to carry out again,
// and `in_lobby` tells it to restore the lobby membership that EnterOn took away. The session must
// have left its room already.
void Logic::ReturnToLobby(Session& s, std::optional<Message> redo, bool in_lobby) {
  auto handover = std::make_shared<Handover>();
  handover->kind = Handover::Kind::kReturn;
  handover->redo = std::move(redo);
  handover->in_lobby = in_lobby;
  HandOver(s, Router::kLobby, std::move(handover));
}

// A handover to the lobby thread that leaves every link where it is; the sender's index lets
// OnListing and OnClosed recognise notices that no longer apply.
void Logic::Notify(std::shared_ptr<Handover> handover) {
  handover->from = index_;
  shared_.router->Notify(Router::kLobby, std::move(handover));
}

// Takes in a session sent by EnterOn, along with the new room if one was created for it. The room
// is stored before anything is checked, so that the lookup below serves both creating and joining.
void Logic::OnEnter(Handover& h) {
  Session& s = *h.session;
  sessions_.emplace(s.link, std::move(h.session));
  const std::string key = RoomKey(h.version, h.name);
  if (h.room) rooms_.emplace(key, std::move(h.room));
  auto it = rooms_.find(key);
  if (s.closing) {
    // Dropped on the way: a room made for it closes again.
    if (it != rooms_.end() && it->second->empty()) CloseRoom(*it->second);
    return;
  }
  // The room closed while the session was on its way. CloseRoom has told the lobby so, and the
  // original request is repeated there, where it may now create the room or be answered as not
  // found.
  if (it == rooms_.end()) return ReturnToLobby(s, std::move(h.redo), h.in_lobby);
  Room& room = *it->second;
  // The creator enters its new room whatever its settings.
  if (!h.created && (!room.open() || room.Full())) {
    // The refusal is queued before the session moves, and HandOver posts it first. No request is
    // sent along to repeat, as this answer is final.
    Respond(s, h.op, room.open() ? Code::kRoomFull : Code::kRoomClosed);
    return ReturnToLobby(s, {}, h.in_lobby);
  }
  Enter(s, room, std::move(h.player_properties), h.op, h.created);
}

// Takes a session back on the lobby thread, which from here on may use its partition again.
void Logic::OnReturn(Handover& h) {
  Session& s = *h.session;
  sessions_.emplace(s.link, std::move(h.session));
  if (s.closing || stopping_) return;
  if (h.in_lobby) {
    // The session stayed in the lobby while it tried a room: it gets the list it missed.
    s.in_lobby = true;
    s.partition->lobby.insert(&s);
    SendFullList(s);
  }
  // Goes straight to Dispatch, past Admit, so the client does not pay a second token for the same
  // request.
  if (h.redo) Dispatch(s, *h.redo);
}

// A client disconnected while on a room's thread. The session comes here to be counted out of its
// version and is freed together with the notice.
void Logic::OnGone(Handover& h) {
  if (h.session->authenticated) ForgetPartition(*h.session);
}

// Updates the lobby's copy of what a room shows. The client lists are not sent here; the name is
// marked dirty and PushLobbyUpdates sends it later.
void Logic::OnListing(const Handover& h) {
  auto partition = partitions_.find(h.version);
  if (partition == partitions_.end()) return;
  auto entry = partition->second->rooms.find(h.name);
  // A late notice may name a room that has since been closed and created again on another thread;
  // it must not overwrite the new one.
  if (entry == partition->second->rooms.end() || entry->second.thread != h.from) return;
  entry->second.listing = h.listing;
  entry->second.visible = h.visible;
  partition->second->dirty.insert(h.name);
  own_changed_ = true;
}

// The counterpart of the bookkeeping at the end of CreateAndEnter. The counts go down before the
// partition is looked up, because they must be given back even if the version's partition no
// longer exists.
void Logic::OnClosed(const Handover& h) {
  // An address is forgotten when its last room closes, which keeps the map from growing with every
  // address that ever made one.
  if (auto count = rooms_by_address_.find(h.creator_address);
      count != rooms_by_address_.end() && --count->second == 0) {
    rooms_by_address_.erase(count);
  }
  --room_count_;
  --rooms_by_thread_[h.from];
  ReleaseName(h.version, h.name);
  auto partition = partitions_.find(h.version);
  if (partition == partitions_.end()) return;
  auto entry = partition->second->rooms.find(h.name);
  if (entry == partition->second->rooms.end() || entry->second.thread != h.from) return;
  partition->second->rooms.erase(entry);
  // The name has no entry any more, so PushLobbyUpdates will report it as removed.
  partition->second->dirty.insert(h.name);
}

// Whether events wait too long on a thread. The setting is in milliseconds and the lag in
// microseconds: with a limit of 50, a thread is busy from 50000 on. A negative setting turns the
// check off.
bool Logic::Busy(int thread) const {
  if (settings_.busy_lag_ms < 0) return false;
  return (*shared_.logic)[thread]->lag_us() >= settings_.busy_lag_ms * 1000;
}

bool Logic::ShardBehind(uint64_t link) const {
  if (settings_.busy_lag_ms < 0) return false;
  return (*shared_.shards)[NetShard::ShardOf(link)]->behind_ms() >= settings_.busy_lag_ms;
}

// Decides whether one more client can be let in. The lobby, the client's own network shard and the
// CPU must each have room, but of the room threads one that keeps up is enough, because new rooms
// can go there.
bool Logic::Overloaded(uint64_t link) const {
  if (Busy(Router::kLobby) || ShardBehind(link)) return true;
  // Asks about one client more than there are now, as the caller has not counted the newcomer yet.
  if (settings_.busy_lag_ms >= 0 && cpu_.Full(authenticated_ + 1)) return true;
  for (int i = 1; i < static_cast<int>(shared_.logic->size()); ++i) {
    if (!Busy(i)) return false;
  }
  return true;
}

void Logic::RefuseBusy(Session& s, Op op) {
  Respond(s, op, Code::kServerBusy, "server busy, try again later");
}

// The room thread with the fewest rooms, ties going to the lowest index. Index 0 is left out:
// counts of {0, 3, 1, 1} give thread 2. At least one room thread must exist.
int Logic::PickRoomThread() const {
  int best = 1;
  for (int i = 2; i < static_cast<int>(rooms_by_thread_.size()); ++i) {
    if (rooms_by_thread_[i] < rooms_by_thread_[best]) best = i;
  }
  return best;
}

// Sends the lobby one notice for each room changed in this round, with the state as it is now, so
// intermediate states are never seen.
void Logic::PushListings() {
  for (const std::string& key : dirty_) {
    auto it = rooms_.find(key);
    if (it == rooms_.end()) continue;
    auto notice = std::make_shared<Handover>();
    notice->kind = Handover::Kind::kListing;
    notice->version = it->second->version();
    notice->name = it->second->name();
    notice->listing = it->second->Listing();
    notice->visible = it->second->visible();
    Notify(std::move(notice));
  }
  dirty_.clear();
}

// Queues the end of a connection; the session stays in sessions_ until the disconnect event
// arrives. With `now` the link is dropped rather than disconnected. The command is queued
// directly, since SendBytes would discard it for a closing session.
void Logic::Disconnect(uint64_t link, DisconnectReason reason, bool now) {
  const int shard = NetShard::ShardOf(link);
  if (shard >= static_cast<int>(commands_.size())) return;
  const auto type = now ? LinkCommand::Type::kDrop : LinkCommand::Type::kDisconnect;
  commands_[shard].push_back(LinkCommand{type, link, 0, ReasonData(reason), nullptr});
}

// A refused link gets no session, so its later events find nothing and are ignored. The protocol
// version comes with the connect itself and is checked before anything is spent on the client.
void Logic::OnConnect(const LinkEvent& event) {
  if (event.data != eng::net::kProtocolVersion) {
    Log::Warn("roomd: refused protocol version ", event.data);
    return Disconnect(event.link, DisconnectReason::kProtocolMismatch, true);
  }
  // Asked before EvictUnauthenticated, so that an address which reconnects too often cannot push
  // out a waiting client.
  if (!shared_.connections->Admit(event.address, NowMs())) {
    Log::Warn("roomd: refused a connection: address reconnects too often");
    return Disconnect(event.link, DisconnectReason::kFlooding, true);
  }
  EvictUnauthenticated(event.address);
  auto session = std::make_unique<Session>();
  session->link = event.link;
  session->address = event.address;
  session->id = next_session_id_++;
  session->connected_ms = session->last_activity_ms = session->tokens_ms = NowMs();
  // All budgets start full, so a client may send a burst straight after connecting.
  session->tokens = settings_.ops_burst;
  session->calls = TokenBucket{settings_.calls_burst, session->connected_ms};
  session->streams = TokenBucket{settings_.streams_burst, session->connected_ms};
  session->refusals = TokenBucket{settings_.refusals_burst, session->connected_ms};
  CountUnauthenticated(*session, +1);
  unauthenticated_order_.push_back(event.link);
  sessions_.emplace(event.link, std::move(session));
}

// Keeps the total equal to the sum of the counts by address, and drops an address at zero. Each
// session must be counted out exactly once: on authenticating, on being dropped, or on
// disconnecting, whichever comes first.
void Logic::CountUnauthenticated(const Session& s, int delta) {
  unauthenticated_ += delta;
  size_t& count = unauthenticated_by_address_[s.address];
  count += delta;
  if (count == 0) unauthenticated_by_address_.erase(s.address);
}

// A full budget never refuses the newcomer: it drops the oldest waiting connection instead, so
// that a crowd of idle connections cannot keep an honest client from authenticating.
void Logic::EvictUnauthenticated(uint32_t address) {
  // With a limit of 4 and four connections already waiting from this address, its own oldest one
  // goes. If only the server-wide budget is full, the address with the most waiting connections
  // gives up its oldest.
  auto it = unauthenticated_by_address_.find(address);
  const bool address_full = it != unauthenticated_by_address_.end() &&
                            it->second >= settings_.max_unauthenticated_per_address;
  if (!address_full && unauthenticated_ < settings_.max_unauthenticated) return;
  const uint32_t victim_address = address_full ? address : BusiestUnauthenticatedAddress();
  // The list is in order of arrival, so the first match is the oldest. Links that have since
  // authenticated, closed or vanished are not removed elsewhere; they are cleared out here in
  // passing.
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

// Of several addresses with the same count, the one met first in the map wins. Gives 0 when nobody
// is waiting.
uint32_t Logic::BusiestUnauthenticatedAddress() const {
  uint32_t busiest = 0;
  size_t most = 0;
  for (const auto& [address, count] : unauthenticated_by_address_) {
    if (count > most) busiest = address, most = count;
  }
  return busiest;
}

// The final end of a session on this thread. It leaves the room and the lobby first, because both
// refer to it by plain pointer.
void Logic::OnDisconnect(uint64_t link) {
  auto it = sessions_.find(link);
  if (it == sessions_.end()) return;
  Session& session = *it->second;
  Log::Debug("roomd: client ", session.id, " disconnected");
  RemoveFromRoom(session);
  RemoveFromLobby(session);
  if (!lobby()) {
    // The lobby counts the clients of each version.
    shared_.router->Forget(link);
    auto notice = std::make_shared<Handover>();
    notice->kind = Handover::Kind::kGone;
    notice->session = std::move(it->second);
    sessions_.erase(it);
    return Notify(std::move(notice));
  }
  // A closing session was already counted out by Drop, so only one that is still open is
  // subtracted here.
  if (!session.authenticated && !session.closing) CountUnauthenticated(session, -1);
  if (session.authenticated) ForgetPartition(session);
  sessions_.erase(it);
}

// A version's lobby lives while one of its clients is connected.
void Logic::ForgetPartition(Session& s) {
  --authenticated_;
  Partition* partition = s.partition;
  s.partition = nullptr;
  if (!partition || --partition->clients > 0) return;
  Log::Debug("roomd: no more clients of version '", partition->version, "'");
  partitions_.erase(partition->version);
}

// Ends a session for a reason of the server's. It is taken out of its room and lobby at once but
// stays in sessions_, marked as closing, until OnDisconnect; a second call does nothing.
void Logic::Drop(Session& s, DisconnectReason reason) {
  if (s.closing) return;
  Log::Warn("roomd: dropping client ", s.id, ": ", eng::net::DisconnectReasonName(reason));
  if (!s.authenticated) CountUnauthenticated(s, -1);
  // Set before RemoveFromRoom, so that nothing more is sent to the client and OnDisconnect does
  // not count it out again.
  s.closing = true;
  RemoveFromRoom(s);
  RemoveFromLobby(s);
  // A client refused as busy hears the answer first: it is to come back later, not fix anything.
  const bool now = (!s.authenticated && reason != DisconnectReason::kServerBusy) ||
                   reason == DisconnectReason::kFlooding;
  Disconnect(s.link, reason, now);
}

// Checks a packet in order of cost: size, rate, decoding, then whether the client may ask this
// yet. After Dispatch the session may belong to another thread, so nothing here uses it
// afterwards.
void Logic::OnReceive(Session& s, const std::vector<uint8_t>& packet) {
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
  // Before authentication the rate is checked only now, as any other operation has already ended
  // the connection.
  if (!s.authenticated && !Admit(s, request.code)) return;
  Dispatch(s, request);
}

// Charges an operation to one of two budgets: codes from kInstantiate up are view operations, the
// rest ordinary ones. Each refusal counts towards a drop for flooding, but only ordinary
// operations are answered.
bool Logic::Admit(Session& s, uint8_t code) {
  const auto op = static_cast<Op>(code);
  const bool view = code >= static_cast<uint8_t>(Op::kInstantiate);
  if (view ? TakeViewToken(s, op) : TakeToken(s)) return true;
  CountRefusal(s);
  if (!view) Refuse(s, op);
  return false;
}

// Answers at most once per refusal interval, so a flood of requests does not cause an equal flood
// of replies. The session may already be closing, because CountRefusal runs first and can drop it.
void Logic::Refuse(Session& s, Op op) {
  const int64_t now = NowMs();
  if (s.closing || now - s.last_op_refusal_ms < settings_.refusal_interval_ms) return;
  s.last_op_refusal_ms = now;
  Respond(s, op, Code::kRateLimited, "too many operations per second");
}

// Refusals have a budget of their own: a client that now and then goes too fast is only refused,
// one that keeps on is disconnected.
void Logic::CountRefusal(Session& s) {
  if (!s.refusals.Take(NowMs(), settings_.refusals_per_second, settings_.refusals_burst)) {
    Drop(s, DisconnectReason::kFlooding);
  }
}

// A token bucket refilled by elapsed time and capped at the burst. At 20 operations per second,
// 250 ms bring back 250 * 20 / 1000 = 5 tokens. Fractions are kept, so frequent calls lose nothing
// to rounding.
bool Logic::TakeToken(Session& s) {
  const int64_t now = NowMs();
  s.tokens = std::min(settings_.ops_burst,
                      s.tokens + (now - s.tokens_ms) * settings_.ops_per_second / 1000.0);
  s.tokens_ms = now;
  if (s.tokens < 1.0) return false;
  s.tokens -= 1.0;
  return true;
}

// Runs on whichever thread holds the session. Handlers that use the partition first refuse a
// session with a room, because only the lobby thread may touch partitions. Codes without a case
// fall through to the answer at the end.
void Logic::Dispatch(Session& s, const Message& m) {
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

// Admits a client to its version's partition. Bad parameters are only answered, so the client can
// try again until the authentication timeout, while a full or busy server also ends the
// connection.
void Logic::Authenticate(Session& s, const Message& m) {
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
  if (Overloaded(s.link)) {
    Log::Warn("roomd: refused a client, server busy");
    RefuseBusy(s, Op::kAuthenticate);
    return Drop(s, DisconnectReason::kServerBusy);
  }
  // An empty nickname counts as none given and is not an error.
  if (const auto* nickname = m.Param<std::string>(Key::kNickname); nickname && !nickname->empty()) {
    if (!eng::net::IsValidName(*nickname, settings_.max_nickname_bytes)) {
      return Respond(s, Op::kAuthenticate, Code::kInvalidName, "bad nickname");
    }
    s.nickname = *nickname;
  }
  // Clients see only the rooms and lobby of their own version string. The partition is held by
  // pointer, so the address kept in the session stays the same as the map grows.
  auto& partition = partitions_[*version];
  if (!partition) {
    partition = std::make_unique<Partition>();
    partition->version = *version;
    MergeRemote(*partition);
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

// Joining again while already in the lobby does no harm and sends the full list once more.
void Logic::JoinLobby(Session& s, const Message& m) {
  if (s.room) return Respond(s, Op::kJoinLobby, Code::kInvalidState, "in a room");
  s.in_lobby = true;
  s.partition->lobby.insert(&s);
  Respond(s, Op::kJoinLobby, Code::kOk);
  SendFullList(s);
}

// Also harmless outside the lobby: RemoveFromLobby then does nothing and the answer is still kOk.
void Logic::LeaveLobby(Session& s, const Message& m) {
  RemoveFromLobby(s);
  Respond(s, Op::kLeaveLobby, Code::kOk);
}

void Logic::CreateRoom(Session& s, const Message& m) {
  if (s.room) return Respond(s, Op::kCreateRoom, Code::kInvalidState, "already in a room");
  CreateAndEnter(s, m, Op::kCreateRoom);
}

// The lobby only finds the room and its thread; the room's own thread decides whether the client
// gets in. Without such a room the request can turn into a creation, still answered as a join.
void Logic::JoinRoom(Session& s, const Message& m) {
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
  // Has to come before Busy, which uses the thread number as an index into this server's logic
  // threads.
  if (it->second.thread == kRemoteThread) return RedirectTo(s, it->second, Op::kJoinRoom);
  if (Busy(it->second.thread)) return RefuseBusy(s, Op::kJoinRoom);
  // The room's thread decides on open and full; the listing here may be a little old.
  Properties player_properties;
  if (Code code = ReadPlayerProperties(m, &player_properties); code != Code::kOk) {
    return Respond(s, Op::kJoinRoom, code, "bad player properties");
  }
  auto handover = std::make_shared<Handover>();
  handover->version = s.version;
  handover->name = *name;
  handover->op = Op::kJoinRoom;
  handover->player_properties = std::move(player_properties);
  // A copy of the whole request travels along, in case the room has closed by the time the session
  // arrives.
  handover->redo = m;
  EnterOn(s, it->second.thread, std::move(handover));
}

// Sends a session to a room's thread. It leaves the lobby here, while its partition may still be
// touched; whether it was a member is noted first, so that a refusal can put it back.
void Logic::EnterOn(Session& s, int thread, std::shared_ptr<Handover> handover) {
  handover->kind = Handover::Kind::kEnter;
  handover->in_lobby = s.in_lobby;
  RemoveFromLobby(s);
  HandOver(s, thread, std::move(handover));
}

// Checks everything before changing anything, so a refused request leaves no name, count or room
// behind.
void Logic::CreateAndEnter(Session& s, const Message& m, Op op) {
  const auto* name = m.Param<std::string>(Key::kRoomName);
  if (!name || !eng::net::IsValidName(*name, settings_.max_room_name_bytes)) {
    return Respond(s, op, Code::kInvalidName, "bad room name");
  }
  if (s.partition->rooms.count(*name)) return Respond(s, op, Code::kRoomExists);
  if (room_count_ >= settings_.max_rooms) {
    return Respond(s, op, Code::kLimitExceeded, "server holds its maximum of rooms");
  }
  // Rooms are counted by the address that created them, and stay counted until they close, even if
  // the creator leaves earlier.
  if (rooms_by_address_[s.address] >= settings_.max_rooms_per_address) {
    return Respond(s, op, Code::kLimitExceeded,
                   "your address holds its maximum of " +
                       std::to_string(settings_.max_rooms_per_address) + " rooms");
  }
  const int thread = PickRoomThread();
  if (Busy(thread)) return RefuseBusy(s, op);
  if (Mistyped<int32_t>(m, Key::kMaxPlayers) || Mistyped<bool>(m, Key::kOpen) ||
      Mistyped<bool>(m, Key::kVisible)) {
    return Respond(s, op, Code::kInvalidRequest, "max players, open or visible mistyped");
  }
  const auto* max_players = m.Param<int32_t>(Key::kMaxPlayers);
  if (max_players && (*max_players < 0 || *max_players > 255)) {
    return Respond(s, op, Code::kInvalidRequest, "max players must be 0 to 255");
  }
  // Absent or 0 means as many as the server allows, and a larger number is lowered to that. With a
  // limit of 16, both 0 and 40 give 16 and 8 stays 8, while 300 was refused above.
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
  // Comes after all other checks, so that a request which fails for another reason never claims a
  // name. Nothing below it can refuse.
  if (!ClaimName(s, *name, op)) return;
  auto room = std::make_unique<Room>(*name, capacity, ParamOr(m, Key::kOpen, true),
                                     ParamOr(m, Key::kVisible, true));
  room->set_version(s.version);
  room->set_creator_address(s.address);
  // The room is set up completely before its listing is taken and before it moves to its thread;
  // after the handover this thread no longer touches it.
  room->ApplyProperties(properties);
  room->set_lobby_keys(std::move(lobby_keys));
  room->views() = RoomViews(settings_.max_buffered_entries, settings_.max_buffered_bytes);
  // The name is taken here at once; the room lives on its thread.
  s.partition->rooms.emplace(*name,
                             RoomEntry{thread, room->Listing(), room->visible(), s.address, {}});
  // These three counts are given back by OnClosed. The name is not marked dirty here: Enter marks
  // the room on its own thread, and the lobby's clients hear of it through that notice.
  ++rooms_by_address_[s.address];
  ++rooms_by_thread_[thread];
  ++room_count_;
  own_changed_ = true;
  Log::Debug("roomd: room '", *name, "' created by client ", s.id, " on thread ", thread);
  auto handover = std::make_shared<Handover>();
  handover->version = s.version;
  handover->name = *name;
  handover->op = op;
  handover->player_properties = std::move(player_properties);
  handover->room = std::move(room);
  handover->created = true;
  EnterOn(s, thread, std::move(handover));
}

// Adds the member before building the response, so the list of players the client receives
// includes itself.
void Logic::Enter(Session& s, Room& room, Properties player_properties, Op op, bool created) {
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
  // Follows the response, so the client knows the room and its own actor number before any
  // replayed state arrives.
  Replay(s, room);

  Message joined = eng::net::Event(Ev::kPlayerJoined);
  joined.Set(Key::kPlayers,
             NetArray{eng::net::EncodePlayer(member.actor, s.nickname, member.properties)});
  for (const Member& other : room.members()) {
    if (other.session != &s) Send(*other.session, joined);
  }
  MarkDirty(room);
}

// The order matters: the room is left first, then the answer is queued, and only then does the
// session move, after which it must not be used.
void Logic::LeaveRoom(Session& s, const Message& m) {
  if (!s.room) return Respond(s, Op::kLeaveRoom, Code::kInvalidState, "not in a room");
  RemoveFromRoom(s);
  Respond(s, Op::kLeaveRoom, Code::kOk);
  ReturnToLobby(s);
}

// Takes a session out of its room and tells the others. It does not move the session to another
// thread; that is left to the caller. Does nothing without a room, so it is fine to call on any
// path that ends a session.
void Logic::RemoveFromRoom(Session& s) {
  if (!s.room) return;
  Room& room = *s.room;
  const int32_t actor = s.actor;
  s.room = nullptr;
  s.actor = 0;
  // After this the leaver is no longer a member, so the broadcasts below reach only those who
  // remain.
  const bool master_changed = room.Remove(actor);
  // CloseRoom destroys the room, so nothing may refer to it afterwards. With nobody left there is
  // also no one to tell.
  if (room.empty()) return CloseRoom(room);
  ViewsAfterLeave(room, actor);
  Message left = eng::net::Event(Ev::kPlayerLeft);
  left.Set(Key::kActor, actor);
  Broadcast(room, left);
  if (master_changed) {
    Message master = eng::net::Event(Ev::kMasterChanged);
    master.Set(Key::kMaster, room.master_actor());
    Broadcast(room, master);
  }
  MarkDirty(room);
}

// Must be called on the room's own thread and with no members left. The notice is what makes the
// lobby release the name and the counts.
void Logic::CloseRoom(Room& room) {
  Log::Debug("roomd: room '", room.name(), "' closed");
  auto notice = std::make_shared<Handover>();
  notice->kind = Handover::Kind::kClosed;
  notice->version = room.version();
  notice->name = room.name();
  notice->creator_address = room.creator_address();
  // The key and the notice are filled in before the erase, which frees the room they are read
  // from.
  const std::string key = RoomKey(room.version(), room.name());
  dirty_.erase(key);
  rooms_.erase(key);
  Notify(std::move(notice));
}

// The flag is checked before the partition is touched. It is already false on a room's thread,
// because EnterOn cleared it, so the call is harmless there.
void Logic::RemoveFromLobby(Session& s) {
  if (!s.in_lobby) return;
  s.in_lobby = false;
  s.partition->lobby.erase(&s);
}

// Only remembers the key; PushListings reads the room's state at the end of the round. A set keeps
// repeated changes to one entry.
void Logic::MarkDirty(const Room& room) {
  dirty_.insert(RoomKey(room.version(), room.name()));
}

// Target 0 means the room itself, which only its master may change; any other target must be the
// sender's own actor number. Success has no separate response: the sender gets the same broadcast
// as everyone else.
void Logic::SetProperties(Session& s, const Message& m) {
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
    // All checks on the room stand before the first change, so a refused request changes nothing.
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
    // Stricter than on creation: 0 or a number above the server's limit is refused here rather
    // than replaced.
    if (max_players && (*max_players < 1 || *max_players > settings_.max_players_per_room)) {
      return Respond(s, Op::kSetProperties, Code::kInvalidRequest, "bad max players");
    }
    // Gathers whether anything changed that the lobby should hear of, so that a change which does
    // not concern it causes no notice.
    bool listed = room.ApplyProperties(changes);
    if (open) room.set_open(*open), event.Set(Key::kOpen, *open), listed = true;
    if (visible) room.set_visible(*visible), event.Set(Key::kVisible, *visible), listed = true;
    if (max_players) {
      room.set_max_players(*max_players);
      event.Set(Key::kMaxPlayers, *max_players);
      listed = true;
    }
    if (listed) MarkDirty(room);
  } else {
    if (*target != s.actor) return Respond(s, Op::kSetProperties, Code::kNotOwner);
    Member* member = room.Find(s.actor);
    if (Code code = CheckProperties(changes, member->properties, settings_.max_player_properties);
        code != Code::kOk) {
      return Respond(s, Op::kSetProperties, code, "bad player properties");
    }
    for (const auto& [key, value] : changes) {
      // A null value deletes the property. The event below carries the changes as they were sent,
      // nulls included, so the other clients can tell a deletion from a new value.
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

// Works in a room or outside one; without a room only the answer is sent. In a room the sender
// also receives the event.
void Logic::SetNickname(Session& s, const Message& m) {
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

// The master cannot remove itself this way, so the room still has a member after the removal and
// stays open.
void Logic::Kick(Session& s, const Message& m) {
  if (!s.room) return Respond(s, Op::kKick, Code::kInvalidState, "not in a room");
  if (s.actor != s.room->master_actor()) return Respond(s, Op::kKick, Code::kNotMaster);
  const auto* actor = m.Param<int32_t>(Key::kActor);
  Member* target = actor ? s.room->Find(*actor) : nullptr;
  if (!target || *actor == s.actor) {
    return Respond(s, Op::kKick, Code::kInvalidRequest, "no such other player");
  }
  // Taken before the removal, which ends the life of the member entry that `target` points to,
  // while the session lives on.
  Session& victim = *target->session;
  Message removed = eng::net::Event(Ev::kRemovedFromRoom);
  removed.Set(Key::kCause, static_cast<int32_t>(eng::net::RemoveCause::kKicked));
  removed.Set(Key::kSender, s.actor);
  // Sent while the victim is still on this thread, so that it learns the cause before its session
  // moves to the lobby.
  Send(victim, removed);
  RemoveFromRoom(victim);
  ReturnToLobby(victim);
  Respond(s, Op::kKick, Code::kOk);
}

// Gives the client's own time back unchanged, so the client can work out the round trip without
// storing anything; the server's time comes with it.
void Logic::Ping(Session& s, const Message& m) {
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

// Checks a change without applying it. The limit applies to the number of properties there would
// be afterwards, not to the size of the change, so a client at its maximum can still replace
// values.
Code Logic::CheckProperties(const Properties& change, const Properties& current,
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

// The parameter is optional: without it the output stays untouched and the result is kOk. Nulls
// are left out, as there is nothing yet for them to delete.
Code Logic::ReadPlayerProperties(const Message& m, Properties* out) const {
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

// Gives null when a message cannot be encoded. SendBytes ignores null, so a failure is logged here
// once and nothing is sent.
SharedBytes Logic::Encode(const Message& m) const {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  std::string error;
  if (!eng::net::EncodeMessage(m, bytes.get(), &error)) {
    Log::Error("roomd: cannot encode message ", static_cast<int>(m.code), ": ", error);
    return nullptr;
  }
  return bytes;
}

// Only queues the bytes for the shard that serves the link; PostCommands passes them on. The
// buffer is shared, so one encoded message can go to many clients and must not be changed once
// queued.
void Logic::SendBytes(const Session& s, const SharedBytes& bytes, uint8_t channel,
                       uint32_t flags) {
  if (s.closing || !bytes) return;
  commands_[NetShard::ShardOf(s.link)].push_back(
      LinkCommand{LinkCommand::Type::kSend, s.link, channel, flags, bytes});
}

void Logic::SendToOthers(const Room& room, const Session& sender, const SharedBytes& bytes,
                          uint8_t channel, uint32_t flags) {
  for (const Member& member : room.members()) {
    if (member.session != &sender) SendBytes(*member.session, bytes, channel, flags);
  }
}

void Logic::Send(Session& s, const Message& m) {
  if (!s.closing) SendBytes(s, Encode(m), eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
}

void Logic::Respond(Session& s, Op op, Code code, std::string message) {
  if (code != Code::kOk) {
    Log::Debug("roomd: client ", s.id, " op ", static_cast<int>(op), ": ",
               eng::net::ReturnCodeName(code));
  }
  Send(s, eng::net::Response(op, code, std::move(message)));
}

// Encodes once for all members. The sender of a request is included if it is still in the room.
void Logic::Broadcast(const Room& room, const Message& m) {
  const SharedBytes bytes = Encode(m);
  for (const Member& member : room.members()) {
    SendBytes(*member.session, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  }
}

void Logic::SendFullList(Session& s) {
  NetArray rooms;
  for (const auto& [name, room] : s.partition->rooms) {
    if (room.visible) rooms.push_back(eng::net::EncodeRoomInfo(room.listing));
  }
  for (const Message& m : ListMessages(Ev::kRoomList, std::move(rooms), {})) Send(s, m);
}

// Splits a list into messages, the first of type `first` and the rest updates that add to it.
// There is always at least one, so a client that joins an empty lobby still gets an empty list.
std::vector<Message> Logic::ListMessages(Ev first, NetArray rooms, NetArray removed) const {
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
    // The arrays were just moved from; clearing puts them back into a known empty state for the
    // next message.
    chunk_rooms.clear();
    chunk_removed.clear();
    bytes = 0;
  };
  auto add = [&](NetArray& chunk, NetValue value) {
    const size_t size = eng::net::EncodedSize(value);
    // The size counts rooms and removed names together. A single value larger than the chunk does
    // not flush an empty message first but goes out in one of its own. With a limit of 512 and 400
    // bytes gathered, a value of 150 starts the next message.
    if (bytes + size > chunk_bytes && bytes > 0) flush();
    bytes += size;
    chunk.push_back(std::move(value));
  };
  for (NetValue& room : rooms) add(chunk_rooms, std::move(room));
  for (NetValue& name : removed) add(chunk_removed, std::move(name));
  if (bytes > 0 || messages.empty()) flush();
  return messages;
}

// Timeouts are checked on every thread for its own sessions; CPU samples and lobby lists are the
// lobby thread's work alone.
void Logic::RunTimers() {
  const int64_t now = NowMs();
  if (now - last_expiry_ms_ >= kExpiryIntervalMs) {
    last_expiry_ms_ = now;
    ExpireSessions();
  }
  if (lobby() && cpu_.Due(now)) SampleCpu(now);
  if (lobby() && now - last_lobby_push_ms_ >= settings_.lobby_update_interval_ms) {
    last_lobby_push_ms_ = now;
    // Runs before the push, so that whatever it marks as dirty reaches the clients in the same
    // round.
    SyncCluster();
    PushLobbyUpdates();
  }
}

// Lets the shards gather sends for longer while the CPU is short, which means fewer and larger
// bursts of work. They are told only when the value changes, and 0 returns them to the ordinary
// interval.
void Logic::SampleCpu(int64_t now) {
  cpu_.Sample(now, authenticated_, ServerThreads());
  const uint32_t hold = NextBusyHold(settings_.busy_lag_ms >= 0 && cpu_.Short());
  if (hold == busy_hold_ms_) return;
  busy_hold_ms_ = hold;
  Log::Debug("roomd: sends wait up to ", hold > 0 ? hold : settings_.send_interval_ms,
             " ms: the machine is ", hold > 0 ? "" : "no longer ", "short of CPU");
  for (const auto& shard : *shared_.shards) shard->set_busy_hold_ms(hold);
}

// Moves the hold by one step per sample instead of jumping. With an interval of 10 and a top of
// 33, shortage gives 15, 20, 25, 30, 33; recovery gives 28, 23, 18, 13 and then 0. It stays 0 if
// sends are not held at all or the top is no higher than the base.
uint32_t Logic::NextBusyHold(bool short_of_cpu) const {
  const uint32_t base = settings_.send_interval_ms;
  const uint32_t top = settings_.busy_send_interval_ms;
  if (base == 0 || top <= base) return 0;
  if (short_of_cpu) return std::min(top, std::max(busy_hold_ms_, base) + kBusyHoldStepMs);
  return busy_hold_ms_ > base + kBusyHoldStepMs ? busy_hold_ms_ - kBusyHoldStepMs : 0;
}

// The thread ids whose CPU use is sampled. A thread that has not started yet reports 0 and is left
// out.
std::vector<int> Logic::ServerThreads() const {
  std::vector<int> threads;
  for (const auto& shard : *shared_.shards) threads.push_back(shard->thread_id());
  for (const auto& logic : *shared_.logic) threads.push_back(logic->thread_id());
  std::erase(threads, 0);
  return threads;
}

// Collects first and drops afterwards. The pointers stay valid because Drop only marks a session
// as closing and leaves it in the map. A client that has not authenticated can run into either
// limit, and the authentication one is tested first.
void Logic::ExpireSessions() {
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

// Sends each version's lobby the rooms that changed since the last push. A dirty name that has no
// entry, or whose room is hidden, is reported as removed, so hiding a room looks to clients just
// like closing it.
void Logic::PushLobbyUpdates() {
  for (auto& [version, partition] : partitions_) {
    if (partition->dirty.empty()) continue;
    if (!partition->lobby.empty()) {
      NetArray rooms;
      NetArray removed;
      for (const std::string& name : partition->dirty) {
        auto it = partition->rooms.find(name);
        if (it != partition->rooms.end() && it->second.visible) {
          rooms.push_back(eng::net::EncodeRoomInfo(it->second.listing));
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
    // Cleared even if nobody is in the lobby: whoever joins later gets the full list and needs no
    // earlier changes.
    partition->dirty.clear();
  }
}

}  // namespace roomd
