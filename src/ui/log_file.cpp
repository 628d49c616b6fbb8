/*
 * Appends log lines to a UTF-8 file that begins with a byte order mark. The file is prepared once,
 * before the run's first line, and is turned into the backup when a trimmed call finds it over the
 * limit. Any failure sets failed_, after which Write returns Off.
 */
#include "ui/log_file.h"

#include "core/codepage.h"

namespace dravnik::ui {

bool LogFile::Prepare() {
    const auto size = files_.Size(path_);
    if (!size || *size == 0) return files_.WriteAll(path_, kUtf8Mark, false);
    const auto old = files_.ReadAll(path_);
    if (!old) return false;
    if (old->starts_with(kUtf8Mark)) return true;
    // Text that is already UTF-8 (plain ASCII among it) only gets the mark.
    const std::string text = core::IsUtf8(*old) ? *old : core::Cp1251ToUtf8(*old);
    return files_.WriteAllAtomic(path_, std::string(kUtf8Mark) + text);
}

LogFile::Result LogFile::Write(std::string_view line, bool trimmed, std::uint32_t limitMb) {
    if (failed_ || closed_) return Result::Off;
    // prepared_ is set even when Prepare fails, and that failure then sets failed_ below, so
    // Prepare never runs twice.
    bool ok = prepared_ || Prepare();
    prepared_ = true;
    std::string data(line);
    data += "\r\n";
    ok = ok && files_.WriteAll(path_, data, true);
    if (ok && trimmed && limitMb != 0) {
        // Sizes are counted in 128-byte blocks, 8192 to the megabyte.
        const auto size = files_.Size(path_);
        ok = size.has_value();
        // 128 × 8192 bytes is one mebibyte. With a limit of 2, the file rotates once size / 128
        // exceeds 16384, which happens from 2,097,280 bytes on.
        if (ok && *size / 128 > std::uint64_t{limitMb} * 8192) {
            const std::string backup = BackupPath();
            if (files_.Exists(backup)) files_.Delete(backup);
            // An older backup is deleted first, and the new file starts with the mark alone.
            ok = files_.Rename(path_, backup) && files_.WriteAll(path_, kUtf8Mark, false);
        }
    }
    if (ok) return Result::Written;
    failed_ = true;
    return Result::Failed;
}

}  // namespace dravnik::ui
