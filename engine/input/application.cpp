#include "engine/input/application.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {
namespace {

std::vector<std::string>& Urls() {
  static std::vector<std::string> urls;
  return urls;
}

bool WebLink(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://");
}

void Keep(std::string_view url) {
  std::vector<std::string>& urls = Urls();
  // Dropping the oldest before adding keeps the list at 16 at most, so testing for equality is
  // enough.
  if (urls.size() == Application::kKeptUrls) urls.erase(urls.begin());
  urls.emplace_back(url);
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  Keep(url);
  if (!WebLink(url)) {
    Log::Warn("application: not a web link, not opened: ", url);
    return false;
  }
  // Headless there is no desktop to open it on.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Info("application: link (headless, not opened): ", url);
    return true;
  }
  // SDL needs a terminated C string, which a string_view does not promise.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) == 0) return true;
  Log::Warn("application: cannot open ", url, ": ", SDL_GetError());
  return false;
}

const std::vector<std::string>& Application::opened_urls() {
  return Urls();
}

void Application::ClearOpenedUrls() {
  Urls().clear();
}

}  // namespace eng
