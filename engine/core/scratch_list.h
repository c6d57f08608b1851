#pragma once
// A list lent for one scope from a pool of its thread and handed back, emptied, when it goes:
// code that gathers into a list every frame keeps the storage from call to call instead of
// allocating it anew. A nested or recursive gatherer borrows a second list, so a caller may
// walk its list while the code it calls gathers into another.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class ScratchList {
 public:
  ScratchList() : list_(Borrow()) {}
  ~ScratchList() { GiveBack(std::move(list_)); }
  ScratchList(ScratchList&& other) noexcept : list_(std::move(other.list_)) {}
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  ScratchList& operator=(ScratchList&&) = delete;

  std::vector<T>& list() { return list_; }
  const std::vector<T>& list() const { return list_; }

  auto begin() { return list_.begin(); }
  auto end() { return list_.end(); }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }
  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  T& operator[](size_t i) { return list_[i]; }
  const T& operator[](size_t i) const { return list_[i]; }

 private:
  // Lists handed back and not lent again yet: as many as were ever borrowed at once.
  static std::vector<std::vector<T>>& Pool() {
    static thread_local std::vector<std::vector<T>> pool;
    return pool;
  }
  static std::vector<T> Borrow() {
    auto& pool = Pool();
    if (pool.empty()) return {};
    std::vector<T> list = std::move(pool.back());
    pool.pop_back();
    return list;
  }
  static void GiveBack(std::vector<T>&& list) {
    if (list.capacity() == 0) return;  // moved from, or never used
    list.clear();
    Pool().push_back(std::move(list));
  }

  std::vector<T> list_;
};

}  // namespace eng
