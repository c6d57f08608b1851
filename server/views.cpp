/*
 * Keeps the ownership records of a room's views and the replay buffer in step. Views made at run
 * time have a record whose root keys instantiations_, while a scene view gets one only when its
 * owner is set or it is destroyed. AddInstantiation relies on ids that CanInstantiate accepted,
 * and neither it nor Buffer checks the limits, so HasRoom must be asked first.
 */
#include "server/views.h"

#include <algorithm>
#include <unordered_set>

#include "engine/net/protocol.h"

namespace roomd {

using eng::net::IsValidViewId;
using eng::net::ViewActor;

namespace {
bool IsSceneId(int32_t id) {
  return IsValidViewId(id) && ViewActor(id) == 0;
}
}  // namespace

bool RoomViews::Exists(int32_t id) const {
  auto it = views_.find(id);
  // A missing record means an untouched scene view or an id that was never made or is gone.
  if (it != views_.end()) return !it->second.destroyed;
  return IsSceneId(id);
}

int32_t RoomViews::Owner(int32_t id) const {
  auto it = views_.find(id);
  return it == views_.end() ? 0 : it->second.owner;
}

bool RoomViews::RoomOwnable(int32_t id) const {
  auto it = views_.find(id);
  if (it == views_.end() || it->second.root == 0) return IsSceneId(id);
  auto inst = instantiations_.find(it->second.root);
  return inst != instantiations_.end() && inst->second.room_object;
}

void RoomViews::SetOwner(int32_t id, int32_t owner) {
  if (!Exists(id)) return;
  // For a scene view without a record this creates one with root 0, which marks it as a scene view
  // elsewhere.
  views_[id].owner = owner;
}

int32_t RoomViews::DefaultOwner(int32_t id) const {
  auto it = views_.find(id);
  if (it == views_.end() || it->second.root == 0) return 0;
  const Instantiation& inst = instantiations_.at(it->second.root);
  return inst.room_object ? 0 : inst.creator;
}

bool RoomViews::CanInstantiate(std::span<const int32_t> ids) const {
  if (ids.empty()) return false;
  std::unordered_set<int32_t> seen;
  for (int32_t id : ids) {
    if (!IsValidViewId(id) || IsSceneId(id) || views_.count(id) || !seen.insert(id).second) {
      return false;
    }
  }
  return true;
}

void RoomViews::AddInstantiation(int32_t creator, bool room_object, std::span<const int32_t> ids,
                                 SharedBytes bytes) {
  const int32_t root = ids.front();
  for (int32_t id : ids) views_[id] = View{room_object ? 0 : creator, root, false};
  instantiations_[root] = Instantiation{creator, room_object, {ids.begin(), ids.end()}};
  Buffer(BufferEntry{EntryKind::kInstantiate, creator, root, std::move(bytes)});
}

int32_t RoomViews::Destroy(int32_t id) {
  auto it = views_.find(id);
  if (it == views_.end() || it->second.root == 0) {
    if (!Exists(id)) return 0;
    // The record stays as a marker: without it, Exists would fall back to the id range and report
    // the scene view as alive again.
    views_[id].destroyed = true;
    DropEntries({id});
    return id;
  }
  const int32_t root = it->second.root;
  auto inst = instantiations_.find(root);
  // Copied because the erase below frees the instantiation that holds the list.
  std::vector<int32_t> ids = inst->second.ids;
  instantiations_.erase(inst);
  for (int32_t view : ids) views_.erase(view);
  DropEntries(ids);
  return root;
}

void RoomViews::DropEntries(const std::vector<int32_t>& ids) {
  const std::unordered_set<int32_t> gone(ids.begin(), ids.end());
  std::erase_if(entries_, [&](const BufferEntry& e) {
    // Scene destroy entries stay, so that late joiners still learn the view is gone.
    if (e.kind == EntryKind::kSceneDestroy || !gone.count(e.view_id)) return false;
    bytes_ -= e.bytes->size();
    return true;
  });
}

void RoomViews::Buffer(BufferEntry entry) {
  bytes_ += entry.bytes->size();
  entries_.push_back(std::move(entry));
}

size_t RoomViews::RemoveCalls(int32_t sender, int32_t view_id) {
  return std::erase_if(entries_, [&](const BufferEntry& e) {
    if (e.kind != EntryKind::kCall || (sender != 0 && e.sender != sender) ||
        (view_id != 0 && e.view_id != view_id)) {
      return false;
    }
    bytes_ -= e.bytes->size();
    return true;
  });
}

RoomViews::Departure RoomViews::ActorLeft(int32_t actor) {
  Departure out;
  std::vector<int32_t> roots;
  for (const auto& [root, inst] : instantiations_) {
    if (inst.creator == actor && !inst.room_object) roots.push_back(root);
  }
  // The map has no fixed order; sorting makes the result repeatable.
  std::sort(roots.begin(), roots.end());
  for (int32_t root : roots) out.destroyed.push_back(Destroy(root));
  // Runs after the removals, so only surviving views change hands. If actor 5 held a view created
  // by actor 3, it returns to 3; a scene view or room object returns to 0.
  for (auto& [id, view] : views_) {
    if (view.destroyed || view.owner != actor) continue;
    view.owner = DefaultOwner(id);
    out.owners.emplace_back(id, view.owner);
  }
  std::sort(out.owners.begin(), out.owners.end());
  return out;
}

std::vector<int32_t> RoomViews::OwnerOverrides() const {
  std::vector<int32_t> out;
  for (const auto& [id, view] : views_) {
    if (!view.destroyed && view.owner != DefaultOwner(id)) {
      out.push_back(id);
      out.push_back(view.owner);
    }
  }
  return out;
}

}  // namespace roomd
