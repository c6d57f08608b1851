#pragma once
// The main menu's scene: the city as a backdrop under a swaying camera, and the menu windows
// with every control the window machine polls.
#include <string>

namespace mapgen {

// Writes scenes/Menu.json under the generated data folder; the backdrop comes from the City
// scene written there before (none when it is missing).
bool WriteMenuScene(const std::string& out, std::string* error);

}  // namespace mapgen
