#pragma once
// A participant's loadout. Only the team so far.
#include "engine/core/type_info.h"

class ClassPlayerInfo {
  ENG_RECORD(ClassPlayerInfo)

 public:
  int team = 0;

  static void Reflect(eng::TypeBuilder<ClassPlayerInfo>& t);
};
