#pragma once
// GLSL 3.30 sources of the GL backend's programs.
namespace eng::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace eng::gl_shaders
