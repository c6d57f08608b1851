// The engine's frame loop with only the renderer: opens scenes and writes screenshots.
#include "engine/app/app.h"
#include "engine/render/install.h"
#include "engine/render/register_types.h"

int main(int argc, char** argv) {
  eng::AppHooks hooks;
  hooks.register_types = eng::RegisterRenderTypes;
  hooks.services.push_back(eng::InstallRenderer);
  return eng::AppMain(argc, argv, hooks);
}
