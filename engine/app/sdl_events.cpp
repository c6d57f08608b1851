/*
 * Keeps one process-wide list of handlers and calls them in the order they were added. Ids start
 * at 1 and are not reused.
 */
#include "engine/app/sdl_events.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct Entry {
  int id;
  SdlEvents::Handler handler;
};

std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}

}  // namespace

int SdlEvents::AddHandler(Handler handler) {
  static int next = 1;
  Handlers().push_back({next, std::move(handler)});
  return next++;
}

void SdlEvents::RemoveHandler(int id) {
  std::erase_if(Handlers(), [id](const Entry& e) { return e.id == id; });
}

// A handler added during a dispatch first sees the next event.
void SdlEvents::Dispatch(const SDL_Event& event) {
  const std::vector<Entry> copy = Handlers();  // a handler may add or remove handlers
  for (const Entry& e : copy) e.handler(event);
}

}  // namespace eng
