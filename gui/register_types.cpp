/*
 * Registers the GUI widget types, and the record types they use, with the engine through one
 * public call. RegisterGameGuiTypes lists the basic controls, then hands over to
 * RegisterListWidgets for the value controls, lists and grids. Each line instantiates a template
 * on one type, so the header that defines the type has to be included above. A type missing from
 * both functions is not registered here, and the compiler gives no hint of it.
 */
#include "gui/register_types.h"

#include "gui/class_input.h"
#include "gui/gui_box.h"
#include "gui/gui_button.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_active.h"
#include "gui/gui_button_animation.h"
#include "gui/gui_button_empty.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_components.h"
#include "gui/gui_bar.h"
#include "gui/gui_drop_down.h"
#include "gui/gui_inventory.h"
#include "gui/gui_inventory_hard.h"
#include "gui/gui_inventory_simple.h"
#include "gui/gui_mobile_label.h"
#include "gui/gui_objects.h"
#include "gui/gui_slider.h"
#include "gui/gui_text_list.h"
#include "gui/item_records.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_convas_tumbler.h"
#include "gui/gui_down_panel.h"
#include "gui/gui_image.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "gui/gui_label_image.h"
#include "gui/gui_link.h"
#include "gui/gui_list.h"
#include "gui/gui_list_simple.h"
#include "gui/gui_list_watsnew.h"
#include "gui/gui_log_list.h"
#include "gui/gui_maps.h"
#include "gui/gui_move_button.h"
#include "gui/gui_rank.h"
#include "gui/gui_tumbler.h"
#include "gui/gui_weapon.h"
#include "gui/gui_weapon_list_editor.h"
#include "gui/gui_weapon_new.h"
#include "gui/in_joystick.h"
#include "gui/language_text.h"
#include "gui/ui_score.h"
#include "gui/gui_massage.h"
#include "gui/gui_score.h"
#include "gui/gui_target.h"
#include "gui/sc_help.h"
#include "gui/widget_test_scene.h"

namespace {

// The value controls, the item grids and lists, and their records.
void RegisterListWidgets() {
  // This half of the list has internal linkage and is reached only from the end of
  // RegisterGameGuiTypes, so a type added here needs no call of its own.
  eng::Register<gui_slider>();
  eng::Register<gui_bar>();
  eng::Register<gui_drop_down>();
  eng::Register<gui_text_list>();
  eng::Register<gui_mobile_label>();
  eng::Register<ClassISObject>();
  eng::Register<ClassISObjectHard>();
  eng::Register<ClassSLObject>();
  eng::Register<ClassWNEText>();
  eng::Register<ClassWhatsNewElement>();
  eng::Register<gui_inventory_simple>();
  eng::Register<gui_inventory_hard>();
  eng::Register<gui_inventory>();
  eng::Register<gui_list>();
  eng::Register<gui_list_simple>();
  eng::Register<gui_list_watsnew>();
  eng::Register<gui_down_panel>();
  eng::Register<gui_button_animation>();
  eng::Register<gui_maps>();
  eng::Register<gui_weapon_new>();
  eng::Register<gui_weapon>();
  eng::Register<gui_objects>();
  eng::Register<gui_weapon_list_editor>();
  // The test scene's type goes in with the game widgets, with no build switch around it.
  eng::Register<WidgetTestScene>();
}

}  // namespace

// Scene files that name these types can be read only after this has run. It takes no arguments and
// keeps no record of having run, so a second call would repeat each registration.
void RegisterGameGuiTypes() {
  eng::Register<ClassInput>();
  eng::Register<ClassGKL_Element>();
  eng::Register<gui_kills_list>();
  eng::Register<gui_label>();
  eng::Register<gui_box>();
  eng::Register<gui_label_image>();
  eng::Register<gui_label_arrow>();
  eng::Register<gui_image>();
  eng::Register<language_text>();
  eng::Register<ClassGLS>();
  eng::Register<gui_log_list>();
  eng::Register<gui_rank>();
  eng::Register<gui_button2>();
  eng::Register<gui_button>();
  eng::Register<gui_button_active>();
  eng::Register<gui_button_empty>();
  eng::Register<gui_link>();
  eng::Register<gui_tumbler>();
  eng::Register<gui_convas_button>();
  eng::Register<gui_convas_tumbler>();
  eng::Register<gui_components>();
  eng::Register<gui_button_fire>();
  eng::Register<in_joystick>();
  eng::Register<gui_move_button>();
  // A plain record rather than a component: ui_score, registered further down, holds a vector of
  // these as its reflected `score` field.
  eng::Register<ClassUIScore>();
  eng::Register<gui_score>();
  eng::Register<gui_target>();
  eng::Register<gui_massage>();
  eng::Register<sc_help>();
  eng::Register<ui_score>();
  // Without this call the program would still build, but the types listed in the helper would stay
  // unknown to scene files.
  RegisterListWidgets();
}
