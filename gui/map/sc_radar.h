#pragma once
// The HUD radar: a map picture under a root that follows the game camera, with pooled
// character icons.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

class sc_man;
class sc_radar;
class WindowOpener;

// The radar icon of one character; the character shows or hides it by its object.
class sc_radar_icon_man : public eng::Behaviour {
  ENG_TYPE(sc_radar_icon_man, eng::Behaviour)

 public:
  eng::Ref<sc_radar> script_radar;
  eng::Ref<sc_man> target_man;
  // One image per state: 0 on foot, the vehicle's icon while seated, 3 dead.
  std::vector<eng::Ref<eng::Object>> icon;
  int current_icon = -1;
  // The team colour every image takes.
  eng::Color color{1, 1, 1, 1};

  void Update() override;

  void SetTeam(int _team);
  void ActivateIcon(int _icon);

  static void Reflect(eng::TypeBuilder<sc_radar_icon_man>& t);
};

class sc_radar : public eng::Behaviour {
  ENG_TYPE(sc_radar, eng::Behaviour)

 public:
  eng::Ref<WindowOpener> script_windows;
  eng::Ref<eng::Object> root;
  eng::TemplateRef icon_man;
  // The map reference in the world: its local x and z are the map origin.
  eng::Ref<eng::Object> transform_map;
  std::vector<eng::Ref<sc_radar_icon_man>> icon_use;
  std::vector<eng::Ref<sc_radar_icon_man>> icon_free;
  float scale = 1;
  float offset_scale = 1;
  float icon_scale = 100;

  // The character's icon: the first free one or a new one from `icon_man`.
  sc_radar_icon_man* CreateIconMan(sc_man* _man);
  // Radar-local position of a world point.
  eng::Vector3 MapPosition(const eng::Vector3& world) const;

  static void Reflect(eng::TypeBuilder<sc_radar>& t);
};
