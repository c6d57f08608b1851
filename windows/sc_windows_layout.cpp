// The window manager's part of the HUD button layout.
#include "engine/core/saved_settings.h"
#include "gui/hud_layout.h"
#include "windows/sc_windows.h"

void sc_windows::LoadButtonOpt() {
  hud_layout::ApplySaved(opt_button);
  hud_layout::ApplyStatic(class_input);
}

void sc_windows::DefaultButtonOpt() {
  hud_layout::PlaceDefaults(opt_button);
}

void sc_windows::ResetSaveButton() {
  hud_layout::ForgetPositions(opt_button);
}

// The key is written before the window opens, so later calls return at once. A call made outside
// the HUD records nothing, which leaves the one opening for another time.
void sc_windows::OpenButtonOptions() {
  if (window_index != kHud || eng::SavedSettings::HasKey(hud_layout::kOpened)) return;
  eng::SavedSettings::SetInt(hud_layout::kOpened, 1);
  OpenWindow(kButtonOptions);
}
