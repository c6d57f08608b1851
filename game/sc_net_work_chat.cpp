// Chat and notice lines of the log, and the kill feed, shown on every peer.
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/gui/rich_text.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/room_client.h"
#include "game/chat_text.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_log_list.h"

namespace chat_text {
namespace {

// Zero-width character that EscapeMarkup puts after each '<', so the text looks the same but no
// longer reads as a tag.
constexpr std::string_view kWordJoiner = "\u2060";
constexpr std::string_view kNameOpen = "<color=blue>";
constexpr std::string_view kNameClose = " : </color>";

}  // namespace

// Limits the text by code points, not bytes: UTF-8 continuation bytes (10xxxxxx) are not counted,
// so a cut falls only where a new character starts. With max_chars 2, "aéb" becomes "aé", which is
// three bytes long.
std::string Cut(std::string_view text, size_t max_chars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool first_byte = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The count is compared before it is raised, so a text of exactly max_chars characters falls
    // through and is returned whole.
    if (first_byte && chars++ == max_chars) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '<') out += kWordJoiner;
  }
  return out;
}

// Name and text are each cut to max_chars on their own, and before escaping, so inserted joiners
// don't use up the limit. The colour tags are added last and stay the only live markup in the
// line.
std::string ChatLine(std::string_view name, std::string_view text, size_t max_chars) {
  return std::string(kNameOpen) + EscapeMarkup(Cut(name, max_chars)) + std::string(kNameClose) +
         EscapeMarkup(Cut(text, max_chars));
}

}  // namespace chat_text

namespace {

constexpr size_t kMaxKillsLines = 5;

// Join notices (1) are green, leave notices (2) red; chat (0) and unlisted types are white.
eng::Color LogColor(int type) {
  switch (type) {
    case 1:
      return {0, 1, 0, 1};
    case 2:
      return {1, 0, 0, 1};
    case 3:
      return {1, 0, 1, 1};
    case 4:
      return {0, 0, 0, 1};
    default:
      return {1, 1, 1, 1};
  }
}

std::string WithoutTags(const std::string& text) {
  std::string out;
  for (char32_t c : eng::ParseRichText(text, true).text) eng::AppendUtf8(c, out);
  return out;
}

// A log line as the console shows it: control characters (another peer's text may hold any)
// become spaces.
std::string ConsoleText(std::string text) {
  // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
  // and would be blanked as control characters.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

// Appends, then drops from the front whatever exceeds the bound, so the newest entries stay in
// order.
template <class T>
void PushBounded(std::vector<T>& list, T value, size_t bound) {
  list.push_back(std::move(value));
  if (list.size() > bound) list.erase(list.begin(), list.begin() + (list.size() - bound));
}

}  // namespace

void sc_net_work::MessageSend(const std::string& _message, int _type, bool _all) {
  // Notices come from this peer's own room events and are never sent.
  if (_type == 1 || _type == 2) {
    AddNotice(_message, _type);
    return;
  }
  // Receivers put the name from the sender's own record in front, so the chat box's own
  // prefix is not sent.
  std::string_view text = _message;
  // The prefix must match the form that ChatLine builds. One that differs is sent as part of the
  // text, and receivers then show it escaped behind the name.
  if (_type == 0) {
    const std::string prefix = "<color=blue>" + player_name + " : </color>";
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  }
  // Offline the handler runs at once, so a local line takes the same path as a networked one.
  SendRpc("MessageSendRpc", eng::RpcTarget::kAll, std::string(text), _type, _all);
}

// Runs on every peer and decides by type: chat (0) needs a sender whose name can be found, other
// types are accepted from the master client only, and notices are refused because they have their
// own route.
void sc_net_work::MessageSendRpc(std::string _message, int _type, bool _all) {
  const int32_t sender = eng::network_view::CurrentCallInfo().sender_actor;
  if (_type == 1 || _type == 2) {
    eng::Log::Warn("game: ignored a join or leave notice sent by actor ", sender);
    return;
  }
  std::string text;
  if (_type == 0) {
    const std::optional<std::string> name = SenderName();
    if (!name) {
      eng::Log::Warn("game: ignored a chat line from actor ", sender, ", who has no record");
      return;
    }
    text = chat_text::ChatLine(*name, _message, kMaxChatText);
  } else {
    if (!SenderIsMaster("MessageSendRpc")) return;
    text = chat_text::EscapeMarkup(chat_text::Cut(_message, kMaxChatText));
  }
  ClassLog line{std::move(text), _type};
  // `_all` decides only whether the line also enters the short chat log; the full log and the
  // display get it either way.
  if (_all) PushBounded(log, line, kMaxLog);
  PushBounded(all_log, line, kMaxAllLog);
  AddLog(line);
}

void sc_net_work::FakePlayerNotice(const std::string& _text, int _type) {
  SendRpc("FakePlayerNoticeRpc", eng::RpcTarget::kAll, _text, _type);
}

void sc_net_work::FakePlayerNoticeRpc(std::string _text, int _type) {
  if (!SenderIsMaster("FakePlayerNoticeRpc")) return;
  if (_type != 1 && _type != 2) {
    eng::Log::Warn("game: pretend player notice of type ", _type, "; ignored");
    return;
  }
  AddNotice(_text, _type);
}

// Notices go to the full log and the display but not to `log`, so ChatLog() doesn't return them.
void sc_net_work::AddNotice(const std::string& _text, int _type) {
  ClassLog line{chat_text::EscapeMarkup(chat_text::Cut(_text, kMaxChatText)), _type};
  PushBounded(all_log, line, kMaxAllLog);
  AddLog(line);
}

// Finds the name on the receiving side instead of taking it from the message. Offline, outside a
// room or for this peer's own call it is the local name; otherwise the sender's record is tried
// first, then the room's nickname. Empty means neither knows the sender.
std::optional<std::string> sc_net_work::SenderName() const {
  const sc_player_network* me = my_player_info.Get();
  const std::string own = me ? me->name : player_name;
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (!online_ || !manager || !manager->in_room()) return own;
  const int32_t sender = eng::network_view::CurrentCallInfo().sender_actor;
  if (sender == manager->local_actor()) return own;
  for (const auto& ref : player_info) {
    const sc_player_network* record = ref.Get();
    // Records not flagged as player are skipped, so one whose view has the same owner can't lend
    // its name to the sender.
    if (!record || !record->player) continue;
    const eng::network_view* view = record->network_view.Get();
    if (view && view->owner_actor() == sender) return record->name;
  }
  // A record not replicated yet: the room's own name of the sender.
  if (const eng::NetPlayer* peer = manager->client().FindPlayer(sender)) return peer->nickname;
  return std::nullopt;
}

// Last stop for both chat and notices. The console line is written before the list is looked up,
// so it appears even in a scene without a log list.
void sc_net_work::AddLog(const ClassLog& _log) {
  const std::string plain = WithoutTags(_log.text);
  // The console keeps the game log too, so a run's output shows who said what.
  eng::Log::Info("log: ", ConsoleText(plain));
  gui_log_list* list = log_list.Get();
  if (!list) return;
  list->set_enabled(true);
  ClassGLS line;
  line.text = _log.text;
  // The shadow uses the tag-free text, so the colour tags of the main text don't apply to it.
  line.text_shadow = plain;
  line.color = LogColor(_log.type);
  // A flood of lines shows the newest; the rest would expire unseen anyway.
  PushBounded(list->element, std::move(line), kMaxLog);
}

void sc_net_work::AddKillsList(const std::string& _name1, const std::string& _name2, int _team1,
                               int _team2, int _weapon) {
  SendRpc("AddKillsListRpc", eng::RpcTarget::kAll, _name1, _name2, _team1, _team2, _weapon);
}

// `_weapon` holds two ranges: below 100 it indexes the registry's weapons, from 100 up it indexes
// `tex_kill_list` after subtracting 100, so 102 picks entry 2. Values outside either list are
// logged and dropped.
void sc_net_work::AddKillsListRpc(std::string _name1, std::string _name2, int _team1, int _team2,
                                  int _weapon) {
  const int teams = static_cast<int>(game.team_info.size());
  // Both teams index `team_info` for the name colours further down, so they are checked before
  // anything else.
  if (_team1 < 0 || _team1 >= teams || _team2 < 0 || _team2 >= teams) {
    eng::Log::Warn("game: ignored a kill-feed line with teams ", _team1, " and ", _team2);
    return;
  }
  sc_game* registry = script_game.Get();
  if (!registry) return;
  std::string icon;
  if (_weapon >= 100) {
    const int special = _weapon - 100;
    if (special >= static_cast<int>(registry->tex_kill_list.size())) {
      eng::Log::Warn("game: ignored a kill-feed line with cause ", _weapon);
      return;
    }
    icon = registry->tex_kill_list[special];
  } else {
    if (_weapon < 0 || _weapon >= static_cast<int>(registry->weapon.size())) {
      eng::Log::Warn("game: ignored a kill-feed line with weapon ", _weapon);
      return;
    }
    const ClassWeapon& w = registry->weapon[_weapon];
    // The simple image is preferred; weapons without one show their normal image.
    icon = w.image_simple.empty() ? w.image : w.image_simple;
  }
  gui_kills_list* feed = script_windows ? script_windows->HudControls().kills_list.Get() : nullptr;
  if (!feed) return;
  ClassGKL_Element line;
  line.texture = std::move(icon);
  line.text1 = std::move(_name1);
  line.text2 = std::move(_name2);
  line.color1 = game.team_info[_team1].color;
  line.color2 = game.team_info[_team2].color;
  // Making room before the append keeps the feed at five lines at most, the oldest leaving first.
  if (feed->element.size() >= kMaxKillsLines) feed->element.erase(feed->element.begin());
  feed->element.push_back(std::move(line));
  feed->set_enabled(true);
  // Reached only when a line was really added; rejected calls leave the timer running.
  registry->kills_timer = 0;
}
