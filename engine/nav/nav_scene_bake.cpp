/*
 * Gathers a scene's static collision triangles, adds a marked volume for each collider under a
 * modifier, and passes the result to the mesh builder.
 */
#include "engine/nav/nav_scene_bake.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace eng {

NavBakeInput CollectSceneBakeInput(const PhysicsWorld& physics, const Scene& scene,
                                   uint32_t layer_mask) {
  NavBakeInput in;
  physics.CollectStaticGeometry(in.vertices, in.triangles, layer_mask);
  // Every triangle starts as area 0; other areas come only from the volumes added below.
  in.areas.assign(in.triangles.size() / 3, 0);
  std::vector<NavMeshModifier*> modifiers;
  scene.FindObjectsOfType<NavMeshModifier>(modifiers);
  for (const NavMeshModifier* m : modifiers) {
    const int area = NavMeshModifier::AreaOf(m->object());
    // Area 0 needs no volume, as the triangles already have it, and -1 is no area to mark with.
    if (area <= 0) continue;
    std::vector<Collider*> colliders;
    m->object().GetComponentsInChildren<Collider>(colliders);
    for (const Collider* c : colliders) {
      Bounds b = c->bounds();
      // Walkable ground lies on a collider's top face, at the very edge of its bounds, so the box
      // grows in height but not sideways.
      b.Expand(Vector3(0, 0.4f, 0));
      in.volumes.push_back({b, area});
    }
  }
  return in;
}

std::unique_ptr<NavMeshData> BakeScene(const PhysicsWorld& physics, const Scene& scene,
                                       uint32_t layer_mask, const NavBakeSettings& settings) {
  return NavMeshBuilder::Bake(CollectSceneBakeInput(physics, scene, layer_mask), settings);
}

}  // namespace eng
