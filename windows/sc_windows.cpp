#include "windows/sc_windows.h"

#include "engine/core/reflect.h"

void ClassInput::Reflect(eng::TypeBuilder<ClassInput>& t) {
  t.Field("kills_list", &ClassInput::kills_list);
}

void sc_windows::Reflect(eng::TypeBuilder<sc_windows>& t) {
  t.Field("class_input", &sc_windows::class_input);
}
