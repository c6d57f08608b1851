/*
 * Binds the members of three plain records to the names reflection knows them by; a name changed
 * here must also change in the data that uses it.
 */
#include "frontend/class_menu_country.h"

#include "engine/core/reflect.h"

void ClassMenuCountry::Reflect(eng::TypeBuilder<ClassMenuCountry>& t) {
  t.Field("country_name", &ClassMenuCountry::country_name);
  t.Field("color", &ClassMenuCountry::color);
  t.Field("flag", &ClassMenuCountry::flag);
}

void ClassProfileInfo::Reflect(eng::TypeBuilder<ClassProfileInfo>& t) {
  t.Field("money", &ClassProfileInfo::money);
  t.Field("houses", &ClassProfileInfo::houses);
  t.Field("cars", &ClassProfileInfo::cars);
  t.Field("weapons", &ClassProfileInfo::weapons);
}

void ClassProfileInfoServers::Reflect(eng::TypeBuilder<ClassProfileInfoServers>& t) {
  t.Field("mod", &ClassProfileInfoServers::mod);
  // The elements are records themselves, described by ClassProfileInfo's own Reflect.
  t.Field("profile_info", &ClassProfileInfoServers::profile_info);
}
