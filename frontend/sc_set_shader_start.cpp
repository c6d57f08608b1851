/*
 * Start schedules GoMenu by its name, so Reflect has to register the method under that same string
 * for the delayed call to find it.
 */
#include "frontend/sc_set_shader_start.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"

void sc_set_shader_start::Start() { Invoke("GoMenu", kDelay); }

void sc_set_shader_start::GoMenu() {
  eng::SavedSettings::SetInt("SetShader", 1);
  runtime().LoadScene(0);
}

void sc_set_shader_start::Reflect(eng::TypeBuilder<sc_set_shader_start>& t) {
  t.Method("GoMenu", &sc_set_shader_start::GoMenu);
}
