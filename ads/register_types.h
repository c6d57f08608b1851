#pragma once

// Makes the advertising types known to scene files by name.
void RegisterAdsTypes();
