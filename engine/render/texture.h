#pragma once
// Pictures the renderer samples: RGBA8 textures loaded from PNG or written in code, and render
// textures that cameras draw into.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace eng {

enum class FilterMode { kPoint, kBilinear };
enum class TextureWrap { kRepeat, kClamp };

// Gives every GPU-side resource a process-wide id; the GL backend frees ids that were released.
uint64_t NextRenderResourceId();
void ReleaseRenderResource(uint64_t id);
std::vector<uint64_t> TakeReleasedRenderResources();

class Texture2D {
 public:
  static constexpr int kMaxSize = 8192;
  // A size outside 1..kMaxSize gives a 1x1 texture (and a log line). Pixels start white.
  Texture2D(int width, int height);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // Decodes PNG (or JPEG) bytes; null and *error on failure.
  static std::unique_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, std::string* error);
  static std::unique_ptr<Texture2D> LoadFile(const std::string& path, std::string* error);
  // A texture from RGBA rows, top row first; null when the size does not match.
  static std::unique_ptr<Texture2D> FromPixels(int width, int height,
                                               std::span<const uint8_t> rgba);
  static std::unique_ptr<Texture2D> Solid(const Color& color);

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  // Bumped by Apply; the backend uploads again when it changes.
  uint32_t version() const { return version_; }

  // (0, 0) is the bottom-left pixel; writes outside the texture are ignored.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  // Row-major from the bottom row; a span of the wrong size is ignored (with a log line).
  void SetPixels(std::span<const Color32> pixels);
  std::vector<Color32> GetPixels() const;
  // Copies RGBA rows (top row first) into the block at (x, y) from the top-left; parts
  // outside the texture are dropped.
  void WriteRgbaTopDown(int x, int y, int width, int height, const uint8_t* rgba);
  void Resize(int width, int height);
  // Marks the pixels changed so the GPU copy is refreshed.
  void Apply() { ++version_; }

  // Bottom row first, RGBA8.
  const std::vector<uint8_t>& data() const { return pixels_; }

  FilterMode filter_mode = FilterMode::kBilinear;
  TextureWrap wrap_mode = TextureWrap::kRepeat;
  std::string name;

 private:
  int width_ = 1;
  int height_ = 1;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint32_t version_ = 1;
};

// A colour and depth target a camera renders into; the renderer can sample it like a texture.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  // Ignores sizes outside 1..Texture2D::kMaxSize.
  void Resize(int width, int height);

 private:
  int width_;
  int height_;
  uint64_t id_;
};

}  // namespace eng
