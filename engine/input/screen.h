#pragma once
// The size of the game's screen in pixels. The window backend keeps it current; headless runs
// take the size of the program's options.
namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Ignores sizes below 1.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace eng
