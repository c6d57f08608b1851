#pragma once
// The nodes of a node-based map (std::unordered_map, std::map) whose entries came out, kept to
// hold the next entries put in: a map whose entries come and go every frame allocates only
// when it holds more entries than it ever did.
#include <utility>
#include <vector>

namespace eng {

template <class Map>
class KeptNodes {
 public:
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;

  // map[key] = value, in a kept node when the key is new and one is spare.
  Value& Put(Map& map, const Key& key, Value value) {
    if (auto it = map.find(key); it != map.end()) return it->second = std::move(value);
    if (spare_.empty()) return map.emplace(key, std::move(value)).first->second;
    typename Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = std::move(value);
    return map.insert(std::move(node)).position->second;
  }
  // Takes the key's entry out and keeps its node; false when there was none.
  bool Erase(Map& map, const Key& key) {
    typename Map::node_type node = map.extract(key);
    if (node.empty()) return false;
    spare_.push_back(std::move(node));
    return true;
  }
  size_t spare() const { return spare_.size(); }

 private:
  std::vector<typename Map::node_type> spare_;
};

}  // namespace eng
