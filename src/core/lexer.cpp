#include "core/lexer.h"

#include "core/text.h"

namespace dravnik::core {

namespace {

// The word that starts at or after k; k moves past it. False when no word
// is left.
bool NextWord(std::string_view line, std::size_t lastQuote, std::size_t& k, std::size_t& start) {
    const std::size_t size = line.size();
    while (k < size && line[k] != '"' && !IsWordChar(line[k])) ++k;
    if (k >= size) return false;
    start = k;
    bool quoted = false;
    for (; k < size; ++k) {
        const char c = line[k];
        if (c == '"') quoted = quoted ? false : lastQuote != std::string_view::npos && k < lastQuote;
        else if (!quoted && !IsWordChar(c)) break;
    }
    return true;
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    SplitWords(line, words);
    return words;
}

void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    const std::size_t lastQuote = line.rfind('"');
    std::size_t k = 0;
    std::size_t start = 0;
    while (NextWord(line, lastQuote, k, start)) words.push_back(line.substr(start, k - start));
}

std::string_view WordView(std::string_view line, int n, int* position) {
    // A double quote opens a quoted stretch only when another follows later.
    const std::size_t lastQuote = line.rfind('"');
    std::size_t k = 0;
    std::size_t start = 0;
    for (int i = 0; NextWord(line, lastQuote, k, start); ++i) {
        // The rest of the line runs from the start of its first word to the
        // end, separators included.
        if (n < 0 && i == -n) {
            if (position) *position = static_cast<int>(start) + 1;
            return line.substr(start);
        }
        if (i == n) {
            if (position) *position = static_cast<int>(start) + 1;
            return line.substr(start, k - start);
        }
    }
    if (position) *position = 0;
    return {};
}

std::string Word(std::string_view line, int n, int* position) {
    std::string w(WordView(line, n, position));
    if (n == 0) LowerInPlace(w);
    return w;
}

std::string StatementWord(std::string_view line) { return Word(line, 0); }

std::string CutComment(std::string_view line) {
    const std::size_t n = line.size();
    std::size_t p = line.find("//");
    if (p == std::string_view::npos) return TrimRightBlanks(line);
    // A line that is nothing but "//" is a comment too; elsewhere a "//" at
    // the very end of the line stays in it.
    bool onlyBlanksBefore = true;
    for (std::size_t i = 0; i < p; ++i) onlyBlanksBefore = onlyBlanksBefore && IsBlank(line[i]);
    if (onlyBlanksBefore) return {};
    const bool hasQuote = line.find('"') != std::string_view::npos;
    while (p != std::string_view::npos && p + 3 <= n) {
        if (!hasQuote) return TrimRightBlanks(line.substr(0, p));
        std::size_t quotes = 0;
        for (std::size_t i = 0; i < p; ++i) quotes += line[i] == '"';
        if (quotes % 2 == 0) return TrimRightBlanks(line.substr(0, p));
        p = line.find("//", p + 2);
    }
    return TrimRightBlanks(line);
}

bool OpensBlockComment(std::string_view prepared) {
    const std::size_t p = prepared.find("(*");
    if (p == std::string_view::npos) return false;
    for (std::size_t i = 0; i < p; ++i)
        if (!IsBlank(prepared[i])) return false;
    return true;
}

int BlockCommentEnd(const std::vector<std::string>& lines, int open) {
    for (std::size_t i = static_cast<std::size_t>(open) + 1; i < lines.size(); ++i)
        if (lines[i].find("*)") != std::string::npos) return static_cast<int>(i);
    return -1;
}

PreparedLine PrepareLine(const std::vector<std::string>& lines, int index) {
    PreparedLine out{{}, {}, index};
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size() || lines[static_cast<std::size_t>(index)].empty())
        return out;
    out.text = CutComment(lines[static_cast<std::size_t>(index)]);
    if (OpensBlockComment(out.text)) {
        const int end = BlockCommentEnd(lines, index);
        out.next = end < 0 ? static_cast<int>(lines.size()) : end;
        out.text.clear();
        return out;
    }
    out.command = StatementWord(out.text);
    if (out.command.empty()) out.text.clear();
    return out;
}

int FindLabel(const std::vector<std::string>& lines, std::string_view name) {
    const std::string wanted = ":" + Lower(name);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (StatementWord(CutComment(lines[i])) == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace dravnik::core
