#pragma once
// Every SDL event the window receives, handed to whoever listens (input, GUI text entry). The
// platform layer holds the fan-out, so that the window and its listeners need not know each other.
#include <functional>

union SDL_Event;

namespace eng {

class SdlEvents {
 public:
  using Handler = std::function<void(const SDL_Event&)>;
  // Returns an id for RemoveHandler.
  static int AddHandler(Handler handler);
  static void RemoveHandler(int id);
  static void Dispatch(const SDL_Event& event);
};

}  // namespace eng
