/*
 * On Awake, adds its template names to the runtime's manager, where they stay; without a manager
 * nothing happens.
 */
#include "engine/net/network_templates.h"

#include "engine/core/reflect.h"
#include "engine/net/network_manager.h"

namespace eng {

void NetworkTemplates::Reflect(TypeBuilder<NetworkTemplates>& t) {
  t.Field("templates", &NetworkTemplates::templates);
}

void NetworkTemplates::Awake() {
  if (NetworkManager* m = NetworkManager::Of(*this)) m->AddNetworkableTemplates(templates);
}

}  // namespace eng
