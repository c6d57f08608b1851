#pragma once
// Bakes a scene's navigation mesh from the physics world's static colliders.
#include <cstdint>
#include <memory>

#include "engine/nav/nav_mesh_builder.h"

namespace eng {

class PhysicsWorld;
class Scene;

// Geometry comes from the static solid colliders on `layer_mask`; each NavMeshModifier with an
// area other than "Walkable" marks the bounds of the colliders under its object with that area.
NavBakeInput CollectSceneBakeInput(const PhysicsWorld& physics, const Scene& scene,
                                   uint32_t layer_mask);
std::unique_ptr<NavMeshData> BakeScene(const PhysicsWorld& physics, const Scene& scene,
                                       uint32_t layer_mask, const NavBakeSettings& settings = {});

}  // namespace eng
