/*
 * Runs sc_language inside a real scene and checks its lookups: Text returns an optional, Read
 * copies into a caller's string, and LanguageName goes by the language it is given. A table picks
 * up the saved language and fills its lists when it is started, so StartTable stores the setting
 * first and then steps the runtime. After that the tests switch language by writing the public
 * field, which the next lookup uses.
 */
#include "text/sc_language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"

namespace {

// A scene with one translation table, started by the frame loop.
class LanguageTableTest : public ::testing::Test {
 protected:
  // Without an argument the stored setting is left as it is, so a second call within a test starts
  // another table from whatever was saved before.
  sc_language& StartTable(std::optional<int> saved_language = std::nullopt) {
    if (saved_language) eng::SavedSettings::SetInt("language", *saved_language);
    eng::Object* object = runtime_.active_scene().CreateObject("Language");
    sc_language* table = object->AddComponent<sc_language>();
    // One frame is what starts the component; until then its lists are not filled.
    runtime_.Step(0.02f);
    return *table;
  }

  // The placeholder keeps a failed lookup apart from an id whose text is empty, which several
  // tests rely on.
  static std::string At(const sc_language& table, const sc_language::List& list, int id) {
    const auto text = table.Text(list, id);
    return text ? std::string(*text) : std::string("<out of range>");
  }

  eng::Runtime runtime_;
};

TEST_F(LanguageTableTest, NoSavedLanguageGivesEnglish) {
  sc_language& table = StartTable();
  EXPECT_EQ(table.language, 0);
  EXPECT_EQ(At(table, table.text_0, 0), "Work");
  EXPECT_EQ(At(table, table.menu, 0), "Single Player");
  EXPECT_EQ(At(table, table.menu_text, 0), "Create Game");
  EXPECT_EQ(At(table, table.help, 0), "No money");
}

TEST_F(LanguageTableTest, ListsHoldOneRecordPerLanguageInLanguageOrder) {
  sc_language& table = StartTable();
  for (const sc_language::List* list :
       {&table.text_0, &table.text_cs, &table.menu, &table.menu_text, &table.quality, &table.help,
        &table.bot_difficulty, &table.mod, &table.mod_info, &table.menu_servers,
        &table.help_element}) {
    EXPECT_EQ(list->size(), 10u);
  }
  // The shipped data fills neither of these two lists, so they stay empty unless a scene brings
  // its own records.
  EXPECT_TRUE(table.dialog.empty());
  EXPECT_TRUE(table.mission.empty());
  ASSERT_EQ(table.text_language.size(), 10u);
  EXPECT_EQ(table.text_language[0], "English");
  EXPECT_EQ(table.text_language[9], "繁體中文");
  EXPECT_EQ(table.text_cs[1].text[0], "Не выбирать карту");
  EXPECT_EQ(table.menu_text[6].text[0], "Spiel erstellen");
}

// Russian has 5 texts in text_cs and 7 in menu, so the last valid ids are 4 and 6, and the ids
// above them must fail, not give an empty text.
TEST_F(LanguageTableTest, RussianTextCsAndMenuEndEarlier) {
  sc_language& table = StartTable(1);
  ASSERT_EQ(table.language, 1);
  for (int id = 0; id <= 4; ++id) EXPECT_TRUE(table.Text(table.text_cs, id)) << id;
  for (int id = 0; id <= 6; ++id) EXPECT_TRUE(table.Text(table.menu, id)) << id;
  eng::LogCapture log;
  EXPECT_FALSE(table.Text(table.text_cs, 5));
  for (int id = 7; id <= 9; ++id) EXPECT_FALSE(table.Text(table.menu, id)) << id;
  EXPECT_TRUE(log.Contains("out of range"));
}

// The same ids that fail in Russian exist here as empty texts, so the lookup succeeds; At would
// give its placeholder otherwise.
TEST_F(LanguageTableTest, PortugueseHasEmptyTrailingIds) {
  sc_language& table = StartTable(2);
  EXPECT_EQ(At(table, table.text_cs, 5), "");
  for (int id = 7; id <= 9; ++id) EXPECT_EQ(At(table, table.menu, id), "") << id;
}

TEST_F(LanguageTableTest, EmptyIdsGiveEmptyTextInEveryLanguage) {
  sc_language& table = StartTable();
  for (int language = 0; language < 10; ++language) {
    table.language = language;
    EXPECT_EQ(At(table, table.help_element, 0), "") << language;
    EXPECT_EQ(At(table, table.help_element, 24), "") << language;
    EXPECT_EQ(At(table, table.help, 3), "") << language;
    EXPECT_EQ(At(table, table.mod_info, 9), "") << language;
    EXPECT_EQ(At(table, table.menu_servers, 8), "") << language;
    EXPECT_EQ(At(table, table.menu_text, 40), "") << language;
  }
}

// The name is picked by the argument alone: index 4 gives the same text whether the table is set
// to 8 or 3.
TEST_F(LanguageTableTest, LanguageNameDoesNotDependOnCurrentLanguage) {
  sc_language& table = StartTable(8);
  EXPECT_EQ(table.LanguageName(4).value_or(""), "العربية");
  table.language = 3;
  EXPECT_EQ(table.LanguageName(4).value_or(""), "العربية");
  eng::LogCapture log;
  EXPECT_FALSE(table.LanguageName(10));
  EXPECT_FALSE(table.LanguageName(-1));
}

TEST_F(LanguageTableTest, ModeIdsFollowEnumMod) {
  sc_language& table = StartTable();
  EXPECT_EQ(At(table, table.mod, 10), "Capture points");
  EXPECT_EQ(At(table, table.mod_info, 10), "The task is to capture all enemy points.");
  EXPECT_EQ(At(table, table.mod, 9), "Training");
  EXPECT_EQ(At(table, table.mod, 0), "Standard");
}

TEST_F(LanguageTableTest, LanguageChangeTakesEffectAtNextRead) {
  sc_language& table = StartTable();
  std::string caption;
  ASSERT_TRUE(table.Read(table.menu, 2, caption));
  EXPECT_EQ(caption, "Language");
  table.language = 6;
  EXPECT_EQ(caption, "Language");  // a copied text keeps its language until read again
  ASSERT_TRUE(table.Read(table.menu, 2, caption));
  EXPECT_EQ(caption, "Sprache");
}

TEST_F(LanguageTableTest, SavedLanguageIsReadAgainByTheNextScenesTable) {
  sc_language& menu_table = StartTable();
  // Changes only the running table; the next one takes its language from the saved setting, so
  // both have to be set.
  menu_table.language = 6;
  eng::SavedSettings::SetInt("language", 6);  // what the language window does
  sc_language& next_table = StartTable();
  EXPECT_EQ(next_table.language, 6);
  EXPECT_EQ(At(next_table, next_table.text_0, 17), "Zurück");
}

TEST_F(LanguageTableTest, IdOnePastTheEndFailsAndLeavesTheControl) {
  sc_language& table = StartTable();
  struct Case {
    const sc_language::List* list;
    int id;
  };
  // Most ids equal the length of their list in English, such as 105 for text_0, whose last id is
  // 104. The others are a negative id and id 0 of the empty dialog list.
  const Case cases[] = {{&table.text_0, 105},      {&table.help, 10},     {&table.menu, 7},
                        {&table.mod, 11},          {&table.text_0, -1},   {&table.dialog, 0},
                        {&table.help_element, 25}, {&table.menu_text, 41}};
  for (const Case& c : cases) {
    std::string control = "before";
    eng::LogCapture log;
    EXPECT_FALSE(table.Read(*c.list, c.id, control)) << c.id;
    // Read must not touch its output on failure, so a caption keeps what it showed before.
    EXPECT_EQ(control, "before");
    EXPECT_TRUE(log.Contains("out of range")) << c.id;
  }
  EXPECT_EQ(At(table, table.text_0, 104), "Protection");
}

TEST_F(LanguageTableTest, SavedLanguageOutOfRangeFailsEveryLookupWithoutCrashing) {
  for (const int saved : {10, -1, 1000000}) {
    // Created before the table starts, so that messages logged while it starts are caught too.
    eng::LogCapture log;
    sc_language& table = StartTable(saved);
    // The bad value is kept, not clamped to a valid language, and each lookup has to cope with it.
    EXPECT_EQ(table.language, saved);
    EXPECT_TRUE(log.Contains("out of range"));
    std::string control = "kept";
    EXPECT_FALSE(table.Read(table.text_0, 0, control));
    EXPECT_EQ(control, "kept");
  }
}

TEST_F(LanguageTableTest, RaceSuffixesAndComposedUnits) {
  sc_language& table = StartTable();
  // Suffixes start at id 48 for first place, so third place reads 48 + 2 = 50. German keeps the
  // English suffix and Russian has its own.
  EXPECT_EQ(std::to_string(3) + At(table, table.text_0, 50), "3rd");
  table.language = 6;
  EXPECT_EQ(std::to_string(3) + At(table, table.text_0, 50), "3rd");
  table.language = 1;
  EXPECT_EQ(std::to_string(3) + At(table, table.text_0, 50), "3ий");
  EXPECT_EQ(At(table, table.text_0, 72), "Ты убил ");
  EXPECT_EQ(At(table, table.menu_text, 29), "ч.");
  // Difficulty setting 5 reads id (5 - 1) / 2.
  table.language = 0;
  EXPECT_EQ(At(table, table.bot_difficulty, (5 - 1) / 2), "Conscript");
  // The lowest setting, 1, reads id 0; setting 5 above reads id 2.
  EXPECT_EQ(At(table, table.bot_difficulty, (1 - 1) / 2), "Recruit");
}

TEST_F(LanguageTableTest, ListsLeftInSceneDataAreReplacedNotAppendedTo) {
  eng::Object* object = runtime_.active_scene().CreateObject("Language");
  sc_language* table = object->AddComponent<sc_language>();
  // Put in before the first frame, as records loaded with a scene would be.
  table->text_0.push_back(ClassLanguage{});
  table->dialog.push_back(ClassLanguage{{"Hello?"}});
  eng::LogCapture log;
  runtime_.Step(0.02f);
  // Ten records, not eleven: the one added above was dropped before the list was filled.
  ASSERT_EQ(table->text_0.size(), 10u);
  EXPECT_EQ(table->text_0[0].text.front(), "Work");
  ASSERT_EQ(table->dialog.size(), 1u);  // scene data lists are not touched
  EXPECT_EQ(table->dialog[0].text[0], "Hello?");
  EXPECT_TRUE(log.Contains("not empty"));
}

}  // namespace
