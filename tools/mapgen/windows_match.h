#pragma once
// The windows of the match flow: the spawn point choice, the map vote and the map change
// notice, the in-game menu, the killer and the winners, the chat and the dialog, each with its
// object and its window-table entry.
#include <vector>

#include "tools/mapgen/windows_shops.h"

namespace mapgen {

const std::vector<BuiltWindow>& MatchWindows();

}  // namespace mapgen
