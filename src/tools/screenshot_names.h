// The file names screenshots are saved under, without their extension:
// numbered ("Pic001", one more than the highest "pic" number in the
// folder) or time-stamped ("Pic" + day.month_hour.minute.second, a second
// later when that name is taken).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dravnik::tools {

// The folder part of the path field: everything up to and including the
// last "\" (empty when there is none).
std::string FolderOfField(std::string_view field);
// The field as it is left: with a "\" at its end.
std::string FieldWithSeparator(std::string_view field);

// The number a listed file name carries, when it counts: it begins with
// "pic" in any case, the characters from the fourth up to the last four
// (before a three-letter extension) form an integer, and so do those
// between "pic" and the first ".".
std::optional<long long> PictureNumber(std::string_view fileName);
// folder + "Pic" + the next number, at least three digits; the folder's
// own entries (not its subfolders) are listed.
std::string NumberedName(std::string_view folder, const std::vector<platform::DirEntry>& entries);

// folder + "Pic" + "dd.mm_hh.nn.ss" of the time.
std::string TimeStampedName(std::string_view folder, const platform::LocalTime& t);
// The time one second later, the date rolling over as it must.
platform::LocalTime NextSecond(platform::LocalTime t);

}  // namespace dravnik::tools
