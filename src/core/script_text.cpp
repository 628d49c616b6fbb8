/*
 * Prepares every raw line once, then answers the block, label, procedure and count queries that
 * jumps need, caching each answer the first time it is asked for. Partner searches are cached per
 * search and line in atomic cells. Labels, procedures and counts are built whole on first use,
 * each under its own mutex. Since the prepared lines never change after construction, a cached
 * answer never goes stale.
 */
#include "core/script_text.h"

#include <algorithm>

#include "core/keywords.h"
#include "core/lexer.h"
#include "core/text.h"

namespace dravnik::core {

namespace {

// Converts a statement to the int form that `TextLine::statement` holds.
int S(Stmt s) { return static_cast<int>(s); }

struct Rule {
    int openers[4];
    int closers[3];
    bool backwards;
};

bool InList(const int* list, int n, int statement) {
    for (int i = 0; i < n; ++i)
        if (list[i] == statement) return true;
    return false;
}

// Openers add one to the depth, closers take one away; the partner is the
// first line where the depth falls below zero.
Rule RuleOf(Search search) {
    // Can never equal a real statement, since `SearchFrom` skips lines whose statement is below 0.
    constexpr int kNone = -100;
    switch (search) {
        case Search::EndOfIf:
        case Search::ElseOfIf:
            return {{S(Stmt::If), S(Stmt::IfNot), kNone, kNone}, {S(Stmt::EndIf), kNone, kNone}, false};
        case Search::EndOfWhile:
            return {{S(Stmt::While), S(Stmt::WhileNot), kNone, kNone}, {S(Stmt::EndWhile), kNone, kNone}, false};
        case Search::StartOfWhile:
            // Walking backwards, `end_while` opens and `while` closes, so nested loops cancel out
            // on the way up.
            return {{S(Stmt::EndWhile), kNone, kNone, kNone}, {S(Stmt::While), S(Stmt::WhileNot), kNone}, true};
        case Search::EndOfFor:
            return {{S(Stmt::For), kNone, kNone, kNone}, {S(Stmt::EndFor), kNone, kNone}, false};
        case Search::EndOfRepeat:
            return {{S(Stmt::Repeat), kNone, kNone, kNone}, {S(Stmt::EndRepeat), kNone, kNone}, false};
        // Every loop kind nests. The search stops at the first closer that drops the depth below
        // zero, whatever its kind.
        case Search::EndOfLoop:
            return {{S(Stmt::While), S(Stmt::WhileNot), S(Stmt::Repeat), S(Stmt::For)},
                    {S(Stmt::EndWhile), S(Stmt::EndRepeat), S(Stmt::EndFor)},
                    false};
        case Search::EndOfProc:
        case Search::Count:
            break;
    }
    // Only `EndOfProc` and `Count` land here. `SearchFrom` handles `EndOfProc` without depth
    // counting.
    return {{kNone, kNone, kNone, kNone}, {S(Stmt::EndProc), kNone, kNone}, false};
}

}  // namespace

// One cell for each search kind and each line.
ScriptText::ScriptText(std::vector<std::string> lines, bool fastForms)
    : raw_(std::move(lines)), partners_(static_cast<std::size_t>(Search::Count) * raw_.size()) {
    lines_.resize(raw_.size());
    // -2 marks a cell as not searched yet.
    for (auto& p : partners_) p.store(-2, std::memory_order_relaxed);
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        TextLine& line = lines_[i];
        line.raw = raw_[i];
        // A line covered by an earlier line's block comment is flagged before it is reached, so it
        // is never prepared.
        if (line.commented) continue;
        PreparedLine p = PrepareLine(raw_, static_cast<int>(i));
        // A line without a statement word gets -1, the same as a word that matches no statement.
        line.statement = p.command.empty() ? -1 : LookupStatement(p.command);
        line.text = std::move(p.text);
        line.command = std::move(p.command);
        line.next = p.next;
        // The lines a block comment covers hold no statement for searches.
        for (int k = static_cast<int>(i) + 1; k <= p.next && k < Size(); ++k) lines_[static_cast<std::size_t>(k)].commented = true;
    }
    for (TextLine& line : lines_) {
        if (line.commented) {
            line.text.clear();
            line.command.clear();
            line.statement = -1;
        }
        // Fast forms are built only when requested and only for lines that hold a statement.
        if (fastForms && line.statement >= 0) line.fast = AnalyseFastLine(line.text, line.statement);
    }
}

int ScriptText::Find(Search search, int from) const {
    if (from < 0 || from >= Size()) return -1;
    std::atomic<int>& cell = partners_[static_cast<std::size_t>(search) * raw_.size() + static_cast<std::size_t>(from)];
    int v = cell.load(std::memory_order_acquire);
    // Two threads may both search the same cell, but both store the same value, because the lines
    // never change.
    if (v == -2) {
        v = SearchFrom(search, from);
        cell.store(v, std::memory_order_release);
    }
    return v;
}

int ScriptText::SearchFrom(Search search, int from) const {
    const Rule rule = RuleOf(search);
    int depth = 0;
    int lastElse = -1;
    const int step = rule.backwards ? -1 : 1;
    // Starts one line past `from`, so the starting line itself is never counted.
    for (int i = from + step; i >= 0 && i < Size(); i += step) {
        const int st = Line(i).statement;
        if (st < 0) continue;
        if (search == Search::EndOfProc) {
            if (st == S(Stmt::EndProc)) return i;
            continue;
        }
        if (InList(rule.openers, 4, st)) ++depth;
        else if (InList(rule.closers, 3, st)) --depth;
        else if (search == Search::ElseOfIf && st == S(Stmt::Else) && depth == 0) lastElse = i;
        // For `ElseOfIf`, the result is the last `else` found at depth 0 before the closing
        // `end_if`, or -1 if there is none. When no `end_if` is found at all, the result is also
        // -1.
        if (depth < 0) return search == Search::ElseOfIf ? lastElse : i;
    }
    return -1;
}

int ScriptText::FindLabel(const std::string& lowerName) const {
    std::lock_guard lock(labelsMutex_);
    if (labels_.empty()) {
        // A key that no label name produces keeps the map non-empty, so a script without labels is
        // not rescanned on every call. A duplicate label keeps its first line.
        labels_.emplace("\x01", -1);  // marks the map as built
        for (int i = 0; i < Size(); ++i) {
            const std::string& c = Line(i).command;
            if (!c.empty() && c[0] == ':') labels_.emplace(c.substr(1), i);
        }
    }
    auto it = labels_.find(lowerName);
    return it == labels_.end() ? -1 : it->second;
}

int ScriptText::FindProcedure(const std::string& lowerName) const {
    std::lock_guard lock(proceduresMutex_);
    // A flag is needed here because a script may have no procedures at all. `emplace` keeps the
    // first line for a duplicated name.
    if (!proceduresFound_) {
        proceduresFound_ = true;
        for (int i = 0; i < Size(); ++i)
            if (Line(i).statement == S(Stmt::Proc)) procedures_.emplace(Lower(Word(Line(i).text, 1)), i);
    }
    auto it = procedures_.find(lowerName);
    return it == procedures_.end() ? -1 : it->second;
}

int ScriptText::Count(int statement, int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, Size());
    if (statement < 0 || from >= to) return 0;
    std::lock_guard lock(countsMutex_);
    auto it = prefixCounts_.find(statement);
    if (it == prefixCounts_.end()) {
        std::vector<int> counts(lines_.size() + 1, 0);
        for (std::size_t i = 0; i < lines_.size(); ++i) counts[i + 1] = counts[i] + (lines_[i].statement == statement);
        it = prefixCounts_.emplace(statement, std::move(counts)).first;
    }
    return it->second[static_cast<std::size_t>(to)] - it->second[static_cast<std::size_t>(from)];
}

}  // namespace dravnik::core
