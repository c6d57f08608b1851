#pragma once
// What the game asks of the platform besides input: opening a web link in the user's browser.
// Every link asked for is kept in a short list, also headless where nothing opens, so tests see
// what would have opened.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Application {
 public:
  static constexpr size_t kKeptUrls = 16;

  // Opens an http or https link through the platform; other schemes are refused (logged), so
  // scene data cannot start a local program. False when refused or when the platform failed.
  static bool OpenURL(std::string_view url);
  // The links asked for, oldest first (the last kKeptUrls), refused ones included.
  static const std::vector<std::string>& opened_urls();
  static void ClearOpenedUrls();
};

}  // namespace eng
