/*
 * Runs the room side of a runtime. BeginFrame pumps the room client, then sends a stream tick once
 * enough time has built up; what the room reports comes back through OnViewEvent and OnLeftRoom.
 * views_ maps ids to views: a view enters it through Register in its Awake and leaves it through
 * Unregister in its OnDestroy. Both the local and the received instantiation point claim_ at a
 * Claim while the runtime builds the template, so that each attaching view takes its id in
 * ClaimIds. Ids are matched by position alone, so peers must attach a template's views in the same
 * order.
 */
#include "engine/net/network_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/net/view_codec.h"

namespace eng {
namespace {

using net::Ev;
using net::Key;
using net::Message;
using net::Op;
using net::WireTarget;

WireTarget ToWire(RpcTarget target) {
  switch (target) {
    case RpcTarget::kAll:
      return WireTarget::kAll;
    case RpcTarget::kOthers:
      return WireTarget::kOthers;
    case RpcTarget::kMasterClient:
      return WireTarget::kMasterClient;
    case RpcTarget::kOwner:
      return WireTarget::kOwner;
    case RpcTarget::kAllBuffered:
      return WireTarget::kAllBuffered;
    case RpcTarget::kOthersBuffered:
      return WireTarget::kOthersBuffered;
  }
  // A value outside the enumerators ends up here and goes out as kAll.
  return WireTarget::kAll;
}

// Views of an object tree in attach order, the order instantiation gives ids in.
void CollectViews(Object& object, std::vector<network_view*>* out) {
  // An object's own components come before its children's, depth first, so a view on the root
  // precedes the views below it.
  for (const auto& c : object.components()) {
    if (auto* v = ComponentCast<network_view>(c.get())) out->push_back(v);
  }
  for (Transform* child : object.transform().children()) CollectViews(child->object(), out);
}

}  // namespace

NetworkManager::NetworkManager(NetworkSettings settings)
    : settings_(std::move(settings)), client_(std::make_unique<RoomClient>(settings_.client)) {
  RoomCallbacks callbacks;
  callbacks.on_view_event = [this](const Message& m) { OnViewEvent(m); };
  callbacks.on_left_room = [this] { OnLeftRoom(); };
  // Losing the connection counts as leaving. If both callbacks fire, the second pass finds the
  // instantiated views already out of views_ and only resets the same fields again.
  callbacks.on_disconnected = [this](DisconnectCause) { OnLeftRoom(); };
  callbacks_id_ = client_->AddCallbacks(std::move(callbacks));
}

NetworkManager::~NetworkManager() {
  // The callbacks hold a raw this, and client_ is destroyed after this body. Removing them first
  // keeps a callback fired during the client's teardown from reaching a manager that is partly
  // gone.
  client_->RemoveCallbacks(callbacks_id_);
}

NetworkManager* NetworkManager::Of(const Component& component) {
  return component.runtime().GetSubsystem<NetworkManager>();
}

void NetworkManager::Attach(Runtime& runtime) {
  runtime_ = &runtime;
}

void NetworkManager::BeginFrame() {
  // Service runs before the room test, so the pump goes on outside a room too, where connecting
  // and joining take place.
  client_->Service();
  if (!runtime_ || !in_room()) return;
  // The slower rate wins: with the defaults of 20 and 10, streams go out 10 times a second, a
  // period of 0.1 s. A rate of zero or less turns streaming off.
  const float rate = std::min(settings_.send_rate, settings_.serialize_rate);
  if (rate <= 0) return;
  stream_clock_ += runtime_->time().unscaled_delta_time();
  const double period = 1.0 / rate;
  if (stream_clock_ < period) return;
  // The remainder carries over so that the average rate holds, but at most one period of it. After
  // a 0.35 s frame with a period of 0.1, 0.25 is left and cut to 0.1: the next frame sends once
  // more and the rest of the backlog is dropped, not sent in a burst.
  stream_clock_ = std::min(stream_clock_ - period, period);
  SendStreams();
}

bool NetworkManager::Connect(std::string_view app_version) {
  return client_->Connect(settings_.server_host, settings_.server_port, app_version);
}

int32_t NetworkManager::master_actor() const {
  // room() is read only after the in_room test; 0 matches no real actor, since AllocateViewId
  // takes actors from 1 up.
  return in_room() ? client_->room()->master_actor : 0;
}

double NetworkManager::ServerTime() const {
  return static_cast<double>(client_->ServerTimeMs()) / 1000.0;
}

network_view* NetworkManager::FindView(int32_t view_id) const {
  auto it = views_.find(view_id);
  if (it == views_.end()) return nullptr;
  network_view* view = it->second.Get();
  // A view whose own or whose object's destruction has begun counts as missing, even while its
  // entry is still in the map, so late events do not touch it.
  return view && !view->destroying() && !view->object().destroying() ? view : nullptr;
}

void NetworkManager::AddNetworkableTemplates(const std::vector<std::string>& names) {
  networkable_.insert(names.begin(), names.end());
}

bool NetworkManager::IsNetworkable(std::string_view name) const {
  return networkable_.find(name) != networkable_.end();
}

// ---- views ----

void NetworkManager::ClaimIds(network_view& view) {
  // Without a claim the view comes from scene data or a plain instantiation and keeps the fields
  // it was loaded with.
  if (!claim_) return;
  int32_t id = 0;
  if (claim_->allocate) {
    id = AllocateViewId();
    if (id != 0) claim_->ids.push_back(id);
  } else if (claim_->next < claim_->ids.size()) {
    id = claim_->ids[claim_->next];
  }
  // Counts every attaching view, even one that got no id. The callers compare next with ids.size()
  // afterwards: three ids but two views leave next at 2, and the object is rejected.
  ++claim_->next;
  view.view_id_ = id;
  view.is_scene_view_ = claim_->room_object;
  view.room_object_ = claim_->room_object;
  // Set along with is_scene_view_ for room objects: this flag is what tells them from views that
  // came with the scene, in Register and when the room is left.
  view.instantiated_ = true;
  view.owner_actor_ = claim_->owner;
  view.creator_actor_ = claim_->creator;
  view.group_ = claim_->group;
  view.instantiation_data_ = claim_->data;
}

// Each actor owns the block of ids that starts at actor * kViewsPerActor, so peers can hand out
// ids without asking each other. If a block held 100, actor 3 would use 301 to 399; number 0 is
// skipped. Returns 0 when no id is free or the actor is out of range.
int32_t NetworkManager::AllocateViewId() {
  const int32_t actor = local_actor();
  if (actor <= 0 || actor > net::kMaxViewActor) return 0;
  for (int tries = 1; tries < net::kViewsPerActor; ++tries) {
    const int32_t id = actor * net::kViewsPerActor + next_view_number_;
    // Steps through 1 to kViewsPerActor - 1 and wraps to 1; with a block of 100, 99 % 99 + 1 gives
    // 1. It moves on at each try because new ids reach views_ only in Awake, and the views of one
    // template must not get the same id before that.
    next_view_number_ = next_view_number_ % (net::kViewsPerActor - 1) + 1;
    if (!views_.count(id)) return id;
  }
  Log::Error("net: actor ", actor, " has no view ids left");
  return 0;
}

bool NetworkManager::Register(network_view& view) {
  const int32_t id = view.view_id_;
  if (!net::IsValidViewId(id)) {
    Log::Warn("net: view of '", view.object().name(), "' has no valid id (", id, ")");
    return false;
  }
  // Scene views use the block of actor 0. A room object is also marked as a scene view but has an
  // id from its creator's block, so instantiated_ exempts it.
  if (view.is_scene_view_ && !view.instantiated_ && net::ViewActor(id) != 0) {
    Log::Warn("net: scene view id ", id, " is outside 1 to ", net::kViewsPerActor - 1);
    return false;
  }
  auto [it, added] = views_.try_emplace(id, &view);
  if (!added) {
    // The first live holder keeps the id and the newcomer is refused. An entry whose view is gone,
    // or that already holds this same view, is simply overwritten.
    if (it->second.Get() && it->second.Get() != &view) {
      Log::Error("net: view id ", id, " of '", view.object().name(), "' is already taken");
      return false;
    }
    it->second = &view;
  }
  return true;
}

void NetworkManager::Unregister(network_view& view) {
  auto it = views_.find(view.view_id_);
  // Erases only this view's entry or a dead one, so a view cannot remove another that holds the
  // same id.
  if (it != views_.end() && (it->second.Get() == &view || !it->second)) views_.erase(it);
}

MessageInfo NetworkManager::InfoFrom(int32_t sender, int64_t server_ms, network_view* view) const {
  MessageInfo info;
  info.sender_actor = sender;
  // A sender that is not found, such as one who has left, leaves the nickname at its default. The
  // time goes from milliseconds to seconds: 1500 becomes 1.5.
  if (const NetPlayer* p = client_->FindPlayer(sender)) info.sender_nickname = p->nickname;
  info.timestamp = static_cast<double>(server_ms) / 1000.0;
  info.view = view;
  return info;
}

// ---- remote calls ----

void NetworkManager::SendCall(network_view& view, std::string_view method, RpcTarget target,
                              int32_t actor, std::span<const Variant> args) {
  std::vector<uint8_t> bytes;
  std::string error;
  // Encoding comes first, so arguments that cannot be sent stop the local handler as well and the
  // peers do not drift apart.
  if (method.empty() || !net::EncodeArgs(args, &bytes, &error)) {
    Log::Warn("net: cannot send call ", method, ": ", error.empty() ? "no method name" : error);
    return;
  }
  const int32_t self = local_actor();
  bool run_here = target == RpcTarget::kAll || target == RpcTarget::kAllBuffered;
  bool send = true;
  // A named actor, the master client and the owner are single recipients, so exactly one of
  // run_here and send ends up true. When actor 2 calls kOwner on a view of actor 3, the call is
  // only sent; when actor 3 does so, it only runs here. kAll does both and kOthers only sends.
  if (actor > 0) {
    run_here = actor == self;
    send = !run_here;
  } else if (target == RpcTarget::kMasterClient) {
    run_here = client_->IsMasterClient();
    send = !run_here;
  } else if (target == RpcTarget::kOwner) {
    run_here = view.is_mine();
    send = !run_here;
  }
  if (send) {
    Message m = net::Request(Op::kRpc);
    m.Set(Key::kViewId, view.view_id_);
    m.Set(Key::kMethod, std::string(method));
    m.Set(Key::kArgs, std::move(bytes));
    // A positive actor overrides target, which the per-actor RPC overload fills with kOthers
    // merely to pass something.
    m.Set(Key::kRpcTarget, static_cast<int32_t>(actor > 0 ? WireTarget::kActor : ToWire(target)));
    if (actor > 0) m.Set(Key::kActor, actor);
    client_->SendViewOperation(m);
  }
  // After sending, so that calls the handler makes reach the others after this one.
  if (run_here) {
    // Delivered without from_network, so the remote call table and its sender rules do not apply
    // to a peer's own calls.
    net::DeliverCall(view.object(), method, args, InfoFrom(self, client_->ServerTimeMs(), &view));
  }
}

void NetworkManager::OnRpc(const Message& m) {
  const auto* id = m.Param<int32_t>(Key::kViewId);
  const auto* method = m.Param<std::string>(Key::kMethod);
  const auto* sender = m.Param<int32_t>(Key::kSender);
  if (!id || !method || !sender) return Log::Warn("net: dropped a call without its fields");
  network_view* view = FindView(*id);
  if (!view) return Log::Warn("net: dropped call ", *method, " for missing view ", *id);
  std::vector<Variant> args;
  std::string error;
  const auto* bytes = m.Param<NetBytes>(Key::kArgs);
  // Absent argument bytes mean a call with no arguments; only bytes that fail to decode drop it.
  if (bytes && !net::DecodeArgs(bytes->data(), bytes->size(), &args, &error)) {
    return Log::Warn("net: dropped call ", *method, ": ", error);
  }
  const auto* time = m.Param<int64_t>(Key::kServerTime);
  // The final true turns on the sender check in DeliverCall, which has to stay on for calls that
  // come from a peer.
  net::DeliverCall(view->object(), *method, args, InfoFrom(*sender, time ? *time : 0, view),
                   true);
}

bool NetworkManager::RemoveViewCalls(network_view& view) {
  Message m = net::Request(Op::kRemoveBuffered);
  m.Set(Key::kViewId, view.view_id_);
  return client_->SendViewOperation(m);
}

bool NetworkManager::RemoveBufferedCalls(int32_t actor) {
  if (!in_room()) return false;
  if (actor != local_actor() && !client_->IsMasterClient()) {
    Log::Warn("net: only the master client removes other players' buffered calls");
    return false;
  }
  Message m = net::Request(Op::kRemoveBuffered);
  m.Set(Key::kTarget, actor);
  return client_->SendViewOperation(m);
}

// ---- ownership ----

bool NetworkManager::Transfer(network_view& view, int32_t actor) {
  if (!view.is_mine() && !client_->IsMasterClient()) {
    Log::Warn("net: view ", view.view_id_, ": only its owner or the master client transfers it");
    return false;
  }
  // Only a request: owner_actor_ stays as it is until the kOwnerChanged event arrives, so is_mine
  // keeps its old answer and an owner goes on streaming until then.
  Message m = net::Request(Op::kTransferOwnership);
  m.Set(Key::kViewId, view.view_id_);
  m.Set(Key::kOwner, actor);
  return client_->SendViewOperation(m);
}

void NetworkManager::OnOwnerChanged(int32_t view_id, int32_t owner) {
  network_view* view = FindView(view_id);
  if (!view) return;
  view->owner_actor_ = owner;
  // Forgetting the last sender lets the next frame from the owner in whatever its sequence number,
  // even when that actor has streamed this view before.
  view->stream_sender_ = 0;
}

// ---- instantiation ----

Object* NetworkManager::Instantiate(std::string_view template_name, const Vector3& position,
                                    const Quaternion& rotation, int32_t group,
                                    std::vector<Variant> data) {
  return InstantiateOnline(template_name, position, rotation, group, std::move(data), false);
}

Object* NetworkManager::InstantiateRoomObject(std::string_view template_name,
                                              const Vector3& position, const Quaternion& rotation,
                                              int32_t group, std::vector<Variant> data) {
  if (in_room() && !client_->IsMasterClient()) {
    Log::Warn("net: only the master client creates room objects");
    return nullptr;
  }
  return InstantiateOnline(template_name, position, rotation, group, std::move(data), true);
}

Object* NetworkManager::InstantiateOnline(std::string_view template_name, const Vector3& position,
                                          const Quaternion& rotation, int32_t group,
                                          std::vector<Variant> data, bool room_object) {
  if (!runtime_) return nullptr;
  // Outside a room claim_ stays null, so the views claim nothing, and group and data are not used.
  if (!in_room()) return runtime_->Instantiate(template_name, position, rotation);
  if (!IsNetworkable(template_name)) {
    Log::Warn("net: template '", template_name, "' is not networkable");
    return nullptr;
  }
  std::vector<uint8_t> data_bytes;
  std::string error;
  // Done before anything is created, so bad data leaves no object to undo.
  if (!net::EncodeArgs(data, &data_bytes, &error)) {
    Log::Warn("net: bad instantiation data: ", error);
    return nullptr;
  }
  Claim claim;
  claim.allocate = true;
  // Owner 0 stands for the room; network_view::owner_actor turns it into the current master
  // client.
  claim.owner = room_object ? 0 : local_actor();
  claim.creator = local_actor();
  claim.room_object = room_object;
  claim.group = group;
  claim.data = std::move(data);
  claim_ = &claim;
  Object* object = runtime_->Instantiate(template_name, position, rotation);
  // claim_ points at a local, so it must be cleared as soon as the template is built; a view
  // attaching later would write through a dangling pointer.
  claim_ = nullptr;
  if (!object) return nullptr;
  // Empty ids mean that no view claimed one. Fewer ids than next mean that AllocateViewId gave 0
  // for some view: three views with one failure leave 2 against 3. Nothing has been sent yet, so
  // destroying the local object is enough.
  if (claim.ids.empty() || claim.ids.size() != claim.next) {
    Log::Error("net: template '", template_name, "' has no network view or ran out of ids");
    runtime_->DestroyImmediate(object);
    return nullptr;
  }
  Message m = net::Request(Op::kInstantiate);
  m.Set(Key::kTemplate, std::string(template_name));
  m.Set(Key::kPosition, position);
  m.Set(Key::kRotation, rotation);
  m.Set(Key::kGroup, group);
  m.Set(Key::kData, std::move(data_bytes));
  // The ids go out in attach order, and the receiver gives them to its own views by position.
  m.Set(Key::kViewIds, NetArray(claim.ids.begin(), claim.ids.end()));
  if (room_object) m.Set(Key::kRoomObject, true);
  client_->SendViewOperation(m);
  return object;
}

void NetworkManager::OnInstantiated(const Message& m) {
  const auto* name = m.Param<std::string>(Key::kTemplate);
  const auto* ids = m.Param<NetArray>(Key::kViewIds);
  const auto* sender = m.Param<int32_t>(Key::kSender);
  const auto* owner = m.Param<int32_t>(Key::kOwner);
  if (!name || !ids || ids->empty() || !sender || !owner) {
    return Log::Warn("net: dropped an instantiation without its fields");
  }
  if (!IsNetworkable(*name)) {
    return Log::Warn("net: refused instantiation of '", *name, "' from actor ", *sender,
                     ": not a networkable template");
  }
  Claim claim;
  for (const NetValue& value : *ids) {
    const auto* id = value.Get<int32_t>();
    // Every id is checked before the object is built, so one bad or taken id refuses the whole
    // instantiation and leaves no half-registered tree.
    if (!id || !net::IsValidViewId(*id) || views_.count(*id)) {
      return Log::Warn("net: refused instantiation of '", *name, "': bad or taken view id");
    }
    claim.ids.push_back(*id);
  }
  if (const auto* data = m.Param<NetBytes>(Key::kData)) {
    std::string error;
    if (!net::DecodeArgs(data->data(), data->size(), &claim.data, &error)) {
      return Log::Warn("net: refused instantiation of '", *name, "': ", error);
    }
  }
  claim.owner = *owner;
  claim.creator = *sender;
  // The sender sets this key only for room objects, so a missing one means false.
  claim.room_object = m.Param<bool>(Key::kRoomObject) && *m.Param<bool>(Key::kRoomObject);
  claim.group = m.Param<int32_t>(Key::kGroup) ? *m.Param<int32_t>(Key::kGroup) : 0;
  const auto* position = m.Param<Vector3>(Key::kPosition);
  const auto* rotation = m.Param<Quaternion>(Key::kRotation);
  claim_ = &claim;
  Object* object = runtime_->Instantiate(*name, position ? *position : Vector3(),
                                         rotation ? *rotation : Quaternion::Identity());
  claim_ = nullptr;
  // The local template differs from the sender's. With fewer views here some ids stay unused, and
  // with more the extra views got id 0; either way the object is removed on this peer only.
  if (object && claim.next != claim.ids.size()) {
    Log::Error("net: template '", *name, "' has ", claim.next, " views, the sender's had ",
               claim.ids.size());
    runtime_->DestroyImmediate(object);
  }
}

bool NetworkManager::Destroy(Object& object) {
  network_view* view = object.GetComponent<network_view>();
  // An object without a registered view, or outside a room, is destroyed here with no message.
  if (!view || !view->Online()) {
    runtime_->Destroy(&object);
    return true;
  }
  if (!view->is_mine() && !client_->IsMasterClient()) {
    Log::Warn("net: view ", view->view_id_, ": only its owner or the master client destroys it");
    return false;
  }
  Message m = net::Request(Op::kDestroy);
  m.Set(Key::kViewId, view->view_id_);
  client_->SendViewOperation(m);
  // Destroyed at once without waiting for the room. Should a kDestroyed event for the same id
  // arrive, FindView no longer finds the view and nothing happens.
  DestroyLocally(*view);
  return true;
}

void NetworkManager::DestroyLocally(network_view& view) {
  Object& object = view.object();
  std::vector<network_view*> views;
  CollectViews(object, &views);
  // Takes every view of the tree out of views_ now, so the ids stop resolving whenever the runtime
  // finishes the destruction. A second OnDestroy on the same view returns early because
  // registered_ is false.
  for (network_view* v : views) v->OnDestroy();
  runtime_->Destroy(&object);
}

void NetworkManager::OnDestroyed(const Message& m) {
  const auto* id = m.Param<int32_t>(Key::kViewId);
  if (!id) return;
  if (network_view* view = FindView(*id)) DestroyLocally(*view);
}

void NetworkManager::DestroyPlayerObjects(int32_t actor) {
  if (!in_room()) return;
  if (actor != local_actor() && !client_->IsMasterClient()) {
    Log::Warn("net: only the master client destroys other players' objects");
    return;
  }
  // Collected first because Destroy erases entries from views_, which would break the loop over
  // it.
  std::vector<network_view*> roots;
  for (const auto& [id, ref] : views_) {
    network_view* v = ref.Get();
    if (v && v->instantiated_ && !v->room_object_ && v->creator_actor_ == actor &&
        !v->object().destroying()) {
      roots.push_back(v);
    }
  }
  for (network_view* v : roots) {
    // Child views of an instantiated tree are in the list too; the test passes over objects whose
    // destruction has already begun.
    if (!v->object().destroying()) Destroy(v->object());
  }
}

void NetworkManager::OnLeftRoom() {
  // Copied out because DestroyLocally changes views_. No message is sent, as the room is already
  // left.
  std::vector<network_view*> views;
  for (const auto& [id, ref] : views_) {
    if (network_view* v = ref.Get()) views.push_back(v);
  }
  for (network_view* v : views) {
    if (v->instantiated_) {
      if (!v->object().destroying()) DestroyLocally(*v);
    } else {
      // Scene views outlive the room and stay registered, but go back to room ownership so that no
      // owner from the old room carries over.
      v->owner_actor_ = 0;
    }
  }
  next_view_number_ = 1;
}

// ---- events ----

void NetworkManager::OnViewEvent(const Message& m) {
  switch (static_cast<Ev>(m.code)) {
    case Ev::kInstantiated:
      return OnInstantiated(m);
    case Ev::kDestroyed:
      return OnDestroyed(m);
    case Ev::kRpc:
      return OnRpc(m);
    case Ev::kOwnerChanged: {
      const auto* id = m.Param<int32_t>(Key::kViewId);
      const auto* owner = m.Param<int32_t>(Key::kOwner);
      if (id && owner) OnOwnerChanged(*id, *owner);
      return;
    }
    case Ev::kSerialize:
      return OnSerialize(m);
    case Ev::kViewOwners: {
      const auto* owners = m.Param<NetArray>(Key::kOwners);
      if (!owners) return;
      // The list is flat, an id followed by its owner: 5, 2, 7, 0 gives view 5 to actor 2 and view
      // 7 to the room. An odd value at the end is ignored.
      for (size_t i = 0; i + 1 < owners->size(); i += 2) {
        const auto* id = (*owners)[i].Get<int32_t>();
        const auto* owner = (*owners)[i + 1].Get<int32_t>();
        if (id && owner) OnOwnerChanged(*id, *owner);
      }
      return;
    }
    default:
      Log::Debug("net: ignored view event ", static_cast<int>(m.code));
  }
}

// ---- streams ----

void NetworkManager::SendStreams() {
  // One number covers the whole tick, even when it is split into several messages. Receivers
  // compare it per view, so views 5 and 9 arriving in separate messages of tick 8 are both
  // accepted.
  ++stream_sequence_;
  batch_.clear();
  auto flush = [this] {
    if (batch_.empty()) return;
    Message m = net::Request(Op::kSerialize);
    m.Set(Key::kSequence, stream_sequence_);
    m.Set(Key::kStreams, NetBytes(batch_.begin(), batch_.end()));
    client_->SendStream(m);
    batch_.clear();
  };
  const int32_t self = local_actor();
  const int64_t now = client_->ServerTimeMs();
  SerializeStream stream;
  for (const auto& [id, ref] : views_) {
    network_view* view = ref.Get();
    // owner_actor() resolves room-owned views to the master client, so that peer streams them and
    // the others skip them.
    if (!view || view->observed_.empty() || view->owner_actor() != self ||
        !view->object().active_in_hierarchy() || view->object().destroying()) {
      continue;
    }
    stream.Clear();
    const MessageInfo info = InfoFrom(self, now, view);
    // All observed behaviours write into one stream in list order. The receiver reads in its own
    // list order, so the two lists must match.
    for (const Ref<Behaviour>& observed : view->observed_) {
      if (Behaviour* b = observed.Get()) b->OnSerializeView(stream, info);
    }
    if (stream.failed() || stream.count() == 0) {
      if (stream.failed()) Log::Warn("net: view ", id, " stream not sent: ", stream.error());
      continue;
    }
    if (stream.data().size() > net::kMaxStreamEntryBytes) {
      Log::Warn("net: view ", id, " stream of ", stream.data().size(), " bytes is too long");
      continue;
    }
    // An entry counts as its data plus 6 bytes. With the default limit of 1000, a batch of 900 and
    // a stream of 95 make 1001, so the 900 go out first. An empty batch is not flushed, so a
    // single entry above the limit still goes out alone.
    if (!batch_.empty() &&
        batch_.size() + 6 + stream.data().size() > settings_.max_stream_message_bytes) {
      flush();
    }
    net::AppendStreamEntry(id, stream.data(), &batch_);
  }
  flush();
}

void NetworkManager::OnSerialize(const Message& m) {
  const auto* sender = m.Param<int32_t>(Key::kSender);
  const auto* sequence = m.Param<int32_t>(Key::kSequence);
  const auto* streams = m.Param<NetBytes>(Key::kStreams);
  std::vector<net::StreamEntry> entries;
  if (!sender || !sequence || !streams ||
      !net::DecodeStreamBatch(streams->data(), streams->size(), &entries)) {
    return Log::Warn("net: dropped a malformed stream message");
  }
  const auto* time = m.Param<int64_t>(Key::kServerTime);
  for (const net::StreamEntry& e : entries) {
    network_view* view = FindView(e.view_id);
    // Frames still on their way from a previous owner fail this test after ownership has moved.
    if (!view || view->owner_actor() != *sender) continue;
    // Same sender: an older or repeated frame is dropped.
    if (view->stream_sender_ == *sender && *sequence <= view->stream_sequence_) continue;
    // Stored before the handlers run, so a frame they reject still counts as seen. After 12,
    // frames 11 and 12 are skipped and 13 or 20 is taken: gaps do no harm.
    view->stream_sender_ = *sender;
    view->stream_sequence_ = *sequence;
    SerializeStream stream(e.data, e.size);
    const MessageInfo info = InfoFrom(*sender, time ? *time : 0, view);
    for (const Ref<Behaviour>& observed : view->observed_) {
      Behaviour* b = observed.Get();
      if (!b) continue;
      b->OnSerializeView(stream, info);
      // The behaviours share one read position, so after a failure the ones that follow would read
      // from the wrong place.
      if (stream.failed()) break;
    }
    if (stream.failed()) {
      stream.Rollback();
      Log::Warn("net: view ", e.view_id, " rejected a stream from actor ", *sender, ": ",
                stream.error());
    }
  }
}

}  // namespace eng
