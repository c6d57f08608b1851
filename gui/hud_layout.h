#pragma once
// The saved HUD button layout: where each movable HUD control stands, kept per installation in
// the saved settings under the control's object name followed by a suffix ("pos_x", "pos_y",
// "def_pos_x", "def_pos_y"; the bare name marks that its defaults are recorded), and the two
// static switches of the fire buttons and the move stick. A control with a canvas element is
// placed by its anchor point, any other by its local position, both in screen fractions.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

class ClassInput;

namespace hud_layout {

using Controls = std::vector<eng::Ref<eng::Object>>;

inline constexpr std::string_view kFireStatic = "fire_static";
inline constexpr std::string_view kJoystickStatic = "joystick_static";
inline constexpr std::string_view kOpened = "open_button_opt";

// The control's name followed directly by the suffix.
std::string Key(const eng::Object& control, std::string_view suffix);

eng::Vector2 Position(const eng::Object& control);
void Place(eng::Object& control, const eng::Vector2& at);

// Moves every control whose defaults are recorded to its saved position.
void ApplySaved(const Controls& controls);
// Records position and default position of every control that has none yet.
void RecordDefaults(const Controls& controls);
// Writes every control's current position.
void SavePositions(const Controls& controls);
// Moves every recorded control to its default position; writes nothing.
void PlaceDefaults(const Controls& controls);
// Forgets every control's saved position and its record; the defaults stay.
void ForgetPositions(const Controls& controls);
// The static switches at scene start: the stick is static unless saved otherwise.
void ApplyStatic(ClassInput& in);

}  // namespace hud_layout
