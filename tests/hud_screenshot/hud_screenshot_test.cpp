// The shipped program's picture of a map scene at 1280 x 720, rendered through software GL with
// no display: the HUD is on it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/register_types.h"
#include "engine/app/app.h"
#include "engine/audio/register_types.h"
#include "engine/gui/install.h"
#include "engine/input/install.h"
#include "engine/nav/register_types.h"
#include "engine/net/install.h"
#include "engine/physics/install.h"
#include "engine/render/install.h"
#include "game_base/saved_settings_keys.h"
#include "programs/register_all.h"

#ifdef VANTRELL_SANITIZED
// Mesa's software driver leaves a few allocations behind in modules it unloads; they cannot be
// suppressed by name, so leak checking is off for this binary only.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
#endif

namespace hud_test {
namespace {

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& png) { data_ = stbi_load(png.c_str(), &w_, &h_, &n_, 3); }
  ~Picture() { stbi_image_free(data_); }
  bool loaded() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  // The pixel at screen fractions (y down).
  Pixel At(float fx, float fy) const {
    const stbi_uc* p = data_ + (static_cast<int>(fy * h_) * w_ + static_cast<int>(fx * w_)) * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  stbi_uc* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};

std::string Shot(const std::string& scene) {
  const auto dir = std::filesystem::temp_directory_path() / "hud_screenshot_test";
  std::filesystem::create_directories(dir);
  const std::string png = (dir / (scene + ".png")).string();
  std::filesystem::remove(png);
  eng::AppOptions options;
  options.scene = scene;
  options.frames = 30;
  options.fixed_dt = 0.02f;
  options.screenshot = png;
  options.settings = (dir / "settings.db").string();
  options.settings_overrides = {{"bot_count", "0"}};
  // Into play from the loadout window, and back from the button options a first play opens.
  const std::string script = (dir / "play.txt").string();
  std::ofstream(script) << "3 tap 1126 504\n7 tap 768 252\n";
  options.input_script = script;
  options.log_level = "warn";
  eng::AppHooks hooks;
  hooks.register_types = RegisterAllTypes;
  hooks.services = {eng::InstallInput,     eng::InstallNetwork,    eng::InstallPhysics,
                    eng::InstallAnimation, eng::InstallNavigation, eng::InstallAudio,
                    eng::InstallRenderer,  eng::InstallGui};
  hooks.declare_settings = DeclareGameSettings;
  EXPECT_EQ(eng::RunApp(options, hooks), 0);
  return png;
}

TEST(HudScreenshotTest, AMapSceneAt1280By720ShowsTheHud) {
  const Picture shot(Shot("Yard"));
  ASSERT_TRUE(shot.loaded());
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 720);
  // The fire button's red plate, beside its white crosshair (centre at 0.87, 0.70).
  const Pixel plate = shot.At(0.87f - 0.03f, 0.70f - 0.055f);
  EXPECT_GT(plate.r, plate.g + 60);
  EXPECT_GT(plate.r, plate.b + 60);
  const Pixel dot = shot.At(0.87f, 0.70f);
  EXPECT_GT(dot.g, 200);
  // The stick's light knob at its centre (0.13, 0.72).
  const Pixel knob = shot.At(0.13f, 0.72f);
  EXPECT_GT(knob.r + knob.g + knob.b, 3 * 170);
  // The money label's gold digits at the top left.
  bool gold = false;
  for (float x = 0.02f; x < 0.1f && !gold; x += 0.002f) {
    const Pixel p = shot.At(x, 0.045f);
    gold = p.r > 200 && p.g > 160 && p.b < 130;
  }
  EXPECT_TRUE(gold);
}

}  // namespace
}  // namespace hud_test
