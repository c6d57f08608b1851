#include "windows/register_types.h"

#include "windows/sc_windows.h"

void RegisterWindowsTypes() {
  eng::Register<ClassWindow>();
  eng::Register<ClassHelpPanel>();
  eng::Register<sc_windows>();
}
