// Network views on the server: instantiation, destruction, remote calls, ownership, the
// room buffer and the relay of serialize streams.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/view_codec.h"
#include "server/logic.h"

namespace roomd {
namespace {

using eng::Log;
using eng::NetArray;
using eng::NetBytes;
using eng::NetValue;
using eng::net::Ev;
using eng::net::Key;
using eng::net::Message;
using eng::net::Op;
using eng::net::WireTarget;
using Code = eng::net::ReturnCode;

// An absent key passes, since arguments are optional. A key that is present must hold bytes that
// decode. The decoded values are thrown away, because callers relay the original bytes and only
// need to know that receivers can read them.
bool ArgsValid(const Message& m, Key key) {
  if (!m.Has(key)) return true;
  const auto* bytes = m.Param<NetBytes>(key);
  std::vector<eng::Variant> args;
  return bytes && eng::net::DecodeArgs(bytes->data(), bytes->size(), &args, nullptr);
}

}  // namespace

// Streams and calls draw on separate buckets, so heavy streaming does not use up a client's calls.
// A stream over its rate is dropped with a debug line and no answer.
bool Logic::TakeViewToken(Session& s, Op op) {
  const int64_t now = NowMs();
  if (op == Op::kSerialize) {
    if (s.streams.Take(now, settings_.streams_per_second, settings_.streams_burst)) return true;
    Log::Debug("roomd: client ", s.id, " dropped stream over the rate");
    return false;
  }
  if (s.calls.Take(now, settings_.calls_per_second, settings_.calls_burst)) return true;
  // One answer a second, so that a flood does not turn into a flood of answers.
  if (now - s.last_refusal_ms >= settings_.refusal_interval_ms) {
    // Set only when an answer goes out. Calls refused in between leave it alone, so a steady flood
    // still gets one answer per interval instead of pushing the next one back forever.
    s.last_refusal_ms = now;
    Log::Warn("roomd: client ", s.id, " sends too many calls");
    Respond(s, op, Code::kRateLimited, "too many calls per second");
  }
  return false;
}

// Everything is checked and encoded before the first send, so a refused request leaves the room
// unchanged. One encoded event serves both the players present and the room buffer that Replay
// sends to later ones. The caller gets an answer only on refusal and is left out of the relay.
void Logic::Instantiate(Session& s, const Message& m) {
  constexpr Op op = Op::kInstantiate;
  if (!s.room) return Respond(s, op, Code::kInvalidState, "not in a room");
  Room& room = *s.room;
  const auto* name = m.Param<std::string>(Key::kTemplate);
  const auto* ids = m.Param<NetArray>(Key::kViewIds);
  if (!name || !eng::net::IsValidName(*name, settings_.max_template_bytes)) {
    return Respond(s, op, Code::kInvalidName, "bad template name");
  }
  if (!ids || ids->empty() || ids->size() > settings_.max_views_per_instantiation) {
    return Respond(s, op, Code::kInvalidRequest, "bad view ids");
  }
  std::vector<int32_t> view_ids;
  for (const NetValue& value : *ids) {
    const auto* id = value.Get<int32_t>();
    // The client picks the ids itself. Holding each actor to ids that map to its own number keeps
    // two clients from choosing the same one at the same moment.
    if (!id || eng::net::ViewActor(*id) != s.actor) {
      return Respond(s, op, Code::kInvalidRequest, "view ids outside the caller's range");
    }
    view_ids.push_back(*id);
  }
  if (!room.views().CanInstantiate(view_ids)) {
    return Respond(s, op, Code::kInvalidRequest, "view id in use");
  }
  // A missing flag, or one that is not a bool, counts as false. Only the master client may create
  // objects that belong to the room.
  const bool room_object = m.Param<bool>(Key::kRoomObject) && *m.Param<bool>(Key::kRoomObject);
  if (room_object && s.actor != room.master_actor()) return Respond(s, op, Code::kNotMaster);
  // Each of these values may be absent, but one of the wrong type is refused here, because the
  // loop below copies them into the event unread.
  if ((m.Has(Key::kPosition) && !m.Param<eng::Vector3>(Key::kPosition)) ||
      (m.Has(Key::kRotation) && !m.Param<eng::Quaternion>(Key::kRotation)) ||
      (m.Has(Key::kGroup) && !m.Param<int32_t>(Key::kGroup)) || !ArgsValid(m, Key::kData)) {
    return Respond(s, op, Code::kInvalidRequest, "bad instantiation values");
  }
  Message event = eng::net::Event(Ev::kInstantiated);
  // Only the listed keys are copied, so anything else a client puts in its request does not reach
  // the other players.
  for (Key key :
       {Key::kTemplate, Key::kPosition, Key::kRotation, Key::kGroup, Key::kData, Key::kViewIds}) {
    auto it = m.params.find(static_cast<uint8_t>(key));
    if (it != m.params.end()) event.params[it->first] = it->second;
  }
  event.Set(Key::kRoomObject, room_object);
  // Owner 0 stands for the room. The sender below still names the actor who made the object.
  event.Set(Key::kOwner, room_object ? 0 : s.actor);
  event.Set(Key::kSender, s.actor);
  event.Set(Key::kServerTime, NowMs());
  SharedBytes bytes = Encode(event);
  if (!bytes) return;
  // Asked before the send: otherwise the players present would get an object that later joiners
  // never hear of.
  if (!room.views().HasRoom(bytes->size())) {
    Log::Warn("roomd: room '", room.name(), "' buffer is full");
    return Respond(s, op, Code::kLimitExceeded, "room buffer full");
  }
  // The send comes before the buffering, which moves the bytes away.
  SendToOthers(room, s, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  room.views().AddInstantiation(s.actor, room_object, view_ids, std::move(bytes));
}

void Logic::DestroyView(Session& s, const Message& m) {
  constexpr Op op = Op::kDestroy;
  if (!s.room) return Respond(s, op, Code::kInvalidState, "not in a room");
  Room& room = *s.room;
  const auto* id = m.Param<int32_t>(Key::kViewId);
  if (!id || !room.views().Exists(*id)) return Respond(s, op, Code::kInvalidRequest, "no view");
  if (room.views().EffectiveOwner(*id, room.master_actor()) != s.actor &&
      s.actor != room.master_actor()) {
    return Respond(s, op, Code::kNotOwner, "only the owner or the master client destroys");
  }
  // Actor 0 marks views that came with the scene. Room objects do not count as such, since
  // Instantiate takes their ids from the creator's range.
  const bool scene_view = eng::net::ViewActor(*id) == 0;
  // The view named may be part of a larger object, so the root that Destroy returns is what the
  // others are told, not the id in the request.
  const int32_t root = room.views().Destroy(*id);
  Message event = eng::net::Event(Ev::kDestroyed);
  event.Set(Key::kViewId, root);
  event.Set(Key::kSender, s.actor);
  SharedBytes bytes = Encode(event);
  if (!bytes) return;
  SendToOthers(room, s, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  // Late joiners load the scene with its views, so they must hear of the removal.
  if (scene_view) room.views().Buffer({EntryKind::kSceneDestroy, s.actor, root, std::move(bytes)});
}

void Logic::Rpc(Session& s, const Message& m) {
  constexpr Op op = Op::kRpc;
  if (!s.room) return Respond(s, op, Code::kInvalidState, "not in a room");
  Room& room = *s.room;
  const auto* id = m.Param<int32_t>(Key::kViewId);
  const auto* method = m.Param<std::string>(Key::kMethod);
  const auto* target = m.Param<int32_t>(Key::kRpcTarget);
  // The range check on the target has to precede the cast to WireTarget below.
  if (!id || !method || !target || *target < 0 || *target > eng::net::kMaxWireTarget ||
      !eng::net::IsValidName(*method, settings_.max_method_bytes) || !ArgsValid(m, Key::kArgs)) {
    return Respond(s, op, Code::kInvalidRequest, "bad call");
  }
  if (!room.views().Exists(*id)) return Respond(s, op, Code::kInvalidRequest, "no such view");
  const auto kind = static_cast<WireTarget>(*target);
  // Say actor 3 calls with kMasterClient. If the master is actor 1, only becomes 1 and that member
  // alone gets the event. If the master is actor 3 itself, only equals the sender and nothing is
  // sent.
  int32_t only = -1;  // -1: everyone but the sender
  if (kind == WireTarget::kMasterClient) only = room.master_actor();
  if (kind == WireTarget::kOwner) only = room.views().EffectiveOwner(*id, room.master_actor());
  if (kind == WireTarget::kActor) {
    const auto* actor = m.Param<int32_t>(Key::kActor);
    if (!actor || !room.Find(*actor)) return Respond(s, op, Code::kInvalidRequest, "no such actor");
    only = *actor;
  }
  // Both buffered kinds leave only at -1, so a buffered call goes to everyone else now and to
  // later joiners through Replay.
  const bool buffered = kind == WireTarget::kAllBuffered || kind == WireTarget::kOthersBuffered;
  Message event = eng::net::Event(Ev::kRpc);
  event.Set(Key::kViewId, *id);
  event.Set(Key::kMethod, *method);
  if (const auto* args = m.Param<NetBytes>(Key::kArgs)) event.Set(Key::kArgs, *args);
  event.Set(Key::kSender, s.actor);
  event.Set(Key::kServerTime, NowMs());
  SharedBytes bytes = Encode(event);
  if (!bytes) return;
  if (buffered && !room.views().HasRoom(bytes->size())) {
    Log::Warn("roomd: room '", room.name(), "' buffer is full");
    return Respond(s, op, Code::kLimitExceeded, "room buffer full");
  }
  if (only < 0) {
    SendToOthers(room, s, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  } else if (only != s.actor) {
    // The effective owner is not checked for membership here, so a failed lookup just skips the
    // send.
    if (Member* member = room.Find(only)) {
      SendBytes(*member->session, bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
    }
  }
  if (buffered) room.views().Buffer({EntryKind::kCall, s.actor, *id, std::move(bytes)});
}

void Logic::TransferOwnership(Session& s, const Message& m) {
  constexpr Op op = Op::kTransferOwnership;
  if (!s.room) return Respond(s, op, Code::kInvalidState, "not in a room");
  Room& room = *s.room;
  const auto* id = m.Param<int32_t>(Key::kViewId);
  const auto* owner = m.Param<int32_t>(Key::kOwner);
  if (!id || !owner || !room.views().Exists(*id)) {
    return Respond(s, op, Code::kInvalidRequest, "no such view");
  }
  if (room.views().EffectiveOwner(*id, room.master_actor()) != s.actor &&
      s.actor != room.master_actor()) {
    return Respond(s, op, Code::kNotOwner, "only the owner or the master client transfers");
  }
  // Owner 0 gives the view to the room, which RoomOwnable must allow. Any other value must be an
  // actor now in the room.
  if (*owner == 0 ? !room.views().RoomOwnable(*id) : !room.Find(*owner)) {
    return Respond(s, op, Code::kInvalidRequest, "no such new owner");
  }
  room.views().SetOwner(*id, *owner);
  Message event = eng::net::Event(Ev::kOwnerChanged);
  event.Set(Key::kViewId, *id);
  event.Set(Key::kOwner, *owner);
  event.Set(Key::kSender, s.actor);
  // Unlike SendToOthers, this takes no sender to leave out: the caller learns from the same event
  // that the transfer went through.
  Broadcast(room, event);
}

void Logic::RemoveBuffered(Session& s, const Message& m) {
  constexpr Op op = Op::kRemoveBuffered;
  if (!s.room) return Respond(s, op, Code::kInvalidState, "not in a room");
  Room& room = *s.room;
  const bool master = s.actor == room.master_actor();
  if (const auto* id = m.Param<int32_t>(Key::kViewId)) {
    if (!room.views().Exists(*id)) return Respond(s, op, Code::kInvalidRequest, "no such view");
    if (room.views().EffectiveOwner(*id, room.master_actor()) != s.actor && !master) {
      return Respond(s, op, Code::kNotOwner, "only the owner or the master client");
    }
    // Zero works as a wildcard in RemoveCalls: here it means calls on this view from any actor.
    room.views().RemoveCalls(0, *id);
    return;
  }
  const auto* target = m.Param<int32_t>(Key::kTarget);
  const int32_t actor = target ? *target : s.actor;
  if (actor != s.actor && !master) return Respond(s, op, Code::kNotMaster);
  // Zero is refused because RemoveCalls would read it as every actor. The request for all has its
  // own value, kAllActors, which the check above leaves to the master client.
  if (actor <= 0 && actor != eng::net::kAllActors) {
    return Respond(s, op, Code::kInvalidRequest, "bad actor");
  }
  room.views().RemoveCalls(actor == eng::net::kAllActors ? 0 : actor, 0);
}

// Bad or unowned stream data is logged and dropped without an answer.
void Logic::Serialize(Session& s, const Message& m) {
  if (!s.room) return;
  Room& room = *s.room;
  const auto* streams = m.Param<NetBytes>(Key::kStreams);
  const auto* sequence = m.Param<int32_t>(Key::kSequence);
  std::vector<eng::net::StreamEntry> entries;
  if (!streams || !sequence ||
      !eng::net::DecodeStreamBatch(streams->data(), streams->size(), &entries)) {
    Log::Debug("roomd: client ", s.id, " sent a bad stream batch");
    return;
  }
  NetBytes relayed;
  relayed.reserve(streams->size());
  for (const eng::net::StreamEntry& e : entries) {
    // A stream can still be on its way when its view is destroyed or changes hands, so only that
    // entry is skipped and the rest of the batch goes on.
    if (!room.views().Exists(e.view_id) ||
        room.views().EffectiveOwner(e.view_id, room.master_actor()) != s.actor) {
      Log::Debug("roomd: actor ", s.actor, " streamed view ", e.view_id, " it does not own");
      continue;
    }
    // The data pointer lies inside the received batch, just past a 6-byte entry header. Stepping
    // back copies header and payload unchanged: a 10-byte payload adds 16 bytes.
    relayed.insert(relayed.end(), e.data - 6, e.data + e.size);
  }
  if (relayed.empty()) return;
  Message event = eng::net::Event(Ev::kSerialize);
  event.Set(Key::kSender, s.actor);
  event.Set(Key::kServerTime, NowMs());
  event.Set(Key::kSequence, *sequence);
  event.Set(Key::kStreams, std::move(relayed));
  if (SharedBytes bytes = Encode(event)) {
    // Sent without the reliable flag, so a lost batch is not sent again.
    SendToOthers(room, s, bytes, eng::net::kStreamChannel, 0);
  }
}

// The buffered bytes go out as first encoded, so their server time is that of the original event,
// not of the join. Owners follow last, once the views they refer to have been announced.
void Logic::Replay(Session& s, const Room& room) {
  for (const BufferEntry& entry : room.views().entries()) {
    SendBytes(s, entry.bytes, eng::net::kReliableChannel, ENET_PACKET_FLAG_RELIABLE);
  }
  std::vector<int32_t> owners = room.views().OwnerOverrides();
  if (owners.empty()) return;
  Message event = eng::net::Event(Ev::kViewOwners);
  event.Set(Key::kOwners, NetArray(owners.begin(), owners.end()));
  Send(s, event);
}

void Logic::ViewsAfterLeave(Room& room, int32_t actor) {
  // The room's state changes here first; the loops below only report the result, destroyed objects
  // before new owners.
  const RoomViews::Departure departure = room.views().ActorLeft(actor);
  for (int32_t root : departure.destroyed) {
    Message event = eng::net::Event(Ev::kDestroyed);
    event.Set(Key::kViewId, root);
    event.Set(Key::kSender, actor);
    Broadcast(room, event);
  }
  for (const auto& [id, owner] : departure.owners) {
    Message event = eng::net::Event(Ev::kOwnerChanged);
    event.Set(Key::kViewId, id);
    event.Set(Key::kOwner, owner);
    // Sender 0 shows that the server made this change, not a player's transfer.
    event.Set(Key::kSender, int32_t{0});
    Broadcast(room, event);
  }
}

}  // namespace roomd
