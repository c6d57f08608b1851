#pragma once
// A minimap marker: follows a character, vehicle, animal or place and tints its pictures.
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace eng {
class Camera;
}
class sc_animal;
class WorldAssets;
class sc_man;
class sc_vehicle;

class sc_mp_icon : public eng::Behaviour {
  ENG_TYPE(sc_mp_icon, eng::Behaviour)

 public:
  eng::Ref<WorldAssets> script_game;
  eng::Ref<sc_man> target_man;
  eng::Ref<sc_vehicle> target_vehicle;
  eng::Ref<sc_animal> target_animal;
  // The followed object; none releases the marker.
  eng::Ref<eng::Object> target;
  eng::TemplateRef mm_arrow_ob;
  eng::Ref<eng::Object> mm_arrow;
  eng::Color color{1, 1, 1, 1};
  eng::Ref<eng::Object> visual_icon;
  std::vector<eng::Ref<eng::Object>> icon;
  bool direct_arrow = true;
  bool rotate_to_target = false;
  // Keep the game camera's heading; keep the arrow picture facing it.
  bool freez_rotate = false;
  bool freez_rotate_arrow = false;
  bool auto_dellete = false;
  bool auto_deactivate = false;
  int icon_index = -1;

  void Update() override;

  void SetColor(float r, float g, float b, float a);
  void ActivateIcon(int _icon);
  // Returns a pooled marker to the game manager's free markers at once.
  void DeactivateIcon();
  // What a marker does once its target is gone: back to the free pool or destroyed.
  void Release();
  // Whether the edge arrow shows for a marker `d` metres from the minimap's centre.
  static bool ArrowShown(float d, float mini_map_scale);
  // The arrow's heading (degrees about y) pointing from the marker at `from` to `to`; none when
  // the two are one point.
  static std::optional<float> ArrowHeading(const eng::Vector3& from, const eng::Vector3& to);

  static void Reflect(eng::TypeBuilder<sc_mp_icon>& t);

 private:
  void Follow(const eng::Object& followed);
  void FreezeRotation();
  void UpdateState();
  void UpdateArrow();
  float CameraHeading();
  bool started_ = false;
  eng::Ref<eng::Camera> camera_;
};
