#pragma once

// Makes the HUD radar and the minimap markers known to scene files by name.
void RegisterGuiMapTypes();
