/*
 * Turns texture names into looks with a colour and a repeat size, and maps the same names to
 * physics surfaces. LookOf builds the texture path and TextureName takes it apart again, so the
 * two must agree on folder and extension. The names are those painted by MakeSurfaceTexture.
 */
#include "tools/mapgen/looks.h"

#include <cstdio>

namespace mapgen {

int LookOf(World& world, const std::string& texture, const float (&tint)[3]) {
  // The tint is part of the name, so one texture in two colours makes two looks: white on road
  // gives road_ffffff. Channels are cut to bytes, 0.5 becoming 7f, and should lie within 0..1 to
  // stay two digits.
  char name[96];
  std::snprintf(name, sizeof(name), "%s_%02x%02x%02x", texture.c_str(),
                static_cast<int>(tint[0] * 255), static_cast<int>(tint[1] * 255),
                static_cast<int>(tint[2] * 255));
  Look look;
  look.name = name;
  look.texture = "textures/mapgen/" + texture + ".png";
  for (int i = 0; i < 3; ++i) look.color[i] = tint[i];
  if (texture.rfind("facade_", 0) == 0) {
    look.tile_u = 4;
    look.tile_v = 3.2f;
  } else if (texture == "road") {
    look.tile_u = 14;  // the road's width
    look.tile_v = 12;
  } else if (texture == "pavement" || texture == "plaza") {
    look.tile_u = look.tile_v = 4;
  } else if (texture == "grass" || texture == "sand" || texture == "snow" || texture == "dirt" ||
             texture == "seabed") {
    look.tile_u = look.tile_v = 12;
  } else if (texture == "metal") {
    look.tile_u = look.tile_v = 2.4f;
  } else if (texture == "wood") {
    look.tile_u = look.tile_v = 2;
  } else if (texture == "brick_wall") {
    look.tile_u = look.tile_v = 2;
  } else {
    look.tile_u = look.tile_v = 6;
  }
  return world.AddLook(look);
}

int ColorLook(World& world, const std::string& name, float r, float g, float b) {
  Look look;
  look.name = name;
  look.color[0] = r;
  look.color[1] = g;
  look.color[2] = b;
  return world.AddLook(look);
}

// Names without a rule of their own, such as roofs, rock and the other facades, count as concrete.
std::string SurfaceOf(const std::string& texture) {
  if (texture == "grass") return "Grass";
  if (texture == "sand" || texture == "dirt" || texture == "seabed") return "Sand";
  if (texture == "snow") return "Snow";
  if (texture == "wood") return "Wood";
  if (texture == "metal") return "Metal";
  if (texture == "pavement" || texture == "plaza") return "Tile";
  if (texture == "road" || texture == "asphalt") return "Asphalt";
  if (texture == "facade_glass" || texture == "facade_darkglass") return "Glass";
  return "Concrete";
}

std::string TextureName(const Look& look) {
  const std::string prefix = "textures/mapgen/", suffix = ".png";
  const std::string& t = look.texture;
  // The length test comes first so that the subtraction below cannot wrap. For
  // textures/mapgen/road.png, 24 - 16 - 4 leaves the four letters of road.
  if (t.size() <= prefix.size() + suffix.size() || t.rfind(prefix, 0) != 0) return {};
  return t.substr(prefix.size(), t.size() - prefix.size() - suffix.size());
}

}  // namespace mapgen
