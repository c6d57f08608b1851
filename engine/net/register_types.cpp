/*
 * Registers the two component types, network_view and NetworkTemplates, with the engine's type
 * registry.
 */
#include "engine/net/register_types.h"

#include "engine/core/type_info.h"
#include "engine/net/network_templates.h"
#include "engine/net/network_view.h"

namespace eng {

void RegisterNetTypes() {
  Register<network_view>();
  Register<NetworkTemplates>();
}

}  // namespace eng
