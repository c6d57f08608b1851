#pragma once

// Makes the game manager's types known to scene files by name.
void RegisterGameTypes();
