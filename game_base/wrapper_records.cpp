/*
 * Binds each record's list to its scene data key.
 */
#include "game_base/wrapper_records.h"

void ClassAudioClip::Reflect(eng::TypeBuilder<ClassAudioClip>& t) {
  t.Field("clip", &ClassAudioClip::clip);
}

void ClassInt::Reflect(eng::TypeBuilder<ClassInt>& t) {
  t.Field("value", &ClassInt::value);
}

void ClassTransform::Reflect(eng::TypeBuilder<ClassTransform>& t) {
  // This key ends with the underscore, ClassTransforms' key starts with it; scene data must match.
  t.Field("transform_", &ClassTransform::transform_);
}

void ClassTransforms::Reflect(eng::TypeBuilder<ClassTransforms>& t) {
  t.Field("_transform", &ClassTransforms::_transform);
}
