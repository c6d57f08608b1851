/*
 * Holds texture pixels on the CPU side, and the size and id of render targets. Encoded bytes go
 * through Decode's checks and then FromPixels, which turns top-first rows into the bottom-first
 * storage. Both texture classes draw ids from one counter and put them on one released list when
 * destroyed; TakeReleasedRenderResources empties that list. SetPixel, SetPixels and
 * WriteRgbaTopDown leave the version alone, so a caller ends a batch of edits with Apply, while
 * Resize bumps it itself.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng {
namespace {

// Built on first use, so it is ready whichever static object releases an id first. There is no
// lock here or on the id counter: create, destroy and drain resources from one thread.
std::vector<uint64_t>& ReleasedIds() {
  static std::vector<uint64_t> ids;
  return ids;
}

bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture2D::kMaxSize && height <= Texture2D::kMaxSize;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegStart[3] = {0xff, 0xd8, 0xff};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// Pictures are PNG or JPEG; the decoder's other formats are never handed outside data.
bool PngOrJpeg(std::span<const uint8_t> bytes) {
  return StartsWith(bytes, kPngSignature) || StartsWith(bytes, kJpegStart);
}

// Every PNG chunk up to the end chunk lies inside the data. The decoder would otherwise grow
// its buffer to a chunk's declared length before it finds the data missing.
bool PngChunksFit(std::span<const uint8_t> bytes) {
  // JPEG data has no PNG chunks to walk, so it passes straight through.
  if (!StartsWith(bytes, kPngSignature)) return true;
  size_t at = 8;
  // The subtraction cannot wrap: the signature match proves at least 8 bytes, and the length check
  // below keeps `at` within the data. A chunk needs 12 bytes besides its payload: length, type and
  // checksum, 4 each.
  while (bytes.size() - at >= 12) {
    const uint8_t* chunk = bytes.data() + at;
    // The length is big-endian: bytes 0, 0, 1, 2 give 258. Widening to size_t first keeps a top
    // byte of 0x80 or more from overflowing int.
    const size_t length = size_t{chunk[0]} << 24 | size_t{chunk[1]} << 16 |
                          size_t{chunk[2]} << 8 | chunk[3];
    // Compares against the room left instead of adding to length. With 40 bytes and `at` at 8, a
    // payload of 20 fits and 21 is refused.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  // Data that stops before an end chunk is refused, even if the chunks seen so far fit.
  return false;
}

}  // namespace

uint64_t NextRenderResourceId() {
  // Counting starts at 1 and released ids are not handed out again, so 0 can stand for no
  // resource.
  static uint64_t next = 1;
  return next++;
}

void ReleaseRenderResource(uint64_t id) {
  ReleasedIds().push_back(id);
}

std::vector<uint64_t> TakeReleasedRenderResources() {
  std::vector<uint64_t> out;
  // Swapping with an empty vector clears the shared list, so an id is handed over only once.
  out.swap(ReleasedIds());
  return out;
}

Texture2D::Texture2D(int width, int height) : id_(NextRenderResourceId()) {
  // Resize picks the final size, possibly 1x1, and fills with zeros, so the white fill has to
  // follow it.
  Resize(width, height);
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{255});
}

Texture2D::~Texture2D() {
  ReleaseRenderResource(id_);
}

std::unique_ptr<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes, std::string* error) {
  // The decoder takes its length as an int; this bound makes the narrowing below lossless.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    *error = "empty or oversized image";
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  const int len = static_cast<int>(bytes.size());
  if (!PngOrJpeg(bytes)) {
    *error = "not a PNG or JPEG picture";
    return nullptr;
  }
  if (!PngChunksFit(bytes)) {
    *error = "a picture chunk runs past the end of the data";
    return nullptr;
  }
  // Reads the dimensions before the full decode, so an oversized picture is refused before its
  // pixels are unpacked. The largest accepted one, 8192x8192, takes 256 MiB as RGBA.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n) || !ValidSize(w, h)) {
    *error = "not an image of a usable size";
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file stores; n still receives the file's own channel
  // count.
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
  if (!rgba) {
    *error = std::string("cannot decode image: ") + stbi_failure_reason();
    return nullptr;
  }
  // FromPixels copies the rows, so the decoder's buffer can be freed right after.
  auto tex = FromPixels(w, h, std::span<const uint8_t>(rgba, static_cast<size_t>(w) * h * 4));
  stbi_image_free(rgba);
  return tex;
}

std::unique_ptr<Texture2D> Texture2D::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  auto tex = Decode(bytes, error);
  if (!tex) *error = path + ": " + *error;
  return tex;
}

std::unique_ptr<Texture2D> Texture2D::FromPixels(int width, int height,
                                                 std::span<const uint8_t> rgba) {
  // Checked before construction because the constructor would turn a bad size into 1x1. A 2x2
  // picture must bring exactly 16 bytes.
  if (!ValidSize(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4) {
    return nullptr;
  }
  auto tex = std::make_unique<Texture2D>(width, height);
  tex->WriteRgbaTopDown(0, 0, width, height, rgba.data());
  return tex;
}

std::unique_ptr<Texture2D> Texture2D::Solid(const Color& color) {
  auto tex = std::make_unique<Texture2D>(1, 1);
  tex->SetPixel(0, 0, color);
  return tex;
}

void Texture2D::Resize(int width, int height) {
  if (!ValidSize(width, height)) {
    Log::Warn("texture size ", width, "x", height, " out of range; using 1x1");
    width = height = 1;
  }
  width_ = width;
  height_ = height;
  // Old contents are not kept: after a resize all pixels are transparent black.
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
  Apply();
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Color32 c(color);
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads outside the texture return the nearest edge pixel, unlike writes, which are dropped.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(Color32(p[0], p[1], p[2], p[3]));
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::Warn("SetPixels: ", pixels.size(), " pixels for a ", width_, "x", height_, " texture");
    return;
  }
  // Relies on Color32 being exactly four bytes in r, g, b, a order, as GetPixels does too.
  std::memcpy(pixels_.data(), pixels.data(), pixels_.size());
}

std::vector<Color32> Texture2D::GetPixels() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  std::memcpy(out.data(), pixels_.data(), pixels_.size());
  return out;
}

void Texture2D::WriteRgbaTopDown(int x, int y, int width, int height, const uint8_t* rgba) {
  if (!rgba || width <= 0 || height <= 0) return;
  for (int row = 0; row < height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    // Flips the row: in a texture 4 high, top row 0 lands in stored row 3.
    const int dest_row = height_ - 1 - ty;
    for (int col = 0; col < width; ++col) {
      const int tx = x + col;
      // Clipping skips single pixels, while the source offset still uses the full block width, so
      // a partly visible block keeps its alignment.
      if (tx < 0 || tx >= width_) continue;
      std::memcpy(&pixels_[(static_cast<size_t>(dest_row) * width_ + tx) * 4],
                  rgba + (static_cast<size_t>(row) * width + col) * 4, 4);
    }
  }
}

RenderTexture::RenderTexture(int width, int height)
    : width_(1), height_(1), id_(NextRenderResourceId()) {
  // The members start at 1x1 because Resize leaves them untouched when the size is out of range.
  Resize(width, height);
}

RenderTexture::~RenderTexture() {
  ReleaseRenderResource(id_);
}

void RenderTexture::Resize(int width, int height) {
  if (!ValidSize(width, height)) return;
  width_ = width;
  height_ = height;
}

}  // namespace eng
