/*
 * Registers the text record first, then the component holding lists of it.
 */
#include "text/register_types.h"

#include "engine/core/type_info.h"
#include "text/sc_language.h"

void RegisterTextTypes() {
  eng::Register<ClassLanguage>();
  eng::Register<sc_language>();
}
