/*
 * Registers the four effect lists of a surface kind under their reflected names.
 */
#include "game_base/class_decal.h"

void ClassDecal::Reflect(eng::TypeBuilder<ClassDecal>& t) {
  t.Field("decal", &ClassDecal::decal);
  t.Field("sound", &ClassDecal::sound);
  t.Field("particle", &ClassDecal::particle);
  t.Field("particle_lod", &ClassDecal::particle_lod);
}
