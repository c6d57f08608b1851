/*
 * Adds SceneAds to the engine's type registry when called.
 */
#include "ads/register_types.h"

#include "ads/scene_ads.h"

void RegisterAdsTypes() {
  eng::Register<SceneAds>();
}
