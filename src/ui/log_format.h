// The form of log lines and the trimming of the log memos: portable, so the
// rules are tested natively; the log window only shows what these give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dravnik::ui {

// Flags of a script's log mode: what a log line leaves out.
namespace logmode {
constexpr std::uint16_t kNoTime = 1;
constexpr std::uint16_t kNoNumber = 2;  // the slot name
constexpr std::uint16_t kNoScript = 4;  // the file name
constexpr std::uint16_t kNoLine = 8;
constexpr std::uint16_t kCompact = 15;
}  // namespace logmode

struct LogLineParts {
    std::string time;         // hh:mm:ss
    std::string slotName;     // the slot number as text
    std::string fileName;     // without folder
    int lineNumber = 0;
    std::string commandWord;  // the statement being run; empty for none
    std::uint16_t flags = 0;
    std::string text;
};

// A script's log line: time, slot, "(file, line)" and ": " + word + " - " +
// text, less the fields the flags leave out.
std::string ComposeLogLine(const LogLineParts& parts);

// A notice of the program's own: time + " : " + text.
std::string ComposeNoticeLine(std::string_view time, std::string_view text);

// Each memo keeps at most this many lines.
constexpr int kMemoLineLimit = 1024;

// A memo text that holds more lines than the limit loses its older half:
// everything up to the first line break at or after its middle. Returns
// whether it was cut.
bool TrimMemo(std::string& text, int lineCount);

}  // namespace dravnik::ui
