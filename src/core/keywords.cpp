#include "core/keywords.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/text.h"

namespace dravnik::core {

namespace {

constexpr std::array<std::string_view, kKeywordCount> MakeKeywords() {
    std::array<std::string_view, kKeywordCount> words{};
    for (int i = 0; i < kReservedCount; ++i)
        words[static_cast<std::size_t>(i)] = kReservedRows[static_cast<std::size_t>(i)].word;
    for (int i = 0; i < kStatementCount; ++i)
        words[static_cast<std::size_t>(kReservedCount + i)] = kStatementRows[static_cast<std::size_t>(i)].word;
    return words;
}
constexpr std::array<std::string_view, kKeywordCount> kKeywords = MakeKeywords();

// --- What the rows must agree on, checked when this file compiles.

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Lookups fold only the word looked up: the table's words are lower case.
constexpr bool WordsAreLowerCase() {
    for (std::string_view w : kKeywords)
        for (char c : w)
            if (LowerAscii(c) != c) return false;
    return true;
}
static_assert(WordsAreLowerCase());

// A word in both ranges is coloured alike wherever it stands.
constexpr bool ClassesAgree() {
    for (const ReservedRow& r : kReservedRows)
        for (const StatementRow& s : kStatementRows)
            if (!r.word.empty() && r.word == s.word && r.wordClass != s.wordClass) return false;
    return true;
}
static_assert(ClassesAgree(), "a word in both ranges has one colour class");

// A menu caption starts with its statement's word, in any case, and ends
// there or at a blank; free positions have neither class nor menu item.
constexpr bool MenuRowsAgree() {
    for (const StatementRow& s : kStatementRows) {
        if (s.word.empty() && (s.wordClass != WordClass::None || s.menu != MenuEntry::NoMenu)) return false;
        if ((s.menu == MenuEntry::NoMenu) != s.caption.empty()) return false;
        if (s.menu == MenuEntry::NoMenu && s.text != 0) return false;
        if (s.menu == MenuEntry::WordAndText && s.text == 0) return false;
        if (s.caption.empty()) continue;
        if (s.caption.size() < s.word.size()) return false;
        for (std::size_t i = 0; i < s.word.size(); ++i)
            if (LowerAscii(s.caption[i]) != s.word[i]) return false;
        if (s.caption.size() > s.word.size() && s.caption[s.word.size()] != ' ') return false;
    }
    return true;
}
static_assert(MenuRowsAgree(), "menu captions start with their statement's word");

// The condition and trace modes belong to internal words, never to a statement.
constexpr bool NoInternalModes() {
    for (const StatementRow& s : kStatementRows)
        if (s.params == ParamRule::ReservedOnly || s.params == ParamRule::VariablesOnly) return false;
    return true;
}
static_assert(NoInternalModes());

// Lower-case word -> first position in its range. Free positions are empty
// and never entered.
std::unordered_map<std::string_view, int> BuildIndex(int first, int count) {
    std::unordered_map<std::string_view, int> index;
    for (int i = 0; i < count; ++i) {
        const std::string_view w = kKeywords[static_cast<std::size_t>(first + i)];
        if (!w.empty()) index.emplace(w, i);
    }
    return index;
}

const std::unordered_map<std::string_view, int>& ReservedIndex() {
    static const auto index = BuildIndex(0, kReservedCount);
    return index;
}

const std::unordered_map<std::string_view, int>& StatementIndex() {
    static const auto index = BuildIndex(kReservedCount, kStatementCount);
    return index;
}

int Lookup(const std::unordered_map<std::string_view, int>& index, std::string_view word) {
    if (word.empty()) return -1;
    // Keywords are lower-case ASCII; fold only when the word is not.
    bool lower = true;
    for (char c : word) lower = lower && ToLower(c) == c;
    if (lower) {
        auto it = index.find(word);
        return it == index.end() ? -1 : it->second;
    }
    const std::string folded = Lower(word);
    auto it = index.find(folded);
    return it == index.end() ? -1 : it->second;
}

}  // namespace

std::string_view KeywordAt(int index) {
    return index >= 0 && index < kKeywordCount ? kKeywords[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view ReservedWord(Reserved r) { return KeywordAt(static_cast<int>(r)); }

std::string_view StatementWord(Stmt s) { return KeywordAt(kReservedCount + static_cast<int>(s)); }

int LookupStatement(std::string_view word) { return Lookup(StatementIndex(), word); }

int LookupReserved(std::string_view word) { return Lookup(ReservedIndex(), word); }

namespace {

// Which (first letter, length) pairs reserved words have: most names and
// every number are turned away before any hashing.
struct ShapeFilter {
    std::array<std::uint32_t, 26> lengths{};  // bit n: a word of length n starts with the letter
    ShapeFilter() {
        for (int i = 0; i < kReservedCount; ++i) {
            const std::string_view w = kKeywords[static_cast<std::size_t>(i)];
            if (!w.empty() && w[0] >= 'a' && w[0] <= 'z' && w.size() < 32)
                lengths[static_cast<std::size_t>(w[0] - 'a')] |= 1u << w.size();
        }
    }
    bool MayMatch(std::string_view w) const {
        return !w.empty() && w.size() < 32 && w[0] >= 'a' && w[0] <= 'z' &&
               (lengths[static_cast<std::size_t>(w[0] - 'a')] >> w.size() & 1u);
    }
};

}  // namespace

int LookupReservedLower(std::string_view lowerWord) {
    static const ShapeFilter filter;
    if (!filter.MayMatch(lowerWord)) return -1;
    const auto& index = ReservedIndex();
    auto it = index.find(lowerWord);
    return it == index.end() ? -1 : it->second;
}

}  // namespace dravnik::core
