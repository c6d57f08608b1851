#pragma once
// The HUD radar: a picture of the whole map on the canvas, under a root that moves and turns
// with the game camera so that the camera's point stays at the radar's centre, with icons for
// the characters (pooled, in team colours, by state), for the mode objects (bomb, flags and
// their bases) and badges for the capture points (owner's flag and capture progress).
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace eng {
class Camera;
class RectTransform;
class UiImage;
}  // namespace eng
class ControllPointState;
class sc_man;
class sc_radar;
class WindowOpener;

// Kinds of the radar's mode icons; a value indexes `sc_radar::icon`.
enum class EnumRadarIcon { bomb = 0, flag = 1, base_A = 2, base_B = 3, base_C = 4, flag_base = 5 };

// An icon that follows one object: a mode object or a marked place.
class sc_radar_icon : public eng::Behaviour {
  ENG_TYPE(sc_radar_icon, eng::Behaviour)

 public:
  eng::Ref<sc_radar> script_radar;
  eng::Ref<eng::Object> target;
  // Images tinted together.
  std::vector<eng::Ref<eng::UiImage>> image;
  // Turn with the target's heading; stay upright on the screen.
  bool rotate = false;
  bool rotate_freeze = false;

  void LateUpdate() override;

  void SetColor(const eng::Color& colour);

  static void Reflect(eng::TypeBuilder<sc_radar_icon>& t);
};

// The radar icon of one character; the team rule shows or hides it by its object.
class sc_radar_icon_man : public eng::Behaviour {
  ENG_TYPE(sc_radar_icon_man, eng::Behaviour)

 public:
  static constexpr int kDead = 3;

  eng::Ref<sc_radar> script_radar;
  eng::Ref<sc_man> target_man;
  // One image per state: 0 on foot, the vehicle's icon while seated, 3 dead.
  std::vector<eng::Ref<eng::Object>> icon;
  int current_icon = -1;
  eng::Color color{1, 1, 1, 1};

  void LateUpdate() override;

  void SetTeam(int _team);
  void ActivateIcon(int _icon);

  static void Reflect(eng::TypeBuilder<sc_radar_icon_man>& t);

 private:
  void ReturnToPool();
};

// The badge of a capture point: its owner's flag and a capture bar.
class sc_radar_base : public eng::Behaviour {
  ENG_TYPE(sc_radar_base, eng::Behaviour)

 public:
  eng::Ref<sc_radar> script_radar;
  eng::Ref<ControllPointState> script_point;
  eng::Ref<eng::UiImage> flag;
  eng::Ref<eng::UiImage> bar;
  eng::Ref<eng::UiImage> bar_back;

  void LateUpdate() override;

  // The capture bar picture for a progress in per cent: 0 to 24.
  static int BarIndex(float procent, int count);

  static void Reflect(eng::TypeBuilder<sc_radar_base>& t);

 private:
  void ShowFlag(const ControllPointState& point);
  void ShowBar(const ControllPointState& point);
};

// Puts a mode icon of its kind on the radar for its own object, at its first frame.
class sc_create_radar_icon : public eng::Behaviour {
  ENG_TYPE(sc_create_radar_icon, eng::Behaviour)

 public:
  eng::Ref<sc_radar> script_radar;
  EnumRadarIcon icon = EnumRadarIcon::bomb;

  void Start() override;

  static void Reflect(eng::TypeBuilder<sc_create_radar_icon>& t);
};

class sc_radar : public eng::Behaviour {
  ENG_TYPE(sc_radar, eng::Behaviour)

 public:
  eng::Ref<WindowOpener> script_windows;
  // Moved each frame; `rotate` turned with the camera's heading; `map` sized at creation.
  eng::Ref<eng::Object> root;
  eng::Ref<eng::Object> rotate;
  eng::Ref<eng::RectTransform> map;
  eng::TemplateRef icon_man;
  eng::TemplateRef icon_base;
  // Mode icon templates by EnumRadarIcon.
  std::vector<eng::TemplateRef> icon;
  eng::Ref<eng::UiImage> fon;
  // Flag of a capture point without owner (resource path).
  std::string white_flag;
  // The map reference in the world: its children "map" (position and extent) and
  // "map_plane" (the map picture's material).
  eng::Ref<eng::Object> root_map;
  eng::Ref<eng::Object> transform_map;
  eng::Ref<eng::Object> transform_fon;
  std::vector<eng::Ref<sc_radar_icon_man>> icon_use;
  std::vector<eng::Ref<sc_radar_icon_man>> icon_free;
  float scale = 1;
  float offset_scale = 1;
  float icon_scale = 100;

  void Start() override;
  void LateUpdate() override;

  // A mode icon of `kind` following `target`; null without its template.
  sc_radar_icon* CreateIcon(EnumRadarIcon kind, eng::Object* target);
  // The character's icon: the first free one or a new one from `icon_man`.
  sc_radar_icon_man* CreateIconMan(sc_man* _man);
  // The capture point's badge, placed at the point.
  sc_radar_base* CreateIconBase(ControllPointState* _point);
  // Radar-local position of a world point.
  eng::Vector3 MapPosition(const eng::Vector3& world) const;
  // Where the root goes and how it turns for a camera at `camera` with heading `yaw`.
  eng::Vector3 RootPosition(const eng::Vector3& camera) const;

  static void Reflect(eng::TypeBuilder<sc_radar>& t);

 private:
  eng::Object* MakeUnderRoot(const eng::TemplateRef& made_from);
  void FindMap();
  void SizeMap();
  // The game camera, found once and kept while it lives.
  eng::Camera* GameCamera();
  void ShowWithHud(bool shown);
  eng::Ref<eng::Camera> camera_;
};
