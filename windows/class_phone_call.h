#pragma once
// A phone call or dialog script: the other speaker's photo and name and the lines in order, each
// a text of the dialog list said by the player or by the other speaker. Missions fill it; the
// phone and the dialog window play it, and closing the dialog marks it answered.
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "game_base/asset_paths.h"

class ClassPhoneCallMassage {
  ENG_RECORD(ClassPhoneCallMassage)

 public:
  // Text id in the dialog list.
  int text = 0;
  // The local player says it.
  bool player = false;

  static void Reflect(eng::TypeBuilder<ClassPhoneCallMassage>& t);
};

class ClassPhoneCall {
  ENG_RECORD(ClassPhoneCall)

 public:
  bool phone = false;
  bool answer = false;
  SpritePath photo;
  std::string name;
  std::vector<ClassPhoneCallMassage> massage;

  static void Reflect(eng::TypeBuilder<ClassPhoneCall>& t);
};
