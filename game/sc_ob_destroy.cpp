/*
 * Books every removal once, in Start, as a delayed Destroy, so no per-frame work is needed.
 */
#include "game/sc_ob_destroy.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

void sc_ob_destroy::Start() {
  for (const eng::Ref<eng::Transform>& t : objects) {
    // An entry that resolves to nothing is skipped; the others draw separate delays, 2.5 to 5 by
    // default.
    if (eng::Transform* part = t.Get()) {
      runtime().Destroy(&part->object(), random_.Range(destroy_timer / 2, destroy_timer));
    }
  }
  runtime().Destroy(&object(), destroy_timer);
}

void sc_ob_destroy::Reflect(eng::TypeBuilder<sc_ob_destroy>& t) {
  t.Field("destroy_timer", &sc_ob_destroy::destroy_timer);
  t.Field("objects", &sc_ob_destroy::objects);
}
