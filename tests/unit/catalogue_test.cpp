/*
 * Tests the text catalogues: a parser that turns `number "text"` lines into a number-ordered map
 * plus per-line errors, the quoting that writes a text back in that form, the mapping between
 * language bases and codes, and the catalogues built into the program. Texts parses each built-in
 * catalogue once and caches the maps, and the shape tests compare every translation with the
 * English map: numbers present, outer blanks, line breaks, ampersands, kept tokens, quoted script
 * words, dialog patterns and accelerator letters. Text() is checked under each language base and
 * the shared base is restored afterwards. The last group localizes the command menu with each
 * catalogue and compares its item tree, insert texts and tooltips with English.
 */
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "core/keywords.h"
#include "core/texts.h"
#include "ui/command_menu.h"

namespace dravnik::core {
namespace {

// ---- The parser ---------------------------------------------------------

struct ParseCase {
    const char* name;
    std::string source;
    // Expected texts in ascending number order, because the parser's map iterates that way: in
    // OuterBlanksKept, 437 comes first in the source but 401 comes first here.
    std::vector<std::pair<int, std::string>> texts;
    std::vector<std::pair<int, std::string>> errors;  // line, part of the message
};

std::vector<ParseCase> ParseCases() {
    return {
        {"PlainLine", "6 \"General\"", {{6, "General"}}, {}},
        {"Escapes", R"(439 "a\nb \"q\" c:\\d\re")", {{439, "a\nb \"q\" c:\\d\re"}}, {}},
        {"OuterBlanksKept", "437 \" About Dravnik\"\n401 \"File \"\n", {{401, "File "}, {437, " About Dravnik"}}, {}},
        {"EmptyText", "5 \"\"", {{5, ""}}, {}},
        {"CommentsAndBlankLines", "# header\n\n   # indented\n\t\n1 \"a\"\n", {{1, "a"}}, {}},
        {"WindowsEditorsBomAndCrLf", "\xEF\xBB\xBF# c\r\n2 \"b\"\r\n3 \"c\"\r\n", {{2, "b"}, {3, "c"}}, {}},
        {"BlanksAroundTheText", "  7 \t \"x\"  \t", {{7, "x"}}, {}},
        {"Utf8KeptByteForByte", "8 \"Größe ação ї є ґ ў\"", {{8, "Größe ação ї є ґ ў"}}, {}},
        {"Bounds", "1 \"first\"\n500 \"last\"", {{1, "first"}, {500, "last"}}, {}},
        {"DuplicateKeepsTheFirst", "1 \"a\"\n# x\n1 \"b\"", {{1, "a"}}, {{3, "already on line 1"}}},
        {"NumberZero", "0 \"a\"", {}, {{1, "outside 1 to 500"}}},
        {"NumberAbove500", "501 \"a\"", {}, {{1, "501 is outside"}}},
        {"HugeNumber", "99999999999999999999 \"a\"", {}, {{1, "outside 1 to 500"}}},
        {"NoNumber", "\"text\"", {}, {{1, "text number"}}},
        {"NoBlankAfterNumber", "1\"a\"", {}, {{1, "followed by blanks"}}},
        {"NoQuote", "1 a", {}, {{1, "followed by blanks"}}},
        {"NumberOnly", "12", {}, {{1, "followed by blanks"}}},
        {"Unterminated", "1 \"abc", {}, {{1, "no closing"}}},
        {"EscapedQuoteAtTheEnd", "1 \"abc\\\"", {}, {{1, "no closing"}}},
        {"BackslashAtTheEnd", "1 \"abc\\", {}, {{1, "no closing"}}},
        {"UnknownEscape", "1 \"a\\tb\"", {}, {{1, "unknown escape \\t"}}},
        {"TextAfterTheQuote", "1 \"a\" b", {}, {{1, "only blanks"}}},
        {"RawTab", "1 \"a\tb\"", {}, {{1, "control character"}}},
        {"RawCarriageReturnInside", "1 \"a\rb\"\n", {}, {{1, "control character"}}},
        {"TruncatedUtf8", "1 \"\xC3\"", {}, {{1, "UTF-8"}}},
        {"OverlongUtf8", "1 \"\xC0\xAF\"", {}, {{1, "UTF-8"}}},
        {"SurrogateUtf8", "1 \"\xED\xA0\x80\"", {}, {{1, "UTF-8"}}},
        {"CodePage1251Bytes", "1 \"\xCF\xF0\xE8\xE2\xE5\xF2\"", {}, {{1, "UTF-8"}}},
        {"BadCommentIsReportedToo", "# \xFF\n1 \"a\"", {{1, "a"}}, {{1, "UTF-8"}}},
        {"LineNumbersCountEveryLine", "# c\n\nx\n2 \"b\"\n3 \"c", {{2, "b"}}, {{3, "text number"}, {5, "no closing"}}},
    };
}

class CatalogueParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CatalogueParse, ReadsTextsAndReportsBadLines) {
    const ParseCase& c = GetParam();
    // Errors must come in the expected order, with the same line and a message containing the
    // expected part, so wording around that part may change.
    const Catalogue got = ParseCatalogue(c.source);
    const std::vector<std::pair<int, std::string>> texts(got.texts.begin(), got.texts.end());
    EXPECT_EQ(texts, c.texts);
    ASSERT_EQ(got.errors.size(), c.errors.size());
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
        EXPECT_EQ(got.errors[i].line, c.errors[i].first);
        EXPECT_NE(got.errors[i].message.find(c.errors[i].second), std::string::npos) << got.errors[i].message;
    }
}

// The case name becomes the test name suffix, so each name must be unique and made of letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueParse, ::testing::ValuesIn(ParseCases()),
                         [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

// Quoting then parsing must give the exact text with no errors. The literal backslash-n and the
// backslash before a quote must be escaped by the quoter, or the parser would read a line break or
// a closing quote.
TEST(CatalogueQuote, WritesTextsTheParserReadsBack) {
    for (const std::string text : {"", " a ", "line\nbreak", "cr\r", "\"q\"", "back\\slash", "\\n literally",
                                   "Größe ї", "a\\\"b"}) {
        const Catalogue back = ParseCatalogue("7 " + QuoteCatalogueText(text));
        EXPECT_TRUE(back.errors.empty()) << text;
        ASSERT_EQ(back.texts.count(7), 1u) << text;
        EXPECT_EQ(back.texts.at(7), text);
    }
}

// Each known base maps to its language and that language to its code. kNoLanguage and an unknown
// base such as 6000 give no language.
TEST(CatalogueLanguages, CodesAndBases) {
    const std::pair<int, const char*> bases[] = {{kEnglish, "en"},    {kRussian, "ru"}, {kPortuguese, "pt"},
                                                 {kBelarusian, "be"}, {kGerman, "de"},  {kUkrainian, "uk"}};
    for (const auto& [base, code] : bases) {
        const auto language = LanguageOfBase(base);
        ASSERT_TRUE(language) << base;
        EXPECT_EQ(LanguageCode(*language), code);
    }
    EXPECT_EQ(LanguageOfBase(kNoLanguage), std::nullopt);
    EXPECT_EQ(LanguageOfBase(6000), std::nullopt);
}

// ---- The six compiled-in catalogues ------------------------------------

const std::map<int, std::string>& Texts(Language l) {
    // Parses every built-in catalogue on the first call only; later calls reuse the maps. at()
    // throws for a language not in kLanguages.
    static const auto all = [] {
        std::map<Language, std::map<int, std::string>> m;
        for (const Language x : kLanguages) m[x] = ParseCatalogue(EmbeddedCatalogueSource(x)).texts;
        return m;
    }();
    return all.at(l);
}

// Drops the first entry of kLanguages. The tests treat the rest as translations checked against
// English.
std::vector<Language> Translations() { return {kLanguages.begin() + 1, kLanguages.end()}; }

// Names a failure place, such as "de.txt text 6".
std::string Where(Language l, int n) { return std::string(LanguageCode(l)) + ".txt text " + std::to_string(n); }

// The parser accepts a byte order mark, but the built-in sources must not have one. Each parse
// error is reported on its own with its line, and each catalogue must hold more than 300 texts.
TEST(CatalogueFiles, EachParsesCleanlyAsUtf8WithoutByteOrderMark) {
    for (const Language l : kLanguages) {
        const std::string_view source = EmbeddedCatalogueSource(l);
        EXPECT_FALSE(source.starts_with("\xEF\xBB\xBF")) << LanguageCode(l);
        const Catalogue c = ParseCatalogue(source);
        for (const CatalogueError& e : c.errors)
            ADD_FAILURE() << LanguageCode(l) << ".txt line " << e.line << ": " << e.message;
        EXPECT_GT(c.texts.size(), 300u) << LanguageCode(l);
    }
}

// A number absent from a catalogue, such as English 16, finds null, and CatalogueText reads it as
// empty. So do 0 and 501, outside the 1 to 500 range.
TEST(CatalogueFiles, LookupFindsTextsByNumberAndReadsMissingOnesAsEmpty) {
    ASSERT_NE(FindCatalogueText(Language::German, 6), nullptr);
    EXPECT_EQ(*FindCatalogueText(Language::German, 6), "Allgemein");
    EXPECT_EQ(CatalogueText(Language::Ukrainian, 409), "Ім’я");
    EXPECT_EQ(FindCatalogueText(Language::English, 16), nullptr);
    EXPECT_EQ(CatalogueText(Language::English, 16), "");
    EXPECT_EQ(CatalogueText(Language::English, 0), "");
    EXPECT_EQ(CatalogueText(Language::English, 501), "");
}

// Checks both directions: each English number exists in every translation, non-empty where the
// English is, and no translation holds a number English lacks.
TEST(CatalogueFiles, EveryLanguageHasTheNumbersOfTheEnglishOneAndFillsThem) {
    const auto& english = Texts(Language::English);
    for (const Language l : Translations()) {
        const auto& texts = Texts(l);
        for (const auto& [n, text] : english) {
            const auto it = texts.find(n);
            if (it == texts.end()) {
                ADD_FAILURE() << Where(l, n) << " is missing";
                continue;
            }
            if (!text.empty()) {
                EXPECT_FALSE(it->second.empty()) << Where(l, n) << " is empty";
            }
        }
        for (const auto& [n, text] : texts)
            EXPECT_EQ(english.count(n), 1u) << Where(l, n) << " has no English text";
    }
}

TEST(CatalogueFiles, EnglishIsTheDocumentedWording) {
    // Pinned word for word, including "&&", the backslash and the trailing blanks some of them
    // carry.
    const std::pair<int, const char*> samples[] = {
        {1, "Animals && Vendors control"},
        {6, "General"},
        {93, "Show\\hide main form"},
        {159, "Text files (*.txt)|*.txt|Script files (*.scr)|*.scr|Keymacros files (*.mac)|*.mac|All files (*.*)|*.*"},
        {179, "Once"},
        {188, "Indicate running scripts"},
        {225, "On startup, turn on windows... "},
        {250, " <key [delay]> | <text>"},
        {437, " About Dravnik"},
        {439, "Default language selected.\nPlease, restart application."},
        {477, "Cliend dead..."},
        {493, "on taskbar"},
    };
    for (const auto& [n, text] : samples) EXPECT_EQ(CatalogueText(Language::English, n), text) << n;
}

// Text N is found at the base of the language in force; with no language
// it is the built-in (Russian) text, and a base without a catalogue has none.
TEST(CatalogueFiles, TextFindsTheLanguageInForceByItsBase) {
    // The language base is shared state, so it is saved here and put back at the end for other
    // tests.
    const int before = LanguageBase();
    for (const Language l : kLanguages) {
        SetLanguageBase(BaseOf(l));
        for (int n = kFirstTextNumber; n <= kLastTextNumber; ++n) EXPECT_EQ(Text(n), CatalogueText(l, n)) << Where(l, n);
    }
    SetLanguageBase(kNoLanguage);
    for (int n = kFirstTextNumber; n <= kLastTextNumber; ++n) EXPECT_EQ(Text(n), CatalogueText(Language::Russian, n)) << n;
    SetLanguageBase(6000);
    EXPECT_EQ(Text(6), "");
    SetLanguageBase(before);
}

// The built-in texts the message sites quote, word for word (quirks and a
// trailing blank included): with no language applied they are what the user
// reads, and the Russian catalogue holds them, so Default and Russian agree.
const std::map<int, std::string>& QuotedBuiltIns() {
    // Built once on first use and shared by both tests that read it.
    static const std::map<int, std::string> quoted = {
        {100, "Текущее значение переменной"},
        {337, "): Не могу определить операцию"},
        {382, "Пример плагина"},
        {409, "Имя"},
        {410, "Значение"},
        {411, "Не могу найти рабочее окно"},
        {418, "Не могу загрузить скрипт"},
        {419, "Загрузить скрипт..."},
        {420, "Сохранить скрипт как..."},
        {421, "Очистить этот скрипт?"},
        {425, "Неправильно указана задержка между строк."},
        {428, "Сохранить макрос как..."},
        {429, "Загрузить макрос..."},
        {431, "Загрузить файл процедур..."},
        {438, "Ошибка выполнения скрипта. Не могу найти рабочее окно."},
        {440, "Не могу найти конец цикла: \"End_While\", проверьте скрипт"},
        {441, "Не могу найти начало цикла: \"While\", проверьте скрипт"},
        {442, "): Не могу определить имя переменной"},
        {444, "Конец процедуры "},
        {445, " не найден в текущем скрипте."},
        {446, " не найден в файле процедур."},
        {447, " не найден"},
        {448, "Injection v309.05+ не найден."},
        {449, "Не могу найти конец цикла, проверьте скрипт"},
        {450, "Нечего прерывать, проверьте скрипт"},
        {453, "Не могу найти конец условия: \"End_IF\", проверьте скрипт"},
        {454, "Метка '"},
        {455, "' не найдена, проверьте скрипт"},
        {456, "Ошибка чтения параметров чара"},
        {457, "Запись с номером ("},
        {458, ") не найдена"},
        {459, "Ошибка интерпретации скрипта (for)."},
        {460, "): Немогу определить имя переменной"},
        {461, "Не могу найти конец цикла: \"End_for\", проверьте скрипт"},
        {462, "): Немогу найти имя переменной for"},
        {465, "Не могу найти открывающую скобку."},
        {466, "Ошибка интерпретации скрипта (repeat)."},
        {467, "Не могу найти конец цикла: \"End_Repeat\", проверьте скрипт"},
        {468, "Ошибка интерпретации скрипта (end_repeat)."},
        {473, "Системная ошибка: скрипт не создан."},
        {475, "Ошибка чтения памяти"},
        {476, "Клиент скорее мертв, чем жив..."},
        {477, "Клиент мертв..."},
        {478, "Неопознанная команда: "},
        {479, "): Ошибка! Проверьте правильность скрипта! "},
        {489, "Процедура"},
    };
    return quoted;
}

// BuiltInText and the Russian catalogue must both give the quoted text, so the two sources cannot
// drift apart.
TEST(CatalogueFiles, BuiltInTextsAreTheQuotedRussianOnes) {
    for (const auto& [n, text] : QuotedBuiltIns()) {
        EXPECT_EQ(BuiltInText(n), text) << n;
        EXPECT_EQ(CatalogueText(Language::Russian, n), text) << n;
    }
}

// ---- The shape translations keep ----------------------------------------

std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Counts non-overlapping matches, resuming after each one, so "&&&&" holds two "&&".
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A "&" that is not half of "&&": the menu accelerator mark.
std::string Accelerators(std::string_view text) {
    // Each "&&" pair is skipped whole. A single "&" records the next character in lower case, or
    // "&" itself when it ends the text. Example: "Save &As && &quit" gives "aq".
    std::string marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (i + 1 < text.size() && text[i + 1] == '&') {
            ++i;
            continue;
        }
        marks.push_back(i + 1 < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])))
                                            : '&');
    }
    return marks;
}

// find_first_not_of gives npos when every character is a blank; min turns that into the whole
// length.
std::size_t LeadingBlanks(std::string_view s) { return std::min(s.find_first_not_of(' '), s.size()); }
// An all-blank or empty text counts all its characters as trailing. "File " gives 1.
std::size_t TrailingBlanks(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? s.size() : s.size() - last - 1;
}

// The title of the Animal & Vendor panel: a window title shows "&" as it is.
constexpr int kWindowTitleWithAmpersand = 474;

// Numbers English lacks are left to the test that reports them. Each remaining text must match
// English in outer blanks, line breaks, CRs, "&&" pairs and accelerator count.
TEST(CatalogueShape, BlanksLineBreaksAndAmpersandsAsInEnglish) {
    const auto& english = Texts(Language::English);
    for (const Language l : Translations()) {
        for (const auto& [n, text] : Texts(l)) {
            if (!english.count(n)) continue;
            const std::string& en = english.at(n);
            // Russian texts that are also built in are held to those instead.
            if (l == Language::Russian && QuotedBuiltIns().count(n)) continue;
            EXPECT_EQ(LeadingBlanks(text), LeadingBlanks(en)) << Where(l, n);
            EXPECT_EQ(TrailingBlanks(text), TrailingBlanks(en)) << Where(l, n);
            EXPECT_EQ(Count(text, "\n"), Count(en, "\n")) << Where(l, n);
            EXPECT_EQ(Count(text, "\r"), Count(en, "\r")) << Where(l, n);
            EXPECT_EQ(Count(text, "&&"), Count(en, "&&")) << Where(l, n);
            // Text 474 is a window title where "&" shows as written, so its accelerator count is
            // not compared.
            if (n != kWindowTitleWithAmpersand) {
                EXPECT_EQ(Accelerators(text).size(), Accelerators(en).size()) << Where(l, n);
            }
        }
    }
}

// Keys, names, file patterns and words the user types stay as they are.
TEST(CatalogueShape, KeysNamesAndPatternsKept) {
    // When the English text contains a token, every translation must contain it with the same case
    // and bytes.
    const char* kept[] = {"Ctrl+A", "Ctrl+B",  "PrintScreen", "BackSpace", "Reload", "Dravnik", "UO",
                          "JPG",    "SendEx",  "'timer'",     "'all'",     "Injection v309.05+",
                          "*.txt",  "*.scr",   "*.mac",       "*.tbl",     "*.*"};
    for (const Language l : Translations()) {
        for (const auto& [n, en] : Texts(Language::English)) {
            for (const std::string_view token : kept) {
                if (en.find(token) == std::string::npos) continue;
                EXPECT_NE(CatalogueText(l, n).find(token), std::string_view::npos) << Where(l, n) << ": " << token;
            }
        }
    }
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A word is a keyword when either lookup returns an index of 0 or more.
bool IsKeyword(std::string_view word) { return LookupStatement(word) >= 0 || LookupReserved(word) >= 0; }

// Runs of letters, digits and "_" in lower case.
std::vector<std::string> Words(std::string_view text) {
    // The appended blank flushes the last word. For example, "End_While, x2" gives "end_while" and
    // "x2".
    std::vector<std::string> words;
    std::string word;
    for (const char c : std::string(text) + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Script words the English quotes or puts in brackets, one word alone:
// 'End_While', "While", (for). The apostrophe of "Can't" opens nothing.
std::set<std::string> QuotedScriptWords(std::string_view text) {
    // An opener right after a letter is skipped, so the apostrophe in "Can't" and a closing quote
    // that follows a word open nothing. The inside must be one word with no blanks that is a
    // keyword. With no closer left, the scan stops.
    std::set<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char open = text[i];
        if (open != '\'' && open != '"' && open != '(') continue;
        if (i > 0 && IsLetter(text[i - 1])) continue;
        const char close = open == '(' ? ')' : open;
        const auto end = text.find(close, i + 1);
        // Nothing after an unmatched opener can close, so scanning further would find nothing.
        if (end == std::string_view::npos) break;
        const std::string_view inside = text.substr(i + 1, end - i - 1);
        const auto words = Words(inside);
        if (words.size() == 1 && inside.find(' ') == std::string_view::npos && IsKeyword(words[0]))
            found.insert(words[0]);
    }
    return found;
}

TEST(CatalogueShape, ScriptWordsInMessagesKept) {
    // The translation may place the word anywhere, quoted or not, but must contain it; both sides
    // are compared in lower case.
    for (const Language l : Translations()) {
        for (const auto& [n, en] : Texts(Language::English)) {
            const auto words = Words(CatalogueText(l, n));
            for (const std::string& w : QuotedScriptWords(en))
                EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << Where(l, n) << ": " << w;
        }
    }
    // Checks the helper itself: the "Can't" apostrophe opens nothing, and "(animal name or 'all')"
    // yields no word.
    EXPECT_EQ(QuotedScriptWords("Can't find end of While 'End_While', check the script"),
              (std::set<std::string>{"end_while"}));
    EXPECT_EQ(QuotedScriptWords("Error in interpretation script (for)"), (std::set<std::string>{"for"}));
    EXPECT_TRUE(QuotedScriptWords("Prefix (animal name or 'all')").empty());
}

TEST(CatalogueShape, FileDialogFiltersKeepTheirPatterns) {
    for (const int n : {159, 160, 434}) {
        // Splits on "|" and keeps the odd fields, the patterns after each description. Text 159,
        // with eight fields, gives "*.txt", "*.scr", "*.mac" and "*.*". The last substr, with bar
        // at npos, takes the rest of the text.
        const auto patterns = [](std::string_view filter) {
            std::vector<std::string> odd;
            for (std::size_t i = 0, field = 0;; ++field) {
                const auto bar = filter.find('|', i);
                if (field % 2) odd.emplace_back(filter.substr(i, bar - i));
                if (bar == std::string_view::npos) break;
                i = bar + 1;
            }
            return odd;
        };
        const auto english = patterns(CatalogueText(Language::English, n));
        // Texts 159 and 160 hold four patterns and 434 holds two. Translations must keep them in
        // the same order.
        EXPECT_EQ(english.size(), n == 434 ? 2u : 4u);
        for (const Language l : Translations()) EXPECT_EQ(patterns(CatalogueText(l, n)), english) << Where(l, n);
    }
}

// Texts that share one menu; an accelerator letter may serve only one item.
TEST(CatalogueShape, AcceleratorsUniquePerMenu) {
    // Each list holds the texts of one menu. Their accelerator letters are joined, sorted and
    // checked for a neighbouring repeat, in every language including English. Text 300 sits in two
    // menus, so it must fit both.
    const std::vector<std::vector<int>> menus = {
        {162, 171, 184, 238},                       // menu bar
        {163, 164, 165, 166, 167, 168, 169, 170},   // Script
        {172, 173, 174, 175, 176, 177, 178, 183},   // Macros
        {206, 207, 208},                            // On error reading character parameters
        {212, 213, 214, 215, 216, 217},             // Stay on top
        {219, 220, 221, 222, 223, 224},             // Save positions of
        {229, 230, 231},                            // Show char parameters of
        {298, 299, 300},                            // last-object table
        {305, 306, 307},                            // Save screenshot of
        {485, 300, 487, 486},                       // script tab
        {240, 241, 242, 243, 245, 365, 252, 253, 254, 255, 379, 266, 273, 277, 281, 387, 284, 289, 482, 494, 483,
         292, 293},                                 // command menu
    };
    for (const Language l : kLanguages) {
        for (const auto& menu : menus) {
            std::string used;
            for (const int n : menu) used += Accelerators(CatalogueText(l, n));
            std::string sorted = used;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
                << LanguageCode(l) << ": menu of text " << menu.front() << " uses " << used;
        }
    }
}

// Converting each text to code page 1251 and back must return it unchanged.
TEST(CatalogueShape, CyrillicCataloguesFitCodePage1251) {
    for (const Language l : {Language::Russian, Language::Belarusian, Language::Ukrainian})
        for (const auto& [n, text] : Texts(l)) EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(text)), text) << Where(l, n);
}

// ---- The command menu with each catalogue -------------------------------

ui::CommandMenu MenuIn(Language l) {
    ui::CommandMenu menu;
    // Each item's text number is looked up in catalogue `l` and copied into the menu.
    menu.Localize([l](int n) { return std::string(CatalogueText(l, n)); });
    return menu;
}

// Depth-first, parent before its children. The pointers point into `items`, so they stay valid
// only while that menu lives unchanged.
void Flatten(const std::vector<ui::CommandItem>& items, std::vector<const ui::CommandItem*>& out) {
    for (const ui::CommandItem& item : items) {
        out.push_back(&item);
        Flatten(item.items, out);
    }
}

std::vector<const ui::CommandItem*> Flat(const ui::CommandMenu& menu) {
    std::vector<const ui::CommandItem*> out;
    Flatten(menu.Items(), out);
    return out;
}

TEST(CatalogueCommandMenu, EnglishGivesTheDesignedCaptions) {
    // A default-built menu holds the designed captions, and English localization must give the
    // same caption for each item in the same order.
    const ui::CommandMenu designed, english = MenuIn(Language::English);
    const auto a = Flat(designed), b = Flat(english);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i]->caption, a[i]->caption) << "text " << a[i]->text;
}

TEST(CatalogueCommandMenu, EveryLanguageNamesEachItemAndInsertsAndHintsAsEnglish) {
    const ui::CommandMenu english = MenuIn(Language::English);
    const auto base = Flat(english);
    std::vector<std::string> words;
    // Lowercased keywords, skipping empty slots, used as tooltip lookup words.
    for (int i = 0; i < kKeywordCount; ++i)
        if (!KeywordAt(i).empty()) words.push_back(AsciiLower(KeywordAt(i)));
    for (const Language l : Translations()) {
        const ui::CommandMenu menu = MenuIn(l);
        const auto items = Flat(menu);
        ASSERT_EQ(items.size(), base.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An item with text number 0 has no catalogue text to check.
            if (!items[i]->text) continue;
            EXPECT_FALSE(CatalogueText(l, items[i]->text).empty()) << Where(l, items[i]->text);
            // The insert text is what goes into a script, so it must not change with the language.
            EXPECT_EQ(ui::CommandMenu::InsertTextOf(*items[i]), ui::CommandMenu::InsertTextOf(*base[i]))
                << Where(l, items[i]->text);
        }
        // A translated submenu caption must not catch a statement's tooltip.
        for (const std::string& w : words)
            EXPECT_EQ(menu.TooltipForWord(w), english.TooltipForWord(w)) << LanguageCode(l) << ": " << w;
    }
}

}  // namespace
}  // namespace dravnik::core
