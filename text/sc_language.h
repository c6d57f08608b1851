#pragma once
// The translation table of a scene: every translated text as list[language].text[id].
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "text/class_language.h"

class sc_language : public eng::Behaviour {
  ENG_TYPE(sc_language, eng::Behaviour)

 public:
  using List = std::vector<ClassLanguage>;

  int language = 0;
  List text_0;
  List text_cs;
  List menu;
  List menu_text;
  List quality;
  List dialog;
  List mission;
  List help;
  List bot_difficulty;
  List mod;
  List mod_info;
  List menu_servers;
  List help_element;
  std::vector<std::string> text_language;

  void Start() override;

  // Fills text_language and the eleven lists that come with the program.
  void LoadLanguages();

  // Text `id` of `list` in the current language; allocates nothing. An id or a language out
  // of range logs an error and gives nullopt.
  std::optional<std::string_view> Text(const List& list, int id) const;

  // Copies text `id` of `list` into `control`; on an out-of-range error `control` keeps its
  // previous text and the result is false.
  bool Read(const List& list, int id, std::string& control) const;

  // Name of language `index` in its own language, or nullopt (logged) when out of range.
  std::optional<std::string_view> LanguageName(int index) const;

  static void Reflect(eng::TypeBuilder<sc_language>& t);

 private:
  static std::filesystem::path TextDirectory();
  List* FilledList(int index);
  std::string_view ListName(const List& list) const;
};
