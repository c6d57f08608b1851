/*
 * Registers the fields of a call and of its lines with the reflection builder, each under a string
 * equal to its member's name, massage included.
 */
#include "windows/class_phone_call.h"

#include "engine/core/reflect.h"

void ClassPhoneCallMassage::Reflect(eng::TypeBuilder<ClassPhoneCallMassage>& t) {
  t.Field("text", &ClassPhoneCallMassage::text);
  t.Field("player", &ClassPhoneCallMassage::player);
}

void ClassPhoneCall::Reflect(eng::TypeBuilder<ClassPhoneCall>& t) {
  t.Field("phone", &ClassPhoneCall::phone);
  t.Field("answer", &ClassPhoneCall::answer);
  t.Field("photo", &ClassPhoneCall::photo);
  t.Field("name", &ClassPhoneCall::name);
  t.Field("massage", &ClassPhoneCall::massage);
}
