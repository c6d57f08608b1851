#pragma once
// An RGBA8 picture that the GUI draws: loaded from a PNG, made in code or written by the GUI
// itself (the glyph atlas). The renderer bridge uploads it and re-uploads it when `version`
// changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace eng {

class GuiTexture {
 public:
  // A size outside 1..8192 gives a 1x1 white texture (and a log line).
  GuiTexture(int width, int height, std::vector<uint8_t> rgba = {});

  static std::unique_ptr<GuiTexture> Solid(const Color& color, int width = 1, int height = 1);
  // Decodes PNG/JPEG bytes; null and *error on failure.
  static std::unique_ptr<GuiTexture> Decode(const std::vector<uint8_t>& bytes, std::string* error);
  static std::unique_ptr<GuiTexture> LoadFile(const std::string& path, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint32_t id() const { return id_; }
  uint32_t version() const { return version_; }

  void Resize(int width, int height);  // clears to transparent
  void SetPixel(int x, int y, const Color32& c);
  // Copies a block of RGBA rows; parts outside the texture are dropped.
  void Write(int x, int y, int width, int height, const uint8_t* rgba);
  void Clear();
  void Touch() { ++version_; }

  std::string name;

 private:
  int width_ = 1;
  int height_ = 1;
  std::vector<uint8_t> pixels_;
  uint32_t id_;
  uint32_t version_ = 1;
};

}  // namespace eng
