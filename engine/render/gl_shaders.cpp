/*
 * Supplies the GLSL text for four programs: meshes, depth-only geometry, the 2D canvas and the
 * sky. A vertex shader's outputs must match its fragment shader's inputs by name and type, or the
 * program does not link. The mesh fragment shader branches on u_program; outside water it
 * multiplies texture, tint and vertex colour, applies the alpha test, then adds lighting, emission
 * and finally fog. Additive surfaces fade to black in fog, because adding black leaves the frame
 * as it was. Local lights fall off as the square of 1 - distance / range, so half the range leaves
 * 0.25.
 */
#include "engine/render/gl_shaders.h"

namespace eng::gl_shaders {

// The mat4 a_model at location 4 takes locations 4 to 7, one per column. u_st scales by xy, then
// offsets by zw: (2, 2, 0.5, 0) turns uv (0.25, 0.25) into (1, 0.5). Shadow() compares v_shadow
// with 0..1 after only the divide by w, so u_shadow_matrix must already include the shift out of
// clip space. Points with a negative distance to u_clip_plane are cut while GL_CLIP_DISTANCE0 is
// enabled. v_clip is passed on undivided, because the divide that gives Water() its screen
// position has to follow interpolation.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
uniform vec4 u_st;
uniform vec4 u_clip_plane;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadow;
out vec4 v_clip;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(a_model) * a_normal;
  v_uv = a_uv * u_st.xy + u_st.zw;
  v_color = a_color;
  v_shadow = u_shadow_matrix * world;
  gl_ClipDistance[0] = dot(u_clip_plane, world);
  gl_Position = u_view_proj * world;
  v_clip = gl_Position;
}
)";

// u_program: 0 lit, 1 unlit, 2 particles, 3 water.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
in vec4 v_clip;
uniform int u_program;
uniform sampler2D u_texture;
uniform int u_has_texture;
uniform vec4 u_color;
uniform int u_alpha_test;
uniform float u_cutoff;
uniform vec3 u_emission;
uniform float u_specular;
uniform float u_shininess;
uniform vec3 u_eye;
uniform vec3 u_ambient;
uniform int u_has_sun;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_light_count;
uniform vec4 u_light_pos[4];
uniform vec4 u_light_color[4];
uniform vec4 u_light_spot[4];
uniform int u_shadows;
uniform float u_shadow_strength;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform int u_fog_mode;
uniform vec3 u_fog_color;
uniform vec3 u_fog_params;
uniform int u_additive;
uniform float u_time;
uniform int u_water_mode;
uniform vec4 u_water_color;
uniform vec3 u_water_params;
uniform sampler2D u_reflection;
uniform sampler2D u_grab;
uniform vec4 u_viewport;
out vec4 frag;

float Shadow() {
  if (u_shadows == 0) return 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float lit = 0.0;
  p.z -= 0.0015;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2((i & 1) == 0 ? -0.5 : 0.5, (i & 2) == 0 ? -0.5 : 0.5) * u_shadow_texel;
    lit += texture(u_shadow_map, vec3(p.xy + o, p.z));
  }
  return mix(1.0, lit * 0.25, u_shadow_strength);
}

vec3 Lighting(vec3 n, vec3 albedo) {
  vec3 view = normalize(u_eye - v_world);
  vec3 diffuse = u_ambient;
  vec3 spec = vec3(0.0);
  if (u_has_sun != 0) {
    vec3 l = -u_sun_dir;
    float s = Shadow();
    diffuse += u_sun_color * max(dot(n, l), 0.0) * s;
    if (u_specular > 0.0) {
      float h = max(dot(n, normalize(l + view)), 0.0);
      spec += u_sun_color * pow(h, 8.0 + 120.0 * u_shininess) * u_specular * s;
    }
  }
  for (int i = 0; i < u_light_count; ++i) {
    vec3 d = u_light_pos[i].xyz - v_world;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float att = clamp(1.0 - dist / u_light_pos[i].w, 0.0, 1.0);
    att *= att;
    if (u_light_spot[i].w > -1.5) {
      float c = dot(-l, u_light_spot[i].xyz);
      att *= smoothstep(u_light_spot[i].w, mix(u_light_spot[i].w, 1.0, 0.2), c);
    }
    diffuse += u_light_color[i].rgb * max(dot(n, l), 0.0) * att;
  }
  return albedo * diffuse + spec;
}

vec3 Fog(vec3 c) {
  if (u_fog_mode == 0) return c;
  float d = length(u_eye - v_world);
  float f;
  if (u_fog_mode == 1) {
    f = (u_fog_params.z - d) / max(u_fog_params.z - u_fog_params.y, 1e-4);
  } else if (u_fog_mode == 2) {
    f = exp(-u_fog_params.x * d);
  } else {
    float x = u_fog_params.x * d;
    f = exp(-x * x);
  }
  f = clamp(f, 0.0, 1.0);
  return mix(u_additive != 0 ? vec3(0.0) : u_fog_color, c, f);
}

vec4 Water() {
  float t = u_time * u_water_params.y;
  vec2 p = v_world.xz;
  vec3 n = normalize(vec3(sin(p.x * 1.7 + t) + sin(p.y * 0.9 + t * 1.3),
                          6.0,
                          cos(p.y * 1.3 - t * 1.1) + sin(p.x * 0.6 - t * 0.7)));
  vec2 offset = n.xz * u_water_params.x;
  vec3 base = Lighting(n, u_water_color.rgb);
  vec3 view = normalize(u_eye - v_world);
  float fresnel = pow(1.0 - max(dot(view, n), 0.0), 3.0) * 0.8 + 0.2;
  vec2 screen = (v_clip.xy / v_clip.w) * 0.5 + 0.5;
  if (u_water_mode == 1) {
    vec3 refl = texture(u_reflection, screen + offset).rgb;
    vec3 c = mix(base, refl, clamp(u_water_params.z * (0.5 + fresnel), 0.0, 1.0));
    return vec4(c, max(u_water_color.a, 0.9));
  }
  if (u_water_mode == 2) {
    vec2 grab_uv = (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw;
    vec3 below = texture(u_grab, grab_uv + offset).rgb;
    vec3 c = mix(below, base, clamp(u_water_color.a * (1.0 - u_water_params.z) + fresnel * 0.3,
                                    0.0, 1.0));
    return vec4(c, 1.0);
  }
  return vec4(base, u_water_color.a);
}

void main() {
  if (u_program == 3) {
    vec4 w = Water();
    frag = vec4(Fog(w.rgb), w.a);
    return;
  }
  vec4 tex = texture(u_texture, v_uv);
  if (u_program == 2 && u_has_texture == 0) {
    float r = length(v_uv - vec2(0.5)) * 2.0;
    tex = vec4(1.0, 1.0, 1.0, clamp(1.0 - r * r, 0.0, 1.0));
  }
  vec4 c = tex * u_color * v_color;
  if (u_alpha_test != 0 && c.a < u_cutoff) discard;
  vec3 rgb = c.rgb;
  if (u_program == 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    rgb = Lighting(n, c.rgb);
  }
  rgb += u_emission;
  frag = vec4(Fog(rgb), c.a);
}
)";

// Position and a_model keep the locations they have in kMeshVertex, so the same vertex and
// instance buffers can feed both programs. The model matrix is applied first and u_view_proj
// second, as there, which keeps depth in line with the drawn surface. gl_ClipDistance is not
// written, so GL_CLIP_DISTANCE0 has to be off while this program draws; clipping against an
// unwritten distance is undefined.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_view_proj;
void main() {
  gl_Position = u_view_proj * (a_model * vec4(a_position, 1.0));
}
)";

// The empty main is enough because the rasteriser supplies the depth value. With no discard, a
// fragment counts whatever its texture's alpha. No colour is output, so a colour attachment with
// writes enabled would receive undefined values.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Takes positions in pixels from the top left, with y down, and flips y for clip space: on an 800
// x 600 u_screen, (200, 150) becomes (-0.5, 0.5). Both u_screen components must be nonzero. The v
// coordinate is flipped too, so 0 samples the texture at 1. Depth is the same for every vertex, so
// overlap has to be settled by draw order. Locations 1 and 2 mean uv and colour here, unlike in
// the mesh layout.
const char* const kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                     0.0, 1.0);
}
)";

// The vertex colour scales the texel's alpha as well as its colour, and the result is not
// premultiplied here. There is no untextured branch: a solid fill needs a white texture bound,
// since an incomplete one samples as opaque black.
const char* const kCanvasFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag;
void main() {
  frag = texture(u_texture, v_uv) * v_color;
}
)";

// One triangle over the viewport at the far plane: the depth test leaves only the pixels that
// nothing opaque covered. The view ray is linear across the screen before it is normalised,
// so the vertices compute it.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_view_proj;
uniform vec3 u_eye;
out vec3 v_ray;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vec4 far = u_inverse_view_proj * vec4(p, 1.0, 1.0);
  v_ray = far.xyz - u_eye * far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient, the sun and a cloud layer projected on a plane high above; the noise texture
// tiles, two scales of it break the repeat. Powers are products: software GL pays for pow().
const char* const kSkyFragment = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_has_sun;
uniform float u_clouds;
uniform float u_time;
uniform sampler2D u_noise;
out vec4 frag;
void main() {
  vec3 dir = normalize(v_ray);
  float h = dir.y;
  vec3 c = h > 0.0 ? mix(u_horizon, u_top, sqrt(h))
                   : mix(u_horizon, u_ground, smoothstep(0.0, 0.08, -h));
  float sun = u_has_sun != 0 ? max(dot(dir, -u_sun_dir), 0.0) : 0.0;
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s32 = s8 * s8 * s8 * s8;
  c += u_sun_color * (s8 * s4 * 0.18 + s32 * 0.3);
  if (u_clouds > 0.0 && h > 0.0) {
    vec2 uv = dir.xz / (h + 0.08) * 0.12 + vec2(u_time * 0.002, u_time * 0.0007);
    float n = texture(u_noise, uv).r * 0.65 + texture(u_noise, uv * 2.7 + 0.31).r * 0.35;
    float edge = 1.0 - u_clouds;
    float cover = smoothstep(edge, edge + 0.25, n) * smoothstep(0.0, 0.18, h);
    float shade = 1.0 - 0.25 * smoothstep(edge + 0.1, edge + 0.6, n);
    vec3 cloud = mix(u_horizon, vec3(1.0), 0.55) * shade + u_sun_color * (s4 * s2 * 0.25);
    c = mix(c, cloud, cover * 0.9);
  }
  c = mix(c, u_sun_color * 1.6, smoothstep(0.9994, 0.9997, sun));
  frag = vec4(c, 1.0);
}
)";

}  // namespace eng::gl_shaders
