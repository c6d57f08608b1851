#pragma once
// A marker component with no fields and no behaviour; the scene data places it beside captions.
#include "engine/core/behaviour.h"

class language_text : public eng::Behaviour {
  ENG_TYPE(language_text, eng::Behaviour)
};
