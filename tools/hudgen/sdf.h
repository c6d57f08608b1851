#pragma once
// Anti-aliased 2D drawing from signed distances: a shape is a function giving, for a point in
// pixels, its distance to the shape's edge (negative inside). Painting covers each pixel by how
// far its centre lies inside, so every edge is smooth at any picture size.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hudgen {

struct P {
  float x = 0, y = 0;
};

using Shape = std::function<float(P)>;

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// An RGBA picture with straight alpha, painted "over" what it holds.
class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Paints the shape in `colour`; `feather` widens the soft edge (pixels).
  void Paint(const Shape& shape, const Rgba& colour, float feather = 1);
  // Paints with a colour that varies over the picture (gradients).
  void PaintWith(const Shape& shape, const std::function<Rgba(P)>& colour, float feather = 1);
  bool WritePng(const std::string& path, std::string* error) const;

 private:
  void Blend(int x, int y, const Rgba& c, float coverage);
  int width_, height_;
  std::vector<float> rgba_;
};

// Primitives, in pixels.
Shape Circle(P centre, float radius);
Shape Ring(P centre, float radius, float thickness);
// A capsule along a segment: `half_width` around the segment from a to b.
Shape Segment(P a, P b, float half_width);
Shape RoundBox(P centre, P half_size, float corner);
// A simple polygon, corners in order (either winding).
Shape Polygon(std::vector<P> corners);
// Part of a ring, from angle `from` to `to` (degrees, clockwise on screen from +x), round caps.
Shape Arc(P centre, float radius, float thickness, float from, float to);

// Combinations.
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape shape, Shape cut);
Shape Intersect(Shape a, Shape b);
// The shape's outline, `thickness` wide, centred on its edge.
Shape Outline(Shape shape, float thickness);
// The shape grown by `amount` pixels.
Shape Grow(Shape shape, float amount);

}  // namespace hudgen
