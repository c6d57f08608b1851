/*
 * Turns distance functions into anti-aliased pixels. The shape makers return closures that own
 * copies of their inputs, so shapes can be nested and outlive their arguments; nothing is computed
 * until Canvas paints. Painting asks the shape for its distance at each pixel centre, turns that
 * into coverage and blends the colour over a float buffer. WritePng rounds the buffer to bytes at
 * the end, so repeated painting loses no precision to 8 bits.
 */
#include "tools/hudgen/sdf.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace hudgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float Length(P p) {
  return std::sqrt(p.x * p.x + p.y * p.y);
}

P Minus(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}

float Dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}

uint8_t Byte(float v) {
  // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 128.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 0) {}

// Source-over blending with straight alpha. The division by the new alpha takes the weight back
// out of the colour, so white at half coverage on an empty pixel stays pure white with alpha 0.5.
// The caller must keep x and y inside the picture.
void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
  float* d = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float a = c.a * coverage;
  const float out_a = a + d[3] * (1 - a);
  // Avoids dividing by zero when both the paint and the pixel are fully transparent.
  if (out_a <= 0) return;
  for (int i = 0; i < 3; ++i) {
    const float src = i == 0 ? c.r : i == 1 ? c.g : c.b;
    d[i] = (src * a + d[i] * d[3] * (1 - a)) / out_a;
  }
  // Stored last, because the loop above still needs the old alpha.
  d[3] = out_a;
}

void Canvas::Paint(const Shape& shape, const Rgba& colour, float feather) {
  PaintWith(
      shape, [&colour](P) { return colour; }, feather);
}

void Canvas::PaintWith(const Shape& shape, const std::function<Rgba(P)>& colour, float feather) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // With a feather of 1, a distance of -0.5 or less covers the pixel fully, 0 covers half and
      // 0.5 or more nothing. The feather is a divisor and must be above zero.
      const float coverage = std::clamp(0.5f - shape(p) / feather, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, colour(p), coverage);
    }
  }
}

bool Canvas::WritePng(const std::string& path, std::string* error) const {
  std::vector<uint8_t> bytes(rgba_.size());
  for (size_t i = 0; i < rgba_.size(); ++i) bytes[i] = Byte(rgba_[i]);
  if (stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) return true;
  *error = "cannot write " + path;
  return false;
}

Shape Circle(P centre, float radius) {
  return [=](P p) { return Length(Minus(p, centre)) - radius; };
}

Shape Ring(P centre, float radius, float thickness) {
  return [=](P p) { return std::fabs(Length(Minus(p, centre)) - radius) - thickness / 2; };
}

Shape Segment(P a, P b, float half_width) {
  return [=](P p) {
    const P pa = Minus(p, a), ba = Minus(b, a);
    // Finds the nearest point along the segment, held between its ends. The 1e-6 floor prevents a
    // division by zero when a equals b, which yields a disc.
    const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - half_width;
  };
}

Shape RoundBox(P centre, P half_size, float corner) {
  return [=](P p) {
    // Measures to a box shrunk by `corner`, then takes `corner` off again, which rounds the
    // corners and keeps the outer size. With half size 10 and corner 4, a point 10 to the right
    // gives 4 - 4 = 0, on the edge.
    const float qx = std::fabs(p.x - centre.x) - half_size.x + corner;
    const float qy = std::fabs(p.y - centre.y) - half_size.y + corner;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

Shape Polygon(std::vector<P> v) {
  return [v = std::move(v)](P p) {
    // Tracks the smallest squared distance to an edge and takes one root at the end. At least one
    // corner is required, as v[0] is read unchecked.
    float d = Dot(Minus(p, v[0]), Minus(p, v[0]));
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const P e = Minus(v[j], v[i]), w = Minus(p, v[i]);
      const float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
      const P b{w.x - e.x * h, w.y - e.y * h};
      d = std::min(d, Dot(b, b));
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // The sign flips for each edge that a horizontal ray from p crosses, so an odd number of
      // crossings means inside, whatever the winding.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Shape Arc(P centre, float radius, float thickness, float from, float to) {
  const float a0 = from * kPi / 180, a1 = to * kPi / 180;
  const P start{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
  const P end{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
  return [=](P p) {
    // atan2 gives -180 to 180 degrees, and the loop adds turns until the angle reaches the start.
    // For 270 to 450, a point straight right goes from 0 to 360 and counts as inside. Turns are
    // never subtracted, so `from` should not be below -180.
    float a = std::atan2(p.y - centre.y, p.x - centre.x);
    while (a < a0) a += 2 * kPi;
    if (a <= a1) return std::fabs(Length(Minus(p, centre)) - radius) - thickness / 2;
    return std::min(Length(Minus(p, start)), Length(Minus(p, end))) - thickness / 2;
  };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](P p) {
    // The large start value puts an empty list far outside everywhere, so it paints nothing.
    float d = 1e9f;
    for (const Shape& s : shapes) d = std::min(d, s(p));
    return d;
  };
}

Shape Subtract(Shape shape, Shape cut) {
  return [=](P p) { return std::max(shape(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  // The larger distance is negative only where both shapes are. Outside a corner it can be less
  // than the true distance, but the edge stays in place.
  return [=](P p) { return std::max(a(p), b(p)); };
}

Shape Outline(Shape shape, float thickness) {
  return [=](P p) { return std::fabs(shape(p)) - thickness / 2; };
}

Shape Grow(Shape shape, float amount) {
  return [=](P p) { return shape(p) - amount; };
}

}  // namespace hudgen
