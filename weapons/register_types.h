#pragma once

// Makes the weapon types known to scene files by name.
void RegisterWeaponsTypes();
