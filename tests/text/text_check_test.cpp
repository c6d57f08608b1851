// Checks of the shipped text data: shape, translations, rich-text tags and font coverage.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "font_coverage.h"
#include "text/language_data.h"

namespace {

using text_table::kLanguageCount;
using text_table::kLanguageFiles;
using text_table::kListShapes;
using text_table::LanguageData;

// Resolved from the default data folder, so the checks run on the text files that the program
// itself would load from there.
std::filesystem::path TextDir() {
  return eng::Resources(eng::Runtime::DefaultDataDir()).Resolve("text");
}

// Loaded on first use and then shared by the tests of this process. It is const, so no test can
// change what another one reads.
const LanguageData& Data() {
  static const LanguageData data = text_table::LoadLanguageData(TextDir());
  return data;
}

// The reference points into the static table and stays valid for the rest of the run. The list
// name must be one that FindListShape knows, since its result is used as an index unchecked.
const std::vector<std::string>& Texts(std::string_view list, int language) {
  return Data().texts[text_table::FindListShape(list)][language];
}

// Texts that stay the same as the English one: the race suffixes kept in every language but
// Russian, and words that are spelled the same in the language.
const std::set<std::tuple<int, std::string_view, int>>& SameAsEnglish() {
  // Built once. Each entry is language, list and text id, and EveryTextIsTranslated uses it in
  // both directions, so an entry has to go when its text gets a translation of its own.
  static const std::set<std::tuple<int, std::string_view, int>> same = [] {
    std::set<std::tuple<int, std::string_view, int>> s = {
        {2, "text_0", 96},      {2, "menu_text", 5}, {3, "menu_text", 18}, {5, "menu_servers", 1},
        {6, "menu", 6},         {6, "mod", 0},       {6, "mod", 9},        {6, "menu_servers", 0},
        {6, "menu_servers", 3}, {7, "text_0", 35},   {7, "text_0", 96},    {7, "text_0", 104},
        {7, "menu", 3},         {7, "menu_text", 5}, {7, "menu_text", 18}, {7, "menu_text", 22},
        {7, "mod", 0},
    };
    // Ids 48 to 57 are the ten race suffixes. The loop starts at 2 because 0 is English itself and
    // 1 is Russian, which has its own suffixes.
    for (int language = 2; language < kLanguageCount; ++language) {
      for (int id = 48; id <= 57; ++id) s.insert({language, "text_0", id});
    }
    return s;
  }();
  return same;
}

TEST(TextCheck, FilesLoadWithoutErrors) {
  // Loads the data again instead of using Data(), which may already have been loaded by an earlier
  // test, with its messages gone before this capture began.
  eng::LogCapture log;
  (void)text_table::LoadLanguageData(TextDir());
  EXPECT_EQ(log.text(), "");
}

// Reads the raw JSON because the loader brings each list to its proper length; a list too short or
// too long would not show in Data().
TEST(TextCheck, FilesHoldTheListsAtTheirLengths) {
  for (int language = 0; language < kLanguageCount; ++language) {
    const auto path = TextDir() / (std::string(kLanguageFiles[language]) + ".json");
    std::ifstream file(path);
    // With exceptions turned off, a parse error gives a discarded value, which is not an object,
    // so a missing or broken file ends at the next check.
    const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(root.is_object()) << path;
    for (const auto& shape : kListShapes) {
      ASSERT_TRUE(root.contains(shape.name)) << path << " " << shape.name;
      EXPECT_EQ(root[std::string(shape.name)].size(),
                static_cast<std::size_t>(TextCount(shape, language)))
          << path << " " << shape.name;
    }
  }
}

TEST(TextCheck, EmptyIdsAreEmptyAndNoOtherTextIs) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (int list = 0; list < text_table::kFilledListCount; ++list) {
      const auto& texts = Data().texts[list][language];
      for (int id = 0; id < static_cast<int>(texts.size()); ++id) {
        // Compares both ways: an id marked as empty must have no text, and any other id must have
        // one.
        EXPECT_EQ(texts[id].empty(), IsEmptyId(kListShapes[list], id))
            << kLanguageFiles[language] << " " << kListShapes[list].name << "[" << id << "] \""
            << texts[id] << "\"";
      }
    }
  }
}

TEST(TextCheck, EveryTextIsTranslated) {
  for (int language = 1; language < kLanguageCount; ++language) {
    for (int list = 0; list < text_table::kFilledListCount; ++list) {
      const auto& english = Data().texts[list][0];
      const auto& texts = Data().texts[list][language];
      // Some lists are shorter in one language than in another, such as the Russian menu, so only
      // ids present in both are compared.
      for (std::size_t id = 0; id < std::min(english.size(), texts.size()); ++id) {
        // Ids without an English text are empty in the other languages too and would look
        // untranslated.
        if (english[id].empty()) continue;
        const bool kept = SameAsEnglish().count({language, kListShapes[list].name, id}) > 0;
        // Fails for a text left in English and also for a listed exception that now differs from
        // the English one.
        EXPECT_EQ(texts[id] == english[id], kept)
            << kLanguageFiles[language] << " " << kListShapes[list].name << "[" << id << "] \""
            << texts[id] << "\"";
      }
    }
  }
}

TEST(TextCheck, GivenTextsAreExact) {
  // These arrays are indexed by language number, so their order must follow that of
  // kLanguageFiles.
  const char* hours[] = {"hours'", "ч.",       "hora'",  "hora'", "ساعات",
                         "saat",   "Stunden'", "heure'", "時間",  "小時'"};
  const char* minutes[] = {"minutes'", "мин.",    "minuto'", "minuto'", "دقائق",
                           "dakika",   "Minute'", "minute'", "分",      "分鐘'"};
  const char* names[] = {"English", "Русский", "Português", "Español", "العربية",
                         "Türkçe",  "Deutsch", "Français",  "日本語",  "繁體中文"};
  const char* english_suffixes[] = {"st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th"};
  const char* russian_suffixes[] = {"ый", "ой", "ий", "ый", "ый", "ый", "ый", "ый", "ый", "ый"};
  for (int language = 0; language < kLanguageCount; ++language) {
    SCOPED_TRACE(kLanguageFiles[language]);
    EXPECT_EQ(Data().names[language], names[language]);
    EXPECT_EQ(Texts("menu_text", language)[29], hours[language]);
    EXPECT_EQ(Texts("menu_text", language)[30], minutes[language]);
    const char** suffixes = language == 1 ? russian_suffixes : english_suffixes;
    for (int place = 0; place < 10; ++place) {
      // Place counts from 0: the suffix for third place is at index 2 and therefore at text id 50.
      EXPECT_EQ(Texts("text_0", language)[48 + place], suffixes[place]);
    }
    const std::string& two_targets = Texts("help_element", language)[13];
    // Holds when exactly language 4, Arabic, has no digit 2 in this text. A missing digit in
    // another language fails, and so does a digit in the Arabic text.
    EXPECT_EQ(two_targets.find('2') == std::string::npos, language == 4) << two_targets;
  }
}

TEST(TextCheck, NoStrayBlanksOrLineBreaks) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (int list = 0; list < text_table::kFilledListCount; ++list) {
      const auto& texts = Data().texts[list][language];
      for (std::size_t id = 0; id < texts.size(); ++id) {
        const std::string& t = texts[id];
        if (t.empty()) continue;
        // The single text that must end in a blank. The comparison below demands the blank there
        // and forbids it elsewhere, so trimming this text fails the test as well.
        const bool trailing_blank_given =
            language == 1 && kListShapes[list].name == "text_0" && id == 72;
        EXPECT_NE(t.front(), ' ') << kLanguageFiles[language] << " " << t;
        EXPECT_EQ(t.back() == ' ', trailing_blank_given) << kLanguageFiles[language] << " " << t;
        EXPECT_EQ(t.find_first_of("\n\r\t"), std::string::npos) << t;
      }
    }
  }
}

// Rich-text tags must be known and balanced; a lone '<' or '>' is shown as written.
std::string RichTextProblem(const std::string& text) {
  // Group 1 holds the slash of a closing tag, group 2 the name and group 3 the value with its
  // equals sign. The anchor makes the tag begin exactly at the '<' being looked at.
  static const std::regex tag(R"(^<(/?)(b|i|color|size)(=[^<>]+)?>)");
  std::vector<std::string> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The '>' of a valid tag is jumped over at the end of the loop, so one met here belongs to no
    // tag.
    if (text[i] == '>') return "stray '>'";
    if (text[i] != '<') continue;
    std::smatch match;
    const std::string rest = text.substr(i);
    if (!std::regex_search(rest, match, tag)) return "unknown tag";
    const bool closing = match[1].length() > 0;
    if (closing && match[3].length() > 0) return "closing tag with a value";
    if (closing) {
      // Tags must close in reverse order of opening: in "<b><i>x</b>" the last open tag is i, so
      // closing b is reported.
      if (open.empty() || open.back() != match[2].str()) return "unbalanced </" + match[2].str();
      open.pop_back();
    } else {
      open.push_back(match[2].str());
    }
    // One less than the length, as the loop adds one itself: for "<b>" at 0 this gives 2, and the
    // scan goes on at 3.
    i += match[0].length() - 1;
  }
  return open.empty() ? "" : "unclosed <" + open.back();
}

// Checks the checker, so that the test on the shipped texts cannot pass just because nothing is
// ever reported.
TEST(TextCheck, RichTextProblemFindsBrokenTags) {
  EXPECT_EQ(RichTextProblem("<color=#ff0000>Bomb</color> <b>now</b>"), "");
  EXPECT_NE(RichTextProblem("<b>Bomb"), "");
  EXPECT_NE(RichTextProblem("<b>Bomb</i>"), "");
  EXPECT_NE(RichTextProblem("<colour=red>x</colour>"), "");
  EXPECT_NE(RichTextProblem("a > b"), "");
}

TEST(TextCheck, NoBrokenRichTextTags) {
  for (int language = 0; language < kLanguageCount; ++language) {
    EXPECT_EQ(RichTextProblem(Data().names[language]), "");
    for (int list = 0; list < text_table::kFilledListCount; ++list) {
      for (const std::string& t : Data().texts[list][language]) {
        EXPECT_EQ(RichTextProblem(t), "") << kLanguageFiles[language] << " " << t;
      }
    }
  }
}

struct FontName {
  const char* family;
  const char* style;
};

// The faces the GUI draws each language with.
std::vector<FontName> FontsOf(int language) {
  // Japanese and Traditional Chinese are each checked against their own regional CJK face; the
  // other languages, Arabic included, share one family. Regular and bold are both listed because a
  // bold face may lack glyphs that the regular one has.
  if (language == 8) return {{"Noto Sans CJK JP", "Regular"}, {"Noto Sans CJK JP", "Bold"}};
  if (language == 9) return {{"Noto Sans CJK TC", "Regular"}, {"Noto Sans CJK TC", "Bold"}};
  return {{"DejaVu Sans", "Book"}, {"DejaVu Sans", "Bold"}};
}

std::string Utf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+65E5 becomes E6 97 A5.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The texts of `language` that use any of `codes`, for the failure message.
std::vector<std::string> TextsWith(const std::vector<char32_t>& codes, int language) {
  std::vector<std::string> found;
  for (int list = 0; list < text_table::kFilledListCount; ++list) {
    for (const std::string& t : Data().texts[list][language]) {
      for (char32_t code : codes) {
        // Searching by bytes is enough: in valid UTF-8 the encoding of one character never matches
        // in the middle of another.
        if (t.find(Utf8(code)) != std::string::npos) {
          found.push_back(t);
          // One hit is enough; going on would list the same text again for each further code it
          // contains.
          break;
        }
      }
    }
  }
  return found;
}

TEST(TextCheck, MissingGlyphsFindsUncoveredCharacters) {
  const auto latin = text_check::FindFontFace("DejaVu Sans", "Book");
  ASSERT_TRUE(latin);
  std::string error;
  // The two Japanese characters are missing from this Latin face, while the German sharp s is
  // covered and must not be reported.
  EXPECT_EQ(text_check::MissingGlyphs(*latin, "Stadt 日本 Straße", &error),
            (std::vector<char32_t>{U'日', U'本'}));
  EXPECT_EQ(error, "");
  // C3 announces a two-byte sequence, but the text ends after it, so decoding fails and the error
  // is set.
  text_check::MissingGlyphs(*latin, "\xc3", &error);
  EXPECT_NE(error, "");
  // Fontconfig would offer another style of the family here; the exact comparison of names has to
  // turn it down.
  EXPECT_FALSE(text_check::FindFontFace("DejaVu Sans", "No Such Style"));
}

TEST(TextCheck, EveryCharacterHasAGlyphInTheShippedFonts) {
  for (int language = 0; language < kLanguageCount; ++language) {
    // The language name is checked with the fonts of its own language.
    std::string all = Data().names[language];
    for (int list = 0; list < text_table::kFilledListCount; ++list) {
      for (const std::string& t : Data().texts[list][language]) all += t;
    }
    for (const FontName& name : FontsOf(language)) {
      const auto face = text_check::FindFontFace(name.family, name.style);
      // Stops the whole test, since the face is dereferenced below; a font that is not installed
      // counts as a failure, not as a skip.
      ASSERT_TRUE(face) << "font not installed: " << name.family << " " << name.style;
      std::string error;
      const std::vector<char32_t> missing = text_check::MissingGlyphs(*face, all, &error);
      EXPECT_EQ(error, "") << kLanguageFiles[language];
      std::ostringstream codes;
      for (char32_t code : missing) codes << text_check::CodePointName(code) << " ";
      // Adds the texts in which the missing characters occur, so the failure message leads
      // straight to the entries. With nothing missing, TextsWith finds none.
      for (const std::string& t : TextsWith(missing, language)) codes << "\n  in \"" << t << "\"";
      EXPECT_TRUE(missing.empty()) << kLanguageFiles[language] << " in " << name.family << " "
                                   << name.style << ": " << codes.str();
    }
  }
}

}  // namespace
