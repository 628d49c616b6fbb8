// Macro files (".mac"): the input journal as text, one event per line, the
// message as its name (or a number when it has none) and then paramL,
// paramH, time and hwnd as unsigned decimals, one space apart, CR LF after
// each line. Files written by older versions must keep loading, so the
// reader is as forgiving as they were: every line is an event, a field that
// is no number reads as 0, and only a negative field stops the load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dravnik::actions {

using platform::JournalEvent;

// The 181 message names of macro files, each standing for the Windows
// constant with "WM_" in front.
struct MacroMessageName {
    std::string_view name;
    std::uint32_t message;
};
constexpr int kMacroMessageNameCount = 181;
std::span<const MacroMessageName> MacroMessageNames();

// The name a message is written with: the first name of the table with its
// value; empty when it has none (it is then written as a number).
std::string_view MessageNameOf(std::uint32_t message);
// The message a name stands for, in any letter case.
std::optional<std::uint32_t> MessageByName(std::string_view name);

// The events as the text of a macro file.
std::string WriteMacroText(std::span<const JournalEvent> events);

enum class MacroReadStatus {
    Ok,
    CannotOpen,     // the file could not be read (reported by the loader)
    NegativeField,  // a line with a negative field stopped the load
    TooManyEvents,  // the journal would pass kMaxJournalEvents
    TooLarge,       // the file is bigger than kMaxMacroFileBytes (reported by the loader)
};

struct MacroReadResult {
    MacroReadStatus status = MacroReadStatus::Ok;
    std::size_t line = 0;  // the line, from 0, that stopped the load
    bool Ok() const { return status == MacroReadStatus::Ok; }
};

// The most events a loaded journal holds (160 MB of records): a bigger file
// is no recording anyone made, and loading it whole could exhaust memory.
constexpr std::size_t kMaxJournalEvents = 8'000'000;
// The biggest macro file the loader reads: files are read whole, and a
// recording comes nowhere near this (an hour of mouse moves is some 15 MB).
constexpr std::uint64_t kMaxMacroFileBytes = 512ull << 20;

// Appends the events of a macro file's text to `out`, one per line. A line
// ends at CR, LF or CR LF (the last one needs none). Fields are separated by
// blanks; missing ones read as 0 (so an empty line is a NULL event, as it
// always was), extra ones are ignored, and hwnd is always read as 0 (the
// window of the recording is gone). The events before a line that stops the
// load stay in `out`.
MacroReadResult ReadMacroText(std::string_view text, std::vector<JournalEvent>& out,
                              std::size_t maxEvents = kMaxJournalEvents);

}  // namespace dravnik::actions
