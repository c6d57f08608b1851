/*
 * Tests the settings stores in three layers: behaviour that the memory and SQLite stores must
 * share, run once for each through a bool parameter; what the SQLite store keeps, refuses or skips
 * in its file; and how the default path follows the environment. Put and ExpectStored carry values
 * of mixed types through a save and a reopen. The file tests close a store by ending its scope
 * before opening the path again, so that what they read comes from disk and not from memory.
 */
#include "engine/core/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/settings/temp_dir.h"

namespace eng {
namespace {

using testing::TempDir;
using Value = std::variant<int, float, std::string>;

// Picks the setter from the type held in the variant, so one table can mix ints, floats and
// strings.
void Put(SettingsStore& store, const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) {
    store.SetInt(key, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    store.SetFloat(key, *f);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

// Counterpart of Put. HasKey is checked first, since a getter alone cannot tell a missing key from
// one that holds the default.
void ExpectStored(const SettingsStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key '" + key + "'");
  ASSERT_TRUE(store.HasKey(key));
  if (const int* i = std::get_if<int>(&value)) {
    // The default is the bitwise complement of the expected value and so can never equal it: for 5
    // it is -6.
    EXPECT_EQ(store.GetInt(key, ~*i), *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    const float got = store.GetFloat(key, 12345.0f);
    // NaN compares unequal even to itself, so it needs its own test.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Comparing bits demands the exact float back, down to the smallest denormal, where an
      // approximate comparison would accept a rounded value.
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f)) << got;
    }
  } else {
    EXPECT_EQ(store.GetString(key, "<default>"), std::get<std::string>(value));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the caller goes on. Existing contents are replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// ---- Semantics shared by both stores ---------------------------------------------------------

class SettingsStoreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The parameter chooses the store: false for memory, true for SQLite.
    if (!GetParam()) {
      store_ = std::make_unique<MemorySettingsStore>();
      return;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test dereferences a null
    // store_.
    ASSERT_TRUE(dir_.ok());
    std::string error;
    store_ = SqliteSettingsStore::Open(dir_.File("settings.db"), &error);
    ASSERT_TRUE(store_) << error;
  }

  TempDir dir_;
  // Declared after dir_ and therefore destroyed first: the database is closed while the folder
  // object still exists.
  std::unique_ptr<SettingsStore> store_;
};

// The lambda supplies readable names, so results end in Memory or Sqlite and not in a number.
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_P(SettingsStoreTest, MissingKeyReadsDefault) {
  EXPECT_FALSE(store_->HasKey("volume"));
  EXPECT_EQ(store_->GetInt("volume"), 0);
  EXPECT_EQ(store_->GetInt("volume", 7), 7);
  EXPECT_EQ(store_->GetFloat("volume"), 0.0f);
  EXPECT_EQ(store_->GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store_->GetString("volume"), "");
  EXPECT_EQ(store_->GetString("volume", "loud"), "loud");
}

TEST_P(SettingsStoreTest, OtherTypeReadsDefault) {
  store_->SetInt("int", 3);
  store_->SetFloat("float", 2.5f);
  store_->SetString("string", "12");  // never parsed as a number
  for (const char* key : {"int", "float", "string"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store_->HasKey(key));
    // The key's own type is left out; each of the other two getters must hand back its default.
    // There is no conversion between types, not even from int to float.
    if (std::string_view(key) != "int") {
      EXPECT_EQ(store_->GetInt(key, -1), -1);
    }
    if (std::string_view(key) != "float") {
      EXPECT_EQ(store_->GetFloat(key, -1.0f), -1.0f);
    }
    if (std::string_view(key) != "string") {
      EXPECT_EQ(store_->GetString(key, "d"), "d");
    }
  }
}

TEST_P(SettingsStoreTest, SetReplacesValueAndType) {
  store_->SetInt("k", 1);
  store_->SetInt("k", 2);
  EXPECT_EQ(store_->GetInt("k"), 2);
  // A key holds one value of one type. Setting a string replaces the int, and GetInt then falls
  // back to its default.
  store_->SetString("k", "text");
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k"), "text");
  store_->SetFloat("k", 4.25f);
  EXPECT_EQ(store_->GetString("k", "d"), "d");
  EXPECT_EQ(store_->GetFloat("k"), 4.25f);
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
  store_->SetInt("a", 1);
  store_->SetString("b", "two");
  store_->DeleteKey("a");
  // Deleting a key that does not exist must do nothing and must leave the others in place.
  store_->DeleteKey("never-set");
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a", 9), 9);
  EXPECT_EQ(store_->GetString("b"), "two");
}

TEST_P(SettingsStoreTest, DeleteAllThenSetAgain) {
  store_->SetInt("a", 1);
  store_->SetFloat("b", 2.0f);
  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("b"));
  // The store has to stay usable after it has been emptied.
  store_->SetInt("a", 5);
  EXPECT_EQ(store_->GetInt("a"), 5);
}

// ---- SQLite file -----------------------------------------------------------------------------

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  // Returns null when opening fails, after recording a failure that does not end the test. Callers
  // that go on to use the store therefore assert it first.
  std::unique_ptr<SqliteSettingsStore> Open() {
    std::string error;
    auto store = SqliteSettingsStore::Open(path_, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  // Runs raw SQL on the file, as another program (or damage) would.
  void RawSql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied, then freed, and the connection closed before the assertion, because a
    // failing ASSERT returns at once and would leak both.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
  }

  TempDir dir_;
  // Built from dir_, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  std::string path_ = dir_.File("settings.db");
};

TEST_F(SqliteStoreTest, ReopenKeepsValues) {
  // Values at the edge of what a file format keeps: the limits of int and float, infinity, NaN, a
  // denormal, and long or non-Latin text. The string with a zero byte is built with an explicit
  // length of 3, as it would otherwise end after "a". Keys and values holding SQL must be stored
  // as plain text and must not run.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int.max", INT_MAX},
      {"int.min", INT_MIN},
      {"float.max", FLT_MAX},
      {"float.lowest", -FLT_MAX},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"float.third", 1.0f / 3.0f},
      {"string.empty", std::string()},
      {"string.nul", std::string("a\0b", 3)},
      {"string.long", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"'; DROP TABLE settings; --", std::string("'); DELETE FROM settings; --")},
      {"名前", std::string("プレイヤー")},
      {"ключ 🎮", std::string("значение ✓ 🚗")},
      {"\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", std::string("مرحبا")},
  };
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // All of the rows go into one file, so a key that disturbed another would show up as well.
    for (const auto& [key, value] : cases) Put(*store, key, value);
  }
  auto store = Open();
  ASSERT_TRUE(store);
  for (const auto& [key, value] : cases) ExpectStored(*store, key, value);
}

TEST_F(SqliteStoreTest, ReopenKeepsReplacementsAndDeletes) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("replaced", 1);
    store->SetString("replaced", "now text");
    store->SetInt("deleted", 2);
    store->DeleteKey("deleted");
    store->SetInt("kept", 3);
  }
  {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("replaced", -1), -1);
    EXPECT_EQ(store->GetString("replaced"), "now text");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("kept"), 3);
    // The second scope checks the first one's changes and then deletes everything; the last open
    // proves that the deletion was saved too.
    store->DeleteAll();
  }
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("replaced"));
  EXPECT_FALSE(store->HasKey("kept"));
}

// Another reader sees none of a batch until all of it is saved.
TEST_F(SqliteStoreTest, BatchSavesTogether) {
  auto store = Open();
  store->Batch([&] {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    std::string error;
    // A second connection to the same file, opened while the batch is still running. An ASSERT
    // inside the lambda leaves only the lambda, not the test.
    auto reader = SqliteSettingsStore::Open(path_, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_FALSE(reader->HasKey("a"));
    EXPECT_FALSE(reader->HasKey("b"));
  });
  // The first store is still open here, so the values must have been saved when Batch returned and
  // not when the store closes.
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("a"), 1);
  EXPECT_EQ(reopened->GetString("b"), "two");
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFolders) {
  // None of the folders a, b and c exists yet.
  path_ = dir_.File("a/b/c/settings.db");
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("x", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(path_));
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("x"), 1);
}

TEST_F(SqliteStoreTest, UnusablePathFailsWithError) {
  // One path names a folder where a file is needed, and another runs through a plain file as if it
  // were a folder.
  std::filesystem::create_directory(dir_.File("folder"));
  WriteFile(dir_.File("plain_file"), "x");
  for (const std::string& path :
       {std::string(), dir_.File("folder"), dir_.File("plain_file/settings.db")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(path, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(SqliteStoreTest, GarbageFileFailsToOpenAndIsLeftAlone) {
  std::string random(8192, '\0');
  // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same bytes on each
  // run. The top byte is used because the low bits of such a generator repeat quickly.
  uint32_t state = 12345;
  for (char& c : random) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  // The third case starts with a genuine SQLite signature, so a check of the first 16 bytes alone
  // would let it through.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"text", "volume=10\nfullscreen=1\n"},
      {"random", random},
      {"sqlite header then random", std::string("SQLite format 3\0", 16) + random},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteFile(path_, bytes);
    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(path_, &error));
    // The message has to name the file, so that a user can find it.
    EXPECT_NE(error.find(path_), std::string::npos) << error;
    // A file that could not be opened must keep its bytes: it may belong to some other program.
    EXPECT_EQ(ReadFile(path_), bytes);
  }
}

TEST_F(SqliteStoreTest, DamagedDatabaseFailsToOpen) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    // Enough rows to make the file span more than three pages, which the size check below
    // confirms.
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), "some value");
  }
  std::string bytes = ReadFile(path_);
  const size_t page_size = 4096;
  ASSERT_GT(bytes.size(), 3 * page_size);
  // Overwrites bytes 4096 to 12287, the second and third page. The first page with the file header
  // stays intact, so the damage is only found by looking further than the header.
  for (size_t i = page_size; i < 3 * page_size; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
  WriteFile(path_, bytes);
  std::string error;
  EXPECT_FALSE(SqliteSettingsStore::Open(path_, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStoreTest, BadRowsAreSkippedWithALogLine) {
  {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("good", 42);
  }
  // kind 1 = int, 2 = float, 3 = string.
  const std::vector<std::string> bad_rows = {
      "('unknown kind', 99, 1, NULL, NULL)",          "('text kind', 'int', 1, NULL, NULL)",
      "('int as text', 1, 'abc', NULL, NULL)",        "('int missing', 1, NULL, NULL, NULL)",
      "('int too large', 1, 4294967296, NULL, NULL)", "('float too large', 2, NULL, 1e300, NULL)",
      "('float as text', 2, NULL, 'abc', NULL)",      "('string missing', 3, NULL, NULL, NULL)",
      "('string as blob', 3, NULL, NULL, X'0102')",   "(X'6869', 1, 5, NULL, NULL)",
  };
  for (const std::string& row : bad_rows) {
    // Each row is added by its own statement after the store has closed, past the checks that the
    // setters would make.
    RawSql("INSERT INTO settings (key, kind, int_value, real_value, text_value) VALUES " + row);
  }
  // Capturing starts before Open, because loading is when the rows are skipped.
  LogCapture log;
  auto store = Open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("good"), 42);
  for (const char* key :
       {"unknown kind", "text kind", "int as text", "int missing", "int too large",
        "float too large", "float as text", "string missing", "string as blob", "hi"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    // A key that is not text cannot be named in the log like the others; the "not text" line below
    // stands for it.
    if (std::string_view(key) != "hi") {
      EXPECT_TRUE(log.Contains(key)) << key;
    }
  }
  EXPECT_TRUE(log.Contains("not text"));
  EXPECT_TRUE(log.Contains("unknown kind 99"));
}

// ---- Default path ----------------------------------------------------------------------------

// Sets or unsets an environment variable for the scope, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may become invalid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    // A null value removes the variable, which is a different case from setting it to an empty
    // one.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // had_ separates a variable that was unset from one that was empty, so each goes back to its
  // former state.
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used below
  // do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(DefaultSettingsPathTest, FollowsEnvironment) {
  struct Case {
    const char* settings;
    const char* data_home;
    const char* home;
    const char* expected;
  };
  // The order of precedence: VANTRELL_SETTINGS is a full file path and wins outright; then comes
  // XDG_DATA_HOME with a subfolder added; then .local/share under HOME. A relative XDG_DATA_HOME
  // is passed over, so "relative" gives the same result as leaving it unset.
  const Case cases[] = {
      {"/s/custom.db", "/xdg", "/home/u", "/s/custom.db"},
      {nullptr, "/xdg", "/home/u", "/xdg/vantrell/settings.db"},
      {"", "/xdg", "/home/u", "/xdg/vantrell/settings.db"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/vantrell/settings.db"},
      {nullptr, "", "/home/u", "/home/u/.local/share/vantrell/settings.db"},
      {nullptr, "relative", "/home/u", "/home/u/.local/share/vantrell/settings.db"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // All three variables are set in each case, so the result does not depend on the environment
    // of whoever runs the tests. They are restored at the end of each pass.
    ScopedEnv settings("VANTRELL_SETTINGS", c.settings);
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultSettingsPath(), c.expected);
  }
}

}  // namespace
}  // namespace eng
