/*
 * Registers the window components, and the records nested in them, with the engine's type registry
 * in a single call. Each Register line passes one type, whose static Reflect function, as
 * sc_windows.cpp and win_bf_personage.cpp show, lists the fields and methods that can be reached
 * by name. Small records stand ahead of the components that hold them: ClassWinText,
 * ClassWinButton and ClassWinLabel come before ClassWindow, which comes before sc_windows. A new
 * window type needs both its include and its Register line here.
 */
#include "windows/register_types.h"

#include "windows/class_phone_call.h"
#include "windows/sc_windows.h"
#include "windows/win_change_map.h"
#include "windows/win_chat.h"
#include "windows/win_dialog.h"
#include "windows/win_killer.h"
#include "windows/win_list.h"
#include "windows/win_spawn.h"
#include "windows/win_vote.h"
#include "windows/win_winner.h"
#include "windows/win_bf_personage.h"
#include "windows/win_button_opt.h"
#include "windows/win_empty.h"
#include "windows/win_market.h"
#include "windows/win_objects.h"
#include "windows/win_weapon.h"
#include "windows/win_weapon_shop.h"
#include "windows/win_bonus.h"
#include "windows/win_house_shop.h"
#include "windows/win_work.h"

void RegisterWindowsTypes() {
  eng::Register<ClassWinText>();
  eng::Register<ClassWinButton>();
  eng::Register<ClassWinLabel>();
  eng::Register<ClassWindow>();
  eng::Register<ClassWinHelp>();
  eng::Register<ClassVoteStream>();
  eng::Register<ClassPhoneCallMassage>();
  eng::Register<ClassPhoneCall>();
  eng::Register<sc_windows>();
  eng::Register<win_spawn>();
  eng::Register<win_vote>();
  eng::Register<win_change_map>();
  eng::Register<win_list>();
  eng::Register<win_killer>();
  eng::Register<win_winner>();
  eng::Register<win_chat>();
  eng::Register<win_dialog>();
  eng::Register<win_bf_personage>();
  eng::Register<win_button_opt>();
  eng::Register<ClassWorkType>();
  eng::Register<ClassWorkTypes>();
  eng::Register<win_work>();
  eng::Register<ClassBonus>();
  eng::Register<win_bonus>();
  eng::Register<win_house_shop>();
  eng::Register<win_empty>();
  eng::Register<win_weapon_shop>();
  eng::Register<win_weapon>();
  eng::Register<win_market>();
  eng::Register<win_objects>();
}
