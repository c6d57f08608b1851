/*
 * Swaps in `material` once, in Awake, when the saved tier is 0. A tier saved later has no effect
 * on objects already created.
 */
#include "game_base/sc_set_mat.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game_base/sc_set_shader.h"

namespace {

// Goes through sc_set_shader, so both read the tier from one key.
bool LowestTier() { return sc_set_shader::SavedTier() == 0; }

void GiveMaterial(eng::Object& object, const eng::Material& material) {
  if (eng::MeshRenderer* renderer = object.GetComponent<eng::MeshRenderer>()) {
    renderer->set_material(material);
    return;
  }
  eng::Log::Warn("sc_set_mat: \"", object.name(), "\" has no mesh renderer");
}

}  // namespace

void sc_set_mat::Awake() {
  if (LowestTier()) GiveMaterial(object(), material);
}

void sc_set_mat::Reflect(eng::TypeBuilder<sc_set_mat>& t) {
  t.Field("material", &sc_set_mat::material);
}

void sc_set_mat_child::Awake() {
  if (!LowestTier()) return;
  eng::Transform& parent = transform();
  // Goes one level deep: grandchildren keep their materials. A child without a mesh renderer logs
  // a warning and the loop carries on.
  for (int k = 0; k < parent.child_count(); ++k) GiveMaterial(parent.GetChild(k)->object(), material);
}

void sc_set_mat_child::Reflect(eng::TypeBuilder<sc_set_mat_child>& t) {
  t.Field("material", &sc_set_mat_child::material);
}
