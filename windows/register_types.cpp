#include "windows/register_types.h"

#include "windows/sc_windows.h"

void RegisterWindowsTypes() {
  eng::Register<ClassInput>();
  eng::Register<sc_windows>();
}
