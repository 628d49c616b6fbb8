// Keyword table lookups: reserved words and statements by position and name.
#pragma once

#include <array>
#include <string_view>

#include "core/keyword_list.h"

namespace dravnik::core {

enum class Reserved : int {
#define DRAVNIK_X(id, word) id,
    DRAVNIK_RESERVED_WORDS(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};

enum class Stmt : int {
#define DRAVNIK_X(id, word) id,
    DRAVNIK_STATEMENTS(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};

constexpr int kReservedCount = static_cast<int>(Reserved::Count);
constexpr int kStatementCount = static_cast<int>(Stmt::Count);
constexpr int kLastReserved = kReservedCount - 1;  // 193
constexpr int kKeywordCount = kReservedCount + kStatementCount;
static_assert(kReservedCount == 194, "reserved words are table positions 0 to 193");
static_assert(kStatementCount == 117, "statements are table positions 194 to 310");
static_assert(kKeywordCount == 311);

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
