/*
 * Draws shadow maps, camera passes, the sky and the 2D canvas with OpenGL, into an offscreen
 * screen target or a render texture. A frame starts with BeginFrame; a shadow map must be drawn
 * before the pass that samples it, and BlitToWindow or ReadPixels then takes the finished screen
 * target. GL copies of meshes, textures and targets are cached by resource id, refreshed when the
 * version or size differs, and freed at the start of a later frame. The methods share GL's global
 * state, so each sets what it depends on and resets what would disturb the next.
 */
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/canvas2d.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/sky_noise.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// version is the mesh version last uploaded, which MeshFor compares to decide on a new upload. The
// dynamic instance leaves it unused, since its data is replaced by each UploadDynamic call.
struct GlMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint32_t version = 0;
};

struct GlTexture {
  GLuint tex = 0;
  uint32_t version = 0;
};

// An fbo of 0 means the target is not built yet. Colour is a texture so that it can be sampled
// later; depth is a renderbuffer and cannot be.
struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// Returns 0 and fills *error on failure, after deleting the shader. On success the caller owns the
// shader. The log is cut to the buffer size and stays null-terminated.
GLuint Compile(GLenum kind, const char* src, std::string* error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs_src, const char* fs_src, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vs_src, error);
  // The fragment stage is skipped after a vertex failure, so the vertex message stays in *error.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fs_src, error) : 0;
  if (!fs) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it when the program that holds it is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    *error = std::string("program link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Records the Vertex layout in the bound VAO, reading from the buffer bound to GL_ARRAY_BUFFER, so
// both must be bound before the call. Locations 0 to 3 have to match the vertex shader inputs.
void SetupMeshAttributes() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, color));
}

// A matrix attribute takes four consecutive vec4 locations, here 4 to 7; for i = 2 that is
// location 6 at byte offset 32. The divisor of 1 advances it per instance rather than per vertex.
// The VAO remembers the buffer object and not its contents, so DrawBatch can refill the buffer
// without repeating this setup.
void SetupInstanceAttributes(GLuint buffer) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                          (void*)(sizeof(float) * 4 * i));
    glVertexAttribDivisor(4 + i, 1);
  }
}

void DestroyTarget(GlTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Zeroing the names and the size makes the next MakeTarget rebuild instead of reusing deleted
  // objects.
  t = GlTarget();
}

// Reuses the target when the size is unchanged and otherwise rebuilds it, giving the colour
// texture a new name. Reuse changes no bindings, while a rebuild leaves the new framebuffer bound,
// so BeginFrame and DrawPass bind their framebuffer explicitly afterwards. Returns false when GL
// reports the framebuffer incomplete.
bool MakeTarget(GlTarget& t, int w, int h) {
  if (t.fbo && t.width == w && t.height == h) return true;
  DestroyTarget(t);
  t.width = w;
  t.height = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minification filter expects mipmaps, and without them the texture would be
  // incomplete and could not be sampled properly, so a plain linear filter is set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Create fills this struct by position, so the order of the fields must match the order of its
// loc() list exactly. A name the linker dropped gives -1, which glUniform calls ignore.
struct MeshUniforms {
  GLint view_proj, shadow_matrix, st, clip_plane, program, texture, has_texture, color, alpha_test,
      cutoff, emission, specular, shininess, eye, ambient, has_sun, sun_dir, sun_color, light_count,
      light_pos, light_color, light_spot, shadows, shadow_strength, shadow_map, shadow_texel,
      fog_mode, fog_color, fog_params, additive, time, water_mode, water_color, water_params,
      reflection, grab, viewport;
};

// Filled by position in Create as well, so new fields must be added at the same place in both
// lists.
struct SkyUniforms {
  GLint inverse_view_proj, eye, top, horizon, ground, sun_dir, sun_color, has_sun, clouds, time,
      noise;
};

constexpr int kCloudNoiseSize = 256;

}  // namespace

struct GlBackend::State {
  GLuint mesh_program = 0, depth_program = 0, canvas_program = 0, sky_program = 0;
  MeshUniforms u{};
  SkyUniforms sky{};
  GLuint sky_vao = 0, cloud_noise = 0;
  GLint depth_view_proj = -1, canvas_screen = -1, canvas_texture = -1;
  // One buffer feeds the model matrices of mesh and dynamic draws alike. It must be created before
  // a VAO is set up, because SetupInstanceAttributes ties the VAO to it.
  GLuint instance_buffer = 0;
  GlMesh dynamic;
  GLuint canvas_vao = 0, canvas_vbo = 0, canvas_ebo = 0;
  // A single white texel used wherever no texture is available; multiplying by it leaves a colour
  // unchanged.
  GLuint white = 0;
  GLuint shadow_fbo = 0, shadow_tex = 0;
  int shadow_size = 0;
  GlTarget screen;
  GlTarget grab;
  // Filled lazily on first use and keyed by the resource id. Entries leave these three maps only
  // through ReleaseFreed.
  std::unordered_map<uint64_t, GlMesh> meshes;
  std::unordered_map<uint64_t, GlTexture> textures;
  std::unordered_map<uint64_t, GlTarget> targets;
  // Size of the screen target, kept at 1 or more by BeginFrame.
  int width = 1, height = 1;

  void ReleaseFreed();
  GLuint TextureFor(const Texture2D* t);
  GLuint TargetTexture(const RenderTexture* t);
  const GlMesh& MeshFor(const Mesh& m);
  void UploadDynamic(const FrameBuilder& g);
  void DrawBatch(const Batch& b);
  void SetMaterial(const Batch& b, const CameraPass& pass);
  void SetPassUniforms(const CameraPass& pass);
  void EnsureShadowMap(int size);
  void MakeCloudTexture();
  void DrawSky(const CameraPass& pass);
};

// The released ids carry no type, so each one is looked up in all three maps. This deletes GL
// objects, so it needs the context to be current, which is why it runs from BeginFrame rather than
// wherever a resource is destroyed.
void GlBackend::State::ReleaseFreed() {
  for (uint64_t id : TakeReleasedRenderResources()) {
    if (auto it = meshes.find(id); it != meshes.end()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      meshes.erase(it);
    }
    if (auto it = textures.find(id); it != textures.end()) {
      glDeleteTextures(1, &it->second.tex);
      textures.erase(it);
    }
    if (auto it = targets.find(id); it != targets.end()) {
      DestroyTarget(it->second);
      targets.erase(it);
    }
  }
}

// Returns the GL texture for t, uploading it if needed. As a side effect it binds that texture to
// the active unit, except for null, where it returns white without binding, so callers still bind
// the result themselves.
GLuint GlBackend::State::TextureFor(const Texture2D* t) {
  if (!t) return white;
  GlTexture& g = textures[t->id()];
  if (!g.tex) glGenTextures(1, &g.tex);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  // Filter and wrap settings are applied only together with an upload, so changing them takes
  // effect once the version differs too.
  if (g.version != t->version()) {
    g.version = t->version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->data().data());
    const bool point = t->filter_mode == FilterMode::kPoint;
    // Mipmaps are derived from the base level and have to be rebuilt after each upload. Point
    // filtering never reads them.
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t->wrap_mode == TextureWrap::kClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return g.tex;
}

// Looks up without inserting, because entries are created by DrawPass. A render texture that no
// pass has drawn into yet therefore samples as white.
GLuint GlBackend::State::TargetTexture(const RenderTexture* t) {
  if (!t) return white;
  auto it = targets.find(t->id());
  return it == targets.end() ? white : it->second.color;
}

// Leaves the mesh's VAO bound, and DrawBatch relies on that for its draw call.
const GlMesh& GlBackend::State::MeshFor(const Mesh& m) {
  GlMesh& g = meshes[m.id()];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    SetupMeshAttributes();
    SetupInstanceAttributes(instance_buffer);
    // The element buffer binding is stored in the VAO, so it must be made while the VAO is bound.
    // Binding the VAO later brings it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  }
  glBindVertexArray(g.vao);
  if (g.version != m.version()) {
    g.version = m.version();
    // GL_ARRAY_BUFFER is not part of the VAO state and currently points at the instance buffer, so
    // the vertex buffer is bound again before the upload. The index upload below needs no such
    // step.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, m.vertices.size() * sizeof(Vertex), m.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.indices.size() * sizeof(uint32_t), m.indices.data(),
                 GL_STATIC_DRAW);
  }
  return g;
}

// Replaces the whole dynamic buffer. Batches without a mesh index into whatever was uploaded last,
// so the shadow pass and each camera pass upload their own geometry before drawing.
void GlBackend::State::UploadDynamic(const FrameBuilder& g) {
  glBindVertexArray(dynamic.vao);
  glBindBuffer(GL_ARRAY_BUFFER, dynamic.vbo);
  glBufferData(GL_ARRAY_BUFFER, g.vertices.size() * sizeof(Vertex), g.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, g.indices.size() * sizeof(uint32_t), g.indices.data(),
               GL_STREAM_DRAW);
}

// Draws with the program and state already set by the caller. A mesh batch is drawn from the start
// of its index buffer, once per matrix in instances; a dynamic batch is drawn once and uses the
// first matrix.
void GlBackend::State::DrawBatch(const Batch& b) {
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  // This fills the instance buffer that the VAOs already point to, so it has to come before the
  // draw call but not before the VAO is bound.
  glBufferData(GL_ARRAY_BUFFER, b.instances.size() * sizeof(Matrix4), b.instances.data(),
               GL_STREAM_DRAW);
  if (b.mesh) {
    const GlMesh& m = MeshFor(*b.mesh);
    (void)m;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(b.instances.size()));
  } else {
    glBindVertexArray(dynamic.vao);
    // The last pointer argument is a byte offset into the bound element buffer: first_index 6
    // becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                            (void*)(sizeof(uint32_t) * b.first_index), 1);
  }
}

// Keeps one square depth texture and rebuilds it when the size changes. A rebuild leaves the
// shadow framebuffer bound, while an early return binds nothing.
void GlBackend::State::EnsureShadowMap(int size) {
  if (shadow_fbo && shadow_size == size) return;
  if (shadow_fbo) {
    glDeleteFramebuffers(1, &shadow_fbo);
    glDeleteTextures(1, &shadow_tex);
  }
  shadow_size = size;
  glGenTextures(1, &shadow_tex);
  glBindTexture(GL_TEXTURE_2D, shadow_tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns whether the reference depth is less than or equal to the
  // stored depth instead of the depth itself. The shader must read it through a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
  // There is no colour attachment, so both buffers are set to none; otherwise the framebuffer
  // would count as incomplete. The setting belongs to this framebuffer and does not affect others.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

// Selects mesh_program and loads what stays constant for a camera pass. It must run before
// SetMaterial, whose glUniform calls act on the program in use.
void GlBackend::State::SetPassUniforms(const CameraPass& pass) {
  glUseProgram(mesh_program);
  const Matrix4 vp = pass.projection * pass.view;
  glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, vp.m);
  glUniformMatrix4fv(u.shadow_matrix, 1, GL_FALSE, pass.shadow_matrix.m);
  // Without a clip plane, (0, 0, 0, 1) gives a distance of 1 for any point with w = 1, so nothing
  // is cut.
  const Vector4 plane = pass.use_clip_plane ? pass.clip_plane : Vector4(0, 0, 0, 1);
  glUniform4f(u.clip_plane, plane.x, plane.y, plane.z, plane.w);
  glUniform3f(u.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  const Color& amb = pass.environment.ambient_light;
  glUniform3f(u.ambient, amb.r, amb.g, amb.b);
  glUniform1i(u.has_sun, pass.has_main_light);
  const PassLight& sun = pass.main_light;
  glUniform3f(u.sun_dir, sun.direction.x, sun.direction.y, sun.direction.z);
  glUniform3f(u.sun_color, sun.color.r, sun.color.g, sun.color.b);
  // Each array holds four lights of four floats, and light i starts at i * 4, so light 2 begins at
  // float 8. kMaxLights must not exceed 4 unless these arrays and the upload counts grow with it.
  // Unused entries stay zero.
  float pos[16] = {}, col[16] = {}, spot[16] = {};
  const int n = std::min<int>(static_cast<int>(pass.lights.size()), CameraPass::kMaxLights);
  for (int i = 0; i < n; ++i) {
    const PassLight& l = pass.lights[i];
    const float p[4] = {l.position.x, l.position.y, l.position.z, l.range};
    const float c[4] = {l.color.r, l.color.g, l.color.b, 1};
    const bool is_spot = l.type == LightType::kSpot;
    const float s[4] = {l.direction.x, l.direction.y, l.direction.z,
                        is_spot ? l.cos_half_angle : -2};
    std::memcpy(pos + i * 4, p, sizeof p);
    std::memcpy(col + i * 4, c, sizeof c);
    std::memcpy(spot + i * 4, s, sizeof s);
  }
  glUniform1i(u.light_count, n);
  glUniform4fv(u.light_pos, 4, pos);
  glUniform4fv(u.light_color, 4, col);
  glUniform4fv(u.light_spot, 4, spot);
  glUniform1f(u.shadow_strength, pass.shadow_strength);
  // The size of one shadow map texel in texture coordinates, for example 1/1024 for a 1024 map.
  glUniform1f(u.shadow_texel, shadow_size ? 1.0f / shadow_size : 0);
  const Environment& env = pass.environment;
  // Mode 0 stands for no fog, whatever fog_mode holds.
  glUniform1i(u.fog_mode, env.fog ? static_cast<int>(env.fog_mode) : 0);
  glUniform3f(u.fog_color, env.fog_color.r, env.fog_color.g, env.fog_color.b);
  glUniform3f(u.fog_params, env.fog_density, env.fog_start_distance, env.fog_end_distance);
  glUniform1f(u.time, pass.time);
  glUniform4f(u.viewport, pass.viewport.x, pass.viewport.y, std::max(1.0f, pass.viewport.width),
              std::max(1.0f, pass.viewport.height));
  // Sampler uniforms take unit numbers, not texture names: 0 is the material texture, 1 the shadow
  // map, 2 the water reflection and 3 the grab texture. Units 1 and 3 are bound here, the other
  // two in SetMaterial.
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadow_map, 1);
  glUniform1i(u.reflection, 2);
  glUniform1i(u.grab, 3);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_tex);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, grab.color ? grab.color : white);
  glActiveTexture(GL_TEXTURE0);
}

// Sets the uniforms and GL state that vary by batch. Blending, depth writes and culling are set
// explicitly in both directions, so nothing carries over from the previous batch.
void GlBackend::State::SetMaterial(const Batch& b, const CameraPass& pass) {
  const ResolvedMaterial& m = b.material;
  const ShaderInfo& info = m.info;
  // Water replaces the program number of the material's own shader.
  const int program = b.water ? 3 : static_cast<int>(info.program);
  glUniform1i(u.program, program);
  glUniform4f(u.st, m.texture_st.x, m.texture_st.y, m.texture_st.z, m.texture_st.w);
  glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1i(u.alpha_test, info.blend == BlendMode::kCutout);
  glUniform1f(u.cutoff, m.cutoff);
  glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
  glUniform1f(u.specular, info.specular ? 0.5f : 0);
  glUniform1f(u.shininess, m.shininess);
  glUniform1i(u.shadows, pass.shadows && b.receive_shadows);
  glUniform1i(u.additive, info.blend == BlendMode::kAdditive);
  glUniform1i(u.has_texture, m.texture != nullptr);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
  // The water uniforms keep old values during other batches, which does no harm as long as the
  // shader reads them only for program 3.
  if (b.water) {
    const WaterParams& w = *b.water;
    glUniform1i(u.water_mode, static_cast<int>(w.mode));
    glUniform4f(u.water_color, w.color.r, w.color.g, w.color.b, w.color.a);
    glUniform3f(u.water_params, w.wave_scale, w.wave_speed, w.strength);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, TargetTexture(w.reflection));
    glActiveTexture(GL_TEXTURE0);
  }
  // Refractive water does not turn blending on by itself; the other water modes do, even when the
  // material is opaque.
  const bool blend = info.blend == BlendMode::kAlpha || info.blend == BlendMode::kAdditive ||
                     (b.water && b.water->mode != WaterMode::kRefractive);
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, info.blend == BlendMode::kAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Blended surfaces are still tested against depth but do not write it, so they cannot hide other
  // transparent surfaces drawn after them. The mask also governs glClear, which is why DrawPass
  // restores it before clearing.
  glDepthMask(blend ? GL_FALSE : GL_TRUE);
  if (info.two_sided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

void GlBackend::State::MakeCloudTexture() {
  const std::vector<uint8_t> noise = MakeCloudNoise(kCloudNoiseSize, 7);
  glGenTextures(1, &cloud_noise);
  glBindTexture(GL_TEXTURE_2D, cloud_noise);
  // The texture has one byte per texel, and the default alignment of 4 would expect padded rows
  // for widths that are not a multiple of 4. GL reads 256 * 256 = 65536 bytes from noise.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudNoiseSize, kCloudNoiseSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, noise.data());
  // No mipmaps: the clouds fade out before the horizon, where they would shimmer.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating in both directions lets the coordinates run past the edge as the clouds spread or
  // move.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Drawn after the opaque batches, so that only uncovered pixels pay for it.
void GlBackend::State::DrawSky(const CameraPass& pass) {
  const Sky& k = pass.environment.sky;
  glUseProgram(sky_program);
  // Inverts the same projection * view product that SetPassUniforms sends, so the sky lines up
  // with the meshes.
  const Matrix4 inverse = (pass.projection * pass.view).Inverse();
  glUniformMatrix4fv(sky.inverse_view_proj, 1, GL_FALSE, inverse.m);
  glUniform3f(sky.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  glUniform3f(sky.top, k.top.r, k.top.g, k.top.b);
  glUniform3f(sky.horizon, k.horizon.r, k.horizon.g, k.horizon.b);
  glUniform3f(sky.ground, k.ground.r, k.ground.g, k.ground.b);
  const PassLight& sun = pass.main_light;
  glUniform3f(sky.sun_dir, sun.direction.x, sun.direction.y, sun.direction.z);
  glUniform3f(sky.sun_color, sun.color.r, sun.color.g, sun.color.b);
  glUniform1i(sky.has_sun, pass.has_main_light);
  glUniform1f(sky.clouds, k.clouds);
  glUniform1f(sky.time, pass.time);
  glUniform1i(sky.noise, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloud_noise);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Depth testing stays on from DrawPass with GL_LEQUAL, so a fragment exactly at the far plane
  // still passes against a cleared depth of 1. Writing is off, so the depth of the scene stays as
  // it was.
  glDepthMask(GL_FALSE);
  // This VAO has no attributes; it is bound because a core profile refuses to draw without one.
  // The vertex shader has to produce the three positions on its own.
  glBindVertexArray(sky_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  // The batches that follow set their uniforms on mesh_program, so it must be current again.
  glUseProgram(mesh_program);
}

GlBackend::GlBackend() : s_(std::make_unique<State>()) {}

GlBackend::~GlBackend() {
  // The context may be gone already; GL objects die with it.
}

// Needs a current GL context. Returns null with a message in *error when the GL version is too low
// or a program fails to build; otherwise it creates the objects that live as long as the backend.
std::unique_ptr<GlBackend> GlBackend::Create(std::string* error) {
  if (epoxy_gl_version() < 33) {
    *error = "OpenGL 3.3 is not available";
    return nullptr;
  }
  std::unique_ptr<GlBackend> b(new GlBackend());
  State& s = *b->s_;
  s.mesh_program = Link(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error);
  s.depth_program = Link(gl_shaders::kDepthVertex, gl_shaders::kDepthFragment, error);
  s.canvas_program = Link(gl_shaders::kCanvasVertex, gl_shaders::kCanvasFragment, error);
  s.sky_program = Link(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, error);
  // All four programs are tried before this check, so *error holds the message of the last one
  // that failed.
  if (!s.mesh_program || !s.depth_program || !s.canvas_program || !s.sky_program) return nullptr;
  auto sky_loc = [&](const char* name) { return glGetUniformLocation(s.sky_program, name); };
  s.sky = {sky_loc("u_inverse_view_proj"), sky_loc("u_eye"),       sky_loc("u_top"),
           sky_loc("u_horizon"),           sky_loc("u_ground"),    sky_loc("u_sun_dir"),
           sky_loc("u_sun_color"),         sky_loc("u_has_sun"),   sky_loc("u_clouds"),
           sky_loc("u_time"),              sky_loc("u_noise")};
  glGenVertexArrays(1, &s.sky_vao);
  s.MakeCloudTexture();
  auto loc = [&](const char* name) { return glGetUniformLocation(s.mesh_program, name); };
  MeshUniforms& u = s.u;
  u = {loc("u_view_proj"),   loc("u_shadow_matrix"), loc("u_st"),          loc("u_clip_plane"),
       loc("u_program"),     loc("u_texture"),       loc("u_has_texture"), loc("u_color"),
       loc("u_alpha_test"),  loc("u_cutoff"),        loc("u_emission"),    loc("u_specular"),
       loc("u_shininess"),   loc("u_eye"),           loc("u_ambient"),     loc("u_has_sun"),
       loc("u_sun_dir"),     loc("u_sun_color"),     loc("u_light_count"), loc("u_light_pos"),
       loc("u_light_color"), loc("u_light_spot"),    loc("u_shadows"),     loc("u_shadow_strength"),
       loc("u_shadow_map"),  loc("u_shadow_texel"),  loc("u_fog_mode"),    loc("u_fog_color"),
       loc("u_fog_params"),  loc("u_additive"),      loc("u_time"),        loc("u_water_mode"),
       loc("u_water_color"), loc("u_water_params"),  loc("u_reflection"),  loc("u_grab"),
       loc("u_viewport")};
  s.depth_view_proj = glGetUniformLocation(s.depth_program, "u_view_proj");
  s.canvas_screen = glGetUniformLocation(s.canvas_program, "u_screen");
  s.canvas_texture = glGetUniformLocation(s.canvas_program, "u_texture");
  // Created before the dynamic VAO below, which records this buffer in its instance attributes.
  glGenBuffers(1, &s.instance_buffer);
  glGenVertexArrays(1, &s.dynamic.vao);
  glGenBuffers(1, &s.dynamic.vbo);
  glGenBuffers(1, &s.dynamic.ebo);
  glBindVertexArray(s.dynamic.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.dynamic.vbo);
  SetupMeshAttributes();
  SetupInstanceAttributes(s.instance_buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.dynamic.ebo);
  glGenVertexArrays(1, &s.canvas_vao);
  glGenBuffers(1, &s.canvas_vbo);
  glGenBuffers(1, &s.canvas_ebo);
  glBindVertexArray(s.canvas_vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.canvas_vbo);
  // Matches the Vertex2D layout: position, texture coordinates and normalised colour bytes at
  // locations 0 to 2, with no instance data.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        (void*)offsetof(Vertex2D, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        (void*)offsetof(Vertex2D, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.canvas_ebo);
  // Unbinding keeps later element buffer bindings from changing the canvas VAO.
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Building a map up front gives the shadow sampler a valid depth texture even when a camera pass
  // runs before any shadow pass.
  s.EnsureShadowMap(1024);
  return b;
}

void GlBackend::BeginFrame(int w, int h) {
  State& s = *s_;
  // Freed resources go first, before anything in this frame can look them up.
  s.ReleaseFreed();
  s.width = std::max(1, w);
  s.height = std::max(1, h);
  MakeTarget(s.screen, s.width, s.height);
  glBindFramebuffer(GL_FRAMEBUFFER, s.screen.fbo);
  glViewport(0, 0, s.width, s.height);
  // glClear obeys both the scissor rectangle and the depth mask, so the two are reset here to
  // clear the whole target.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::DrawShadowMap(const ShadowPass& pass) {
  State& s = *s_;
  s.EnsureShadowMap(pass.size);
  // Bound after EnsureShadowMap, which leaves the binding alone when the map already has the right
  // size.
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadow_fbo);
  glViewport(0, 0, pass.size, pass.size);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Without culling, both sides of a surface write depth, so single-sided geometry casts a shadow
  // from either direction.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
  // surfaces do not shadow themselves. It is switched off at the end to leave camera passes
  // unshifted.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(s.depth_program);
  glUniformMatrix4fv(s.depth_view_proj, 1, GL_FALSE, pass.light_view_projection.m);
  if (pass.geometry && !pass.geometry->indices.empty()) s.UploadDynamic(*pass.geometry);
  for (const Batch& b : pass.batches) s.DrawBatch(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Renders one camera into its render texture, or into the screen target when it has none. Batches
// are drawn in the order given and have to be sorted by queue, because the sky is inserted at the
// first batch that reaches kSkyQueue.
void GlBackend::DrawPass(const CameraPass& pass) {
  State& s = *s_;
  GLuint fbo = s.screen.fbo;
  if (pass.target) {
    // Creates the cache entry on first use; from then on TargetTexture can find this target's
    // colour texture.
    GlTarget& t = s.targets[pass.target->id()];
    MakeTarget(t, pass.target->width(), pass.target->height());
    fbo = t.fbo;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  const Rect& r = pass.viewport;
  const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  const GLsizei w = std::max(1, static_cast<int>(r.width)),
                h = std::max(1, static_cast<int>(r.height));
  glViewport(x, y, w, h);
  // The viewport does not limit glClear but the scissor does, so a camera covering part of the
  // target clears only its own rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  // A skybox pass clears colour too, which gives a defined background before the sky is drawn.
  // kNothing falls through both branches and keeps colour and depth.
  if (pass.clear == CameraClearFlags::kSkybox || pass.clear == CameraClearFlags::kSolidColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClearFlags::kDepth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces are clockwise. A mirrored view reverses the winding on screen, so the test is
  // reversed with it; otherwise back-face culling would remove the visible sides.
  glFrontFace(pass.mirrored ? GL_CCW : GL_CW);
  glCullFace(GL_BACK);
  if (pass.use_clip_plane) {
    glEnable(GL_CLIP_DISTANCE0);
  } else {
    glDisable(GL_CLIP_DISTANCE0);
  }
  s.SetPassUniforms(pass);
  if (pass.geometry && !pass.geometry->indices.empty()) s.UploadDynamic(*pass.geometry);
  bool grabbed = false;
  // True means that no sky remains to be drawn, either because the pass has none or because it has
  // been drawn already.
  bool sky = !DrawsSky(pass);
  for (const Batch& b : pass.batches) {
    if (!sky && b.material.info.queue >= kSkyQueue) {
      sky = true;
      s.DrawSky(pass);
      s.SetPassUniforms(pass);
    }
    if (pass.grab_before_transparent && !grabbed && b.material.info.queue >= 3000) {
      grabbed = true;
      MakeTarget(s.grab, w, h);
      glBindTexture(GL_TEXTURE_2D, s.grab.color);
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glActiveTexture(GL_TEXTURE3);
      glBindTexture(GL_TEXTURE_2D, s.grab.color);
      glActiveTexture(GL_TEXTURE0);
    }
    s.SetMaterial(b, pass);
    s.DrawBatch(b);
  }
  // Reached with the sky still pending when no batch got to kSkyQueue, including a pass without
  // batches.
  if (!sky) s.DrawSky(pass);
  // The canvas and shadow programs should not inherit clipping, and the next glClear needs depth
  // writes enabled.
  glDisable(GL_CLIP_DISTANCE0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::DrawCanvas(const Canvas2D& canvas, int w, int h) {
  State& s = *s_;
  if (canvas.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.screen.fbo);
  glViewport(0, 0, s.width, s.height);
  // Commands simply paint over one another in list order, so depth plays no part.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses its own factors so that the target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.canvas_program);
  glUniform2f(s.canvas_screen, static_cast<float>(s.width), static_cast<float>(s.height));
  glUniform1i(s.canvas_texture, 0);
  glBindVertexArray(s.canvas_vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.canvas_vbo);
  glBufferData(GL_ARRAY_BUFFER, canvas.vertices().size() * sizeof(Vertex2D),
               canvas.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, canvas.indices().size() * sizeof(uint32_t),
               canvas.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Canvas2DCommand& c : canvas.commands()) {
    if (c.clip.width > 0 && c.clip.height > 0) {
      glEnable(GL_SCISSOR_TEST);
      // The clip has y down while GL measures from the bottom. In a target 100 high, a clip at y
      // 10 with height 20 ends at 30, so its lower edge is at 70.
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(s.height - c.clip.yMax()),
                static_cast<GLsizei>(c.clip.width), static_cast<GLsizei>(c.clip.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, s.TextureFor(c.texture));
    glBindVertexArray(s.canvas_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.index_count), GL_UNSIGNED_INT,
                   (void*)(sizeof(uint32_t) * c.first_index));
  }
  // Depth testing is turned back on and the scissor off, since the last command may have left its
  // clip active.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlBackend::EndFrame() {
  glBindVertexArray(0);
}

void GlBackend::BlitToWindow(int width, int height) {
  State& s = *s_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales the screen target to the window size. Only colour is copied, as linear filtering is not
  // allowed for depth. The screen target is bound again afterwards for both reading and drawing.
  glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, s.screen.fbo);
}

// Returns the screen target as tightly packed RGBA rows, top row first. It fails until BeginFrame
// has built the target.
bool GlBackend::ReadPixels(int* width, int* height, std::vector<uint8_t>* rgba,
                           std::string* error) {
  State& s = *s_;
  if (!s.screen.fbo) {
    *error = "nothing has been rendered yet";
    return false;
  }
  *width = s.screen.width;
  *height = s.screen.height;
  const size_t row = static_cast<size_t>(*width) * 4;
  std::vector<uint8_t> bottom_up(row * *height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.screen.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, *width, *height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  rgba->resize(bottom_up.size());
  for (int y = 0; y < *height; ++y) {
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    std::memcpy(rgba->data() + row * y, bottom_up.data() + row * (*height - 1 - y), row);
  }
  // Blending and clear colours can leave other alpha values in the target, so the image is made
  // fully opaque.
  for (size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
  return true;
}

}  // namespace eng
