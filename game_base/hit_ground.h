#pragma once
// The wheel effects of one ground kind: dust while rolling, the clips and the smoke colour.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

class HitGround {
  ENG_RECORD(HitGround)

 public:
  std::string tag = "street";
  // The surface throws up dust while a wheel merely rolls over it.
  bool grounded = false;
  eng::AudioClip* brakeSound = nullptr;
  eng::AudioClip* groundSound = nullptr;
  eng::Color brakeColor = eng::Color::White();

  static void Reflect(eng::TypeBuilder<HitGround>& t);
};
