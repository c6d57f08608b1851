#pragma once
// Animation requests of the first-person weapon view (sc_fps_weapon::EnumFPSanim): values of the
// model animator's integer "anim". The weapon holder asks the registry to pass them on.
enum class EnumFPSanim { none = 0, draw = 1, fire = 2, show = 3 };
