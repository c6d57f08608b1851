/*
 * Keeps settings in a map in memory and mirrors changes to an SQLite table. CachedSettingsStore
 * answers reads from the map alone; its setters and deletes call a Persist hook first and then
 * change the map. SqliteSettingsStore implements the hooks with statements prepared in Init, and
 * fills the map through LoadAll when it opens. A failed write is logged but the map still changes,
 * so the running program sees the new value even if the file lacks it. A read-only file is loaded
 * the same way, and its hooks return at once.
 */
#include "engine/core/settings_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/core/log.h"

namespace eng {

// ---- Cache shared by every store -------------------------------------------------------------

template <class T>
const T* CachedSettingsStore::FindAs(std::string_view key) const {
  // A key saved under another type gives null just like a missing one, so the typed getters return
  // their default. Nothing is converted: GetFloat on a saved int gives the default.
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool CachedSettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int CachedSettingsStore::GetInt(std::string_view key, int default_value) const {
  const int* value = FindAs<int>(key);
  return value ? *value : default_value;
}

float CachedSettingsStore::GetFloat(std::string_view key, float default_value) const {
  const float* value = FindAs<float>(key);
  return value ? *value : default_value;
}

std::string CachedSettingsStore::GetString(std::string_view key,
                                           std::string_view default_value) const {
  const std::string* value = FindAs<std::string>(key);
  return value ? *value : std::string(default_value);
}

void CachedSettingsStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void CachedSettingsStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void CachedSettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void CachedSettingsStore::DeleteKey(std::string_view key) {
  // Runs even if the map lacks the key, which also removes a row that LoadRow skipped as
  // unreadable.
  PersistDelete(key);
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void CachedSettingsStore::DeleteAll() {
  PersistDeleteAll();
  values_.clear();
}

// Goes past the Persist hooks, so loading does not write the rows back to the file.
void CachedSettingsStore::LoadValue(std::string key, Value value) {
  values_.insert_or_assign(std::move(key), std::move(value));
}

void CachedSettingsStore::Set(std::string_view key, Value value) {
  // Must come before the moves below, which would leave the hook an emptied value.
  PersistValue(key, value);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// ---- SQLite ----------------------------------------------------------------------------------

namespace {

// Stored in the kind column; never renumber.
enum class Kind : int { kInt = 1, kFloat = 2, kString = 3 };

// How long SQLite keeps retrying a lock held by another connection before the call fails as busy.
constexpr int kBusyTimeoutMs = 2000;

// Each kind has its own value column, and the others stay NULL. The primary key is what makes
// kUpsert replace a row instead of adding a second one.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, real_value REAL, text_value TEXT)";
constexpr const char* kSelectAll =
    "SELECT key, kind, int_value, real_value, text_value FROM settings";
// The parameters follow the column order of kSelectAll. SQLite counts parameters from 1 but result
// columns from 0, hence the + 1 where PersistValue binds.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO settings (key, kind, int_value, real_value, text_value) "
    "VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Column indexes of kSelectAll and parameter indexes of kUpsert.
enum Column : int { kKeyColumn = 0, kKindColumn, kIntColumn, kRealColumn, kTextColumn };

// A failed sqlite3_open_v2 normally still gives a handle that carries the message; it is null only
// when there was no memory for one.
void SetError(std::string* error, std::string_view what, sqlite3* db) {
  *error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, std::string* error) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK) {
    return true;
  }
  SetError(error, sql, db);
  return false;
}

// Runs a statement that yields one text row (pragmas) and returns that text.
bool QueryText(sqlite3* db, const char* sql, std::string* result, std::string* error) {
  sqlite3_stmt* raw = nullptr;
  if (!Prepare(db, sql, &raw, error)) return false;
  const StatementPtr statement(raw);
  // A query without a row counts as a failure too. TableExists relies on this, as a missing table
  // gives no row.
  if (sqlite3_step(statement.get()) != SQLITE_ROW) {
    SetError(error, sql, db);
    return false;
  }
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  *result = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  SetError(error, sql, db);
  return false;
}

// The file comes from outside: no triggers, views or unsafe functions from its schema run.
void HardenConnection(sqlite3* db) {
  // Both ways of opening call this before their first query, because even quick_check has to read
  // the file's schema.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
// explicit size keeps zero bytes inside the text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL instead of an empty string.
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  // Asked for after the text, since sqlite3_column_text may convert the value and so change its
  // length in bytes.
  const int size = sqlite3_column_bytes(row, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

using StoredValue = std::variant<int, float, std::string>;

bool ReadInt(sqlite3_stmt* row, StoredValue* value, std::string* reason) {
  const sqlite3_int64 stored = sqlite3_column_int64(row, kIntColumn);
  // Without the type test a NULL would read as 0. A stored 3000000000 is above INT_MAX, so it is
  // refused instead of being cut down.
  if (sqlite3_column_type(row, kIntColumn) != SQLITE_INTEGER || stored < INT_MIN ||
      stored > INT_MAX) {
    *reason = "int value missing or out of range";
    return false;
  }
  *value = static_cast<int>(stored);
  return true;
}

// An INTEGER is accepted too, so a stored 2 gives 2.0f. Infinity passes through, but a finite
// 1e300 is refused because no float can hold it.
bool ReadFloat(sqlite3_stmt* row, StoredValue* value, std::string* reason) {
  const int type = sqlite3_column_type(row, kRealColumn);
  const double stored = sqlite3_column_double(row, kRealColumn);
  if (type == SQLITE_NULL) {
    *value = std::nanf("");  // SQLite stores NaN as NULL
  } else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
    *reason = "float value missing";
    return false;
  } else if (std::isfinite(stored) && std::fabs(stored) > FLT_MAX) {
    *reason = "float value out of range";
    return false;
  } else {
    *value = static_cast<float>(stored);
  }
  return true;
}

bool ReadString(sqlite3_stmt* row, StoredValue* value, std::string* reason) {
  // An empty string has type TEXT and passes, while NULL does not; this is why BindText takes care
  // not to bind NULL.
  if (sqlite3_column_type(row, kTextColumn) != SQLITE_TEXT) {
    *reason = "string value missing";
    return false;
  }
  *value = ColumnText(row, kTextColumn);
  return true;
}

// Reads the value of a row according to its kind; false with *reason on a bad row.
bool ReadValue(sqlite3_stmt* row, StoredValue* value, std::string* reason) {
  // A kind that is not an integer becomes 0, which no Kind uses, and ends in the default branch.
  // The value stays 64 bits wide, so a huge number cannot wrap round to a valid kind.
  const sqlite3_int64 kind = sqlite3_column_type(row, kKindColumn) == SQLITE_INTEGER
                                 ? sqlite3_column_int64(row, kKindColumn)
                                 : 0;
  switch (kind) {
    case static_cast<int>(Kind::kInt):
      return ReadInt(row, value, reason);
    case static_cast<int>(Kind::kFloat):
      return ReadFloat(row, value, reason);
    case static_cast<int>(Kind::kString):
      return ReadString(row, value, reason);
    default:
      *reason = "unknown kind " + std::to_string(kind);
      return false;
  }
}

bool CreateParentFolders(const std::string& path, std::string* error) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "settings.db" has no parent and lies in the current folder. Folders that
  // already exist are no error for create_directories.
  if (parent.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (!ec) return true;
  *error = "cannot create folder '" + parent.string() + "': " + ec.message();
  return false;
}

// A file we may not write, or one whose owner marked it read-only (no write bit at all): it is
// read and left as it is, even by a user who could write it anyway.
bool MarkedReadOnly(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file gives false, so Init goes on to create it.
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  const perms write = perms::owner_write | perms::group_write | perms::others_write;
  // access catches what the mode bits alone do not show: a file of another user with mode 0644 has
  // a write bit, yet we cannot write it.
  return (status.permissions() & write) == perms::none || access(path.c_str(), W_OK) != 0;
}

// "file:" URI of a path, for opening read-only without a lock or a journal.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    // In a URI these characters would start an escape, the query or the fragment. "a#1.db" becomes
    // "file:a%231.db?immutable=1".
    if (c == '%' || c == '?' || c == '#') {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

bool TableExists(sqlite3* db) {
  std::string name, ignored;
  return QueryText(db, "SELECT name FROM sqlite_master WHERE type='table' AND name='settings'",
                   &name, &ignored);
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value ? value : nullptr;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path,
                                                               std::string* error) {
  std::string reason;
  // Owned from the start, so if Init fails halfway the destructor closes whatever was opened. Init
  // gets a local string for its reason, because the caller's error may be null.
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
  if (store->Init(path, &reason)) return store;
  if (error) *error = "settings file '" + path + "' cannot be used: " + reason;
  return nullptr;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  // Statements go before the connection, since sqlite3_close refuses to close while one is left.
  // Both functions accept null.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(delete_all_);
  sqlite3_close(db_);
}

bool SqliteSettingsStore::Init(const std::string& path, std::string* error) {
  if (path.empty()) {
    *error = "empty path";
    return false;
  }
  // Decided first, because the steps below would create folders, change the journal mode and add
  // the table.
  if (MarkedReadOnly(path)) return InitReadOnly(path, error);
  if (!CreateParentFolders(path, error)) return false;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    SetError(error, "cannot open", db_);
    return false;
  }
  HardenConnection(db_);

  // Checked before anything writes to the file, so a damaged file is left as it was.
  std::string check;
  if (!QueryText(db_, "PRAGMA quick_check", &check, error)) return false;
  // A sound file gives the single row "ok"; otherwise the first row describes the first problem
  // found and goes into the message.
  if (check != "ok") {
    *error = "file is corrupt: " + check;
    return false;
  }
  std::string journal_mode;
  if (!QueryText(db_, "PRAGMA journal_mode=WAL", &journal_mode, error)) return false;
  if (journal_mode != "wal") Log::Warn("settings: journal mode is ", journal_mode, ", not wal");
  // In WAL mode FULL syncs the log at each commit, so a saved value survives a power loss; the
  // price is a slower write, which Batch spreads over many changes.
  if (!Exec(db_, "PRAGMA synchronous=FULL", error)) return false;
  if (!Exec(db_, kCreateTable, error)) return false;
  // The table must exist by now, because SQLite looks up table names while preparing. The chain
  // stops at the first failure, so error keeps the reason for it.
  return Prepare(db_, kUpsert, &upsert_, error) && Prepare(db_, kDelete, &delete_, error) &&
         Prepare(db_, kDeleteAll, &delete_all_, error) && LoadAll(error);
}

bool SqliteSettingsStore::InitReadOnly(const std::string& path, std::string* error) {
  // The write statements are not prepared on this path, so the Persist hooks and Batch must see
  // this flag and leave the database alone.
  read_only_ = true;
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  if (sqlite3_open_v2(ImmutableUri(path).c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    SetError(error, "cannot open", db_);
    return false;
  }
  HardenConnection(db_);
  std::string check;
  if (!QueryText(db_, "PRAGMA quick_check", &check, error)) return false;
  if (check != "ok") {
    *error = "file is corrupt: " + check;
    return false;
  }
  Log::Warn("settings: '", path, "' is read-only: its values are used, changes will not be kept");
  // The table cannot be created here, so a file without it simply counts as having no settings.
  return !TableExists(db_) || LoadAll(error);
}

bool SqliteSettingsStore::LoadAll(std::string* error) {
  sqlite3_stmt* raw = nullptr;
  if (!Prepare(db_, kSelectAll, &raw, error)) return false;
  const StatementPtr select(raw);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) LoadRow(select.get());
  // Only DONE means that every row was read; a lock or a read error also ends the loop and makes
  // opening fail.
  if (rc == SQLITE_DONE) return true;
  SetError(error, "cannot read settings", db_);
  return false;
}

void SqliteSettingsStore::LoadRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, kKeyColumn) != SQLITE_TEXT) {
    Log::Warn("settings: skipping a row whose key is not text");
    return;
  }
  std::string key = ColumnText(row, kKeyColumn);
  StoredValue value;
  std::string reason;
  // A bad row is logged and skipped, so it does not keep the others from loading. It stays in the
  // file until its key is saved again or deleted.
  if (ReadValue(row, &value, &reason)) {
    LoadValue(std::move(key), std::move(value));
  } else {
    Log::Warn("settings: skipping key '", key, "': ", reason);
  }
}

void SqliteSettingsStore::Run(sqlite3_stmt* statement, std::string_view what,
                              std::string_view key) {
  if (sqlite3_step(statement) != SQLITE_DONE) {
    Log::Warn("settings: cannot ", what, " '", key, "': ", sqlite3_errmsg(db_));
  }
  // Reset readies the statement for its next use. Clearing sets the parameters back to NULL;
  // otherwise a float saved after an int would carry the old int_value into its row.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteSettingsStore::PersistValue(std::string_view key, const Value& value) {
  if (read_only_) return;
  BindText(upsert_, kKeyColumn + 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, kKindColumn + 1, static_cast<int>(Kind::kInt));
    sqlite3_bind_int(upsert_, kIntColumn + 1, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, kKindColumn + 1, static_cast<int>(Kind::kFloat));
    sqlite3_bind_double(upsert_, kRealColumn + 1, static_cast<double>(*f));
  } else {
    // The chain ends without a test because int, float and string are the kinds a value can have;
    // std::get would throw on another one.
    sqlite3_bind_int(upsert_, kKindColumn + 1, static_cast<int>(Kind::kString));
    BindText(upsert_, kTextColumn + 1, std::get<std::string>(value));
  }
  Run(upsert_, "save", key);
}

void SqliteSettingsStore::PersistDelete(std::string_view key) {
  if (read_only_) return;
  BindText(delete_, 1, key);
  Run(delete_, "delete", key);
}

void SqliteSettingsStore::PersistDeleteAll() {
  if (read_only_) return;
  Run(delete_all_, "delete", "all settings");
}

void SqliteSettingsStore::Batch(const std::function<void()>& writes) {
  std::string error;
  // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows here and not halfway
  // through. If it fails, writes still runs and each change commits by itself.
  const bool transaction = !read_only_ && Exec(db_, "BEGIN IMMEDIATE", &error);
  if (!read_only_ && !transaction) Log::Warn("settings: ", error);
  writes();
  if (transaction && !Exec(db_, "COMMIT", &error)) {
    Log::Warn("settings: ", error);
    // A failed COMMIT can leave the transaction open, and later writes would then fall into it.
    // The rollback undoes the file changes only; the map keeps the new values.
    Exec(db_, "ROLLBACK", &error);
  }
}

std::string DefaultSettingsPath() {
  // The first usable source wins; this one is the full path of the file, not a folder. With only
  // HOME=/home/u set, the result is /home/u/.local/share/vantrell/settings.db.
  if (const char* path = NonEmptyEnv("VANTRELL_SETTINGS")) return path;
  // XDG: a relative XDG_DATA_HOME is invalid and ignored.
  const char* data_home = NonEmptyEnv("XDG_DATA_HOME");
  if (data_home && *data_home == '/') return std::string(data_home) + "/vantrell/settings.db";
  if (const char* home = NonEmptyEnv("HOME")) {
    return std::string(home) + "/.local/share/vantrell/settings.db";
  }
  // With no usable variable the path is empty, which Init refuses as "empty path".
  return std::string();
}

}  // namespace eng
