// The GUI test scene (engine/gui/gui_test_scene.h) in a program without a renderer: it draws
// the GUI draw list with a small software rasteriser, so --screenshot works headless.
// --check-nonblank FILE (first argument) fails unless FILE has more than one colour afterwards.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/install.h"
#include "engine/gui/register_types.h"
#include "engine/input/install.h"
#include "engine/input/screen.h"

namespace eng {

namespace {

// Draws the GUI draw list into RGBA pixels: textured, tinted, clipped triangles.
class SoftwareGui : public GuiRenderBackend, public Platform {
 public:
  // Starts a fresh image on each call, filled with an opaque dark background, so the pixels hold
  // just the last frame drawn. Commands are painted in list order, and later ones blend over
  // earlier ones.
  void Draw(const GuiDrawList& list, int w, int h) override {
    width_ = w;
    height_ = h;
    pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = 24, pixels_[i + 1] = 28, pixels_[i + 2] = 40, pixels_[i + 3] = 255;
    }
    for (const GuiDrawCmd& cmd : list.commands()) {
      // The test on i + 2 drops an incomplete triangle at the end of a command, so no index is
      // read beyond the command's own range.
      for (uint32_t i = cmd.first_index; i + 2 < cmd.first_index + cmd.index_count; i += 3) {
        Triangle(list, list.indices()[i], list.indices()[i + 1], list.indices()[i + 2], cmd);
      }
    }
  }
  bool PumpEvents() override { return true; }
  void Present() override {}
  // Saves whatever the last Draw left. Before the first Draw there are no pixels, and that is
  // reported as a failure too. The error pointer is written without a check, so callers must pass
  // one.
  bool Screenshot(const std::string& path, std::string* error) override {
    if (pixels_.empty() ||
        !stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
      *error = "cannot write " + path;
      return false;
    }
    return true;
  }

 private:
  // Fills one triangle by testing pixel centres against barycentric weights. The colour is taken
  // from the first vertex alone, so gradients across a triangle are not reproduced; texture
  // coordinates are interpolated.
  void Triangle(const GuiDrawList& list, uint32_t a, uint32_t b, uint32_t c,
                const GuiDrawCmd& cmd) {
    const GuiVertex& A = list.vertices()[a];
    const GuiVertex& B = list.vertices()[b];
    const GuiVertex& C = list.vertices()[c];
    // Twice the signed area. The weights below are divided by it, so both windings give positive
    // weights inside. A zero area would divide by zero, hence the early return.
    const float area = (B.position.x - A.position.x) * (C.position.y - A.position.y) -
                       (B.position.y - A.position.y) * (C.position.x - A.position.x);
    if (area == 0) return;
    // The box is the overlap of the triangle, the image and the clip rectangle, which keeps the
    // pixel index below in range. With no overlap the start is not below the end and the loops do
    // nothing.
    const int x0 = std::max(
        {0, static_cast<int>(std::floor(std::min({A.position.x, B.position.x, C.position.x}))),
         static_cast<int>(cmd.clip.xMin())});
    const int x1 = std::min(
        {width_, static_cast<int>(std::ceil(std::max({A.position.x, B.position.x, C.position.x}))),
         static_cast<int>(std::ceil(cmd.clip.xMax()))});
    const int y0 = std::max(
        {0, static_cast<int>(std::floor(std::min({A.position.y, B.position.y, C.position.y}))),
         static_cast<int>(cmd.clip.yMin())});
    const int y1 = std::min(
        {height_, static_cast<int>(std::ceil(std::max({A.position.y, B.position.y, C.position.y}))),
         static_cast<int>(std::ceil(cmd.clip.yMax()))});
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((B.position.x - px) * (C.position.y - py) -
                          (B.position.y - py) * (C.position.x - px)) /
                         area;
        const float w1 = ((C.position.x - px) * (A.position.y - py) -
                          (C.position.y - py) * (A.position.x - px)) /
                         area;
        // The three weights sum to 1, so the last follows from the other two. A negative one means
        // the centre lies outside the opposite edge.
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float rgba[4] = {A.color.r / 255.0f, A.color.g / 255.0f, A.color.b / 255.0f,
                         A.color.a / 255.0f};
        if (cmd.texture) {
          const float u = w0 * A.uv.x + w1 * B.uv.x + w2 * C.uv.x;
          const float v = w0 * A.uv.y + w1 * B.uv.y + w2 * C.uv.y;
          // Takes the nearest texel without filtering. The clamp is needed at the far edge: u = 1
          // on a texture 64 wide gives 64, one past the last column.
          const int tx =
              std::clamp(static_cast<int>(u * cmd.texture->width()), 0, cmd.texture->width() - 1);
          const int ty =
              std::clamp(static_cast<int>(v * cmd.texture->height()), 0, cmd.texture->height() - 1);
          const uint8_t* t =
              &cmd.texture->pixels()[(static_cast<size_t>(ty) * cmd.texture->width() + tx) * 4];
          for (int k = 0; k < 4; ++k) rgba[k] *= t[k] / 255.0f;
        }
        uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        for (int k = 0; k < 3; ++k) {
          // Ordinary alpha blending, with the alpha byte left at 255. White at alpha 0.5 over the
          // background's red of 24 gives 12 + 127.5 = 139.5, rounded to 140.
          d[k] = static_cast<uint8_t>(std::lround(d[k] * (1 - rgba[3]) + rgba[k] * 255 * rgba[3]));
        }
      }
    }
  }

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Needs at least 16 distinct colours, so a plain background or a few flat rectangles do not pass.
// A file that cannot be read counts as blank.
bool NonBlank(const char* path) {
  int w = 0, h = 0, n = 0;
  uint8_t* data = stbi_load(path, &w, &h, &n, 4);
  if (!data) return false;
  std::set<uint32_t> colours;
  // Counting stops at 64 colours, which is already enough to decide and keeps the set small on
  // large images.
  for (int i = 0; i < w * h && colours.size() < 64; ++i) {
    uint32_t c;
    // Copies the four bytes of a pixel into one integer key without reading the byte buffer
    // through a wider pointer type.
    std::memcpy(&c, data + i * 4, 4);
    colours.insert(c);
  }
  stbi_image_free(data);
  return colours.size() >= 16;
}

}  // namespace
}  // namespace eng

int main(int argc, char** argv) {
  const char* check = nullptr;
  // The option is stripped before the application parses its arguments. With prog --check-nonblank
  // out.png --screenshot out.png, the program name moves into slot 2 and argv advances by two,
  // leaving prog --screenshot out.png and argc 3.
  if (argc > 2 && std::strcmp(argv[1], "--check-nonblank") == 0) {
    check = argv[2];
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  eng::AppHooks hooks;
  hooks.register_types = [] {
    eng::RegisterGuiTypes();
  };
  hooks.services.push_back(eng::InstallInput);
  hooks.services.push_back(
      [](eng::Runtime& rt, const eng::AppOptions& o) -> std::unique_ptr<eng::Platform> {
        // InstallGui has to come first, because the GuiSystem looked up below is dereferenced
        // without a null check.
        eng::InstallGui(rt, o);
        auto software = std::make_unique<eng::SoftwareGui>();
        // One rasteriser must serve as both platform and GUI backend, but each side takes a
        // unique_ptr. The GUI gets this small forwarder with a plain pointer, and the rasteriser
        // itself is returned as the platform, so no draw may come after the platform is gone.
        struct Forward : eng::GuiRenderBackend {
          eng::SoftwareGui* target;
          void Draw(const eng::GuiDrawList& l, int w, int h) override { target->Draw(l, w, h); }
        };
        auto forward = std::make_unique<Forward>();
        forward->target = software.get();
        rt.GetSubsystem<eng::GuiSystem>()->SetBackend(std::move(forward));
        return software;
      });
  const int code = eng::AppMain(argc, argv, hooks);
  // A failing run keeps its own exit code and skips the check. The file is examined only after
  // AppMain returns, since the screenshot is written during the run.
  if (code != 0 || !check) return code;
  if (!eng::NonBlank(check)) {
    std::fprintf(stderr, "gui_scene: %s is blank\n", check);
    return 1;
  }
  std::printf("gui_scene: %s is not blank\n", check);
  return 0;
}
