/*
 * Paints small RGBA pictures pixel by pixel from hashes and noise, so the same name or pattern
 * gives the same picture on a later run. MakeSurfaceTexture picks a painter by name; the painter
 * lays a base coat, and later passes shade or overwrite it through Shade and Set. The randomness
 * comes from Hash, directly or through Noise2, Fractal and Tiled, with seeds written into the
 * calls and no shared state. Order matters within a painter, since a pass works on the bytes the
 * last one left. Flags and the shield are computed in a single pass, and WritePng saves a finished
 * image.
 */
#include "tools/mapgen/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace mapgen {
namespace {

// Rounds to the nearest byte, so 0.5 gives 127.5 + 0.5 = 128. The clamp must come first: painters
// push colours past 1, and converting a float beyond the byte range is undefined.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Channels are nominally 0..1 but may leave that range between steps; Set clamps them when it
// stores the pixel.
struct Rgb {
  float r, g, b;
};

// Gives a at t = 0 and b at t = 1. Nothing clamps t here, so callers keep it within 0..1.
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
    // The seed moves with the octave so that the finer layers don't repeat the lattice values of
    // the coarser ones.
    sum += Noise2(x, y, seed + o * 101) * amp;
    total += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5f;
  }
  // The four weights add up to 0.9375, so dividing by them stretches the sum back to the full
  // 0..1.
  return sum / total;
}

// Pixel noise, -1..1.
float Grain(int x, int y, uint32_t seed) {
  // The low 16 bits run from 0 to 65535; divided by 32767.5 and lowered by 1 they cover -1..1
  // evenly.
  return (Hash(static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u + seed) &
          0xffff) /
             32767.5f -
         1.0f;
}

// Fractal noise that tiles with the image: four samples blended across the seams, 0..1.
float Tiled(const Image& img, int x, int y, float freq, uint32_t seed) {
  const float fx = static_cast<float>(x) / img.width, fy = static_cast<float>(y) / img.height;
  // The four weights sum to 1. Near the right edge fx approaches 1 and nearly all weight sits on
  // the sample at (fx - 1) * freq, close to 0, which is what the left edge shows; the same holds
  // for top and bottom. The shifted samples have negative coordinates, so Noise2 must handle
  // those.
  return Fractal(fx * freq, fy * freq, seed) * (1 - fx) * (1 - fy) +
         Fractal((fx - 1) * freq, fy * freq, seed) * fx * (1 - fy) +
         Fractal(fx * freq, (fy - 1) * freq, seed) * (1 - fx) * fy +
         Fractal((fx - 1) * freq, (fy - 1) * freq, seed) * fx * fy;
}

// True for about `rate` of the pixels, scattered.
bool Speck(int x, int y, uint32_t seed, float rate) {
  // A rate of 0.01 sets the limit at 655.35, which 656 of the 65536 possible values pass. Passes
  // over one image use different seeds, or their specks would land on the same pixels.
  return (Hash(static_cast<uint32_t>(x) * 92821u + static_cast<uint32_t>(y) * 68917u + seed) &
          0xffff) < rate * 65535.0f;
}

// Multiplies the stored colour, so repeated calls on a pixel compound: 0.6 twice leaves 0.36. Set
// is called without alpha, which makes the pixel opaque.
void Shade(Image& img, int x, int y, float k) {
  float r, g, b;
  img.Get(x, y, &r, &g, &b);
  img.Set(x, y, r * k, g * k, b * k);
}

// Varies brightness only, keeping the hue of base. With noise_amount 0.18 and grain 0.04 the
// factor stays within 1 ± 0.13.
void FillNoise(Image& img, Rgb base, float noise_amount, float grain, float freq, uint32_t seed) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const float n = Tiled(img, x, y, freq, seed);
      const float k = 1 + (n - 0.5f) * noise_amount + Grain(x, y, seed) * grain;
      img.Set(x, y, base.r * k, base.g * k, base.b * k);
    }
  }
}

// Two colours blended by broad patches, with fine grain on top.
void FillPatches(Image& img, Rgb a, Rgb b, float freq, float grain, uint32_t seed) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Stretches the middle of the noise to the full blend: up to 0.35 is pure a, from about 0.65
      // pure b. Without the stretch the patches would be faint, as summed octaves gather around
      // 0.5.
      const float t = std::clamp((Tiled(img, x, y, freq, seed) - 0.35f) * 3.3f, 0.0f, 1.0f);
      const Rgb c = Scale(Mix(a, b, t), 1 + Grain(x, y, seed) * grain);
      img.Set(x, y, c.r, c.g, c.b);
    }
  }
}

// A crack: a random walk of dark pixels that wraps round the tile.
void Crack(Image& img, int x, int y, int steps, uint32_t seed) {
  // The starting heading is anywhere in a full turn, 6.283 being two pi.
  float dir = (Hash(seed) & 1023) / 1023.0f * 6.283f;
  for (int i = 0; i < steps; ++i) {
    // Turns by at most 0.45 radians a step, so the line wanders without doubling back at once.
    dir += ((Hash(seed + i * 31u) & 255) / 255.0f - 0.5f) * 0.9f;
    // Rounding the cosine and sine gives -1, 0 or 1, and never 0 for both, so the walk moves to a
    // neighbouring pixel at each step. Adding the width keeps the remainder from going negative
    // when x steps left of 0.
    x = (x + static_cast<int>(std::lround(std::cos(dir))) + img.width) % img.width;
    y = (y + static_cast<int>(std::lround(std::sin(dir))) + img.height) % img.height;
    Shade(img, x, y, 0.6f);
  }
}

void Grass(Image& img) {
  FillPatches(img, {0.26f, 0.5f, 0.18f}, {0.4f, 0.58f, 0.22f}, 3, 0.08f, 15);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Blades: short upright streaks, light and dark.
      const float blade = Noise2(x * 0.9f, y * 0.12f, 151) - 0.5f;
      // The noise coordinate moves 0.9 per pixel across but only 0.12 down, so a streak is about
      // one pixel wide and eight tall.
      Shade(img, x, y, 1 + blade * 0.35f);
      if (Tiled(img, x, y, 2, 152) > 0.68f) Shade(img, x, y, 1.12f);  // dry patches
      // Overwrites instead of shading, so these pale yellow dots keep their colour whatever blade
      // or patch lies beneath.
      if (Speck(x, y, 153, 0.0015f)) img.Set(x, y, 0.95f, 0.92f, 0.55f);
    }
  }
}

void Sand(Image& img) {
  FillPatches(img, {0.84f, 0.75f, 0.54f}, {0.9f, 0.82f, 0.62f}, 3, 0.1f, 16);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Wind ripples, bent by the noise; 8 waves a tile so that they wrap.
      const float bend = Tiled(img, x, y, 2, 161) * 2.5f;
      // Eight whole turns over the height bring the sine back to its start at the bottom edge, and
      // the bend tiles as well. A fractional wave count would show a seam.
      const float v = static_cast<float>(y) / img.height * 8 * 6.283f + bend;
      Shade(img, x, y, 1 + std::sin(v) * 0.05f);
      if (Speck(x, y, 162, 0.004f)) Shade(img, x, y, 0.7f);
    }
  }
}

// Glints overwrite with full white and grit multiplies afterwards, so a pixel picked by both ends
// at 0.9.
void Snow(Image& img) {
  FillPatches(img, {0.88f, 0.91f, 0.96f}, {0.96f, 0.97f, 0.99f}, 3, 0.03f, 18);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (Speck(x, y, 181, 0.003f)) img.Set(x, y, 1, 1, 1);  // glints
      if (Speck(x, y, 182, 0.002f)) Shade(img, x, y, 0.9f);  // footprints of grit
    }
  }
}

// Slabs with joints, stains and pores.
void Concrete(Image& img, Rgb base, int slabs, uint32_t seed) {
  FillPatches(img, Scale(base, 0.9f), Scale(base, 1.05f), 4, 0.05f, seed);
  // The max keeps the division valid for slabs = 0, which the joint test below then treats as no
  // joints at all.
  const int slab = img.width / std::max(1, slabs);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (Tiled(img, x, y, 6, seed + 1) > 0.66f) Shade(img, x, y, 0.9f);
      if (Speck(x, y, seed + 2, 0.01f)) Shade(img, x, y, 0.8f);
      // With 256 pixels and 2 slabs the joints fall on columns and rows 0, 1, 128 and 129. They
      // start at the image edge, so neighbouring repeats share the pattern.
      if (slabs > 0 && ((x % slab) < 2 || (y % slab) < 2)) Shade(img, x, y, 0.72f);
    }
  }
  for (int i = 0; i < 3; ++i) {
    // Cracks come last so that they run across joints and stains. The unsigned remainder keeps the
    // start inside the image.
    Crack(img, Hash(seed + i) % img.width, Hash(seed + 7 * i) % img.height, 60, seed + i);
  }
}

// Dark tar with light stones and a few cracks and patches.
void Asphalt(Image& img, uint32_t seed) {
  FillPatches(img, {0.2f, 0.2f, 0.21f}, {0.25f, 0.25f, 0.26f}, 3, 0.1f, seed);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // The tar is dark enough, at most about 0.29 with grain, that a factor of 1.35 gives grey
      // stones without clipping.
      if (Speck(x, y, seed + 1, 0.05f)) Shade(img, x, y, 1.35f);
      if (Tiled(img, x, y, 4, seed + 2) > 0.7f) Shade(img, x, y, 0.85f);  // patched
    }
  }
  for (int i = 0; i < 4; ++i) {
    Crack(img, Hash(seed + i) % img.width, Hash(seed + 5 * i) % img.height, 90, seed + 3 + i);
  }
}

void Plaster(Image& img, Rgb base, uint32_t seed) {
  FillPatches(img, Scale(base, 0.92f), base, 5, 0.04f, seed);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Trowel marks: soft arcs.
      const float arc = Noise2(x * 0.05f + y * 0.03f, y * 0.08f, seed + 1) - 0.5f;
      Shade(img, x, y, 1 + arc * 0.06f);
      // Damp and dirt gathering towards the foot of the wall.
      const float foot = static_cast<float>(y) / img.height;
      // Darkening starts at zero at 80 % of the height and grows evenly to 10 % at the last row,
      // so no edge shows: at 0.9 the factor is 0.95.
      if (foot > 0.8f) Shade(img, x, y, 1 - (foot - 0.8f) * 0.5f);
    }
  }
}

// The passes multiply, so a pebble in a damp patch ends at 1.3 * 0.85, about 1.1 times the ground
// colour.
void Dirt(Image& img) {
  FillPatches(img, {0.44f, 0.35f, 0.24f}, {0.56f, 0.45f, 0.31f}, 4, 0.1f, 21);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (Speck(x, y, 211, 0.01f)) Shade(img, x, y, 1.3f);  // pebbles
      if (Speck(x, y, 212, 0.01f)) Shade(img, x, y, 0.75f);
      if (Tiled(img, x, y, 3, 213) > 0.66f) Shade(img, x, y, 0.85f);  // damp
    }
  }
}

// Layered stone with cracks.
void Rock(Image& img) {
  FillNoise(img, {0.52f, 0.5f, 0.48f}, 0.5f, 0.06f, 3, 22);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Five whole waves keep the layers continuous across the top and bottom edges; the tiled
      // noise shifts them by up to 4 radians, which makes the bands fold.
      const float v = static_cast<float>(y) / img.height * 5 * 6.283f + Tiled(img, x, y, 2, 221) * 4;
      Shade(img, x, y, 1 + std::sin(v) * 0.08f);
    }
  }
  for (int i = 0; i < 5; ++i) Crack(img, Hash(220 + i) % img.width, Hash(230 + i) % img.height, 80, 240 + i);
}

// One storey of a facade: wall with a window in the middle; the image is one window bay.
void Facade(Image& img, Rgb wall, Rgb glass, Rgb frame, bool band, bool wide, uint32_t seed) {
  FillNoise(img, wall, 0.18f, 0.04f, 3, seed);
  const int w = img.width, h = img.height;
  // In a 128-pixel bay the narrow window spans columns 32 to 95 and the wide one 12 to 115. The
  // sides are symmetric, so bays repeat at even spacing.
  const int x0 = wide ? w / 10 : w / 4, x1 = w - x0;
  const int y0 = h / 4, y1 = h - h / 6;
  // Fills a rectangle three pixels larger than the window on each side; the glass drawn next
  // covers all but that rim, so the two loops must stay in this order.
  for (int y = y0 - 3; y < y1 + 3; ++y) {
    for (int x = x0 - 3; x < x1 + 3; ++x) img.Set(x, y, frame.r, frame.g, frame.b);
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Runs from 0 at y0 to almost 1 at the last glass row, fading the pane from 1.25 to 0.75 of
      // its colour like a reflected sky.
      const float t = static_cast<float>(y - y0) / (y1 - y0);
      const Rgb c = Mix(Scale(glass, 1.25f), Scale(glass, 0.75f), t);
      // A wide window gets a three-pixel bar in the middle, columns 63 to 65 of 128.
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
    // Sits directly against the frame: with y0 = 32 it fills rows 25 to 28, and the frame begins
    // at 29.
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
  // Rows and columns should divide the image evenly, as 256 / 16 = 16 and 256 / 8 = 32 do, or the
  // bond breaks at the repeat. More rows than pixels would make bh zero.
  const int bh = img.height / rows, bw = img.width / cols;
  for (int y = 0; y < img.height; ++y) {
    const int row = y / bh;
    const int shift = (row % 2) * bw / 2;
    for (int x = 0; x < img.width; ++x) {
      // Odd rows move by half a brick. Wrapping by the width gives both halves of a brick cut by
      // the image edge the same number, hence the same tone.
      const int cx = (x + shift) % img.width;
      const bool joint = (y % bh) < 2 || (cx % bw) < 2;
      // One hash per brick, not per pixel, so a whole brick shares a tone between 0.85 and 1.15
      // and only the grain varies inside it.
      const uint32_t id = Hash(row * 131 + (cx / bw) + seed);
      const float k = 0.85f + (id & 255) / 255.0f * 0.3f + Grain(x, y, seed) * 0.04f;
      const Rgb c = joint ? mortar : Scale(brick, k);
      img.Set(x, y, c.r, c.g, c.b);
    }
  }
}

void Road(Image& img, bool markings) {
  // The marked and the plain road share this seed, so their tar is identical where no line is
  // painted.
  Asphalt(img, 11);
  if (!markings) return;
  const int w = img.width, h = img.height;
  // The image spans the road's width across u; dashed centre line, solid edge lines.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w;
      // At 256 pixels these are columns 11 to 15 and 241 to 245.
      const bool edge = (u > 0.04f && u < 0.06f) || (u > 0.94f && u < 0.96f);
      // The integer division is 0 for the upper half of the image and 1 for the lower, giving one
      // dash and one gap per repeat. LookOf repeats the road every 12 along its length, so each is
      // 6 long.
      const bool centre = std::abs(u - 0.5f) < 0.012f && (y * 2 / h) == 0;
      if (edge) img.Set(x, y, 0.85f, 0.85f, 0.82f);
      if (centre) img.Set(x, y, 0.92f, 0.8f, 0.25f);
    }
  }
}

void Paving(Image& img, Rgb stone, int tiles, uint32_t seed) {
  // 256 pixels give 64-pixel stones for 4 tiles and 32 for 8; the count should divide the width
  // for the joints to meet across repeats.
  const int t = img.width / tiles;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool joint = (x % t) < 2 || (y % t) < 2;
      // Multiplying the row by 977 keeps stones of different rows on different hash inputs as long
      // as there are fewer than 977 columns.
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
      // The noise shifts the phase of a sine running down the plank, so the grain lines bend
      // instead of forming level stripes. It changes brightness by at most 6 %.
      const float streak = std::sin((y * 0.15f) + Noise2(x * 0.2f, y * 0.02f, seed) * 6) * 0.06f;
      const float k = joint ? 0.55f : 0.9f + ((Hash(plank + seed) & 255) / 255.0f) * 0.2f + streak;
      img.Set(x, y, wood.r * k, wood.g * k, wood.b * k);
    }
  }
  // A knot on every other plank and two nails at each plank's end.
  for (int plank = 0; plank < count; ++plank) {
    const int cx = plank * pw + pw / 2, cy = static_cast<int>(Hash(plank + seed * 3) % img.height);
    for (int dy = -6; dy <= 6 && plank % 2 == 0; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        // The inequality cuts an upright ellipse out of the box, reaching 2 pixels sideways and 5
        // up and down. Only y wraps, because a knot at mid-plank stays clear of the left and right
        // edges.
        if (dx * dx * 4 + dy * dy < 30) Shade(img, cx + dx, (cy + dy + img.height) % img.height, 0.7f);
      }
    }
    for (int side : {-1, 1}) img.FillRect(cx + side * pw / 4 - 1, 4, cx + side * pw / 4 + 1, 6, 0.2f, 0.18f, 0.16f);
  }
}

void Corrugated(Image& img, Rgb metal) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Sixteen whole waves across the width let the sheet repeat without a seam; brightness
      // swings between 0.64 and 1 before grain.
      const float k =
          0.82f + 0.18f * std::sin(x * 2 * 3.14159f * 16 / img.width) + Grain(x, y, 5) * 0.03f;
      // Rust runs down from the fixings.
      const float rust = std::clamp((Noise2(x * 0.08f, y * 0.01f, 51) - 0.68f) * 4, 0.0f, 1.0f);
      // Rust appears only where the noise exceeds 0.68 and covers at most 45 %, so the ridges show
      // through. Both colours carry the same k for that reason.
      const Rgb c = Mix(Scale(metal, k), Scale(Rgb{0.55f, 0.32f, 0.18f}, k), rust * 0.45f);
      img.Set(x, y, c.r, c.g, c.b);
    }
  }
  // At 256 pixels the fixings stand every 32, two waves apart, beginning at column 4, where the
  // sine peaks, so each sits on a ridge.
  for (int x = 4; x < img.width; x += img.width / 8) img.FillRect(x, 3, x + 3, 6, 0.35f, 0.35f, 0.36f);
}

void Roof(Image& img, Rgb base) {
  FillNoise(img, base, 0.3f, 0.1f, 5, 23);
  // A low parapet line on the tile edge gives roofs some structure from above.
  for (int i = 0; i < img.width; ++i) {
    // One index walks both the top row and the left column, which relies on the image being
    // square. Only two edges are drawn, since the next repeat supplies the others.
    for (int k = 0; k < 3; ++k) {
      img.Set(i, k, base.r * 0.7f, base.g * 0.7f, base.b * 0.7f);
      img.Set(k, i, base.r * 0.7f, base.g * 0.7f, base.b * 0.7f);
    }
  }
}

// Rows of clay tiles: each tile rounded across, shadowed under the row above.
void RoofTiles(Image& img, Rgb clay, uint32_t seed) {
  const int rows = 8, cols = 8;
  const int th = img.height / rows, tw = img.width / cols;
  for (int y = 0; y < img.height; ++y) {
    const int row = y / th;
    const int shift = (row % 2) * tw / 2;
    const float down = static_cast<float>(y % th) / th;
    for (int x = 0; x < img.width; ++x) {
      // Shifts odd rows by half a tile and wraps, so a tile split by the image edge keeps one tone
      // and one curve.
      const int cx = (x + shift) % img.width;
      const float across = static_cast<float>(cx % tw) / tw;
      const uint32_t id = Hash(row * 61 + cx / tw + seed);
      // The half sine is 0.78 at the tile's sides and 1.08 in its middle, which reads as a rounded
      // back.
      const float round = 0.78f + 0.3f * std::sin(across * 3.14159f);
      // With 32-pixel tiles the shadow covers the first four pixel rows, as 3 / 32 is below 0.12
      // and 4 / 32 is not.
      const float lap = down < 0.12f ? 0.6f : 1.0f;
      const float k = round * lap * (0.88f + (id & 255) / 255.0f * 0.22f) + Grain(x, y, seed) * 0.04f;
      img.Set(x, y, clay.r * k, clay.g * k, clay.b * k);
    }
  }
}

}  // namespace

// Xor-shifts and odd multipliers are each reversible, so different inputs give different 32-bit
// results; only the masked low bits can coincide. Zero maps to zero. Changing a constant redraws
// all the noise-based textures.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Hashes the four lattice points around the position and blends between them. Using floor rather
// than a plain cast keeps tx and ty within 0..1 for negative coordinates, which Tiled passes in.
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
  // The smoothstep curve has zero slope at the lattice points, so cells join without visible
  // creases; a quarter of the way across, the weight is 0.156.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * sx;
  const float b = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

// Drops pixels outside the image, so painters may draw past the edges. Rows are stored from y = 0
// on, four bytes a pixel.
void Image::Set(int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
  p[3] = Byte(a);
}

// Clamps to the nearest edge pixel instead of failing, unlike Set, which ignores such positions.
// The image must have at least one pixel, or the clamp bounds would be reversed.
void Image::Get(int x, int y, float* r, float* g, float* b) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  *r = p[0] / 255.0f;
  *g = p[1] / 255.0f;
  *b = p[2] / 255.0f;
}

// The far corner is exclusive: 4 to 6 covers two pixels. An inverted or wholly outside rectangle
// draws nothing.
void Image::FillRect(int x0, int y0, int x1, int y1, float r, float g, float b) {
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) Set(x, y, r, g, b);
  }
}

// Needs the target folder to exist. The last argument is the byte length of a row, without
// padding; error is written only on failure.
bool Image::WritePng(const std::string& path, std::string* error) const {
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// Must agree with the branches of MakeSurfaceTexture: a name listed only here gets no file, and
// one handled only there is never asked for. The list is built on the first call and shared
// afterwards.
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
                                                 "seabed",
                                                 "plaster",
                                                 "roof_tiles",
                                                 "water_ripples"};
  return names;
}

// Works on a local image and moves it to out at the end, so an unknown name leaves out untouched.
bool MakeSurfaceTexture(const std::string& name, Image* out) {
  // Facades are one window bay; grounds and materials get more pixels for their detail.
  Image img = name.rfind("facade_", 0) == 0 ? Image(128, 128) : Image(256, 256);
  const Rgb glass{0.35f, 0.5f, 0.62f}, dark_frame{0.25f, 0.25f, 0.27f}, white{0.92f, 0.92f, 0.9f};
  if (name == "facade_brick") {
    Bricks(img, {0.62f, 0.3f, 0.22f}, {0.72f, 0.68f, 0.62f}, 16, 4, 3);
    Image win(128, 128);
    Facade(win, {0.62f, 0.3f, 0.22f}, glass, white, false, false, 3);
    // Copies the window of a second picture onto the bricks. The limits follow Facade's narrow
    // layout at 128 pixels: columns 32 to 95 of glass plus three of frame on each side, rows 32 to
    // 106 of glass. Changing either size or layout means changing these numbers.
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
    Grass(img);
  } else if (name == "sand") {
    Sand(img);
  } else if (name == "concrete") {
    Concrete(img, {0.6f, 0.6f, 0.58f}, 2, 17);
  } else if (name == "snow") {
    Snow(img);
  } else if (name == "wood") {
    Planks(img, {0.55f, 0.38f, 0.22f}, 6, 19);
  } else if (name == "metal") {
    Corrugated(img, {0.8f, 0.8f, 0.8f});
  } else if (name == "brick_wall") {
    Bricks(img, {0.6f, 0.34f, 0.26f}, {0.7f, 0.68f, 0.62f}, 16, 8, 20);
  } else if (name == "dirt") {
    Dirt(img);
  } else if (name == "rock") {
    Rock(img);
  } else if (name == "seabed") {
    FillNoise(img, {0.55f, 0.52f, 0.4f}, 0.35f, 0.06f, 3, 24);
  } else if (name == "roof_tiles") {
    RoofTiles(img, {0.68f, 0.3f, 0.2f}, 26);
  } else if (name == "water_ripples") {
    FillNoise(img, {0.2f, 0.42f, 0.55f}, 0.6f, 0.03f, 5, 27);
  } else if (name == "plaster") {
    Plaster(img, {0.88f, 0.84f, 0.76f}, 25);
  } else {
    return false;
  }
  *out = std::move(img);
  return true;
}

// Patterns repeat after four, so 5 draws the same layout as 1. The cross uses only a and b.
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
          // The upright bar sits left of the middle. On 96 by 64 pixels the bars come out 16 and
          // 15 wide, nearly equal despite the different limits.
          const bool cross = std::abs(fx - 0.36f) < 0.08f || std::abs(fy - 0.5f) < 0.11f;
          col = cross ? b : a;
          break;
        }
        default: {  // disc on a field with a band
          // The factor 1.5 undoes the 96:64 shape so that the disc is round. Its radius is about
          // 0.245 of the height, so it ends near 0.745, clear of the band below 0.8.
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
  // Straight sides down to 0.05, then a quarter ellipse closing at 0.95: at v = 0.5, t is 0.5 and
  // the half width about 0.675. The max guards the root against rounding just above t = 1.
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
      // Samples at pixel centres over -1..1, which makes the shield symmetric from left to right.
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      const float half = ShieldHalfWidth(v);
      // Looks up the width one outline further from the centre line. Where that point lies outside
      // the shield the result is 0, so the whole row becomes rim; this draws the top edge and
      // thickens the curve at the point.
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
