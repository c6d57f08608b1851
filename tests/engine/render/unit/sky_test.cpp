/*
 * Checks the two halves of the sky: the generated cloud noise as plain bytes, and the extra draw
 * call as counted by a RenderServer on a NullBackend. The noise test compares whole buffers and
 * neighbouring pixels, while the sky test steps one frame of a scene with nothing in it but a
 * camera and its settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/render_server.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky_noise.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

TEST(CloudNoiseTest, SpansTheByteRangeRepeatsForASeedAndWrapsAtItsEdges) {
  constexpr int kSize = 64;
  const std::vector<uint8_t> a = MakeCloudNoise(kSize, 3);
  ASSERT_EQ(a.size(), static_cast<size_t>(kSize * kSize));
  EXPECT_EQ(a, MakeCloudNoise(kSize, 3));
  EXPECT_NE(a, MakeCloudNoise(kSize, 4));
  // Both ends must be reached exactly, so the noise has to be stretched to the full range.
  EXPECT_EQ(*std::min_element(a.begin(), a.end()), 0);
  EXPECT_EQ(*std::max_element(a.begin(), a.end()), 255);
  // Across the seam the step is no bigger than between neighbours inside.
  int seam = 0, inside = 0;
  for (int y = 0; y < kSize; ++y) {
    const uint8_t* row = &a[static_cast<size_t>(y) * kSize];
    // Compares the last pixel of a row with its first, which lie side by side when the texture
    // repeats.
    seam = std::max(seam, std::abs(row[kSize - 1] - row[0]));
    for (int x = 1; x < kSize; ++x) inside = std::max(inside, std::abs(row[x] - row[x - 1]));
  }
  EXPECT_LE(seam, inside);
}

// The sky is one more draw call of a camera that clears to it, and only when the scene has one.
TEST(SkyTest, DrawCallOnlyForSkyboxCamerasOfASceneWithASky) {
  struct Case {
    bool sky;
    CameraClearFlags clear;
    int extra;
  };
  const Case cases[] = {{true, CameraClearFlags::kSkybox, 1},
                        {true, CameraClearFlags::kSolidColor, 0},
                        {false, CameraClearFlags::kSkybox, 0}};
  for (const Case& c : cases) {
    // A new runtime for each case, so no camera or settings carry over.
    test::TestRuntime rt;
    RegisterRenderTypes();
    auto* server = rt->AddSubsystem(std::make_unique<RenderServer>(std::make_unique<NullBackend>()));
    rt.CreateWith<Camera>("Camera")->clear_flags = c.clear;
    Object* settings = rt.CreateObject("Settings");
    // Kept inactive until the field is set, so that the component first becomes active with the
    // case's value.
    settings->SetActive(false);
    settings->AddComponent<RenderSettings>()->sky = c.sky;
    settings->SetActive(true);
    rt.Step();
    // The second case keeps the sky enabled in the environment and still draws nothing, because
    // the camera clears to a colour.
    EXPECT_EQ(server->environment().sky.enabled, c.sky);
    EXPECT_EQ(server->stats().draw_calls, c.extra) << c.sky << static_cast<int>(c.clear);
  }
}

}  // namespace
}  // namespace eng
