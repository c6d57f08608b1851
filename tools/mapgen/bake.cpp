/*
 * Turns the generator's finished world of boxes, rounds and water areas into two results, a
 * navigation mesh and a top-down picture, without changing the world. The bake takes shapes that
 * have a collision surface, the picture takes shapes that have a look, so an unseen collider
 * shapes the mesh only and a drawn-only box shows in the picture only. The picture is painted in
 * layers: background, water, then every shape from the lowest top to the highest. Texture colours
 * are averaged once per name and kept in a cache that lives for one render.
 */
#include "tools/mapgen/bake.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/mathf.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_builder.h"

namespace mapgen {

// `error` is written only when the bake fails, but must then point to a string.
std::unique_ptr<eng::NavMeshData> BakeNavMesh(const World& world, std::string* error) {
  eng::NavBakeInput input;
  for (const Box& b : world.boxes) {
    if (b.surface.empty() || !b.nav) continue;
    eng::NavBox box;
    // The size travels in `box.size`, so the scale here stays 1; putting it in both would apply it
    // twice.
    box.transform = eng::Matrix4::TRS(b.center, eng::Quaternion::Euler({0, b.yaw, 0}), {1, 1, 1});
    box.size = b.size;
    input.AddBox(box);
  }
  for (const Round& r : world.rounds) {
    if (r.surface.empty()) continue;
    // A round enters the bake as an upright square box, because the input is fed boxes only.
    // Without a collider width of its own it takes the drawn width: 2 wide gives a 2 by 2 square,
    // whose corners reach past the circle.
    const float cw = r.collider_width > 0 ? r.collider_width : r.size.x;
    eng::NavBox box;
    box.transform = eng::Matrix4::TRS(r.center, eng::Quaternion::Identity(), {1, 1, 1});
    box.size = {cw, r.size.y, cw};
    input.AddBox(box);
  }
  for (const WaterArea& a : world.water) {
    eng::Bounds bounds;
    // The volume runs from the bottom of the water to 1 above its surface. With surface 0 and
    // depth 4 the centre is -1.5 and the half height 2.5, so it spans -4 to 1.
    bounds.center = {(a.x0 + a.x1) / 2, a.surface - a.depth / 2 + 0.5f, (a.z0 + a.z1) / 2};
    bounds.extents = {(a.x1 - a.x0) / 2, a.depth / 2 + 0.5f, (a.z1 - a.z0) / 2};
    input.AddBounds(bounds, 1);
  }
  eng::NavBakeSettings settings;
  // A city gets coarser cells in larger tiles: 128 cells of 0.5 make a tile 64 wide, against 96 of
  // 0.35, or 33.6, elsewhere.
  settings.cell_size = world.city ? 0.5f : 0.35f;
  settings.tile_cells = world.city ? 128 : 96;
  auto data = eng::NavMeshBuilder::Bake(input, settings);
  if (!data) *error = "navigation bake failed";
  return data;
}

namespace {

// Mean colour of a look's texture times its tint.
void LookColor(const Look& look, std::map<std::string, std::array<float, 3>>* cache,
               float (&out)[3]) {
  // White leaves the tint unchanged for looks with no texture or one outside the generator's
  // folder.
  std::array<float, 3> avg{1, 1, 1};
  const std::string prefix = "textures/mapgen/";
  if (!look.texture.empty() && look.texture.rfind(prefix, 0) == 0) {
    // Cuts the folder and a four-character ending, so "textures/mapgen/brick.png" becomes "brick".
    const std::string name =
        look.texture.substr(prefix.size(), look.texture.size() - prefix.size() - 4);
    auto it = cache->find(name);
    if (it == cache->end()) {
      Image img;
      std::array<float, 3> sum{0, 0, 0};
      if (MakeSurfaceTexture(name, &img)) {
        for (int y = 0; y < img.height; y += 2) {
          for (int x = 0; x < img.width; x += 2) {
            float r, g, b;
            img.Get(x, y, &r, &g, &b);
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
          }
        }
        // Every second pixel is read in both directions, so a 64 by 64 image gives 32 * 32 = 1024
        // samples. The count matches the loops for even sizes.
        const float n = static_cast<float>(img.width / 2) * (img.height / 2);
        for (float& s : sum) s /= n;
      } else {
        sum = {1, 1, 1};
      }
      // A name that could not be drawn is cached as white too, so it is not tried again.
      it = cache->emplace(name, sum).first;
    }
    avg = it->second;
  }
  for (int i = 0; i < 3; ++i) out[i] = avg[i] * look.color[i];
}

}  // namespace

Image RenderTopDown(const World& world, int size) {
  Image img(size, size);
  // The longer side sets one scale for both axes, which keeps shapes undistorted. The bounds must
  // not be empty, since the scale divides by this.
  const float span = std::max(world.max_x - world.min_x, world.max_z - world.min_z);
  const float ppm = size / span;
  auto px = [&](float x) { return (x - world.min_x) * ppm; };
  // Image rows grow downwards while z grows north, hence the flip.
  auto pz = [&](float z) { return size - (z - world.min_z) * ppm; };
  img.FillRect(0, 0, size, size, 0.12f, 0.33f, 0.45f);
  std::map<std::string, std::array<float, 3>> cache;
  // Lowest tops first, so that roofs cover the ground.
  struct Item {
    float top;
    const Box* box;
    const Round* round;
  };
  std::vector<Item> items;
  for (const Box& b : world.boxes) {
    // Boxes are painted after the water, so a sea bed would cover it.
    if (b.look >= 0 && b.group != "Sea Bed")
      items.push_back({b.center.y + b.size.y / 2, &b, nullptr});
  }
  for (const Round& r : world.rounds) {
    if (r.look >= 0) items.push_back({r.center.y + r.size.y / 2, nullptr, &r});
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.top < b.top; });
  for (const WaterArea& a : world.water) {
    img.FillRect(static_cast<int>(px(a.x0)), static_cast<int>(pz(a.z1)), static_cast<int>(px(a.x1)),
                 static_cast<int>(pz(a.z0)), 0.14f, 0.38f, 0.52f);
  }
  for (const Item& it : items) {
    float c[3];
    const int look =
        it.box ? (it.box->top_look >= 0 ? it.box->top_look : it.box->look) : it.round->look;
    LookColor(world.looks[look], &cache, c);
    // Higher tops are brighter: 0.85 at ground level or below, rising to 1.2 at height 21 and
    // above.
    const float shade = 0.85f + std::clamp(it.top / 60.0f, 0.0f, 0.35f);
    if (it.round) {
      const float cx = px(it.round->center.x), cz = pz(it.round->center.z);
      // The minimum radius keeps thin posts visible at small scales.
      const float rr = std::max(0.7f, it.round->size.x / 2 * ppm);
      for (int y = static_cast<int>(cz - rr); y <= static_cast<int>(cz + rr); ++y) {
        for (int x = static_cast<int>(cx - rr); x <= static_cast<int>(cx + rr); ++x) {
          if ((x - cx) * (x - cx) + (y - cz) * (y - cz) <= rr * rr) {
            img.Set(x, y, c[0] * shade, c[1] * shade, c[2] * shade);
          }
        }
      }
      continue;
    }
    const Box& b = *it.box;
    const float a = b.yaw * eng::Mathf::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    const float hx = b.size.x / 2, hz = b.size.z / 2;
    // Half the diagonal bounds the box at any yaw; the exact test is made per pixel below.
    const float r = std::hypot(hx, hz);
    const int x0 = static_cast<int>(px(b.center.x - r)),
              x1 = static_cast<int>(px(b.center.x + r)) + 1;
    const int y0 = static_cast<int>(pz(b.center.z + r)),
              y1 = static_cast<int>(pz(b.center.z - r)) + 1;
    const bool tall = b.size.y > 3;
    for (int y = std::max(0, y0); y <= std::min(size - 1, y1); ++y) {
      for (int x = std::max(0, x0); x <= std::min(size - 1, x1); ++x) {
        const float wx = world.min_x + (x + 0.5f) / ppm - b.center.x;
        const float wz = world.min_z + (size - y - 0.5f) / ppm - b.center.z;
        // Into the box's own frame (inverse yaw).
        const float lx = wx * ca - wz * sa, lz = wx * sa + wz * ca;
        if (std::abs(lx) > hx || std::abs(lz) > hz) continue;
        // Boxes taller than 3 get a darker rim 1 unit wide, which makes buildings stand out from
        // flat ground.
        const bool edge = tall && (hx - std::abs(lx) < 1.0f || hz - std::abs(lz) < 1.0f);
        const float k = edge ? shade * 0.7f : shade;
        img.Set(x, y, c[0] * k, c[1] * k, c[2] * k);
      }
    }
  }
  return img;
}

}  // namespace mapgen
