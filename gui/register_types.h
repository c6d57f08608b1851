#pragma once

// Makes the widget types known to scene files by name.
void RegisterGameGuiTypes();
