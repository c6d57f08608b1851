#include "tools/mapgen/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace mapgen {
namespace {

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Rgb {
  float r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}

// Multi-octave noise, 0..1.
float Fractal(float x, float y, uint32_t seed) {
  float sum = 0, amp = 0.5f, total = 0;
  for (int o = 0; o < 4; ++o) {
    sum += Noise2(x, y, seed + o * 101) * amp;
    total += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5f;
  }
  return sum / total;
}

// Pixel noise, -1..1.
float Grain(int x, int y, uint32_t seed) {
  return (Hash(static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u + seed) &
          0xffff) /
             32767.5f -
         1.0f;
}

void FillNoise(Image& img, Rgb base, float noise_amount, float grain, float freq, uint32_t seed) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Tileable: sample noise on a torus of the period of the image.
      const float fx = static_cast<float>(x) / img.width, fy = static_cast<float>(y) / img.height;
      const float n = (Fractal(fx * freq, fy * freq, seed) * (1 - fx) * (1 - fy) +
                       Fractal((fx - 1) * freq, fy * freq, seed) * fx * (1 - fy) +
                       Fractal(fx * freq, (fy - 1) * freq, seed) * (1 - fx) * fy +
                       Fractal((fx - 1) * freq, (fy - 1) * freq, seed) * fx * fy);
      const float k = 1 + (n - 0.5f) * noise_amount + Grain(x, y, seed) * grain;
      img.Set(x, y, base.r * k, base.g * k, base.b * k);
    }
  }
}

// One storey of a facade: wall with a window in the middle; the image is one window bay.
void Facade(Image& img, Rgb wall, Rgb glass, Rgb frame, bool band, bool wide, uint32_t seed) {
  FillNoise(img, wall, 0.18f, 0.04f, 3, seed);
  const int w = img.width, h = img.height;
  const int x0 = wide ? w / 10 : w / 4, x1 = w - x0;
  const int y0 = h / 4, y1 = h - h / 6;
  for (int y = y0 - 3; y < y1 + 3; ++y) {
    for (int x = x0 - 3; x < x1 + 3; ++x) img.Set(x, y, frame.r, frame.g, frame.b);
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float t = static_cast<float>(y - y0) / (y1 - y0);
      const Rgb c = Mix(Scale(glass, 1.25f), Scale(glass, 0.75f), t);
      const bool mullion = wide && std::abs(x - w / 2) < 2;
      if (mullion) {
        img.Set(x, y, frame.r, frame.g, frame.b);
      } else {
        img.Set(x, y, c.r, c.g, c.b);
      }
    }
  }
  // Sill below each window, a cornice band at the floor line.
  for (int x = x0 - 5; x < x1 + 5; ++x) {
    for (int y = y0 - 7; y < y0 - 3; ++y)
      img.Set(x, y, wall.r * 0.7f, wall.g * 0.7f, wall.b * 0.7f);
  }
  if (band) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < w; ++x) img.Set(x, y, wall.r * 0.78f, wall.g * 0.78f, wall.b * 0.78f);
    }
  }
}

void Bricks(Image& img, Rgb brick, Rgb mortar, int rows, int cols, uint32_t seed) {
  const int bh = img.height / rows, bw = img.width / cols;
  for (int y = 0; y < img.height; ++y) {
    const int row = y / bh;
    const int shift = (row % 2) * bw / 2;
    for (int x = 0; x < img.width; ++x) {
      const int cx = (x + shift) % img.width;
      const bool joint = (y % bh) < 2 || (cx % bw) < 2;
      const uint32_t id = Hash(row * 131 + (cx / bw) + seed);
      const float k = 0.85f + (id & 255) / 255.0f * 0.3f + Grain(x, y, seed) * 0.04f;
      const Rgb c = joint ? mortar : Scale(brick, k);
      img.Set(x, y, c.r, c.g, c.b);
    }
  }
}

void Road(Image& img, bool markings) {
  FillNoise(img, {0.22f, 0.22f, 0.23f}, 0.25f, 0.08f, 6, 11);
  if (!markings) return;
  const int w = img.width, h = img.height;
  // The image spans the road's width across u; dashed centre line, solid edge lines.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w;
      const bool edge = (u > 0.04f && u < 0.06f) || (u > 0.94f && u < 0.96f);
      const bool centre = std::abs(u - 0.5f) < 0.012f && (y * 2 / h) == 0;
      if (edge) img.Set(x, y, 0.85f, 0.85f, 0.82f);
      if (centre) img.Set(x, y, 0.92f, 0.8f, 0.25f);
    }
  }
}

void Paving(Image& img, Rgb stone, int tiles, uint32_t seed) {
  const int t = img.width / tiles;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool joint = (x % t) < 1 || (y % t) < 1;
      const uint32_t id = Hash((y / t) * 977 + x / t + seed);
      const float k =
          joint ? 0.7f : 0.92f + (id & 255) / 255.0f * 0.14f + Grain(x, y, seed) * 0.03f;
      img.Set(x, y, stone.r * k, stone.g * k, stone.b * k);
    }
  }
}

void Planks(Image& img, Rgb wood, int count, uint32_t seed) {
  const int pw = img.width / count;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int plank = x / pw;
      const bool joint = (x % pw) < 2;
      const float streak = std::sin((y * 0.15f) + Noise2(x * 0.2f, y * 0.02f, seed) * 6) * 0.06f;
      const float k = joint ? 0.55f : 0.9f + ((Hash(plank + seed) & 255) / 255.0f) * 0.2f + streak;
      img.Set(x, y, wood.r * k, wood.g * k, wood.b * k);
    }
  }
}

void Corrugated(Image& img, Rgb metal) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float k =
          0.82f + 0.18f * std::sin(x * 2 * 3.14159f * 16 / img.width) + Grain(x, y, 5) * 0.03f;
      img.Set(x, y, metal.r * k, metal.g * k, metal.b * k);
    }
  }
}

void Roof(Image& img, Rgb base) {
  FillNoise(img, base, 0.3f, 0.1f, 5, 23);
  // A low parapet line on the tile edge gives roofs some structure from above.
  for (int i = 0; i < img.width; ++i) {
    for (int k = 0; k < 3; ++k) {
      img.Set(i, k, base.r * 0.7f, base.g * 0.7f, base.b * 0.7f);
      img.Set(k, i, base.r * 0.7f, base.g * 0.7f, base.b * 0.7f);
    }
  }
}

}  // namespace

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Noise2(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  auto h = [&](int a, int b) {
    return (Hash(static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 seed * 83492791u) &
            0xffff) /
           65535.0f;
  };
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * sx;
  const float b = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

void Image::Set(int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
  p[3] = Byte(a);
}

void Image::Get(int x, int y, float* r, float* g, float* b) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  *r = p[0] / 255.0f;
  *g = p[1] / 255.0f;
  *b = p[2] / 255.0f;
}

void Image::FillRect(int x0, int y0, int x1, int y1, float r, float g, float b) {
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) Set(x, y, r, g, b);
  }
}

bool Image::WritePng(const std::string& path, std::string* error) const {
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

const std::vector<std::string>& SurfaceTextureNames() {
  static const std::vector<std::string> names = {"facade_brick",
                                                 "facade_beige",
                                                 "facade_concrete",
                                                 "facade_glass",
                                                 "facade_white",
                                                 "facade_ochre",
                                                 "facade_darkglass",
                                                 "facade_green",
                                                 "facade_shop",
                                                 "roof",
                                                 "roof_dark",
                                                 "road",
                                                 "asphalt",
                                                 "pavement",
                                                 "plaza",
                                                 "grass",
                                                 "sand",
                                                 "concrete",
                                                 "snow",
                                                 "wood",
                                                 "metal",
                                                 "brick_wall",
                                                 "dirt",
                                                 "rock",
                                                 "seabed"};
  return names;
}

bool MakeSurfaceTexture(const std::string& name, Image* out) {
  Image img(128, 128);
  const Rgb glass{0.35f, 0.5f, 0.62f}, dark_frame{0.25f, 0.25f, 0.27f}, white{0.92f, 0.92f, 0.9f};
  if (name == "facade_brick") {
    Bricks(img, {0.62f, 0.3f, 0.22f}, {0.72f, 0.68f, 0.62f}, 16, 4, 3);
    Image win(128, 128);
    Facade(win, {0.62f, 0.3f, 0.22f}, glass, white, false, false, 3);
    for (int y = 32; y < 107; ++y) {
      for (int x = 29; x < 99; ++x) {
        float r, g, b;
        win.Get(x, y, &r, &g, &b);
        img.Set(x, y, r, g, b);
      }
    }
  } else if (name == "facade_beige") {
    Facade(img, {0.84f, 0.76f, 0.62f}, glass, white, true, false, 4);
  } else if (name == "facade_concrete") {
    Facade(img, {0.62f, 0.62f, 0.6f}, {0.3f, 0.38f, 0.45f}, dark_frame, true, true, 5);
  } else if (name == "facade_glass") {
    Facade(img, {0.55f, 0.62f, 0.68f}, {0.3f, 0.55f, 0.75f}, {0.7f, 0.74f, 0.78f}, false, true, 6);
  } else if (name == "facade_white") {
    Facade(img, {0.9f, 0.9f, 0.88f}, {0.28f, 0.42f, 0.55f}, {0.55f, 0.35f, 0.25f}, true, false, 7);
  } else if (name == "facade_ochre") {
    Facade(img, {0.86f, 0.64f, 0.36f}, glass, {0.95f, 0.92f, 0.85f}, true, false, 8);
  } else if (name == "facade_darkglass") {
    Facade(img, {0.2f, 0.22f, 0.26f}, {0.18f, 0.3f, 0.42f}, {0.45f, 0.47f, 0.5f}, false, true, 9);
  } else if (name == "facade_green") {
    Facade(img, {0.6f, 0.74f, 0.62f}, glass, white, true, false, 10);
  } else if (name == "facade_shop") {
    Facade(img, {0.78f, 0.7f, 0.66f}, {0.45f, 0.6f, 0.7f}, {0.6f, 0.2f, 0.18f}, true, true, 12);
  } else if (name == "roof") {
    Roof(img, {0.5f, 0.49f, 0.47f});
  } else if (name == "roof_dark") {
    Roof(img, {0.34f, 0.3f, 0.3f});
  } else if (name == "road") {
    Road(img, true);
  } else if (name == "asphalt") {
    Road(img, false);
  } else if (name == "pavement") {
    Paving(img, {0.66f, 0.64f, 0.6f}, 4, 13);
  } else if (name == "plaza") {
    Paving(img, {0.78f, 0.72f, 0.64f}, 8, 14);
  } else if (name == "grass") {
    FillNoise(img, {0.3f, 0.55f, 0.22f}, 0.45f, 0.12f, 4, 15);
  } else if (name == "sand") {
    FillNoise(img, {0.86f, 0.78f, 0.56f}, 0.25f, 0.1f, 5, 16);
  } else if (name == "concrete") {
    FillNoise(img, {0.6f, 0.6f, 0.58f}, 0.22f, 0.06f, 4, 17);
  } else if (name == "snow") {
    FillNoise(img, {0.93f, 0.95f, 0.98f}, 0.1f, 0.04f, 4, 18);
  } else if (name == "wood") {
    Planks(img, {0.55f, 0.38f, 0.22f}, 4, 19);
  } else if (name == "metal") {
    Corrugated(img, {0.8f, 0.8f, 0.8f});
  } else if (name == "brick_wall") {
    Bricks(img, {0.6f, 0.34f, 0.26f}, {0.7f, 0.68f, 0.62f}, 8, 4, 20);
  } else if (name == "dirt") {
    FillNoise(img, {0.5f, 0.4f, 0.28f}, 0.35f, 0.1f, 5, 21);
  } else if (name == "rock") {
    FillNoise(img, {0.52f, 0.5f, 0.48f}, 0.6f, 0.08f, 3, 22);
  } else if (name == "seabed") {
    FillNoise(img, {0.55f, 0.52f, 0.4f}, 0.35f, 0.06f, 3, 24);
  } else {
    return false;
  }
  *out = std::move(img);
  return true;
}

Image MakeFlag(int pattern, const float (&a)[3], const float (&b)[3], const float (&c)[3]) {
  Image img(96, 64);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float* col = a;
      const float fx = x / 96.0f, fy = y / 64.0f;
      switch (pattern % 4) {
        case 0:  // three vertical bands
          col = fx < 1 / 3.0f ? a : (fx < 2 / 3.0f ? b : c);
          break;
        case 1:  // three horizontal bands
          col = fy < 1 / 3.0f ? a : (fy < 2 / 3.0f ? b : c);
          break;
        case 2: {  // cross
          const bool cross = std::abs(fx - 0.36f) < 0.08f || std::abs(fy - 0.5f) < 0.11f;
          col = cross ? b : a;
          break;
        }
        default: {  // disc on a field with a band
          const float dx = (fx - 0.5f) * 1.5f, dy = fy - 0.5f;
          col = dx * dx + dy * dy < 0.06f ? b : (fy > 0.8f ? c : a);
          break;
        }
      }
      img.Set(x, y, col[0], col[1], col[2]);
    }
  }
  return img;
}

namespace {

// Half width of a heater shield at height v (-1 top .. 1 bottom point), 0 outside.
float ShieldHalfWidth(float v) {
  if (v < -0.85f || v > 0.95f) return 0;
  if (v < 0.05f) return 0.78f;
  const float t = (v - 0.05f) / 0.9f;
  return 0.78f * std::sqrt(std::max(0.0f, 1 - t * t));
}

}  // namespace

Image MakeShieldIcon(const float (&fill)[3]) {
  constexpr int kSize = 64;
  constexpr float kOutline = 0.1f;
  Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      const float half = ShieldHalfWidth(v);
      const float inner = ShieldHalfWidth(v > 0 ? v + kOutline : v - kOutline);
      if (std::abs(u) >= half) {
        img.Set(x, y, 0, 0, 0, 0);
      } else if (std::abs(u) >= half - kOutline || std::abs(u) >= inner) {
        img.Set(x, y, 1, 1, 1, 1);
      } else {
        img.Set(x, y, fill[0], fill[1], fill[2], 0.85f);
      }
    }
  }
  return img;
}

}  // namespace mapgen
