/*
 * Registers the camera's target for reflection under the name "target".
 */
#include "characters/sc_camera_new.h"

#include "characters/sc_man.h"
#include "engine/core/reflect.h"

void sc_camera_new::Reflect(eng::TypeBuilder<sc_camera_new>& t) {
  t.Field("target", &sc_camera_new::target);
}
