// The lines of a script as a thread runs them. A ScriptText never changes:
// new lines (a start, a resume after an edit, load_script) replace it whole,
// so everything derived from the lines can be kept with it. Each line is
// prepared once (comments cut, statement word found, statement looked up),
// and the partner lines that block statements search for are remembered
// the first time a search runs. Searching the lines at every jump, as the
// language is defined, gives the same lines; this only avoids doing it again.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fast_lines.h"

namespace dravnik::core {

struct TextLine {
    std::string raw;
    std::string text;     // comments cut, trailing blanks stripped; empty: no statement
    std::string command;  // statement word, lower-case
    int statement = -1;   // index in the statement list, -1 when the word is none
    int next = 0;         // the line after which the run goes on (block comments)
    bool commented = false;  // inside a block comment: no statement word for searches
    std::optional<FastLine> fast;  // the line's fast form, when it has one
};

// Searches of block statements, named by what they look for.
enum class Search {
    EndOfIf,        // openers if, if_not; closer end_if
    ElseOfIf,       // the last else at depth 0 before the end of if
    EndOfWhile,     // while, while_not / end_while
    StartOfWhile,   // backwards from an end_while
    EndOfFor,       // for / end_for
    EndOfRepeat,    // repeat / end_repeat
    EndOfLoop,      // while, while_not, repeat, for / end_while, end_repeat, end_for
    EndOfProc,      // the next end_proc
    Count
};

class ScriptText {
public:
    // Without `fastForms` the lines carry no fast forms: for reading the
    // lines (the check), not for running them.
    explicit ScriptText(std::vector<std::string> lines, bool fastForms = true);

    int Size() const { return static_cast<int>(lines_.size()); }
    const TextLine& Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    const std::vector<std::string>& RawLines() const { return raw_; }

    // The partner line of a search from line `from`, or -1 when it is
    // missing (the search ran past the last or the first line).
    int Find(Search search, int from) const;
    // The first label line with the name (lower-case compare), or -1.
    int FindLabel(const std::string& lowerName) const;
    // The first proc line whose procedure name (word 1, lower-cased) is
    // the name, or -1.
    int FindProcedure(const std::string& lowerName) const;
    // Number of lines in [from, to) whose statement is `statement`.
    int Count(int statement, int from, int to) const;

private:
    int SearchFrom(Search search, int from) const;

    std::vector<TextLine> lines_;
    std::vector<std::string> raw_;
    // Per search and line: -2 not searched yet; -1 missing; else the line.
    mutable std::vector<std::atomic<int>> partners_;
    mutable std::mutex labelsMutex_;
    mutable std::unordered_map<std::string, int> labels_;
    mutable std::mutex proceduresMutex_;
    mutable std::unordered_map<std::string, int> procedures_;
    mutable bool proceduresFound_ = false;
    mutable std::mutex countsMutex_;
    mutable std::unordered_map<int, std::vector<int>> prefixCounts_;  // per statement, prefix sums
};

}  // namespace dravnik::core
