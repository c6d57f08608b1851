/*
 * Runs the client end of the room service over a single ENet connection. Service is the heartbeat:
 * it takes transport events, decodes packets into queue_, and lets Pump hand the queued items to
 * the handlers, which update the state and the room and then call the registered callbacks.
 * Requests go the other way through Send, and mostly take effect only when the server's answer or
 * event comes back. state_ decides which calls and answers are accepted. A lost connection travels
 * through the same queue, so the game hears of it after the messages that came before it.
 */
#include "engine/net/room_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/net/enet_init.h"

static_assert(ENET_PACKET_FLAG_RELIABLE == 1, "RoomClient::Send defaults to reliable");

namespace eng {
namespace {

using net::Ev;
using net::Key;
using net::Message;
using net::Op;
using net::ReturnCode;

// A clock reading beyond this (some 285,000 years of milliseconds) comes from a damaged message;
// the bound keeps every sum of clock offsets far from overflow.
constexpr int64_t kMaxClockMs = int64_t{1} << 53;

// Both bounds are accepted; a reading outside them is logged and the caller leaves its estimate
// unchanged.
bool PlausibleClock(int64_t ms) {
  if (ms >= 0 && ms <= kMaxClockMs) return true;
  Log::Warn("net: ignoring a clock reading of ", ms, " ms");
  return false;
}

// Translates the number the server attached to its disconnect into the cause shown to the game.
DisconnectCause CauseFromReason(uint32_t data) {
  switch (static_cast<net::DisconnectReason>(data)) {
    // ENet reports 0 when a peer simply stops answering, so no reason reads as a timeout.
    case net::DisconnectReason::kNone:
      return DisconnectCause::kTimeout;
    case net::DisconnectReason::kProtocolMismatch:
      return DisconnectCause::kProtocolMismatch;
    case net::DisconnectReason::kMalformedMessage:
      return DisconnectCause::kMalformedMessage;
    case net::DisconnectReason::kMessageTooLarge:
      return DisconnectCause::kMessageTooLarge;
    case net::DisconnectReason::kIdleTimeout:
      return DisconnectCause::kIdleTimeout;
    case net::DisconnectReason::kServerShutdown:
      return DisconnectCause::kServerShutdown;
    case net::DisconnectReason::kServerFull:
    case net::DisconnectReason::kServerBusy:  // to the player, it cannot take them now either
      return DisconnectCause::kServerFull;
    case net::DisconnectReason::kNotAuthenticated:
      return DisconnectCause::kNotAuthenticated;
    case net::DisconnectReason::kClientRequest:
      return DisconnectCause::kClientRequest;
    case net::DisconnectReason::kFlooding:
      return DisconnectCause::kFlooding;
  }
  // A code this client does not know also ends up as a timeout.
  return DisconnectCause::kTimeout;
}

// A null value removes its key and any other value sets it: {a: 1, b: 2} changed by {a: null, c:
// 3} becomes {b: 2, c: 3}. Keys not named in the change stay.
void ApplyChange(Properties& target, const Properties& change) {
  for (const auto& [key, value] : change) {
    if (value.IsNull()) {
      target.erase(key);
    } else {
      target[key] = value;
    }
  }
}

NetArray ToArray(const std::vector<std::string>& keys) {
  return NetArray(keys.begin(), keys.end());
}

}  // namespace

const char* ConnectionStateName(ConnectionState state) {
  switch (state) {
    case ConnectionState::kDisconnected:
      return "Disconnected";
    case ConnectionState::kConnecting:
      return "Connecting";
    case ConnectionState::kAuthenticating:
      return "Authenticating";
    case ConnectionState::kConnectedToMaster:
      return "ConnectedToMaster";
    case ConnectionState::kJoiningLobby:
      return "JoiningLobby";
    case ConnectionState::kJoinedLobby:
      return "JoinedLobby";
    case ConnectionState::kJoiningRoom:
      return "Joining";
    case ConnectionState::kJoinedRoom:
      return "Joined";
    case ConnectionState::kLeavingRoom:
      return "Leaving";
    case ConnectionState::kDisconnecting:
      return "Disconnecting";
  }
  return "Unknown";
}

const char* DisconnectCauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::kNone:
      return "none";
    case DisconnectCause::kClientRequest:
      return "client request";
    case DisconnectCause::kConnectFailed:
      return "connect failed";
    case DisconnectCause::kTimeout:
      return "timeout";
    case DisconnectCause::kServerShutdown:
      return "server shutdown";
    case DisconnectCause::kProtocolMismatch:
      return "protocol mismatch";
    case DisconnectCause::kMalformedMessage:
      return "malformed message";
    case DisconnectCause::kMessageTooLarge:
      return "message too large";
    case DisconnectCause::kIdleTimeout:
      return "idle timeout";
    case DisconnectCause::kServerFull:
      return "server full";
    case DisconnectCause::kNotAuthenticated:
      return "not authenticated";
    case DisconnectCause::kAuthenticationFailed:
      return "authentication failed";
    case DisconnectCause::kBadServerMessage:
      return "bad server message";
    case DisconnectCause::kFlooding:
      return "too many operations";
  }
  return "unknown";
}

RoomClient::RoomClient(RoomClientSettings settings) : settings_(settings) {}

// Tells the server at once without waiting for an answer. No callback runs from here, since
// nothing is dispatched any more.
RoomClient::~RoomClient() {
  if (peer_) {
    enet_peer_disconnect_now(peer_, static_cast<uint32_t>(net::DisconnectReason::kClientRequest));
  }
  CloseHost();
}

// Counts from epoch_ on a steady clock, so changes to the system time do not disturb timeouts or
// pings. The value means nothing to other machines without server_offset_ms_.
int64_t RoomClient::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               epoch_)
      .count();
}

// True from the end of authentication on, which includes the states that wait for an answer, such
// as kJoiningRoom.
bool RoomClient::IsConnected() const {
  return state_ != ConnectionState::kDisconnected && state_ != ConnectionState::kConnecting &&
         state_ != ConnectionState::kAuthenticating && state_ != ConnectionState::kDisconnecting;
}

bool RoomClient::IsConnecting() const {
  return state_ == ConnectionState::kConnecting || state_ == ConnectionState::kAuthenticating;
}

// Narrower than IsConnected: only the settled states count, not those waiting for the server.
bool RoomClient::IsConnectedAndReady() const {
  return state_ == ConnectionState::kConnectedToMaster || state_ == ConnectionState::kJoinedLobby ||
         state_ == ConnectionState::kJoinedRoom;
}

bool RoomClient::IsMasterClient() const {
  // Actor 0 means there is no local player; OnLeftRoom and OnDisconnected set it back to that.
  return InRoom() && local_actor_ != 0 && room_.master_actor == local_actor_;
}

// True means only that the attempt has begun; its outcome arrives later through Service. False
// means nothing was started and no callback will follow.
bool RoomClient::Connect(std::string_view host, uint16_t port, std::string_view app_version) {
  if (state_ != ConnectionState::kDisconnected || !net::InitializeEnet()) return false;
  // An earlier attempt can leave its host behind, as Disconnect does while connecting. Queued
  // leftovers must go as well, or they would be taken for messages of the new connection.
  CloseHost();
  queue_.clear();
  ENetAddress address{};
  // Resolving a name can block the calling thread.
  if (enet_address_set_host(&address, std::string(host).c_str()) != 0) {
    Log::Warn("net: cannot resolve ", host);
    return false;
  }
  address.port = port;
  // Without an address the host is a pure client on a port the system picks; the zeros leave the
  // bandwidth unlimited.
  host_ = enet_host_create(nullptr, 1, net::kChannelCount, 0, 0);
  if (!host_) {
    Log::Warn("net: cannot create a client socket");
    return false;
  }
  // ENet applies this limit in both directions, so enet_peer_send also refuses larger packets.
  host_->maximumPacketSize = settings_.max_message_bytes;
  peer_ = enet_host_connect(host_, &address, net::kChannelCount, net::kProtocolVersion);
  if (!peer_) {
    CloseHost();
    return false;
  }
  // Zero keeps ENet's own retry limit. With equal minimum and maximum, the peer is given up once
  // reliable data has gone unacknowledged for peer_timeout_ms.
  enet_peer_timeout(peer_, 0, settings_.peer_timeout_ms, settings_.peer_timeout_ms);
  // Built as a new string before the assignment, because StartMove passes a view of app_version_
  // itself.
  app_version_ = std::string(app_version);
  last_cause_ = DisconnectCause::kNone;
  // OnAuthenticated measures from here for its first guess at the server's clock.
  connect_started_ms_ = NowMs();
  state_ = ConnectionState::kConnecting;
  return true;
}

// Does not call back directly: on_disconnected comes from a later Pump, after whatever is already
// queued. A second call while disconnecting does nothing.
void RoomClient::Disconnect() {
  if (!peer_ || state_ == ConnectionState::kDisconnecting) return;
  if (state_ == ConnectionState::kConnecting) {
    // There is no session to end yet. A reset raises no ENet event, so the queue entry is made by
    // hand here.
    enet_peer_reset(peer_);
    peer_ = nullptr;
    state_ = ConnectionState::kDisconnecting;
    queue_.push_back(Incoming{true, DisconnectCause::kClientRequest, {}});
    return;
  }
  enet_peer_disconnect(peer_, static_cast<uint32_t>(net::DisconnectReason::kClientRequest));
  state_ = ConnectionState::kDisconnecting;
  // The normal path waits for the server to confirm, but Service stops waiting when this deadline
  // passes.
  disconnect_deadline_ms_ = NowMs() + settings_.disconnect_grace_ms;
}

// Destroying the host frees its peers too, so peer_ must not outlive it. Calling this without a
// host is harmless.
void RoomClient::CloseHost() {
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  peer_ = nullptr;
  close_host_ = false;
}

int RoomClient::socket_handle() const {
  return host_ ? static_cast<int>(host_->socket) : -1;
}

void RoomClient::Flush() {
  if (host_) enet_host_flush(host_);
}

// Tells whether Service still has transport work to finish: a host waiting to be closed, a connect
// or disconnect under way, or reliable commands unsent or unacknowledged.
bool RoomClient::AwaitsTransport() const {
  if (!peer_) return close_host_;
  if (state_ == ConnectionState::kConnecting || state_ == ConnectionState::kDisconnecting) {
    return true;
  }
  return !enet_list_empty(&peer_->sentReliableCommands) ||
         !enet_list_empty(&peer_->outgoingCommands);
}

// The order matters: transport first, then the closing of a dead host, and only then the
// callbacks, so that a callback may call Connect without its new host being closed here.
void RoomClient::Service() {
  if (host_) {
    ENetEvent event;
    int result = enet_host_service(host_, &event, 0);
    while (result > 0) {
      HandleTransportEvent(event);
      // The peer is gone by now, so events still waiting in this host have nothing to act on.
      if (close_host_) break;
      // Takes events ENet has already read without going back to the socket, so this loop ends
      // even under steady traffic.
      result = enet_host_check_events(host_, &event);
    }
  }
  // The server never confirmed the disconnect. The game asked for it, so the cause is the same as
  // if it had.
  if (state_ == ConnectionState::kDisconnecting && peer_ && NowMs() > disconnect_deadline_ms_) {
    enet_peer_reset(peer_);
    peer_ = nullptr;
    close_host_ = true;
    queue_.push_back(Incoming{true, DisconnectCause::kClientRequest, {}});
  }
  // Handlers only set the flag, because destroying the host inside the event loop would pull it
  // from under ENet.
  if (close_host_) CloseHost();
  SendPingIfDue();
  Pump();
  // Sends what the ping and the callbacks queued now rather than at the next Service.
  if (host_) enet_host_flush(host_);
}

void RoomClient::HandleTransportEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      // A transport connection is not yet a usable one: the game hears on_connected only after the
      // server accepts this request.
      state_ = ConnectionState::kAuthenticating;
      net::KeepFullThrottle(peer_);
      Message m = net::Request(Op::kAuthenticate);
      m.Set(Key::kAppVersion, app_version_);
      if (!nickname_.empty()) m.Set(Key::kNickname, nickname_);
      Send(m);
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE:
      // Must finish before the packet is destroyed, since the parts point into its data; queued
      // messages are decoded copies.
      Receive(event.packet->data, event.packet->dataLength);
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT: {
      // Our own state outranks the server's number: a loss while connecting is a failed connect,
      // and one while disconnecting was asked for. Otherwise a reason of 6 gives kServerFull.
      const DisconnectCause cause =
          state_ == ConnectionState::kConnecting      ? DisconnectCause::kConnectFailed
          : state_ == ConnectionState::kDisconnecting ? DisconnectCause::kClientRequest
                                                      : CauseFromReason(event.data);
      // ENet has already reset the peer, so it must not be sent to again.
      peer_ = nullptr;
      close_host_ = true;
      queue_.push_back(Incoming{true, cause, {}});
      break;
    }
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

// Handles the parts in the order they were packed. The first bad one ends the connection, so the
// rest are dropped; a packet that cannot be split yields no messages at all.
void RoomClient::Receive(const uint8_t* data, size_t size) {
  parts_.clear();
  std::string error;
  if (!net::SplitPacket(data, size, &parts_, &error)) {
    return Fail(DisconnectCause::kBadServerMessage, error);
  }
  for (const net::MessageBytes& part : parts_) {
    if (!ReceiveMessage(part.data, part.size)) return;
  }
}

// False means Fail has run and the caller must stop. A message that is skipped on purpose still
// gives true.
bool RoomClient::ReceiveMessage(const uint8_t* data, size_t size) {
  // The hook sees the raw bytes before decoding, each batch part on its own, and so also those of
  // messages that turn out to be bad.
  if (settings_.on_message_bytes) settings_.on_message_bytes(true, data, size);
  Incoming item;
  std::string error;
  if (!net::DecodeMessage(data, size, &item.message, &error) ||
      item.message.kind == net::MessageKind::kRequest) {
    // An empty error means the decoding went well and only the kind was wrong.
    Fail(DisconnectCause::kBadServerMessage, error.empty() ? "request from the server" : error);
    return false;
  }
  // Pings only move the clock estimate, so they skip the queue.
  if (item.message.kind == net::MessageKind::kResponse &&
      item.message.code == static_cast<uint8_t>(Op::kPing)) {
    OnPong(item.message);
    return true;
  }
  // Streams are state, not events: while paused the next one will do.
  if (paused_ && item.message.kind == net::MessageKind::kEvent &&
      item.message.code == static_cast<uint8_t>(Ev::kSerialize)) {
    return true;
  }
  queue_.push_back(std::move(item));
  return true;
}

// enet_peer_disconnect_now raises no local event, so the disconnect is queued here. state_ stays
// as it is until that entry is dispatched, and the host is closed by Service because this can run
// inside its event loop.
void RoomClient::Fail(DisconnectCause cause, const std::string& why) {
  Log::Warn("net: closing the connection: ", why);
  if (peer_) {
    enet_peer_disconnect_now(peer_,
                             static_cast<uint32_t>(net::DisconnectReason::kMalformedMessage));
  }
  peer_ = nullptr;
  close_host_ = true;
  queue_.push_back(Incoming{true, cause, {}});
}

void RoomClient::Pump() {
  // Checked again for each item, since a callback may pause the client or add to the queue.
  while (!paused_ && !queue_.empty()) {
    // Taken out before dispatch because a handler may end up in Connect, which clears the queue;
    // the handlers' references point at this local item.
    Incoming item = std::move(queue_.front());
    queue_.pop_front();
    Dispatch(item);
  }
}

void RoomClient::Dispatch(const Incoming& item) {
  if (item.disconnect) return OnDisconnected(item.cause);
  if (item.message.kind == net::MessageKind::kResponse) return OnResponse(item.message);
  OnEvent(item.message);
}

// Runs while paused too, and pongs skip the queue, so the clock estimate stays fresh during a
// pause.
void RoomClient::SendPingIfDue() {
  if (!IsConnected() || !peer_) return;
  const int64_t now = NowMs();
  if (now - last_ping_ms_ < settings_.ping_interval_ms) return;
  // Set before sending, so pings keep their interval whether or not one is sent or answered.
  last_ping_ms_ = now;
  Message m = net::Request(Op::kPing);
  m.Set(Key::kClientTime, now);
  Send(m);
}

bool RoomClient::SendStream(const Message& m) {
  // Without the reliable flag a lost packet is not sent again, and ENet drops one that arrives
  // after a newer one. Its own channel keeps streams from waiting behind reliable messages.
  return InRoom() && Send(m, net::kStreamChannel, 0);
}

// True means ENet has taken the packet, not that it arrived. Nothing more is sent once a
// disconnect has begun.
bool RoomClient::Send(const Message& m, uint8_t channel, uint32_t flags) {
  if (!peer_ || state_ == ConnectionState::kDisconnecting) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!net::EncodeMessage(m, &bytes, &error)) {
    Log::Warn("net: cannot encode operation ", static_cast<int>(m.code), ": ", error);
    return false;
  }
  if (settings_.on_message_bytes) settings_.on_message_bytes(false, bytes.data(), bytes.size());
  // ENet copies the bytes here, so the local buffer may go out of scope.
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (enet_peer_send(peer_, channel, packet) != 0) {
    // ENet owns a packet only after a successful send; a refused one is still ours to free.
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

// Calls one member of every registered set and skips those left empty. Arguments are passed by
// reference, so callers hand over copies of player records that a callback could cause to change.
template <class F, class... Args>
void RoomClient::Notify(F RoomCallbacks::*member, const Args&... args) {
  // The list as it stands, so that callbacks may add or remove callbacks.
  const std::shared_ptr<const CallbackList> callbacks = callbacks_;
  for (const auto& [id, set] : *callbacks) {
    if (set.*member) (set.*member)(args...);
  }
}

int RoomClient::AddCallbacks(RoomCallbacks callbacks) {
  // A new list each time: the one a notification walks stays as it was.
  auto list = std::make_shared<CallbackList>(*callbacks_);
  list->emplace_back(next_callbacks_id_, std::move(callbacks));
  callbacks_ = std::move(list);
  // Ids count up and are not reused, so an old id cannot remove someone else's callbacks.
  return next_callbacks_id_++;
}

// An unknown id changes nothing. A set removed during a notification still receives that one, as
// the walk holds the old list.
void RoomClient::RemoveCallbacks(int id) {
  auto list = std::make_shared<CallbackList>(*callbacks_);
  std::erase_if(*list, [id](const auto& entry) { return entry.first == id; });
  callbacks_ = std::move(list);
}

bool RoomClient::JoinLobby() {
  if (state_ != ConnectionState::kConnectedToMaster) return false;
  // Remembered beyond this request, so that OnLeftRoom can return to the lobby after a room.
  wants_lobby_ = true;
  if (!Send(net::Request(Op::kJoinLobby))) return false;
  state_ = ConnectionState::kJoiningLobby;
  return true;
}

bool RoomClient::LeaveLobby() {
  if (state_ != ConnectionState::kJoinedLobby) return false;
  wants_lobby_ = false;
  if (!Send(net::Request(Op::kLeaveLobby))) return false;
  // Does not wait for the answer. Room lists still on their way are ignored, because OnRoomList
  // asks for the lobby state.
  state_ = ConnectionState::kConnectedToMaster;
  room_list_.clear();
  return true;
}

bool RoomClient::SetNickname(std::string nickname) {
  // Kept even without a connection, so that the next authenticate request carries it.
  nickname_ = std::move(nickname);
  if (!IsConnected()) return true;
  Message m = net::Request(Op::kSetNickname);
  m.Set(Key::kNickname, nickname_);
  return Send(m);
}

bool RoomClient::CanEnterRoom() const {
  return state_ == ConnectionState::kConnectedToMaster || state_ == ConnectionState::kJoinedLobby;
}

// Shared by creating, joining and joining or creating. Null options mean a plain join; options on
// a join also ask the server to create a missing room.
bool RoomClient::EnterRequest(Op op, std::string_view name, const RoomOptions* options) {
  if (!CanEnterRoom()) {
    Log::Warn("net: cannot enter a room while ", StateName());
    return false;
  }
  Message m = net::Request(op);
  m.Set(Key::kRoomName, std::string(name));
  // Properties set outside a room have not been sent yet, so they travel with the request.
  if (!local_properties_.empty()) m.Set(Key::kPlayerProperties, local_properties_);
  if (options) {
    // 300 is sent as 255 and -5 as 0.
    m.Set(Key::kMaxPlayers, static_cast<int32_t>(std::clamp(options->max_players, 0, 255)));
    m.Set(Key::kOpen, options->open);
    m.Set(Key::kVisible, options->visible);
    m.Set(Key::kProperties, options->properties);
    m.Set(Key::kLobbyKeys, ToArray(options->lobby_properties));
    if (op == Op::kJoinRoom) m.Set(Key::kCreateIfMissing, true);
  }
  if (!Send(m)) return false;
  // Kept whole so that ContinueMove can repeat it on another server.
  last_enter_ = m;
  move_ = {};
  // OnEnterFailed goes back to this state when the server refuses.
  state_before_enter_ = state_;
  state_ = ConnectionState::kJoiningRoom;
  return true;
}

bool RoomClient::CreateRoom(std::string_view name, const RoomOptions& options) {
  return EnterRequest(Op::kCreateRoom, name, &options);
}

bool RoomClient::JoinRoom(std::string_view name) {
  return EnterRequest(Op::kJoinRoom, name, nullptr);
}

bool RoomClient::JoinOrCreateRoom(std::string_view name, const RoomOptions& options) {
  return EnterRequest(Op::kJoinRoom, name, &options);
}

// room_ keeps its contents until the answer reaches OnLeftRoom.
bool RoomClient::LeaveRoom() {
  if (!InRoom() || !Send(net::Request(Op::kLeaveRoom))) return false;
  state_ = ConnectionState::kLeavingRoom;
  return true;
}

// The result points into the player list, so use it only until a player joins or leaves or the
// room changes.
const NetPlayer* RoomClient::FindPlayer(int32_t actor) const {
  for (const NetPlayer& p : room_.players) {
    if (p.actor == actor) return &p;
  }
  return nullptr;
}

NetPlayer* RoomClient::MutablePlayer(int32_t actor) {
  return const_cast<NetPlayer*>(FindPlayer(actor));
}

// Changes nothing locally: room_ follows when the server sends kPropertiesChanged. A null value
// asks for the key's removal.
bool RoomClient::SetRoomProperties(const Properties& change) {
  if (!InRoom()) return false;
  Message m = net::Request(Op::kSetProperties);
  // Target 0 means the room itself; any other value is a player's actor number.
  m.Set(Key::kTarget, int32_t{0});
  m.Set(Key::kProperties, change);
  return Send(m);
}

bool RoomClient::SetRoomOpen(bool open) {
  if (!InRoom()) return false;
  Message m = net::Request(Op::kSetProperties);
  m.Set(Key::kTarget, int32_t{0});
  m.Set(Key::kOpen, open);
  return Send(m);
}

bool RoomClient::SetRoomVisible(bool visible) {
  if (!InRoom()) return false;
  Message m = net::Request(Op::kSetProperties);
  m.Set(Key::kTarget, int32_t{0});
  m.Set(Key::kVisible, visible);
  return Send(m);
}

// Outside a room the change is applied at once and waits for the next EnterRequest. Inside, it
// goes to the server and local_properties_ follows with the event.
bool RoomClient::SetLocalPlayerProperties(const Properties& change) {
  if (!InRoom()) {
    ApplyChange(local_properties_, change);
    return true;
  }
  Message m = net::Request(Op::kSetProperties);
  m.Set(Key::kTarget, local_actor_);
  m.Set(Key::kProperties, change);
  return Send(m);
}

// Makes no check of its own for the master role; a refusal comes back through on_operation_failed.
bool RoomClient::Kick(int32_t actor) {
  if (!InRoom()) return false;
  Message m = net::Request(Op::kKick);
  m.Set(Key::kActor, actor);
  return Send(m);
}

// Every accepted pong replaces the offset, so successive readings can jump a little, even
// backwards.
int64_t RoomClient::ServerTimeMs() const {
  return NowMs() + server_offset_ms_;
}

// Answers to the main operations are used only in the state that waits for them, so a late one
// cannot move the client to a wrong state.
void RoomClient::OnResponse(const Message& m) {
  const auto op = static_cast<Op>(m.code);
  const bool ok = m.return_code == ReturnCode::kOk;
  switch (op) {
    case Op::kAuthenticate:
      if (ok) return OnAuthenticated(m);
      Log::Warn("net: authentication refused: ", net::ReturnCodeName(m.return_code));
      return Fail(DisconnectCause::kAuthenticationFailed, m.debug_message);
    case Op::kJoinLobby:
      if (ok && state_ == ConnectionState::kJoiningLobby) {
        state_ = ConnectionState::kJoinedLobby;
        Notify(&RoomCallbacks::on_joined_lobby);
        return;
      }
      break;
    case Op::kCreateRoom:
    case Op::kJoinRoom:
      // Returns before the general report below, because a refused entry has callbacks of its own.
      if (state_ != ConnectionState::kJoiningRoom) return;
      return ok ? OnEnteredRoom(m) : OnEnterFailed(m);
    case Op::kLeaveRoom:
      if (ok && state_ == ConnectionState::kLeavingRoom) return OnLeftRoom();
      break;
    default:
      break;
  }
  // Other operations are reported only when refused; their success shows in the events that
  // follow.
  if (!ok) {
    Log::Warn("net: operation ", static_cast<int>(m.code),
              " refused: ", net::ReturnCodeName(m.return_code), m.debug_message.empty() ? "" : ", ",
              m.debug_message);
    Notify(&RoomCallbacks::on_operation_failed, op, m.return_code, m.debug_message);
  }
}

void RoomClient::OnAuthenticated(const Message& m) {
  if (state_ != ConnectionState::kAuthenticating) return;
  const auto* server_time = m.Param<int64_t>(Key::kServerTime);
  if (server_time && PlausibleClock(*server_time)) {
    const int64_t now = NowMs();
    // Takes half the time since Connect as the answer's travel time. Started at 1000, now 1100,
    // server time 50000: the offset is 50000 + 50 - 1100 = 48950, so the server's clock reads
    // 50050 now.
    server_offset_ms_ = *server_time + (now - connect_started_ms_) / 2 - now;
  }
  state_ = ConnectionState::kConnectedToMaster;
  // During a move the game must not see a second on_connected, so the waiting request goes out
  // instead.
  if (move_.active) return ContinueMove();
  Notify(&RoomCallbacks::on_connected);
}

// Refines the first estimate with a real round trip. Sent at 2000, received at 2080 with server
// time 90000: the trip is 80 ms and the offset 90000 + 40 - 2080 = 87960.
void RoomClient::OnPong(const Message& m) {
  const auto* client_time = m.Param<int64_t>(Key::kClientTime);
  const auto* server_time = m.Param<int64_t>(Key::kServerTime);
  if (!client_time || !server_time) return;
  if (!PlausibleClock(*client_time) || !PlausibleClock(*server_time)) return;
  const int64_t now = NowMs();
  // A time later than now was not sent by this client and would give a negative round trip.
  if (*client_time > now) return;
  round_trip_ms_ = static_cast<int>(now - *client_time);
  server_offset_ms_ = *server_time + round_trip_ms_ / 2 - now;
}

// Builds the room in a local first, so an answer with a missing field or a bad player leaves room_
// untouched.
void RoomClient::OnEnteredRoom(const Message& m) {
  const auto* name = m.Param<std::string>(Key::kRoomName);
  const auto* max_players = m.Param<int32_t>(Key::kMaxPlayers);
  const auto* properties = m.Param<NetMap>(Key::kProperties);
  const auto* players = m.Param<NetArray>(Key::kPlayers);
  const auto* actor = m.Param<int32_t>(Key::kActor);
  const auto* master = m.Param<int32_t>(Key::kMaster);
  if (!name || !max_players || !properties || !players || !actor || !master) {
    return Fail(DisconnectCause::kBadServerMessage, "room entry without its fields");
  }
  CurrentRoom room;
  room.name = *name;
  room.max_players = *max_players;
  // Open and visible may be missing and then count as true, unlike the fields checked above.
  room.open = m.Param<bool>(Key::kOpen) ? *m.Param<bool>(Key::kOpen) : true;
  room.visible = m.Param<bool>(Key::kVisible) ? *m.Param<bool>(Key::kVisible) : true;
  room.properties = *properties;
  if (const auto* keys = m.Param<NetArray>(Key::kLobbyKeys)) {
    for (const NetValue& key : *keys) {
      if (const auto* text = key.Get<std::string>()) room.lobby_properties.push_back(*text);
    }
  }
  room.master_actor = *master;
  for (const NetValue& value : *players) {
    NetPlayer player;
    if (!net::DecodePlayer(value, &player)) {
      return Fail(DisconnectCause::kBadServerMessage, "bad player record");
    }
    player.is_master = player.actor == *master;
    player.is_local = player.actor == *actor;
    room.players.push_back(std::move(player));
  }
  room_ = std::move(room);
  move_ = {};
  local_actor_ = *actor;
  // The server's record of our properties replaces the local one, so the next room entry starts
  // from what was accepted.
  if (const NetPlayer* self = LocalPlayer()) local_properties_ = self->properties;
  // Entering from the lobby counts as wanting it, so leaving the room leads back there.
  wants_lobby_ = wants_lobby_ || state_before_enter_ == ConnectionState::kJoinedLobby;
  room_list_.clear();
  state_ = ConnectionState::kJoinedRoom;
  const auto* created = m.Param<bool>(Key::kCreated);
  // Room, actor and state are all in place before the first callback. The creator gets both,
  // on_room_created first.
  if (created && *created) Notify(&RoomCallbacks::on_room_created);
  Notify(&RoomCallbacks::on_joined_room);
}

void RoomClient::OnEnterFailed(const Message& m) {
  // One request follows at most one move, so two servers that name each other cannot send the
  // client in circles. A bad address falls through to an ordinary failure.
  if (m.return_code == ReturnCode::kRoomElsewhere && !move_.active && StartMove(m)) return;
  state_ = state_before_enter_;
  if (move_.active) {
    // Refused after a move: this server's lobby stands in for the one left.
    move_ = {};
    state_ = ConnectionState::kConnectedToMaster;
    // Started before the callback, which may therefore find the client already joining the lobby.
    if (wants_lobby_) JoinLobby();
  }
  Log::Info("net: entering a room failed: ", net::ReturnCodeName(m.return_code));
  if (static_cast<Op>(m.code) == Op::kCreateRoom) {
    Notify(&RoomCallbacks::on_create_room_failed, m.return_code, m.debug_message);
  } else {
    Notify(&RoomCallbacks::on_join_room_failed, m.return_code, m.debug_message);
  }
}

// With a missing or unusable address it returns false and leaves the present connection alone.
bool RoomClient::StartMove(const Message& m) {
  const auto* address = m.Param<std::string>(Key::kAddress);
  std::string host;
  uint16_t port = 0;
  if (!address || !net::ParseHostPort(*address, &host, &port)) {
    Log::Warn("net: ignored a move to a bad server address");
    return false;
  }
  Log::Info("net: the room is on the server at ", *address, "; moving there");
  const bool wants_lobby = wants_lobby_ || state_before_enter_ == ConnectionState::kJoinedLobby;
  // This server is left without a word to the game: it sees one join.
  if (peer_) {
    enet_peer_disconnect_now(peer_, static_cast<uint32_t>(net::DisconnectReason::kClientRequest));
  }
  // Connect accepts only a disconnected client, hence the state set below. It also clears the
  // queue, so nothing more from the old server is dispatched.
  CloseHost();
  room_list_.clear();
  state_ = ConnectionState::kDisconnected;
  if (!Connect(host, port, app_version_)) {
    OnDisconnected(DisconnectCause::kConnectFailed);
    return true;
  }
  // Sets up what ContinueMove needs once the new server has authenticated us.
  move_ = {true, last_enter_, wants_lobby};
  return true;
}

// Finishes the move by repeating the saved request. move_ stays active until the answer, which
// tells OnEnterFailed that the old server's state cannot be restored.
void RoomClient::ContinueMove() {
  wants_lobby_ = move_.wants_lobby;
  state_before_enter_ = ConnectionState::kConnectedToMaster;
  if (!Send(move_.request))
    return Fail(DisconnectCause::kConnectFailed, "cannot send the move's request");
  state_ = ConnectionState::kJoiningRoom;
}

// Serves both a leave that was asked for and a removal by the server. The room is cleared before
// the callback.
void RoomClient::OnLeftRoom() {
  room_ = CurrentRoom();
  local_actor_ = 0;
  state_ = ConnectionState::kConnectedToMaster;
  Notify(&RoomCallbacks::on_left_room);
  // The callback may have entered another room or disconnected, so the state is checked again.
  if (wants_lobby_ && state_ == ConnectionState::kConnectedToMaster) JoinLobby();
}

void RoomClient::OnEvent(const Message& m) {
  switch (static_cast<Ev>(m.code)) {
    case Ev::kRoomList:
      return OnRoomList(m, true);
    case Ev::kRoomListUpdate:
      return OnRoomList(m, false);
    case Ev::kPlayerJoined:
      return OnPlayerJoined(m);
    case Ev::kPlayerLeft:
      return OnPlayerLeft(m);
    case Ev::kMasterChanged:
      if (const auto* master = m.Param<int32_t>(Key::kMaster)) OnMasterChanged(*master);
      return;
    case Ev::kPropertiesChanged:
      return OnPropertiesChanged(m);
    case Ev::kNicknameChanged:
      return OnNicknameChanged(m);
    case Ev::kRemovedFromRoom:
      if (!InRoom()) return;
      Log::Info("net: removed from room ", room_.name);
      return OnLeftRoom();
    case Ev::kInstantiated:
    case Ev::kDestroyed:
    case Ev::kRpc:
    case Ev::kOwnerChanged:
    case Ev::kSerialize:
    case Ev::kViewOwners:
      // View events are passed on whole and leave room_ unchanged; outside a room they have no
      // views to act on.
      if (InRoom()) Notify(&RoomCallbacks::on_view_event, m);
      return;
  }
  // An unknown code is skipped and does not end the connection.
  Log::Debug("net: ignored event ", static_cast<int>(m.code));
}

// A full list replaces the old one. An update removes first and then adds or overwrites by name,
// so a room named in both parts ends up listed.
void RoomClient::OnRoomList(const Message& m, bool full) {
  if (state_ != ConnectionState::kJoinedLobby) return;
  if (full) room_list_.clear();
  if (const auto* removed = m.Param<NetArray>(Key::kRemoved)) {
    for (const NetValue& name : *removed) {
      const auto* text = name.Get<std::string>();
      if (!text) continue;
      std::erase_if(room_list_, [text](const RoomInfo& r) { return r.name == *text; });
    }
  }
  if (const auto* rooms = m.Param<NetArray>(Key::kRooms)) {
    for (const NetValue& value : *rooms) {
      RoomInfo info;
      if (!net::DecodeRoomInfo(value, &info)) {
        Log::Warn("net: ignored a bad room-list entry");
        // One bad entry is left out and the others still count.
        continue;
      }
      auto it = std::find_if(room_list_.begin(), room_list_.end(),
                             [&info](const RoomInfo& r) { return r.name == info.name; });
      if (it != room_list_.end()) {
        *it = std::move(info);
      } else {
        room_list_.push_back(std::move(info));
      }
    }
  }
  Notify(&RoomCallbacks::on_room_list_updated);
}

void RoomClient::OnPlayerJoined(const Message& m) {
  const auto* players = m.Param<NetArray>(Key::kPlayers);
  if (!InRoom() || !players) return;
  for (const NetValue& value : *players) {
    NetPlayer player;
    // A record for an actor already present is dropped, which keeps actor numbers unique in the
    // list.
    if (!net::DecodePlayer(value, &player) || FindPlayer(player.actor)) {
      Log::Warn("net: ignored a bad player record");
      continue;
    }
    player.is_master = player.actor == room_.master_actor;
    // Keeps the order by actor: 5 joining 1, 3 and 7 goes before 7. The search relies on the list
    // already being in that order.
    auto it = std::upper_bound(room_.players.begin(), room_.players.end(), player.actor,
                               [](int32_t actor, const NetPlayer& p) { return actor < p.actor; });
    const NetPlayer& added = *room_.players.insert(it, std::move(player));
    Notify(&RoomCallbacks::on_player_entered, NetPlayer(added));
  }
}

void RoomClient::OnPlayerLeft(const Message& m) {
  const auto* actor = m.Param<int32_t>(Key::kActor);
  if (!InRoom() || !actor) return;
  auto it = std::find_if(room_.players.begin(), room_.players.end(),
                         [actor](const NetPlayer& p) { return p.actor == *actor; });
  if (it == room_.players.end()) return;
  // Copied before the erase, which would leave nothing for the callback; by then FindPlayer no
  // longer finds the player.
  const NetPlayer left = *it;
  room_.players.erase(it);
  Notify(&RoomCallbacks::on_player_left, left);
}

void RoomClient::OnMasterChanged(int32_t master) {
  // A master who is not in the list is ignored, so master_actor and the is_master flags keep
  // agreeing.
  if (!InRoom() || !FindPlayer(master)) return;
  room_.master_actor = master;
  for (NetPlayer& p : room_.players) p.is_master = p.actor == master;
  Notify(&RoomCallbacks::on_master_switched, NetPlayer(*FindPlayer(master)));
}

void RoomClient::OnPropertiesChanged(const Message& m) {
  const auto* target = m.Param<int32_t>(Key::kTarget);
  if (!InRoom() || !target) return;
  const auto* change = m.Param<NetMap>(Key::kProperties);
  const Properties none;
  // A change of only the open, visible or size fields has no property map, and callbacks then get
  // an empty change.
  const Properties& changes = change ? *change : none;
  if (*target == 0) {
    ApplyChange(room_.properties, changes);
    if (const auto* open = m.Param<bool>(Key::kOpen)) room_.open = *open;
    if (const auto* visible = m.Param<bool>(Key::kVisible)) room_.visible = *visible;
    if (const auto* max = m.Param<int32_t>(Key::kMaxPlayers)) room_.max_players = *max;
    Notify(&RoomCallbacks::on_room_properties_changed, changes);
    return;
  }
  NetPlayer* player = MutablePlayer(*target);
  if (!player) return;
  ApplyChange(player->properties, changes);
  // Keeps the copy that the next EnterRequest sends in step with the server.
  if (player->is_local) local_properties_ = player->properties;
  Notify(&RoomCallbacks::on_player_properties_changed, NetPlayer(*player), changes);
}

// Updates the record without a callback; an unknown actor is ignored.
void RoomClient::OnNicknameChanged(const Message& m) {
  const auto* actor = m.Param<int32_t>(Key::kActor);
  const auto* nickname = m.Param<std::string>(Key::kNickname);
  if (!InRoom() || !actor || !nickname) return;
  if (NetPlayer* player = MutablePlayer(*actor)) player->nickname = *nickname;
}

// Clears everything tied to the session before the callback, so that the callback may call Connect
// at once. The nickname and local properties are kept for the next connection.
void RoomClient::OnDisconnected(DisconnectCause cause) {
  if (state_ == ConnectionState::kDisconnected) return;
  Log::Info("net: disconnected: ", DisconnectCauseName(cause));
  state_ = ConnectionState::kDisconnected;
  last_cause_ = cause;
  room_ = CurrentRoom();
  room_list_.clear();
  local_actor_ = 0;
  wants_lobby_ = false;
  move_ = {};
  Notify(&RoomCallbacks::on_disconnected, cause);
}

}  // namespace eng
