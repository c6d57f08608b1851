#include "weapons/sc_fps_weapon.h"

#include "engine/core/reflect.h"

void sc_fps_weapon::SelectWeapon(int index, int type, bool draw) {
  weapon_index = index;
  weapon_index_type = type;
}

void sc_fps_weapon::Reflect(eng::TypeBuilder<sc_fps_weapon>& t) {
  t.Field("zoom", &sc_fps_weapon::zoom);
}
