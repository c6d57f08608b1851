#pragma once
// The window manager of a map scene. Only what the world registry reads so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "gui/gui_kills_list.h"

// The HUD control holder.
class ClassInput {
  ENG_RECORD(ClassInput)

 public:
  eng::Ref<gui_kills_list> kills_list;

  static void Reflect(eng::TypeBuilder<ClassInput>& t);
};

class sc_windows : public eng::Behaviour {
  ENG_TYPE(sc_windows, eng::Behaviour)

 public:
  ClassInput class_input;

  static void Reflect(eng::TypeBuilder<sc_windows>& t);
};
