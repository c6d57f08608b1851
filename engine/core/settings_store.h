#pragma once
// Saved settings: a key-value store of ints, floats and strings that survives restarts.
// A read of a missing key, or of a key stored with another type, returns the default; a Set
// replaces both value and type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int default_value = 0) const = 0;
  virtual float GetFloat(std::string_view key, float default_value = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key,
                                std::string_view default_value = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() {}  // writes are already durable; kept for callers that ask
  // Runs `writes` so that they are saved together or not at all.
  virtual void Batch(const std::function<void()>& writes) { writes(); }
};

// Serves every read from an in-memory map and hands each change to the subclass to persist.
class CachedSettingsStore : public SettingsStore {
 public:
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int default_value = 0) const override;
  float GetFloat(std::string_view key, float default_value = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view default_value = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 protected:
  using Value = std::variant<int, float, std::string>;

  // Fills the cache without persisting (used while loading).
  void LoadValue(std::string key, Value value);

 private:
  virtual void PersistValue(std::string_view key, const Value& value) = 0;
  virtual void PersistDelete(std::string_view key) = 0;
  virtual void PersistDeleteAll() = 0;

  template <class T>
  const T* FindAs(std::string_view key) const;
  void Set(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> values_;
};

// Keeps settings for the lifetime of the object only.
class MemorySettingsStore final : public CachedSettingsStore {
 private:
  void PersistValue(std::string_view, const Value&) override {}
  void PersistDelete(std::string_view) override {}
  void PersistDeleteAll() override {}
};

// Settings in an SQLite file; every Set and Delete is committed before it returns. A read-only
// file is read and never written.
class SqliteSettingsStore final : public CachedSettingsStore {
 public:
  // Opens (creating folders and the file as needed) or returns nullptr with *error set.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, std::string* error);

  ~SqliteSettingsStore() override;
  // Opened from a read-only file: values are read, changes live only in memory.
  bool read_only() const { return read_only_; }
  // One transaction: a crash or a failed write in the middle saves none of them.
  void Batch(const std::function<void()>& writes) override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

 private:
  SqliteSettingsStore() = default;

  bool Init(const std::string& path, std::string* error);
  bool InitReadOnly(const std::string& path, std::string* error);
  bool LoadAll(std::string* error);
  void LoadRow(sqlite3_stmt* row);
  void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

  void PersistValue(std::string_view key, const Value& value) override;
  void PersistDelete(std::string_view key) override;
  void PersistDeleteAll() override;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  bool read_only_ = false;
};

// $VANTRELL_SETTINGS if set, else $XDG_DATA_HOME/vantrell/settings.db, else
// $HOME/.local/share/vantrell/settings.db; empty when none of them is set.
std::string DefaultSettingsPath();

}  // namespace eng
