#pragma once
// The scene's advert object. Only the countdown the world registry sets so far.
#include "engine/core/behaviour.h"

class SceneAds : public eng::Behaviour {
  ENG_TYPE(SceneAds, eng::Behaviour)

 public:
  // Seconds until an interstitial advert is shown; 0 when none is due.
  float lab_ads_timer = 0;

  static void Reflect(eng::TypeBuilder<SceneAds>& t);
};
