/*
 * Sends chat lines, notices and kill-feed entries into the network object and reads them back from
 * its logs and the HUD widgets. Each test calls Start first, because that loads the scene and
 * fills the pointers behind net_, Feed and LogWidget. Stored chat lines carry markup, so the tests
 * mostly pass them through Show and compare what a player would read. Refused calls are checked
 * from two sides: the target list does not grow, and a captured log message tells why.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/gui/rich_text.h"
#include "game/chat_text.h"
#include "tests/game/score/score_fixture.h"

namespace score_test {
namespace {

// What the rich-text renderer shows of a line, and whether any of it is coloured.
struct Shown {
  std::string text;
  // Stays true once a span after the first has a colour.
  bool coloured_after_name = false;
};

Shown Show(const std::string& line) {
  const eng::RichText rich = eng::ParseRichText(line, true);
  Shown out;
  for (char32_t c : rich.text) {
    // U+2060 is the zero-width word joiner. It is skipped so that expected strings can be written
    // as plain visible text.
    if (c != U'\u2060') eng::AppendUtf8(c, out.text);
  }
  // Span 0 is taken to be the sender's name, so the check starts at 1. With no span or just one
  // the loop does not run and the flag stays false.
  for (size_t i = 1; i < rich.spans.size(); ++i) out.coloured_after_name |= rich.spans[i].has_color;
  return out;
}

// The name here is only what the sender claims; the stored line takes its name from the sender's
// record.
std::string ChatBox(const std::string& name, const std::string& text) {
  return "<color=blue>" + name + " : </color>" + text;
}

TEST_F(ScoreTest, ChatLogKeepsTheNewestFiftyAndAllLogEverything) {
  Start(Mod::Standart);
  // Start-up may already have logged something, so the total is counted from here.
  const size_t notices = net_->all_log.size();
  for (int i = 1; i <= 51; ++i) net_->MessageSend(ChatBox("Player", std::to_string(i)), 0, true);
  ASSERT_EQ(net_->log.size(), 50u);
  EXPECT_EQ(Show(net_->log.front().text).text, "Player : 2");
  EXPECT_EQ(Show(net_->log.back().text).text, "Player : 51");
  EXPECT_EQ(net_->all_log.size(), notices + 51);

  // A join notice goes to all_log and the log widget in green, not into the chat history.
  net_->MessageSend("Bob joined", 1, false);
  EXPECT_EQ(net_->log.size(), 50u);
  EXPECT_EQ(net_->all_log.back().text, "Bob joined");
  EXPECT_EQ(net_->all_log.back().type, 1);
  EXPECT_EQ(LogWidget().element.back().color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(LogWidget().element.back().text, "Bob joined");
  EXPECT_LE(LogWidget().element.size(), sc_net_work::kMaxLog);
}

TEST_F(ScoreTest, AllLogKeepsTheNewestThousand) {
  Start(Mod::Standart);
  // The last 1000 of 0 to 1099 are 100 to 1099, so the front is 100. The final false keeps these
  // lines out of the chat history.
  for (int i = 0; i < 1100; ++i) net_->MessageSend(std::to_string(i), 0, false);
  ASSERT_EQ(net_->all_log.size(), sc_net_work::kMaxAllLog);
  EXPECT_EQ(Show(net_->all_log.front().text).text, "Player : 100");
  EXPECT_TRUE(net_->log.empty());
}

TEST_F(ScoreTest, ChatShowsTypedMarkupAsTextUnderTheSendersOwnName) {
  Start(Mod::Standart);
  const std::pair<std::string, std::string> cases[] = {
      {ChatBox("Player", "hello"), "Player : hello"},
      {ChatBox("Player", "<color=red>red</color> <b>bold</b>"),
       "Player : <color=red>red</color> <b>bold</b>"},
      // Another name in the text is shown as typed, after the sender's own.
      {ChatBox("Admin", "kick"), "Player : <color=blue>Admin : </color>kick"},
      {"</color><size=100>big", "Player : </color><size=100>big"},
  };
  for (const auto& [sent, shown] : cases) {
    net_->MessageSend(sent, 0, true);
    const Shown s = Show(net_->log.back().text);
    EXPECT_EQ(s.text, shown) << sent;
    EXPECT_FALSE(s.coloured_after_name) << sent;
  }
  // The name itself is blue.
  const eng::RichText rich = eng::ParseRichText(net_->log.front().text, true);
  // Stops the test before spans[0] is read from an empty list.
  ASSERT_FALSE(rich.spans.empty());
  EXPECT_TRUE(rich.spans[0].has_color);
}

TEST_F(ScoreTest, LongChatLinesAreCutAtACharacter) {
  Start(Mod::Standart);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "\xC3\xA9";  // é
  net_->MessageSend(ChatBox("Player", text), 0, true);
  const std::string shown = Show(net_->log.back().text).text;
  const std::string prefix = "Player : ";
  ASSERT_EQ(shown.substr(0, prefix.size()), prefix);
  // The limit counts characters, not bytes: each é takes two bytes, hence the factor 2. The name
  // prefix does not count towards it.
  EXPECT_EQ(shown.substr(prefix.size()), text.substr(0, 2 * sc_net_work::kMaxChatText));

  const std::pair<std::string, std::string> cuts[] = {
      {"abc", "abc"},
      {"abcdef", "abcd"},
      {"a\xC3\xA9\xC3\xA9\xC3\xA9", "a\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"}};
  // With a limit of 4, "a" and three é fit although they take 7 bytes, while five three-byte signs
  // lose the last one whole.
  for (const auto& [in, want] : cuts) EXPECT_EQ(chat_text::Cut(in, 4), want) << in;
}

TEST_F(ScoreTest, NoticesAndUnnamedLinesFromACallAreRefused) {
  Start(Mod::Standart);
  const size_t lines = net_->all_log.size();
  eng::LogCapture capture;
  // What a remote call carries; offline the handler runs as it would for a peer's call.
  net_->MessageSendRpc("Mallory joined", 1, false);
  net_->MessageSendRpc("Mallory left", 2, false);
  EXPECT_EQ(net_->all_log.size(), lines);
  EXPECT_TRUE(capture.Contains("ignored a join or leave notice"));
}

TEST_F(ScoreTest, KillFeedKeepsFiveLinesWithTheirIcons) {
  Start(Mod::Standart);
  // Codes 100 and 101 pick from the scene's special icons, lower codes pick a weapon. Weapon 3 has
  // a simple image and shows it; weapon 2 has an empty one and falls back to its normal image.
  const std::pair<int, std::string> icons[] = {
      {100, "icons/kill_vehicle.png"}, {101, "icons/kill_gun.png"}, {2, "icons/w2.png"},
      {3, "icons/w3_simple.png"},      {0, "icons/w0.png"},         {29, "icons/w29_simple.png"}};
  int n = 0;
  for (const auto& [weapon, icon] : icons) {
    net_->AddKillsList("K" + std::to_string(n), "V" + std::to_string(n), 0, 1, weapon);
    ASSERT_EQ(Feed().element.back().texture, icon) << weapon;
    ++n;
  }
  // Six lines went in, so the oldest, K0, is gone.
  ASSERT_EQ(Feed().element.size(), 5u);
  EXPECT_EQ(Feed().element.front().text1, "K1");
  EXPECT_TRUE(Feed().enabled());
}

TEST_F(ScoreTest, KillFeedIgnoresBadCodesAndTeams) {
  Start(Mod::Standart);
  struct Bad {
    int team1, team2, weapon;
  };
  // The scene has weapons 0 to 29, special codes 100 and 101, and teams 0 and 1. The cases sit
  // just outside those ranges and at both ends of int.
  const Bad cases[] = {{0, 1, 102}, {0, 1, 30}, {0, 1, -1},       {0, 1, INT32_MIN},
                       {-1, 1, 1},  {0, 2, 1},  {0, 1, INT32_MAX}};
  eng::LogCapture capture;
  for (const Bad& c : cases) net_->AddKillsListRpc("a", "b", c.team1, c.team2, c.weapon);
  EXPECT_TRUE(Feed().element.empty());
  EXPECT_TRUE(capture.Contains("ignored a kill-feed line"));
}

}  // namespace
}  // namespace score_test
