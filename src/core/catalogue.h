// The interface-language catalogues: one plain UTF-8 file per language under
// src/ui/lang, edited by translators and compiled into the program. A line
// holds a text number (1 to 500), blanks and the text in double quotes with
// the escapes \n, \r, \" and \\; blank lines and lines starting with # are
// comments. The texts stay UTF-8 here: German and Portuguese letters have no
// place in code page 1251.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::core {

enum class Language : std::uint8_t { English, Russian, Portuguese, Belarusian, German, Ukrainian };

constexpr std::array<Language, 6> kLanguages{Language::English,    Language::Russian, Language::Portuguese,
                                             Language::Belarusian, Language::German,  Language::Ukrainian};

constexpr int kFirstTextNumber = 1;
constexpr int kLastTextNumber = 500;

// The file name without ".txt": "en", "ru", "pt", "be", "de", "uk".
std::string_view LanguageCode(Language language);
// Its name in English: "English", "Russian", ...
std::string_view LanguageName(Language language);
// The catalogue of a language base (1000 English, 2000 Russian, ...); none
// for base 0 and bases no catalogue has.
std::optional<Language> LanguageOfBase(int base);
int BaseOf(Language language);
// A language by its code or its English name, in any letter case.
std::optional<Language> LanguageNamed(std::string_view codeOrName);

struct CatalogueError {
    int line = 0;  // 1-based
    std::string message;
};

struct Catalogue {
    std::map<int, std::string> texts;  // number -> UTF-8 text
    std::vector<CatalogueError> errors;
};

// Reads a catalogue file. Every bad line is reported with its line number and
// left out; of two lines with one number the first is kept. A leading byte
// order mark and CR LF line ends are accepted, as Windows editors write them.
Catalogue ParseCatalogue(std::string_view source);

// A text as a catalogue line writes it: in double quotes, escaped.
std::string QuoteCatalogueText(std::string_view text);

// The file of a language as compiled into the program.
std::string_view EmbeddedCatalogueSource(Language language);

// Text n of a compiled-in catalogue, or null when the catalogue lacks it.
const std::string* FindCatalogueText(Language language, int n);
// The same, reading a missing text as empty.
std::string_view CatalogueText(Language language, int n);

}  // namespace dravnik::core
