#pragma once
// The work window: the job variants of the building that opened it, by their translated names,
// the job licences the chosen variant requires, and the button that starts the job once every
// licence is held ("No license" otherwise).
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class WorldAssets;
class gui_button2;
class gui_drop_down;
class gui_inventory_simple;
class sc_factory;
class sc_language;
class sc_windows;

// One job variant as the window shows it.
class ClassWorkType {
  ENG_RECORD(ClassWorkType)

 public:
  std::string name;
  // Text id in the general text list.
  int name_index = 0;
  // Licences the variant requires: indices into the registry's licence list.
  std::vector<int> license;

  static void Reflect(eng::TypeBuilder<ClassWorkType>& t);
};

// The variants of one job building type, in the order of the building's variants.
class ClassWorkTypes {
  ENG_RECORD(ClassWorkTypes)

 public:
  std::vector<ClassWorkType> type;

  static void Reflect(eng::TypeBuilder<ClassWorkTypes>& t);
};

class win_work : public eng::Behaviour {
  ENG_TYPE(win_work, eng::Behaviour)

 public:
  static constexpr int kNoLicenseText = 71;
  static constexpr int kHelpPanel = 1;

  eng::Ref<sc_windows> script_windows;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> but_back;
  eng::Ref<gui_button2> but_work;
  eng::Ref<gui_drop_down> drop_down;
  eng::Ref<gui_inventory_simple> license_list;
  // One entry per job building type, at its type's value.
  std::vector<ClassWorkTypes> work_type;

  void Update() override;
  void Activate();
  void OpenLicense();
  // Whether every licence of the chosen variant is held; shows "No license" at the first gap.
  bool CheckLicense();

  static void Reflect(eng::TypeBuilder<win_work>& t);

 private:
  sc_factory* Factory() const;
  // The variant the drop-down shows, or null.
  const ClassWorkType* Selected() const;
  const WorldAssets* Registry() const;
  void StartWork();
};
