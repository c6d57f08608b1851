// The game program: registers the game's types and services, then runs the frame loop.
#include "engine/app/app.h"

int main(int argc, char** argv) {
  eng::AppHooks hooks;
  return eng::AppMain(argc, argv, hooks);
}
