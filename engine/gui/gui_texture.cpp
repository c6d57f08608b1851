/*
 * Holds RGBA pixels in one top-down array of width * height * 4 bytes, a size that construction
 * and Resize both establish. Files pass through LoadFile to Decode, which hands the decoded pixels
 * to the constructor. Each change to the pixels raises the version, and together with the unique
 * id that is how a renderer-side copy knows it is stale.
 */
#include "engine/gui/gui_texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kMaxSide = 8192;
// Atomic, so textures made on different threads still get different ids.
std::atomic<uint32_t> g_next_id{1};

bool ValidSize(int w, int h) {
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

GuiTexture::GuiTexture(int width, int height, std::vector<uint8_t> rgba) : id_(g_next_id++) {
  if (!ValidSize(width, height)) {
    Log::Warn("gui texture: bad size ", width, "x", height);
    width = height = 1;
    rgba.assign(4, 255);
  }
  width_ = width;
  height_ = height;
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  // A buffer of the wrong length, including the default empty one, becomes transparent black; a
  // 2x2 texture needs exactly 16 bytes.
  if (rgba.size() != bytes) rgba.assign(bytes, 0);
  pixels_ = std::move(rgba);
}

std::unique_ptr<GuiTexture> GuiTexture::Solid(const Color& color, int width, int height) {
  auto t = std::make_unique<GuiTexture>(width, height);
  const Color32 c(color);
  // The loops ask the texture for its size, because the constructor turns a bad one into 1x1.
  for (int y = 0; y < t->height(); ++y) {
    for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, c);
  }
  return t;
}

std::unique_ptr<GuiTexture> GuiTexture::Decode(const std::vector<uint8_t>& bytes,
                                               std::string* error) {
  // The cap of 256 MiB also keeps the cast of the size to int below in range.
  if (bytes.empty() || bytes.size() > 256u << 20) {
    if (error) *error = "empty or oversized image";
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image deliver four channels whatever the file holds, which the copy size
  // below relies on.
  uint8_t* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "bad image";
    return nullptr;
  }
  std::unique_ptr<GuiTexture> t;
  if (ValidSize(w, h)) {
    t = std::make_unique<GuiTexture>(w, h, std::vector<uint8_t>(data, data + size_t(w) * h * 4));
  } else if (error) {
    *error = "image too large";
  }
  stbi_image_free(data);
  return t;
}

std::unique_ptr<GuiTexture> GuiTexture::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  auto t = Decode(bytes, error);
  if (t) t->name = path;
  return t;
}

void GuiTexture::Resize(int width, int height) {
  // A bad size leaves the texture, its pixels and its version untouched.
  if (!ValidSize(width, height)) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
  ++version_;
}

void GuiTexture::SetPixel(int x, int y, const Color32& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  ++version_;
}

void GuiTexture::Write(int x, int y, int width, int height, const uint8_t* rgba) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1 || !rgba) return;
  for (int row = y0; row < y1; ++row) {
    // The source stride stays the full unclipped width. With x = -2 and width = 5, x0 is 0 and x1
    // is 3, so each row skips two source pixels and copies three.
    const uint8_t* src = rgba + (static_cast<size_t>(row - y) * width + (x0 - x)) * 4;
    std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4], src,
                static_cast<size_t>(x1 - x0) * 4);
  }
  ++version_;
}

void GuiTexture::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++version_;
}

}  // namespace eng
