#pragma once
// The HUD info panel of the bank robbery and the prison: a text with its shadow and a progress
// bar on the canvas. The building that uses the panel writes its fields and shows or hides its
// object; each frame the panel shows what the fields say.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class UiImage;
class UiText;
}

class sc_help : public eng::Behaviour {
  ENG_TYPE(sc_help, eng::Behaviour)

 public:
  // Which building uses the panel; a user hides it only while this names it.
  enum class EnumHelpType { none = 0, bank = 1, prison = 2 };

  std::string text;
  float bar_value = 0;
  float bar_value_max = 0;
  bool info_activate = false;
  bool bar_activate = false;
  EnumHelpType type = EnumHelpType::none;
  eng::Ref<eng::UiText> info;
  eng::Ref<eng::UiText> info_shadow;
  eng::Ref<eng::UiImage> bar;
  eng::Ref<eng::UiImage> bar_back;

  void Update() override;

  // The bar's share of its length: bar_value / bar_value_max, 0 with no maximum.
  float BarShare() const;

  static void Reflect(eng::TypeBuilder<sc_help>& t);

 private:
  void ShowInfo();
  void ShowBar();
};
