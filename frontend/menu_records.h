#pragma once
// Plain records of the menu's settings model: a made-up server-list entry, a button of the
// model's own button bar and an entry of its what's-new box.
#include <string>
#include <vector>

#include "engine/core/type_info.h"

// A made-up row of the server list; it can never be joined.
class ClassFakeServer {
  ENG_RECORD(ClassFakeServer)

 public:
  std::string name;
  int map = 0;  // catalogue position
  int mod = 0;  // EnumMod value
  int max_players = 1;
  std::vector<int> country;  // one country number per team slot of the map

  static void Reflect(eng::TypeBuilder<ClassFakeServer>& t);
};

class ClassMenuButton {
  ENG_RECORD(ClassMenuButton)

 public:
  std::string name;
  int window = 0;    // the model's window shown when pressed
  int function = 0;  // action run when pressed

  static void Reflect(eng::TypeBuilder<ClassMenuButton>& t);
};

class ClassWatsNew {
  ENG_RECORD(ClassWatsNew)

 public:
  std::string text;
  std::vector<std::string> image;  // picture paths, shown in one row under the text

  static void Reflect(eng::TypeBuilder<ClassWatsNew>& t);
};
