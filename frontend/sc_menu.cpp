#include "frontend/sc_menu.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/saved_settings.h"

void sc_menu::Start() {
  if (!eng::SavedSettings::HasKey(kMenuLogKey)) return;
  menu_log = eng::SavedSettings::GetString(kMenuLogKey);
  eng::SavedSettings::DeleteKey(kMenuLogKey);
  eng::Log::Info("menu: ", menu_log);
}

void sc_menu::Reflect(eng::TypeBuilder<sc_menu>& t) {}
