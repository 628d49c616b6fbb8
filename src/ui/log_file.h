// The log file: every log line appended with CR LF while file logging is
// on; after a memo trim the size is checked against the limit, and a file
// past it becomes the ".bak" generation while a new one starts. The first
// failure stops file logging for the rest of the run.
//
// The file is UTF-8 and begins with the UTF-8 byte order mark, so that
// Windows editors read every language's letters right. A log an earlier
// version wrote in code page 1251 (no mark) is converted when this run first
// writes to it, so the file never mixes two encodings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::ui {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

class LogFile {
public:
    LogFile(platform::FileService& files, std::string path) : files_(files), path_(std::move(path)) {}

    enum class Result { Written, Off, Failed };
    // Appends a line (UTF-8). `trimmed`: a memo was cut in this call, so the
    // size is checked; limitMb 0 means no limit. Failed only for the first
    // failure; after it (or after Close) lines are not written (Off).
    Result Write(std::string_view line, bool trimmed, std::uint32_t limitMb);
    // Closed for good (shutdown): no line reaches the file afterwards.
    void Close() { closed_ = true; }
    bool Broken() const { return failed_; }
    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }

private:
    // Before the first line of the run: a new or empty file gets the mark,
    // an old one without it is converted.
    bool Prepare();

    platform::FileService& files_;
    std::string path_;
    bool prepared_ = false;
    bool failed_ = false;
    bool closed_ = false;
};

}  // namespace dravnik::ui
