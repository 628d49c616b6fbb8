// Find and replace over an editor or a read-only memo, apart from the
// dialog: the system's find and replace dialogs (find_dialog.h) fill a
// FindRequest and run it here against the window they work on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dravnik::ui {

enum class FindAction { FindNext, Replace, ReplaceAll };

struct FindRequest {
    FindAction action = FindAction::FindNext;
    std::string findText;     // code page 1251
    std::string replaceText;  // Replace and Replace All
    bool down = true;
    bool matchCase = false;
};

// What find and replace work on. Offsets count the whole text, lines joined
// by CR LF.
class FindTarget {
public:
    virtual ~FindTarget() = default;
    virtual std::string Text() = 0;
    virtual std::size_t SelStart() = 0;
    virtual std::size_t SelLength() = 0;
    // Selects and shows [start, start + length).
    virtual void Select(std::size_t start, std::size_t length) = 0;
    // Replaces [start, start + length) by `text` as one undoable change.
    virtual void Replace(std::size_t start, std::size_t length, std::string_view text) = 0;
    // A read-only target (a running script's editor, a help text) can be
    // searched but not changed: Replace and Replace All only beep there.
    virtual bool ReadOnly() { return false; }
    virtual void Beep() = 0;
};

enum class FindOutcome {
    Found,     // Find Next selected an occurrence
    Replaced,  // Replace replaced one and selected the new text
    NotFound,  // nothing (more) to find: the selection collapsed and it beeped
    Refused,   // Replace All with a replacement holding the find text, or a replace on a
               // read-only target: beeped, nothing changed
};

// Runs one press of Find Next, Replace or Replace All.
//
// Without match case both texts compare in upper case (code page 1251
// letters). Down searches from the end of the selection (Replace: from its
// start, so that a selected occurrence is the one replaced), up from its
// start (Replace: its end) towards the beginning; either way the search
// wraps round once. Replace All replaces occurrence after occurrence, each
// search starting after the last replacement, until none is left, and
// therefore always ends with the beep of "not found". It is applied to the
// target as one change.
//
// A Replace All whose replacements keep making new occurrences out of the
// text around them (find "ab", replace by "bbaa") would never end; it stops
// after as many replacements as the text had characters plus 1000, with
// the beep, and what it replaced so far stays (pressing it again goes on).
FindOutcome RunFind(FindTarget& target, const FindRequest& request);

}  // namespace dravnik::ui
