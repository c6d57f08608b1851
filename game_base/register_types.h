#pragma once

// Makes the game's shared records, catalogues and zones known to scene files by name.
void RegisterGameBaseTypes();
