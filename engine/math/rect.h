#pragma once
// Axis-aligned 2D rectangle given by its corner (x, y) and size. Width or height may be
// negative; such a rect contains no point unless a call allows inverse rects.
#include <iosfwd>

#include "engine/math/vector2.h"

namespace eng {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_value, float y_value, float width_value, float height_value)
      : x(x_value), y(y_value), width(width_value), height(height_value) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect Zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMin() const { return y; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Moving a min edge keeps the matching max edge in place.
  constexpr void SetXMin(float value) {
    const float old_max = xMax();
    x = value;
    width = old_max - x;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMin(float value) {
    const float old_max = yMax();
    y = value;
    height = old_max - y;
  }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetMin(const Vector2& value) {
    SetXMin(value.x);
    SetYMin(value.y);
  }
  constexpr void SetMax(const Vector2& value) {
    SetXMax(value.x);
    SetYMax(value.y);
  }
  constexpr void SetCenter(const Vector2& value) {
    x = value.x - width * 0.5f;
    y = value.y - height * 0.5f;
  }
  constexpr void SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
  }
  constexpr void SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
  }

  // Left and bottom edges are inside, right and top edges outside.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // With allow_inverse a negative width or height counts as its mirror image.
  constexpr bool Contains(const Vector2& p, bool allow_inverse) const {
    return allow_inverse ? Normalized().Contains(p) : Contains(p);
  }
  // True when the interiors overlap (touching edges do not count).
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
  }
  constexpr bool Overlaps(const Rect& other, bool allow_inverse) const {
    return allow_inverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
  }
  // Same area with non-negative width and height.
  constexpr Rect Normalized() const {
    Rect r = *this;
    if (r.width < 0.0f) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0.0f) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace eng
