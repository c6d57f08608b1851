#pragma once
// The network views of one room: who owns each view, which views each instantiation made, and
// the ordered buffer of instantiations and buffered calls that late joiners replay.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "server/shared_bytes.h"

namespace roomd {

enum class EntryKind : uint8_t { kInstantiate, kCall, kSceneDestroy };

// One replayed message, kept encoded.
struct BufferEntry {
  EntryKind kind;
  int32_t sender;
  int32_t view_id;  // the call's view, or the instantiation's first view
  SharedBytes bytes;
};

class RoomViews {
 public:
  RoomViews(size_t max_entries, size_t max_bytes)
      : max_entries_(max_entries), max_bytes_(max_bytes) {}

  // Scene views (ids 1 to 999) exist until destroyed; other views while their instantiation does.
  bool Exists(int32_t id) const;
  // The recorded owner: 0 for the room, whose views the master client acts for.
  int32_t Owner(int32_t id) const;
  int32_t EffectiveOwner(int32_t id, int32_t master) const {
    const int32_t owner = Owner(id);
    return owner != 0 ? owner : master;
  }
  // Scene views and room objects may go back to the room (owner 0).
  bool RoomOwnable(int32_t id) const;
  void SetOwner(int32_t id, int32_t owner);

  // False when an id is taken or repeated.
  bool CanInstantiate(std::span<const int32_t> ids) const;
  void AddInstantiation(int32_t creator, bool room_object, std::span<const int32_t> ids,
                        SharedBytes bytes);
  // Removes the view's instantiation (every view of it) or, for a scene view, marks it
  // destroyed; drops their buffered calls. Returns the first view id of what was removed.
  int32_t Destroy(int32_t id);

  bool HasRoom(size_t bytes) const {
    return entries_.size() < max_entries_ && bytes_ + bytes <= max_bytes_;
  }
  void Buffer(BufferEntry entry);
  // Drops buffered calls; actor 0 matches every sender, view 0 every view.
  size_t RemoveCalls(int32_t sender, int32_t view_id);

  struct Departure {
    std::vector<int32_t> destroyed;                   // first view ids of removed objects
    std::vector<std::pair<int32_t, int32_t>> owners;  // views whose owner changed: id, owner
  };
  // An actor left: its own instantiations go, views it held return to their creator or room.
  Departure ActorLeft(int32_t actor);
  // View id and owner of every view whose owner differs from the one its replay gives.
  std::vector<int32_t> OwnerOverrides() const;

  const std::vector<BufferEntry>& entries() const { return entries_; }
  size_t buffered_bytes() const { return bytes_; }

 private:
  struct View {
    int32_t owner = 0;
    int32_t root = 0;  // first view of the instantiation; 0 for a scene view
    bool destroyed = false;
  };
  struct Instantiation {
    int32_t creator = 0;
    bool room_object = false;
    std::vector<int32_t> ids;
  };
  int32_t DefaultOwner(int32_t id) const;
  void DropEntries(const std::vector<int32_t>& ids);

  size_t max_entries_;
  size_t max_bytes_;
  size_t bytes_ = 0;
  std::unordered_map<int32_t, View> views_;
  std::unordered_map<int32_t, Instantiation> instantiations_;  // by first view id
  std::vector<BufferEntry> entries_;
};

}  // namespace roomd
