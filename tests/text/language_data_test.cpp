/*
 * Feeds broken, partial and missing language files to the loader and checks two promises: the
 * problem is logged, and each list still has the length its shape asks for. ParseLanguageFile is
 * tried on strings written into a table from EmptyLanguageData, LoadLanguageData on real folders.
 * Each LogCapture is created before the call whose messages it has to catch.
 */
#include "text/language_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"

namespace {

using text_table::EmptyLanguageData;
using text_table::kListShapes;
using text_table::LanguageData;
using text_table::ParseLanguageFile;

// Length of every list of `data` in `language` matches the table's shape.
void ExpectShape(const LanguageData& data, int language) {
  // The expected length depends on the language as well as on the list, so a table is checked one
  // language at a time.
  for (int list = 0; list < text_table::kFilledListCount; ++list) {
    EXPECT_EQ(data.texts[list][language].size(),
              static_cast<std::size_t>(TextCount(kListShapes[list], language)))
        << kListShapes[list].name;
  }
}

TEST(LanguageDataTest, BadFilesAreLoggedAndLeaveEmptyTextsAtTheRightLengths) {
  struct Case {
    const char* what;
    std::string json;
    const char* logged;
  };
  // Each case breaks one thing; the logged text is a fragment that must appear in the log, which
  // may hold further messages, such as those for the other lists the file lacks.
  const Case cases[] = {
      {"not json", "{\"name\": \"Deutsch\", \"text_0\": [", "not a JSON object"},
      {"not an object", "[1, 2, 3]", "not a JSON object"},
      {"invalid UTF-8", "{\"name\": \"\xff\xfe\"}", "not a JSON object"},
      {"empty", "", "not a JSON object"},
      {"missing lists", "{\"name\": \"Deutsch\"}", "missing list \"text_0\""},
      {"list not an array", "{\"name\": \"Deutsch\", \"mod\": {\"0\": \"x\"}}",
       "\"mod\" is not an array"},
      {"short list", "{\"name\": \"Deutsch\", \"quality\": [\"a\", \"b\"]}",
       "\"quality\" has 2 texts, expected 5"},
      {"long list", "{\"name\": \"Deutsch\", \"quality\": [\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"]}",
       "\"quality\" has 6 texts, expected 5"},
      {"text not a string", "{\"name\": \"Deutsch\", \"quality\": [\"a\", 2, null, \"d\", \"e\"]}",
       "quality[1] is not a string"},
      {"name not a string", "{\"name\": 6}", "missing language \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table for each case, so texts kept from one file cannot hide a fault of the next.
    LanguageData data = EmptyLanguageData();
    eng::LogCapture log;
    ParseLanguageFile(c.json, 6, "de.json", data);
    EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    ExpectShape(data, 6);
  }
}

TEST(LanguageDataTest, GoodTextsOfAPartlyBadFileAreKept) {
  LanguageData data = EmptyLanguageData();
  eng::LogCapture log;
  ParseLanguageFile(R"({"name": "Deutsch", "quality": ["sehr niedrig", 7, "mittel"]})", 6,
                    "de.json", data);
  const auto& quality = data.texts[text_table::FindListShape("quality")][6];
  // The file gives three entries of five: the number at 1 is replaced by an empty text, and 3 and
  // 4 are filled up with empty ones.
  ASSERT_EQ(quality.size(), 5u);
  EXPECT_EQ(quality[0], "sehr niedrig");
  EXPECT_EQ(quality[1], "");
  EXPECT_EQ(quality[2], "mittel");
  EXPECT_EQ(quality[4], "");
  EXPECT_EQ(data.names[6], "Deutsch");
}

TEST(LanguageDataTest, LanguageOutOfRangeIsIgnored) {
  LanguageData data = EmptyLanguageData();
  eng::LogCapture log;
  // The valid languages are 0 to 9, so 10 and -1 are the nearest values outside on either side.
  ParseLanguageFile(R"({"name": "X"})", 10, "x.json", data);
  ParseLanguageFile(R"({"name": "X"})", -1, "x.json", data);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST(LanguageDataTest, MissingFolderGivesEmptyTablesOfTheRightShape) {
  eng::LogCapture log;
  const LanguageData data =
      text_table::LoadLanguageData(std::filesystem::temp_directory_path() / "no-such-text-dir");
  EXPECT_TRUE(log.Contains("cannot read"));
  for (int language = 0; language < text_table::kLanguageCount; ++language) {
    ExpectShape(data, language);
    EXPECT_EQ(data.names[language], "");
  }
}

TEST(LanguageDataTest, OnlyTheBrokenLanguageIsLost) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("text-data-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(dir / "en.json") << R"({"name": "English", "mod": ["Standard"]})";
  std::ofstream(dir / "ru.json") << "{ broken";
  eng::LogCapture log;
  const LanguageData data = text_table::LoadLanguageData(dir);
  // Removed before the checks, so the folder goes away even when one of them fails.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(data.names[0], "English");
  EXPECT_EQ(data.texts[text_table::FindListShape("mod")][0][0], "Standard");
  EXPECT_EQ(data.names[1], "");
  ExpectShape(data, 1);
  EXPECT_TRUE(log.Contains("ru.json: not a JSON object"));
}

}  // namespace
