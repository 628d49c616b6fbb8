// Numbered interface texts. A language is a set of texts under numbers
// 1 to 500, found at the language base + N; while no language is applied
// (base 0) each message site uses its built-in Russian text, which is as a
// rule the Russian text of the same number.
//
// All texts are code page 1251.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::core {

// Language bases.
constexpr int kNoLanguage = 0;
constexpr int kEnglish = 1000;
constexpr int kRussian = 2000;
constexpr int kPortuguese = 3000;
constexpr int kBelarusian = 4000;
constexpr int kGerman = 5000;
constexpr int kUkrainian = 7000;

// The process-wide language base: set on the user-interface thread, read by
// message sites on any thread.
void SetLanguageBase(int base);
int LanguageBase();

// Text N in the language in force; with no language the built-in text of N.
// A number a language lacks reads as empty.
std::string Text(int n);
// The built-in text of a number (empty when it has none).
std::string_view BuiltInText(int n);

// Registers the texts of a language (used by the language tables; English is
// built in).
void AddLanguageText(int base, int n, std::string_view text);

}  // namespace dravnik::core
