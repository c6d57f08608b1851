/*
 * Registers the render component types with the reflection system from a single function.
 */
#include "engine/render/register_types.h"

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/water.h"

namespace eng {

// A new component type needs its own Register line here and its header included above, since the
// type is a template argument. The abstract-looking base Renderer has no entry; its concrete kinds
// are listed one by one.
void RegisterRenderTypes() {
  Register<Camera>();
  Register<MeshFilter>();
  Register<MeshRenderer>();
  Register<SkinnedMeshRenderer>();
  Register<Light>();
  Register<RenderSettings>();
  Register<ParticleSystem>();
  Register<LineRenderer>();
  Register<TextMesh>();
  Register<SpriteRenderer>();
  Register<LensFlare>();
  Register<LODGroup>();
  Register<Water>();
}

}  // namespace eng
