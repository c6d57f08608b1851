#include "frontend/menu_records.h"

#include "engine/core/reflect.h"

void ClassFakeServer::Reflect(eng::TypeBuilder<ClassFakeServer>& t) {
  t.Field("name", &ClassFakeServer::name);
  t.Field("map", &ClassFakeServer::map);
  t.Field("mod", &ClassFakeServer::mod);
  t.Field("max_players", &ClassFakeServer::max_players);
  t.Field("country", &ClassFakeServer::country);
}

void ClassMenuButton::Reflect(eng::TypeBuilder<ClassMenuButton>& t) {
  t.Field("name", &ClassMenuButton::name);
  t.Field("window", &ClassMenuButton::window);
  t.Field("function", &ClassMenuButton::function);
}

void ClassWatsNew::Reflect(eng::TypeBuilder<ClassWatsNew>& t) {
  t.Field("text", &ClassWatsNew::text);
  t.Field("image", &ClassWatsNew::image);
}
