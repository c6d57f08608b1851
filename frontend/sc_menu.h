#pragma once
// The settings model of the menu scene. Only the message left by a map scene so far.
#include <string>

#include "engine/core/behaviour.h"

class sc_menu : public eng::Behaviour {
  ENG_TYPE(sc_menu, eng::Behaviour)

 public:
  static constexpr const char* kMenuLogKey = "menu_log";

  // The message a map scene left under "menu_log", shown by the menu; empty for none.
  std::string menu_log;

  // Takes the message and deletes the key.
  void Start() override;

  static void Reflect(eng::TypeBuilder<sc_menu>& t);
};
