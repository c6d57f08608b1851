#pragma once
// The windows that sell and hand out the character's goods: the weapon choice, the weapon shop,
// the market and the items window, each with its object and its window-table entry.
#include <vector>

#include <nlohmann/json.hpp>

namespace mapgen {

struct BuiltWindow {
  int index;
  nlohmann::ordered_json object;
  nlohmann::ordered_json entry;
};

const std::vector<BuiltWindow>& ShopWindows();

}  // namespace mapgen
