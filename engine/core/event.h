#pragma once
// A list of callbacks; subscribers keep the id to remove themselves.
//
// Removal while firing (a callback that removes itself or another) only marks the entry: the
// callback that is running keeps its captured data until it returns, and the list is compacted
// when the outermost Fire ends, so nested Fires never shrink the list under an outer loop.
// Callbacks added while firing run from the next Fire on.
#include <deque>
#include <functional>
#include <utility>

namespace eng {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  int Add(Callback cb) {
    callbacks_.push_back({++last_id_, std::move(cb), false});
    return last_id_;
  }
  void Remove(int id) {
    for (Entry& e : callbacks_) {
      if (e.id == id) e.removed = true;
    }
    if (firing_ == 0) Compact();
  }
  void Fire(Args... args) {
    const size_t n = callbacks_.size();
    ++firing_;
    for (size_t i = 0; i < n; ++i) {
      // A deque: entries added during the call leave the running one where it is.
      if (!callbacks_[i].removed) callbacks_[i].cb(args...);
    }
    if (--firing_ == 0) Compact();
  }
  bool empty() const {
    for (const Entry& e : callbacks_) {
      if (!e.removed) return false;
    }
    return true;
  }

 private:
  struct Entry {
    int id;
    Callback cb;
    bool removed;
  };
  void Compact() {
    std::erase_if(callbacks_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> callbacks_;
  int last_id_ = 0;
  int firing_ = 0;
};

}  // namespace eng
