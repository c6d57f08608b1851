#pragma once
// One list of the translation table in one language: text id n is position n.
#include <string>
#include <vector>

#include "engine/core/type_info.h"

class ClassLanguage {
  ENG_RECORD(ClassLanguage)

 public:
  std::vector<std::string> text;

  static void Reflect(eng::TypeBuilder<ClassLanguage>& t);
};
