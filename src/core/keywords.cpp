#include "core/keywords.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/text.h"

namespace dravnik::core {

namespace {

constexpr std::array<std::string_view, kKeywordCount> kKeywords{
#define DRAVNIK_X(id, word) word,
    DRAVNIK_RESERVED_WORDS(DRAVNIK_X) DRAVNIK_STATEMENTS(DRAVNIK_X)
#undef DRAVNIK_X
};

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
