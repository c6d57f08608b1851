#pragma once
// The room-service protocol: message layout, codes and the checks both ends share.
// docs/room-protocol.md describes the wire format.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_value.h"

namespace eng::net {

// Sent as the ENet connect data; a server refuses any other version. Version 2 added batches.
inline constexpr uint32_t kProtocolVersion = 2;

inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kStreamChannel = 1;
inline constexpr size_t kChannelCount = 2;

enum class MessageKind : uint8_t { kRequest = 1, kResponse = 2, kEvent = 3 };

// A server packet may carry several messages for one client: kind 4, a u8 count, then per
// message a u16 length and its bytes. One ENet command instead of several means fewer
// acknowledgements and less bookkeeping on both ends. Batches do not nest.
inline constexpr uint8_t kBatchKind = 4;
inline constexpr size_t kMaxBatchMessages = 255;
inline constexpr size_t kBatchHeaderBytes = 2;
inline constexpr size_t kBatchLengthBytes = 2;

// Client to server. Codes 20 and up are network views and remote calls.
enum class Op : uint8_t {
  kAuthenticate = 1,
  kJoinLobby = 2,
  kLeaveLobby = 3,
  kCreateRoom = 4,
  kJoinRoom = 5,
  kLeaveRoom = 6,
  kSetProperties = 7,
  kSetNickname = 8,
  kKick = 9,
  kPing = 10,
  // Network views (answered only when refused).
  kInstantiate = 20,
  kDestroy = 21,
  kRpc = 22,
  kTransferOwnership = 23,
  kRemoveBuffered = 24,
  kSerialize = 25,  // on the stream channel
};

// Server to client. Codes 20 and up are network views and remote calls.
enum class Ev : uint8_t {
  kRoomList = 1,
  kRoomListUpdate = 2,
  kPlayerJoined = 3,
  kPlayerLeft = 4,
  kMasterChanged = 5,
  kPropertiesChanged = 6,
  kNicknameChanged = 7,
  kRemovedFromRoom = 8,
  kInstantiated = 20,
  kDestroyed = 21,
  kRpc = 22,
  kOwnerChanged = 23,
  kSerialize = 25,  // on the stream channel
  kViewOwners = 26,
};

enum class Key : uint8_t {
  kAppVersion = 1,
  kNickname = 2,
  kRoomName = 3,
  kMaxPlayers = 4,
  kOpen = 5,
  kVisible = 6,
  kProperties = 7,
  kLobbyKeys = 8,
  kPlayerProperties = 9,
  kActor = 10,
  kMaster = 11,
  kPlayers = 12,
  kRooms = 13,
  kServerTime = 14,
  kClientTime = 15,
  kCreateIfMissing = 16,
  kTarget = 17,
  kSender = 18,
  kCause = 19,
  kCreated = 20,
  kRemoved = 21,
  kViewId = 22,
  kMethod = 23,
  kArgs = 24,
  kRpcTarget = 25,
  kTemplate = 26,
  kPosition = 27,
  kRotation = 28,
  kGroup = 29,
  kData = 30,
  kOwner = 31,
  kViewIds = 32,
  kRoomObject = 33,
  kStreams = 34,
  kSequence = 35,
  kOwners = 36,
  kAddress = 37,
};

// Who receives a remote call (key kRpcTarget).
enum class WireTarget : int32_t {
  kAll = 0,
  kOthers = 1,
  kMasterClient = 2,
  kOwner = 3,
  kAllBuffered = 4,
  kOthersBuffered = 5,
  kActor = 6,  // the actor in key kActor
};
inline constexpr int32_t kMaxWireTarget = 6;

// View ids: 1 to 999 belong to the scene; an actor's instantiations use actor * 1000 + 1 to 999.
inline constexpr int32_t kViewsPerActor = 1000;
inline constexpr int32_t kMaxViewActor = INT32_MAX / kViewsPerActor - 1;
inline int32_t ViewActor(int32_t view_id) {
  return view_id / kViewsPerActor;
}
inline bool IsValidViewId(int32_t view_id) {
  return view_id > 0 && view_id % kViewsPerActor != 0;
}
// Target of kRemoveBuffered for every actor's calls (master client only).
inline constexpr int32_t kAllActors = -1;

enum class ReturnCode : int16_t {
  kOk = 0,
  kInvalidRequest = 1,
  kInvalidState = 2,
  kNotAuthenticated = 3,
  kUnknownOperation = 4,
  kRoomExists = 10,
  kRoomNotFound = 11,
  kRoomFull = 12,
  kRoomClosed = 13,
  kNotMaster = 20,
  kNotOwner = 21,
  kInvalidName = 30,
  kLimitExceeded = 31,
  kRateLimited = 32,
  kServerFull = 33,
  kServerBusy = 34,     // the server is behind with its work and takes no new work now
  kRoomElsewhere = 35,  // the room is on another server of the cluster, at kAddress
};

// ENet disconnect data sent by the server.
enum class DisconnectReason : uint32_t {
  kNone = 0,
  kProtocolMismatch = 1,
  kMalformedMessage = 2,
  kMessageTooLarge = 3,
  kIdleTimeout = 4,
  kServerShutdown = 5,
  kServerFull = 6,
  kNotAuthenticated = 7,
  kClientRequest = 8,
  kFlooding = 9,  // stayed far over the operation limits
  kServerBusy = 10,  // too busy to take a new client now
};

// Why a player was taken out of a room (kRemovedFromRoom).
enum class RemoveCause : int32_t { kKicked = 1 };

using ParamTable = std::map<uint8_t, NetValue>;

struct Message {
  MessageKind kind = MessageKind::kRequest;
  uint8_t code = 0;
  ReturnCode return_code = ReturnCode::kOk;  // responses only
  std::string debug_message;                 // responses only
  ParamTable params;

  template <class T>
  const T* Param(Key key) const {
    auto it = params.find(static_cast<uint8_t>(key));
    return it == params.end() ? nullptr : it->second.Get<T>();
  }
  bool Has(Key key) const { return params.count(static_cast<uint8_t>(key)) != 0; }
  void Set(Key key, NetValue value) { params[static_cast<uint8_t>(key)] = std::move(value); }
};

Message Request(Op op);
Message Response(Op op, ReturnCode code, std::string debug_message = {});
Message Event(Ev ev);

bool EncodeMessage(const Message& message, std::vector<uint8_t>* out, std::string* error);
// Rejects unknown kinds, truncated or trailing bytes, duplicate keys and bad values.
bool DecodeMessage(const uint8_t* data, size_t size, Message* out, std::string* error);

struct MessageBytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
};
// The messages of a packet: a batch's parts, or the packet itself. False (with the reason)
// when a batch's count or a length runs past the packet, a part is empty or a batch, or bytes
// follow the last part; nothing is appended then.
bool SplitPacket(const uint8_t* data, size_t size, std::vector<MessageBytes>* out,
                 std::string* error);
// Writes a batch of `parts` (2 to kMaxBatchMessages, each shorter than 64 KiB) to `out`,
// which must hold BatchSize(parts) bytes.
void WriteBatch(const std::vector<MessageBytes>& parts, uint8_t* out);
size_t BatchSize(const std::vector<MessageBytes>& parts);

// Names may not be empty, longer than max_bytes, invalid UTF-8 or hold control characters.
bool IsValidName(std::string_view text, size_t max_bytes);
// "host:port"; false when the host is empty or the port missing or out of range.
bool ParseHostPort(const std::string& text, std::string* host, uint16_t* port);
// Bytes the value takes on the wire.
size_t EncodedSize(const NetValue& value);

const char* ReturnCodeName(ReturnCode code);
const char* DisconnectReasonName(DisconnectReason reason);

}  // namespace eng::net
