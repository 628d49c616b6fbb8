// The first parenthesised group of a text, as the file statements, dir and
// init_arr take their parameters: from the first "(" to the ")" that closes
// it, nested pairs counted.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace dravnik::actions {

struct ParenGroup {
    std::size_t open = 0;    // index of the "("
    std::size_t close = 0;   // index of its ")"
    std::string_view inner;  // the text between them
};

inline std::optional<ParenGroup> FirstParenGroup(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return ParenGroup{open, i, text.substr(open + 1, i - open - 1)};
        }
    }
    return std::nullopt;
}

// Without blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace dravnik::actions
