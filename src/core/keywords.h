// Keyword table lookups: reserved words and statements by position and name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/keyword_list.h"

namespace dravnik::core {

// The editor's colour class of a keyword-table word.
enum class WordClass : std::uint8_t {
    None,  // a word coloured as a plain name
#define DRAVNIK_X(id) id,
    DRAVNIK_WORD_CLASSES(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};
constexpr int kWordClassCount = static_cast<int>(WordClass::Count) - 1;  // without None

// Which words of a statement's line Param takes as written. Words 5 and
// beyond are taken as written unless the rule says otherwise.
enum class ParamRule : std::uint8_t {
    Full,             // every word substituted
    AsWritten,        // no word substituted, no quote removed (get)
    TargetAsWritten,  // word 1, the target, as written (set, for, readmem, writemem)
    AllWords,         // words 5 and beyond substituted too (drag, call, the array files)
    HashNames,        // reserved words only where written #name; word 1 without variables (exec)
    // The internal statement words of conditions and traces (never a
    // statement of the table): both substitute words 5 and beyond too.
    ReservedOnly,     // supoponly: reserved words only, text values quoted
    VariablesOnly,    // supvaronly: variables and arrays only
};

// A statement's own item in the editor's command menu.
enum class MenuEntry : std::uint8_t {
    NoMenu,       // none (the statement may still stand in other items' captions)
    Item,         // inserts its caption
    Hidden,       // the same, hidden (the tooltip still finds it)
    WordAndText,  // the caption's first word followed by interface text `text`
};

struct ReservedRow {
    std::string_view word;
    WordClass wordClass;
};

struct StatementRow {
    std::string_view word;
    WordClass wordClass;
    ParamRule params;
    MenuEntry menu;
    std::string_view caption;  // the menu item's English caption
    int text;                  // the interface text of the caption, 0 for none
};

enum class Reserved : int {
#define DRAVNIK_X(id, word, cls) id,
    DRAVNIK_RESERVED_WORDS(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};

enum class Stmt : int {
#define DRAVNIK_X(id, word, cls, params, menu, caption, text) id,
    DRAVNIK_STATEMENTS(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};

constexpr int kReservedCount = static_cast<int>(Reserved::Count);
constexpr int kStatementCount = static_cast<int>(Stmt::Count);
constexpr int kKeywordCount = kReservedCount + kStatementCount;
static_assert(kReservedCount == 194, "reserved words are table positions 0 to 193");
static_assert(kStatementCount == 117, "statements are table positions 194 to 310");
static_assert(kKeywordCount == 311);

// The rows of keyword_list.h as data, in table order; keywords.cpp checks
// when it compiles that they agree with one another.
inline constexpr std::array<ReservedRow, kReservedCount> kReservedRows{{
#define DRAVNIK_X(id, word, cls) {word, WordClass::cls},
    DRAVNIK_RESERVED_WORDS(DRAVNIK_X)
#undef DRAVNIK_X
}};

inline constexpr std::array<StatementRow, kStatementCount> kStatementRows{{
#define DRAVNIK_X(id, word, cls, params, menu, caption, text) \
    {word, WordClass::cls, ParamRule::params, MenuEntry::menu, caption, text},
    DRAVNIK_STATEMENTS(DRAVNIK_X)
#undef DRAVNIK_X
}};

constexpr const StatementRow& StatementRowOf(Stmt s) { return kStatementRows[static_cast<std::size_t>(s)]; }

// The word at a table position 0..310 (empty for free positions).
std::string_view KeywordAt(int index);
std::string_view ReservedWord(Reserved r);
std::string_view StatementWord(Stmt s);

// Position in the statement list (table index - 194), compared without
// regard to case, first match; -1 when the word is no statement. An empty
// word is never a statement.
int LookupStatement(std::string_view word);
// Position in the reserved-word list, same rules; -1 when not reserved.
int LookupReserved(std::string_view word);
// The same for a word known to be lower-case, without folding it; quick to
// answer no for the names and numbers that are not reserved.
int LookupReservedLower(std::string_view lowerWord);

}  // namespace dravnik::core
