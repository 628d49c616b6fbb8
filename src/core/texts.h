// Numbered interface texts. A language is a set of texts under numbers
// 1 to 500, found at the language base + N; the texts of each language are
// its catalogue (catalogue.h). While no language is applied (base 0) every
// message site uses its built-in text, which is the Russian text of the
// same number: the Russian catalogue keeps the built-in wording.
//
// Texts are UTF-8. What the engine hands its host to show or to log (a
// message, a hint, a log line, an error box) is UTF-8 too, so that German,
// Portuguese and every Cyrillic letter reach the user whatever the system's
// ANSI code page; the pieces a script brings into such a text (a word of the
// line, a value, a file name, the text of msg or log) are code page 1251 and
// are converted where they are joined in (Cp1251ToUtf8, codepage.h).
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

// Text N of the language in force; with no language the built-in text of N.
// A number a language lacks reads as empty.
std::string Text(int n);
// Text N of the language with that base (0: the built-in texts).
std::string_view TextOf(int base, int n);
// The built-in text of a number (empty when it has none).
std::string_view BuiltInText(int n);

// The help windows and the prompt dialog's label come in Russian while the
// language in force is Russian or none is, in English otherwise.
bool HelpInRussian(int base);
bool HelpInRussian();

}  // namespace dravnik::core
