/*
 * Tests the layer that declares which settings exist and what they may hold, together with the
 * read-only mode of the SQLite store. Schema() builds one small set of declarations that the
 * schema tests share. They pass text or saved values through it and look at what a
 * MemorySettingsStore holds afterwards, while the last test uses a real file because file
 * permissions are its subject.
 */
#include "engine/core/settings_schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "tests/engine/settings/temp_dir.h"

namespace eng {
namespace {

// Returns a new schema on each call. Numeric settings take their limits before the default, which
// is given as text, and the names listed for mod stand for 0, 1 and 2 in order.
SettingsSchema Schema() {
  SettingsSchema s;
  s.Int("camera_distance", 50, 5000, "100", "far clip distance");
  s.Int("mod", 0, 2, "0", "mode", {"Standart", "Bomb", "CaptureFlag"});
  s.Int("bot_count", 0, 32, "12", "bots");
  s.Flag("tps", "0", "third person");
  s.Float("scale", 0.5, 2, "1", "scale");
  s.Text("profile_name", 8, "Player", "name");
  return s;
}

TEST(SettingsSchemaTest, WritesOnlyDeclaredKeysWithValuesOfTheirTypeAndRange) {
  struct Case {
    const char* key;
    const char* text;
    bool ok;
    const char* error_part;
  };
  // Covers both limits, the type and the spelling. The names of choices match in any case
  // ("bomb"), but keys do not: "Mod" is refused with a suggestion. Numbers must fill the whole
  // text, so a leading space fails, and nan is refused as outside the range. The text limit counts
  // bytes: "far too long" has 12, the limit is 8.
  const Case cases[] = {
      {"camera_distance", "300", true, ""},
      {"camera_distance", "5", false, "from 50 to 5000"},
      {"camera_distance", "300.5", false, "whole number"},
      {"mod", "1", true, ""},
      {"mod", "bomb", true, ""},
      {"mod", "abc", false, "Standart=0, Bomb=1"},
      {"bot_count", "-1", false, "from 0 to 32"},
      {"bot_count", "1e30", false, "from 0 to 32"},
      {"bot_count", "", false, "from 0 to 32"},
      {"bot_count", " 3", false, "from 0 to 32"},
      {"tps", "2", false, "0 or 1"},
      {"scale", "1.5", true, ""},
      {"scale", "nan", false, "from 0.5 to 2"},
      {"profile_name", "Ann", true, ""},
      {"profile_name", "far too long", false, "at most 8 bytes"},
      {"Mod", "1", false, "did you mean \"mod\""},
      {"nosuch", "1", false, "--list-settings"},
  };
  const SettingsSchema schema = Schema();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    // A new store for each case, so HasKey shows what this one write did.
    MemorySettingsStore store;
    std::string error;
    EXPECT_EQ(schema.Write(store, c.key, c.text, &error), c.ok);
    EXPECT_EQ(store.HasKey(c.key), c.ok) << "a refused value is not saved";
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
  MemorySettingsStore store;
  std::string error;
  ASSERT_TRUE(schema.Write(store, "mod", "CaptureFlag", &error));
  // The name is turned into its number before saving: CaptureFlag is third in the list and is
  // stored as the int 2.
  EXPECT_EQ(store.GetInt("mod"), 2);
  ASSERT_TRUE(schema.Write(store, "scale", "1.25", &error));
  EXPECT_FLOAT_EQ(store.GetFloat("scale"), 1.25f);
}

// Values saved by older runs that break the schema are dropped, with a warning, at start.
TEST(SettingsSchemaTest, BadSavedValuesAreDroppedAndGoodOnesKept) {
  MemorySettingsStore store;
  store.SetInt("camera_distance", 5);      // out of range
  store.SetString("mod", "abc");           // wrong type
  store.SetFloat("bot_count", 1e30f);      // a float where an int belongs
  store.SetInt("tps", 1);                  // fine
  store.SetInt("scale", 1);                // an int where a float belongs: fine
  store.SetString("profile_name", "Ann");  // fine
  store.SetInt("undeclared", 7);           // not ours to judge
  // Must exist before DropBadValues runs, so that it catches the warnings.
  LogCapture log;
  Schema().DropBadValues(store);
  EXPECT_FALSE(store.HasKey("camera_distance"));
  EXPECT_FALSE(store.HasKey("mod"));
  EXPECT_FALSE(store.HasKey("bot_count"));
  EXPECT_TRUE(store.HasKey("tps"));
  EXPECT_TRUE(store.HasKey("scale"));
  EXPECT_TRUE(store.HasKey("profile_name"));
  EXPECT_TRUE(store.HasKey("undeclared"));
  EXPECT_TRUE(log.Contains("saved setting camera_distance = 5"));
}

TEST(SettingsSchemaTest, ListingShowsKeyValueAndDefault) {
  MemorySettingsStore store;
  store.SetInt("bot_count", 3);
  const std::string listing = Schema().Listing(store);
  // Keys are padded to the longest one, camera_distance with 15 characters, plus two spaces. A key
  // that is not saved shows a dash in place of its value.
  EXPECT_NE(listing.find("bot_count        3  (default 12)"), std::string::npos) << listing;
  EXPECT_NE(listing.find("camera_distance  -  (default 100)"), std::string::npos) << listing;
}

// A settings file the user cannot (or chose not to) write is read, and never written.
TEST(SettingsStoreReadOnlyTest, AReadOnlyFileIsReadAndLeftAsItWas) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("settings.db");
  std::string error;
  {
    auto store = SqliteSettingsStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("bot_count", 4);
    store->SetString("profile_name", "Ann");
  }
  namespace fs = std::filesystem;
  // The first store has been closed by the end of its scope, so the size taken next is that of a
  // finished file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto size = fs::file_size(path);
  {
    LogCapture log;
    auto store = SqliteSettingsStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->read_only());
    EXPECT_TRUE(log.Contains("changes will not be kept"));
    // The saved values are readable although the file cannot be written.
    EXPECT_EQ(store->GetInt("bot_count"), 4);
    EXPECT_EQ(store->GetString("profile_name"), "Ann");
    store->SetInt("bot_count", 9);  // in memory for this run only
    EXPECT_EQ(store->GetInt("bot_count"), 9);
    // The strongest change a caller can make; it too must stay in memory.
    store->DeleteAll();
  }
  // Write permission is given back so that the last open gets an ordinary store, which then reads
  // what is really on disk: 4, not 9 and not missing.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::file_size(path), size);
  auto store = SqliteSettingsStore::Open(path, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_FALSE(store->read_only());
  EXPECT_EQ(store->GetInt("bot_count"), 4);
}

}  // namespace
}  // namespace eng
