#include "ui/log_file.h"

namespace dravnik::ui {

LogFile::Result LogFile::Write(std::string_view line, bool trimmed, std::uint32_t limitMb) {
    if (failed_ || closed_) return Result::Off;
    std::string data(line);
    data += "\r\n";
    bool ok = files_.WriteAll(path_, data, true);
    if (ok && trimmed && limitMb != 0) {
        // Sizes are counted in 128-byte blocks, 8192 to the megabyte.
        const auto size = files_.Size(path_);
        ok = size.has_value();
        if (ok && *size / 128 > std::uint64_t{limitMb} * 8192) {
            const std::string backup = BackupPath();
            if (files_.Exists(backup)) files_.Delete(backup);
            ok = files_.Rename(path_, backup) && files_.WriteAll(path_, {}, false);
        }
    }
    if (ok) return Result::Written;
    failed_ = true;
    return Result::Failed;
}

}  // namespace dravnik::ui
