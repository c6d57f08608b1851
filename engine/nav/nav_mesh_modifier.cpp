/*
 * Resolves the area that the nearest modifier gives to an object's geometry, and exposes the
 * modifier's two fields to reflection.
 */
#include "engine/nav/nav_mesh_modifier.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

void NavMeshModifier::Reflect(TypeBuilder<NavMeshModifier>& t) {
  t.Field("area", &NavMeshModifier::area)
      .Field("ignore_from_build", &NavMeshModifier::ignore_from_build);
}

int NavMeshModifier::AreaOf(const Object& object) {
  const auto* m = object.GetComponentInParent<NavMeshModifier>();
  if (!m) return 0;
  // Tested before the name lookup, so an ignored object gives -1 whatever its area says. An
  // unknown name falls back to 0 with a warning.
  if (m->ignore_from_build) return -1;
  const int area = NavMesh::GetAreaFromName(m->area);
  if (area < 0) {
    Log::Warn("nav: unknown area ", m->area, " on ", object.name());
    return 0;
  }
  return area;
}

}  // namespace eng
