/*
 * Binds the countdown's reflected name to the member holding it.
 */
#include "ads/scene_ads.h"

#include "engine/core/reflect.h"

void SceneAds::Reflect(eng::TypeBuilder<SceneAds>& t) {
  t.Field("lab_ads_timer", &SceneAds::lab_ads_timer);
}
