#pragma once
// A list of callbacks; subscribers keep the id to remove themselves.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  int Add(Callback cb) {
    callbacks_.emplace_back(++last_id_, std::move(cb));
    return last_id_;
  }
  void Remove(int id) {
    for (auto& [cid, cb] : callbacks_) {
      if (cid == id) cb = nullptr;
    }
  }
  void Fire(Args... args) {
    // Callbacks added while firing run next time; removed ones are skipped.
    const size_t n = callbacks_.size();
    for (size_t i = 0; i < n; ++i) {
      if (callbacks_[i].second) callbacks_[i].second(args...);
    }
    std::erase_if(callbacks_, [](const auto& p) { return !p.second; });
  }
  bool empty() const { return callbacks_.empty(); }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int last_id_ = 0;
};

}  // namespace eng
