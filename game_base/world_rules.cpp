/*
 * Registers the game manager as a runtime service and supplies the default chat log.
 */
#include "game_base/world_rules.h"

#include "game_base/game_rules_records.h"
#include "game_base/services.h"

WorldRules* WorldRules::Of(const eng::Component& component) {
  return Service<WorldRules>::Of(component);
}

void WorldRules::OnAttach() {
  Service<WorldRules>::Provide(runtime(), this);
}

const std::vector<ClassLog>& WorldRules::ChatLog() const {
  // Static because the caller receives a reference.
  static const std::vector<ClassLog> none;
  return none;
}
