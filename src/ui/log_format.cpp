/*
 * Builds script and notice log lines from their parts, and cuts the older half off a memo's text
 * once it passes the line limit.
 */
#include "ui/log_format.h"

namespace dravnik::ui {

std::string ComposeLogLine(const LogLineParts& p) {
    const std::string word = p.commandWord.empty() ? std::string() : p.commandWord + " - ";
    if (p.text.empty()) return {};
    if (p.flags == 0)
        return p.time + " " + p.slotName + " (" + p.fileName + ", " + std::to_string(p.lineNumber) + "): " + word +
               p.text;
    std::string line;
    bool open = false;
    if (!(p.flags & logmode::kNoTime)) line += p.time + " ";
    if (!(p.flags & logmode::kNoNumber)) line += p.slotName;
    if (!(p.flags & logmode::kNoScript)) {
        line += " (" + p.fileName;
        open = true;
    }
    if (!(p.flags & logmode::kNoLine)) {
        line += (open ? ", " : " (") + std::to_string(p.lineNumber);
        open = true;
    }
    if (open) line += ")";
    // With all four fields off there is no prefix, and the ": " is dropped as well.
    if (p.flags == logmode::kCompact) return line + word + p.text;
    return line + ": " + word + p.text;
}

std::string ComposeNoticeLine(std::string_view time, std::string_view text) {
    return std::string(time) + " : " + std::string(text);
}

bool TrimMemo(std::string& text, int lineCount) {
    if (lineCount <= kMemoLineLimit) return false;
    // The search starts at the middle byte. A 10000-byte text whose next line break is at 5030
    // keeps everything from 5031 on; with no break after the middle, the whole text goes.
    const std::size_t cut = text.find('\n', text.size() / 2);
    if (cut == std::string::npos) {
        text.clear();
    } else {
        text.erase(0, cut + 1);
    }
    return true;
}

}  // namespace dravnik::ui
