#pragma once

// Makes the window types known to scene files by name.
void RegisterWindowsTypes();
