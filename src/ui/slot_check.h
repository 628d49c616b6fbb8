// The check of the shown slot's script (core/script_check.h) as the Script
// page uses it: the options of the run taken from the settings, the notes
// the editor shows in its gutter, and the question asked before a start.
// Portable: no window here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/script_check.h"
#include "core/script_engine.h"

namespace dravnik::ui {

struct Settings;

// What the run of a slot does at a finding, from the settings: the message
// output, "Stop script on unknown command", the empty-line delay, and the
// slot's delay between lines.
core::CheckOptions CheckOptionsOf(const Settings& settings, const std::string& lineDelay);

// The findings of lines as a slot would run them, with the file of
// procedures of slot 99.
std::vector<core::Finding> CheckLines(const core::ScriptEngine& engine, std::vector<std::string> lines,
                                      const core::CheckOptions& options);

// A line's mark in the editor's gutter, and its tooltip.
enum class NoteKind : std::uint8_t {
    Halts,   // the run stops or pauses there
    GoesOn,  // the run shows a message and goes on
    Silent,  // the run says nothing but reads the line otherwise than it looks
};
struct LineNote {
    std::size_t line = 0;
    NoteKind kind = NoteKind::Halts;
    std::string text;  // the messages of the line's findings, one per line
};
// One note per line with findings, in line order; its kind is the worst of
// the line's findings.
std::vector<LineNote> NotesOf(const std::vector<core::Finding>& findings);

// Before the shown slot starts by the user's hand: with findings that
// would stop or pause the run, the user is asked once whether to run it
// anyway. A yes holds for that slot's text until the text changes.
class StartQuestion {
public:
    using Confirm = std::function<bool(const std::string& question)>;

    // Whether the slot may start now.
    bool MayStart(int slot, const std::vector<std::string>& lines, const std::vector<core::Finding>& findings,
                  const Confirm& confirm);
    // The question for the findings that halt the run (at most ten listed).
    static std::string Question(const std::vector<core::Finding>& findings);

private:
    std::map<int, std::size_t> accepted_;  // slot -> the text run anyway
};

// The question's texts.
inline constexpr char kQuestionHead[] = "The script would stop at these lines:";
inline constexpr char kQuestionMore[] = "... and more: ";
inline constexpr char kQuestionTail[] = "Run it anyway?";

}  // namespace dravnik::ui
