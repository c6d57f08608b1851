#pragma once

// Makes the front-end types known to scene files by name.
void RegisterFrontendTypes();
