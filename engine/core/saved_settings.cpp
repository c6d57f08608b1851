/*
 * Forwards each settings call to one process-wide store pointer, so callers need no runtime at
 * hand. The pointer is read afresh on each call through Store(), so SetStore takes effect from the
 * next call.
 */
#include "engine/core/saved_settings.h"

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace eng {
namespace {
SettingsStore* g_store = nullptr;

SettingsStore* Store() {
  if (!g_store) {
    // Static, so it outlives this call and keeps its values even if SetStore swaps in another
    // store and later passes null.
    static MemorySettingsStore fallback;
    Log::Warn("saved settings used with no runtime; keeping them in memory");
    g_store = &fallback;
  }
  return g_store;
}
}  // namespace

void SavedSettings::SetStore(SettingsStore* store) {
  // Kept as given and not owned: the store must outlive its use here. Null makes the next call
  // fall back to memory.
  g_store = store;
}
SettingsStore* SavedSettings::store() {
  return Store();
}

bool SavedSettings::HasKey(std::string_view key) {
  return Store()->HasKey(key);
}
int SavedSettings::GetInt(std::string_view key, int d) {
  return Store()->GetInt(key, d);
}
float SavedSettings::GetFloat(std::string_view key, float d) {
  return Store()->GetFloat(key, d);
}
std::string SavedSettings::GetString(std::string_view key, std::string_view d) {
  return Store()->GetString(key, d);
}
void SavedSettings::SetInt(std::string_view key, int v) {
  Store()->SetInt(key, v);
}
void SavedSettings::SetFloat(std::string_view key, float v) {
  Store()->SetFloat(key, v);
}
void SavedSettings::SetString(std::string_view key, std::string_view v) {
  Store()->SetString(key, v);
}
void SavedSettings::DeleteKey(std::string_view key) {
  Store()->DeleteKey(key);
}
void SavedSettings::DeleteAll() {
  Store()->DeleteAll();
}
void SavedSettings::Save() {
  Store()->Save();
}

}  // namespace eng
