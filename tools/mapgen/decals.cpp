/*
 * Draws the decal pictures from small shape functions and builds the JSON catalogue and groups
 * that refer to them. A design's place in one table is its decal number, which gives its picture's
 * file name and its price; country flags are numbered after the designs. Groups are cut from the
 * entry count in runs of six, so table, prices and group size have to change together. Pictures
 * are written for the designs alone, while flag entries just name files under textures/flags.
 */
#include "tools/mapgen/decals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "tools/mapgen/catalogue.h"
#include "tools/mapgen/image.h"

namespace mapgen {
namespace {

constexpr int kSize = 64;
// The table's 24 designs fill exactly four groups; a count that is no multiple of six would let
// flags share a group with designs.
constexpr int kPerGroup = 6;
constexpr float kPi = 3.14159265f;

// A shape as a coverage test over u, v in -1..1 (v up).
using Shape = std::function<bool(float u, float v)>;

struct Colours {
  float a[3];
  float b[3];
};

// The angle runs from the upward axis, so one of the five spikes points up; cubing narrows them,
// and the radius swings between 0.38 and 0.88.
bool Star(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  const float angle = std::atan2(u, v);
  const float spike = std::cos(angle * 5) * 0.5f + 0.5f;
  return r < 0.38f + 0.5f * spike * spike * spike;
}

bool Chevron(float u, float v) {
  const float d = v + std::abs(u) * 0.9f;
  return std::abs(u) < 0.9f && ((d > -0.2f && d < 0.25f) || (d > 0.45f && d < 0.9f));
}

bool Target(float u, float v) {
  const float r = std::sqrt(u * u + v * v);
  return r < 0.95f && (r < 0.22f || (r > 0.42f && r < 0.6f) || r > 0.8f);
}

// The lower half is the upper one turned by 180 degrees; they overlap for v between 0 and 0.12,
// which joins them.
bool Bolt(float u, float v) {
  const bool upper = v > 0 && u > -0.35f + v * 0.2f - 0.25f && u < 0.15f + v * 0.45f && v < 0.95f;
  const bool lower = v <= 0.12f && u > -0.15f + v * 0.45f && u < 0.35f + v * 0.2f + 0.25f &&
                     v > -0.95f;
  return upper || lower;
}

bool Diamond(float u, float v) {
  return std::abs(u) + std::abs(v) < 0.9f && std::abs(u) + std::abs(v) > 0.45f;
}

bool Stripes(float u, float v) {
  // Adding 4 keeps fmod's argument positive, as a negative remainder would pass the test every
  // time: u + v = -0.1 gives 3.9, remainder 0.4, a gap, where -0.1 itself would be painted.
  return std::abs(u) < 0.92f && std::abs(v) < 0.6f && std::fmod(u + v + 4, 0.5f) < 0.25f;
}

bool Heart(float u, float v) {
  const float x = u * 1.15f, y = v * 1.15f + 0.2f;
  const float a = x * x + y * y - 0.6f;
  return a * a * a - x * x * y * y * y < 0;
}

bool Skull(float u, float v) {
  const bool head = u * u + (v - 0.15f) * (v - 0.15f) < 0.5f;
  const bool jaw = std::abs(u) < 0.42f && v < -0.2f && v > -0.8f;
  const bool eye = (u + 0.28f) * (u + 0.28f) + (v - 0.12f) * (v - 0.12f) < 0.04f ||
                   (u - 0.28f) * (u - 0.28f) + (v - 0.12f) * (v - 0.12f) < 0.04f;
  const bool teeth = v < -0.45f && v > -0.8f && std::fmod(u + 4, 0.2f) < 0.05f;
  return (head || jaw) && !eye && !teeth;
}

struct Design {
  Shape shape;
  Colours colours;
  bool outline;
};

// Groups 0 to 3 are drawn; group 4 are the countries' flags.
const std::vector<Design>& Designs() {
  // Entry 13, the second design of the third group, costs 500 since 13 / 6 = 2. Inserting a design
  // in the middle renumbers all that follow.
  static const std::vector<Design> kDesigns = {
      // Free
      {Stripes, {{0.95f, 0.95f, 0.95f}, {0, 0, 0}}, false},
      {Target, {{0.9f, 0.15f, 0.1f}, {1, 1, 1}}, false},
      {Chevron, {{1, 0.8f, 0.1f}, {0, 0, 0}}, true},
      {Diamond, {{0.2f, 0.7f, 1}, {0, 0, 0}}, true},
      {Star, {{1, 1, 1}, {0, 0, 0}}, true},
      {Bolt, {{1, 0.9f, 0.1f}, {0, 0, 0}}, true},
      // Simple
      {Stripes, {{1, 0.55f, 0.05f}, {0, 0, 0}}, false},
      {Target, {{0.1f, 0.8f, 0.3f}, {0, 0, 0}}, false},
      {Chevron, {{0.9f, 0.1f, 0.1f}, {1, 1, 1}}, true},
      {Diamond, {{0.8f, 0.2f, 0.9f}, {1, 1, 1}}, true},
      {Star, {{0.2f, 0.4f, 1}, {1, 1, 1}}, true},
      {Heart, {{0.95f, 0.2f, 0.4f}, {1, 1, 1}}, true},
      // Exclusive
      {Skull, {{0.95f, 0.95f, 0.9f}, {0, 0, 0}}, true},
      {Star, {{1, 0.82f, 0.2f}, {0.35f, 0.2f, 0}}, true},
      {Bolt, {{0.3f, 0.95f, 1}, {0, 0.1f, 0.3f}}, true},
      {Skull, {{1, 0.82f, 0.2f}, {0.2f, 0.1f, 0}}, true},
      {Heart, {{1, 0.82f, 0.2f}, {0.3f, 0, 0}}, true},
      {Target, {{1, 0.82f, 0.2f}, {0, 0, 0}}, true},
      // Stickers
      {Heart, {{1, 0.5f, 0.7f}, {1, 1, 1}}, true},
      {Bolt, {{0.5f, 1, 0.3f}, {1, 1, 1}}, true},
      {Skull, {{0.6f, 1, 0.4f}, {1, 1, 1}}, true},
      {Star, {{1, 0.6f, 0.1f}, {1, 1, 1}}, true},
      {Chevron, {{0.3f, 0.9f, 1}, {1, 1, 1}}, true},
      {Diamond, {{1, 0.95f, 0.3f}, {1, 1, 1}}, true},
  };
  return kDesigns;
}

const int kPrices[] = {0, 100, 500, 200, 150};

std::string PicturePath(size_t i) {
  return "textures/decals/decal_" + std::to_string(i) + ".png";
}

// A shape in colour a on transparent; with outline, a rim of colour b around it.
Image Draw(const Design& d) {
  Image img(kSize, kSize);
  // Samples pixel centres: pixel 0 maps to -0.984 and pixel 63 to 0.984.
  const auto at = [](int p) { return (p + 0.5f) / kSize * 2 - 1; };
  // The picture is 2 units wide, so this is one and a half pixels.
  constexpr float kRim = 3.0f / kSize;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = at(x), v = -at(y);
      if (d.shape(u, v)) {
        // A painted pixel becomes rim when a point 1.5 pixels to any side falls outside the shape,
        // so the rim eats into the shape and never widens it.
        const bool edge = d.outline && (!d.shape(u + kRim, v) || !d.shape(u - kRim, v) ||
                                        !d.shape(u, v + kRim) || !d.shape(u, v - kRim));
        const float* c = edge ? d.colours.b : d.colours.a;
        img.Set(x, y, c[0], c[1], c[2], 1);
      } else {
        img.Set(x, y, 0, 0, 0, 0);
      }
    }
  }
  return img;
}

}  // namespace

nlohmann::ordered_json DecalEntries() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < Designs().size(); ++i) {
    list.push_back({{"res_name", PicturePath(i)},
                    {"price", kPrices[i / kPerGroup]},
                    {"scale", i % 3 == 0 ? 1.2 : 1.0}});
  }
  for (size_t i = 0; i < static_cast<size_t>(kPerGroup) && i < Countries().size(); ++i) {
    list.push_back({{"res_name", "textures/flags/" + Countries()[i].file + ".png"},
                    {"price", kPrices[4]},
                    {"scale", 1.5}});
  }
  return list;
}

nlohmann::ordered_json DecalGroups() {
  nlohmann::ordered_json groups = nlohmann::ordered_json::array();
  const int count = static_cast<int>(DecalEntries().size());
  for (int g = 0; g * kPerGroup < count; ++g) {
    nlohmann::ordered_json value = nlohmann::ordered_json::array();
    // With 30 entries group 4 holds 24 to 29; the min ends a shorter last group at the final
    // entry.
    for (int d = g * kPerGroup; d < std::min(count, (g + 1) * kPerGroup); ++d) value.push_back(d);
    groups.push_back({{"value", std::move(value)}});
  }
  return groups;
}

// Stops at the first picture that fails, leaving the earlier ones on disk.
bool WriteDecalPictures(const std::string& out, std::string* error) {
  std::filesystem::create_directories(out + "/textures/decals");
  for (size_t i = 0; i < Designs().size(); ++i) {
    if (!Draw(Designs()[i]).WritePng(out + "/" + PicturePath(i), error)) return false;
  }
  return true;
}

}  // namespace mapgen
