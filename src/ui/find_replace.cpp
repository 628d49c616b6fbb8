#include "ui/find_replace.h"

#include <algorithm>

#include "core/text.h"

namespace dravnik::ui {

namespace {

constexpr std::size_t npos = std::string::npos;

// Where one press's search lands in `text` (already case-folded when match
// case is off), or npos. Searching the reversed text upwards from a point
// is the same as taking the last occurrence that ends at or before it, so
// no text is reversed here.
std::size_t FindOccurrence(const std::string& text, const std::string& pattern, std::size_t selStart,
                           std::size_t selLength, bool down, bool replace) {
    if (pattern.empty() || pattern.size() > text.size()) return npos;
    selStart = std::min(selStart, text.size());
    const std::size_t selEnd = std::min(selStart + selLength, text.size());
    std::size_t at = npos;
    if (down) {
        at = text.find(pattern, replace ? selStart : selEnd);
        if (at == npos) at = text.find(pattern);  // wrap round
    } else {
        const std::size_t limit = replace ? selEnd : selStart;
        if (limit >= pattern.size()) at = text.rfind(pattern, limit - pattern.size());
        if (at == npos) at = text.rfind(pattern);  // wrap round
    }
    return at;
}

FindOutcome NotFound(FindTarget& target, std::size_t caret) {
    target.Select(caret, 0);
    target.Beep();
    return FindOutcome::NotFound;
}

}  // namespace

FindOutcome RunFind(FindTarget& target, const FindRequest& request) {
    const bool matchCase = request.matchCase;
    const std::string& replacement = request.replaceText;
    if (request.action != FindAction::FindNext && target.ReadOnly()) {
        target.Beep();
        return FindOutcome::Refused;
    }
    if (request.action == FindAction::ReplaceAll && !request.findText.empty()) {
        const bool holds = matchCase ? replacement.find(request.findText) != npos
                                     : core::Lower(replacement).find(core::Lower(request.findText)) != npos;
        if (holds) {
            target.Beep();
            return FindOutcome::Refused;
        }
    }

    const std::string pattern = matchCase ? request.findText : core::Upper(request.findText);
    const std::size_t m = pattern.size();
    std::string text = target.Text();
    std::string folded = matchCase ? text : core::Upper(text);
    std::size_t selStart = target.SelStart();
    std::size_t selLength = target.SelLength();

    if (request.action != FindAction::ReplaceAll) {
        const bool replace = request.action == FindAction::Replace;
        const std::size_t at = FindOccurrence(folded, pattern, selStart, selLength, request.down, replace);
        if (at == npos) return NotFound(target, selStart);
        target.Select(at, m);
        if (!replace) return FindOutcome::Found;
        target.Replace(at, m, replacement);
        target.Select(at, replacement.size());
        return FindOutcome::Replaced;
    }

    // Replace All runs on a copy and hands the target the changed stretch
    // once: [first, size - keptTail) of the new text replaces the same
    // stretch of the old one.
    const std::string foldedReplacement = matchCase ? replacement : core::Upper(replacement);
    const std::size_t oldSize = text.size();
    const std::size_t limit = oldSize + 1000;
    std::size_t count = 0;
    std::size_t first = npos;
    std::size_t keptTail = oldSize;
    for (;;) {
        const std::size_t at = FindOccurrence(folded, pattern, selStart, selLength, request.down, true);
        if (at == npos || count == limit) break;
        text.replace(at, m, replacement);
        folded.replace(at, m, foldedReplacement);
        selStart = at + replacement.size();
        selLength = 0;
        first = std::min(first, at);
        keptTail = std::min(keptTail, text.size() - selStart);
        ++count;
    }
    if (count > 0)
        target.Replace(first, oldSize - keptTail - first, std::string_view(text).substr(first, text.size() - keptTail - first));
    return NotFound(target, selStart);
}

}  // namespace dravnik::ui
