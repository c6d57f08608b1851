#pragma once
// Decal geometry: the part of a mesh inside a projector box, with texture coordinates from
// the box.
#include <memory>

#include "engine/math/matrix4.h"
#include "engine/render/mesh.h"

namespace eng {

// `mesh_to_box` maps mesh space into the unit box [-0.5, 0.5]^3 of the projector, which looks
// along +Z. The result is in mesh space, lifted a little off the surface; null when no
// triangle facing the projector lies in the box.
std::unique_ptr<Mesh> ProjectDecal(const Mesh& mesh, const Matrix4& mesh_to_box);

}  // namespace eng
