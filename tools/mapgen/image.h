#pragma once
// RGBA images made in code: the map's textures, flags, top-down map pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace mapgen {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {}
  void Set(int x, int y, float r, float g, float b, float a = 1);
  void Get(int x, int y, float* r, float* g, float* b) const;
  void FillRect(int x0, int y0, int x1, int y1, float r, float g, float b);
  bool WritePng(const std::string& path, std::string* error) const;
};

// A named surface texture ("facade_brick", "road", "grass", ...); false for an unknown name.
bool MakeSurfaceTexture(const std::string& name, Image* out);
// The names MakeSurfaceTexture knows.
const std::vector<std::string>& SurfaceTextureNames();
// A flag drawn from a pattern number and two or three colours.
Image MakeFlag(int pattern, const float (&a)[3], const float (&b)[3], const float (&c)[3]);

// A heater shield in `fill` with a white rim on transparent, 64 pixels square: the spawn
// protection marker over a character's head.
Image MakeShieldIcon(const float (&fill)[3]);

// Deterministic value noise in 0..1.
float Noise2(float x, float y, uint32_t seed);
uint32_t Hash(uint32_t x);

}  // namespace mapgen
