#include "engine/core/interned_name.h"

#include <mutex>
#include <set>
#include <string>

namespace eng {

std::string_view InternedName(std::string_view name) {
  if (name.empty()) return {};
  // Never freed: views handed out stay valid until the program ends. Set nodes do not move.
  static std::mutex* mutex = new std::mutex;
  static auto* names = new std::set<std::string, std::less<>>;
  std::lock_guard<std::mutex> lock(*mutex);
  auto it = names->find(name);
  if (it == names->end()) it = names->emplace(name).first;
  return *it;
}

}  // namespace eng
