/*
 * Fills the translation table of a scene from the shared language data and answers lookups in the
 * language in use. Start loads the lists first and then reads the saved language, which selects
 * the inner list at each lookup. Every lookup is bounds-checked: a miss is logged and reported to
 * the caller instead of yielding a substitute text. The returned views point into this component's
 * own lists, so they last only until those lists are changed or refilled.
 */
#include "text/sc_language.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "text/language_data.h"
#include "text/lookup.h"

using text_table::kFilledListCount;
using text_table::kLanguageCount;

void ClassLanguage::Reflect(eng::TypeBuilder<ClassLanguage>& t) {
  t.Field("text", &ClassLanguage::text);
}

// The dialog and mission lists are fields too, but FilledList does not include them, so loading
// the data files leaves them alone.
void sc_language::Reflect(eng::TypeBuilder<sc_language>& t) {
  t.Field("language", &sc_language::language);
  t.Field("text_0", &sc_language::text_0);
  t.Field("text_cs", &sc_language::text_cs);
  t.Field("menu", &sc_language::menu);
  t.Field("menu_text", &sc_language::menu_text);
  t.Field("quality", &sc_language::quality);
  t.Field("dialog", &sc_language::dialog);
  t.Field("mission", &sc_language::mission);
  t.Field("help", &sc_language::help);
  t.Field("bot_difficulty", &sc_language::bot_difficulty);
  t.Field("mod", &sc_language::mod);
  t.Field("mod_info", &sc_language::mod_info);
  t.Field("menu_servers", &sc_language::menu_servers);
  t.Field("help_element", &sc_language::help_element);
  t.Field("text_language", &sc_language::text_language);
}

void sc_language::Start() {
  LoadLanguages();
  language = eng::SavedSettings::GetInt("language", 0);
  // The bad value is kept, not replaced by a default, so lookups in the filled lists miss until
  // language is set to a valid index.
  if (language < 0 || language >= kLanguageCount) {
    eng::Log::Error("sc_language: saved language ", language, " is out of range 0..",
                    kLanguageCount - 1, "; every text lookup will fail");
  }
}

std::filesystem::path sc_language::TextDirectory() {
  eng::Runtime* runtime = eng::Runtime::Current();
  if (runtime != nullptr) return runtime->resources().Resolve("text");
  // Without a running runtime the default data folder is used. The temporary resources object may
  // go at once, since the path is returned by value.
  return eng::Resources(eng::Runtime::DefaultDataDir()).Resolve("text");
}

// The same index picks the shape and the loaded texts, so a changed order would put texts in the
// wrong list. Index 2, for example, must be quality in both places. The index is not checked.
sc_language::List* sc_language::FilledList(int index) {
  // Fill order of the lists, matching text_table::kListShapes.
  List* const lists[kFilledListCount] = {&text_0,   &menu,           &quality,     &menu_text,
                                         &help,     &bot_difficulty, &text_cs,     &mod,
                                         &mod_info, &menu_servers,   &help_element};
  return lists[index];
}

void sc_language::LoadLanguages() {
  const text_table::LanguageData& data = text_table::SharedLanguageData(TextDirectory());
  // The old content is dropped rather than added to, so a second load leaves 10 languages and not
  // 20.
  if (!text_language.empty()) {
    eng::Log::Warn("sc_language: text_language was not empty before filling; replaced");
    text_language.clear();
  }
  text_language.assign(data.names.begin(), data.names.end());
  for (int index = 0; index < kFilledListCount; ++index) {
    List& list = *FilledList(index);
    if (!list.empty()) {
      eng::Log::Warn("sc_language: list ", text_table::kListShapes[index].name,
                     " was not empty before filling; replaced");
      list.clear();
    }
    list.reserve(kLanguageCount);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      ClassLanguage record;
      // Copied, so that changes to this table do not reach the shared data from which other scenes
      // are filled.
      record.text = data.texts[index][lang];
      list.push_back(std::move(record));
    }
  }
}

// An id that holds an empty text is still found and gives an empty view; only an index out of
// range gives nullopt.
std::optional<std::string_view> sc_language::Text(const List& list, int id) const {
  if (const std::string* found = text_table::FindText(list, language, id)) return *found;
  eng::Log::Error("sc_language: text ", id, " of list ", ListName(list), " in language ", language,
                  " is out of range");
  return std::nullopt;
}

// On a miss the control keeps the text it had.
bool sc_language::Read(const List& list, int id, std::string& control) const {
  const std::optional<std::string_view> found = Text(list, id);
  if (!found) return false;
  control.assign(found->data(), found->size());
  return true;
}

// The index is that of the wanted language and does not depend on the one in use.
std::optional<std::string_view> sc_language::LanguageName(int index) const {
  if (const std::string* found = text_table::FindName(text_language, index)) return *found;
  eng::Log::Error("sc_language: language name ", index, " is out of range");
  return std::nullopt;
}

// Lists are told apart by address, not content, so a copy of a list gets the fallback name. The
// name serves the log line in Text.
std::string_view sc_language::ListName(const List& list) const {
  const std::pair<const List*, std::string_view> names[] = {{&text_0, "text_0"},
                                                            {&text_cs, "text_cs"},
                                                            {&menu, "menu"},
                                                            {&menu_text, "menu_text"},
                                                            {&quality, "quality"},
                                                            {&dialog, "dialog"},
                                                            {&mission, "mission"},
                                                            {&help, "help"},
                                                            {&bot_difficulty, "bot_difficulty"},
                                                            {&mod, "mod"},
                                                            {&mod_info, "mod_info"},
                                                            {&menu_servers, "menu_servers"},
                                                            {&help_element, "help_element"}};
  for (const auto& [address, name] : names) {
    if (address == &list) return name;
  }
  return "(not of this table)";
}
