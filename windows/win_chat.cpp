/*
 * Polls the send and back buttons and passes a line from the entry to the match rules, which send
 * it on.
 */
#include "windows/win_chat.h"

#include "engine/core/reflect.h"
#include "engine/input/input.h"
#include "game_base/match_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_mobile_label.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

void win_chat::Update() {
  // Enter sends from the keyboard too.
  if (win::Pressed(but_send.Get()) || eng::Input::GetKeyUp(eng::KeyCode::Return)) SendMessage();
  if (win::Pressed(but_back.Get()) && script_windows) script_windows->OpenWindow(sc_windows::kHud);
}

void win_chat::SendMessage() {
  gui_mobile_label* entry = lab_message.Get();
  MatchRules* match = script_windows ? MatchRules::Of(script_windows->script_network.Get()) : nullptr;
  // Without a match the text stays in the entry and can be sent later.
  if (!entry || entry->text.empty() || !match) return;
  // The colour tags enclose the name and colon; the message follows in the default colour.
  match->MessageSend("<color=blue>" + match->PlayerName() + " : </color>" + entry->text, 0, true);
  entry->text.clear();
}

void win_chat::Reflect(eng::TypeBuilder<win_chat>& t) {
  t.Field("script_windows", &win_chat::script_windows);
  t.Field("lab_message", &win_chat::lab_message);
  t.Field("but_back", &win_chat::but_back);
  t.Field("but_send", &win_chat::but_send);
  t.Method("SendMessage", &win_chat::SendMessage);
}
