// Dropping the current weapon. The world pickup comes with the dropped-weapon objects; until
// then the weapon just stays with the holder, which goes with its character.
#include "weapons/sc_weapon.h"

void sc_weapon::DropWeapon() {}
