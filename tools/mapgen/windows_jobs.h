#pragma once
// The windows of the city jobs: the work window with the job variants of every job building
// type, the bonus window with its gifts, the house shop, and the job panel with the three job lines.
#include <vector>

#include "tools/mapgen/windows_shops.h"

namespace mapgen {

const std::vector<BuiltWindow>& JobWindows();
// Instruction panel 1: the job's help, profit and time lines.
nlohmann::ordered_json JobPanel();

}  // namespace mapgen
