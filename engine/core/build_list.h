#pragma once
// The scenes of the build, by index and name (data/build.json).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class BuildList {
 public:
  // Reads {"scenes": ["Menu", ...]}; false with *error on a bad file.
  bool Load(const std::string& path, std::string* error);
  void Set(std::vector<std::string> scenes) { scenes_ = std::move(scenes); }
  int IndexOf(std::string_view name) const;
  // Empty when the index is out of range.
  std::string NameOf(int index) const;
  int size() const { return static_cast<int>(scenes_.size()); }

 private:
  std::vector<std::string> scenes_;
};

}  // namespace eng
