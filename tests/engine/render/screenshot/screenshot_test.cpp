// Renders the render test scene through software GL with no display and checks the picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/app/app.h"
#include "engine/render/install.h"
#include "engine/render/register_types.h"

#ifdef VANTRELL_SANITIZED
// Mesa's software driver leaves a few allocations behind in modules it unloads; they cannot be
// suppressed by name, so leak checking is off for this binary only.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif

namespace eng {
namespace {

struct Pixel {
  int r, g, b;
};

TEST(ScreenshotTest, RenderTestSceneShowsSkyGroundAndTheRedBox) {
  const auto dir = std::filesystem::temp_directory_path() / "render_screenshot_test";
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "shot.png").string();
  std::filesystem::remove(png);
  AppOptions options;
  options.scene = "RenderTest";
  options.frames = 3;
  options.fixed_dt = 0.05f;
  options.width = 320;
  options.height = 180;
  options.screenshot = png;
  options.settings = (dir / "settings.db").string();
  options.log_level = "warn";
  AppHooks hooks;
  hooks.register_types = RegisterRenderTypes;
  hooks.services.push_back(InstallRenderer);
  ASSERT_EQ(RunApp(options, hooks), 0);

  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 180);
  auto at = [&](float fx, float fy) {
    const stbi_uc* p = data + (static_cast<int>(fy * h) * w + static_cast<int>(fx * w)) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  std::set<int> colours;
  for (int i = 0; i < w * h; ++i) {
    colours.insert(data[i * 3] << 16 | data[i * 3 + 1] << 8 | data[i * 3 + 2]);
  }
  EXPECT_GT(colours.size(), 100u) << "blank picture";
  const Pixel sky = at(0.5f, 0.05f);
  EXPECT_GT(sky.b, 180);
  EXPECT_GT(sky.b, sky.r);
  const Pixel ground = at(0.5f, 0.95f);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
  const Pixel box = at(0.5f, 0.5f);
  EXPECT_GT(box.r, 120);
  EXPECT_LT(box.g, 60);
  EXPECT_LT(box.b, 60);
  stbi_image_free(data);
}

}  // namespace
}  // namespace eng
