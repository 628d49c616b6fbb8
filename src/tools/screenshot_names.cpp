/*
 * Builds the extensionless screenshot names from the folder part of the path field. NumberedName
 * runs the directory entries through PictureNumber to find the highest existing number and adds
 * one. TimeStampedName formats a local time, and NextSecond moves that time on for the fallback
 * name.
 */
#include "tools/screenshot_names.h"

#include <algorithm>
#include <cstdio>

#include "core/text.h"

namespace dravnik::tools {

std::string FolderOfField(std::string_view field) {
    const std::size_t last = field.rfind('\\');
    // "C:\Shots\a" gives "C:\Shots\"; a field with no backslash gives an empty folder.
    return last == std::string_view::npos ? std::string() : std::string(field.substr(0, last + 1));
}

std::string FieldWithSeparator(std::string_view field) {
    std::string text(field);
    // An empty field becomes a lone "\".
    if (text.empty() || text.back() != '\\') text += '\\';
    return text;
}

std::optional<long long> PictureNumber(std::string_view name) {
    if (name.size() < 3 || !core::EqualsNoCase(name.substr(0, 3), "pic")) return std::nullopt;
    // Both readings must hold: the middle before a three-letter extension,
    // and the name up to the first dot.
    if (name.size() < 7 || !core::ToInt64(name.substr(3, name.size() - 7))) return std::nullopt;
    const std::size_t dot = name.find('.', 3);
    if (dot == std::string_view::npos) return std::nullopt;
    const auto number = core::ToInt64(name.substr(3, dot - 3));
    if (!number) return std::nullopt;
    return *number;
}

std::string NumberedName(std::string_view folder, const std::vector<platform::DirEntry>& entries) {
    // Starting at 0 means a folder with no pictures yields "Pic001".
    long long highest = 0;
    for (const platform::DirEntry& e : entries) {
        if (e.attributes & platform::fileattr::kDirectory) continue;
        if (const auto n = PictureNumber(e.name)) highest = std::max(highest, *n);
    }
    char digits[32];
    // The number is padded to three digits, so a highest number of 7 gives "Pic008"; 1234 gives
    // "Pic1235", wider than three.
    std::snprintf(digits, sizeof digits, "%03lld", highest + 1);
    return std::string(folder) + "Pic" + digits;
}

std::string TimeStampedName(std::string_view folder, const platform::LocalTime& t) {
    char stamp[40];
    // Day 5, month 3 at 14:07:09 gives "Pic05.03_14.07.09".
    std::snprintf(stamp, sizeof stamp, "%02d.%02d_%02d.%02d.%02d", t.day, t.month, t.hour, t.minute, t.second);
    return std::string(folder) + "Pic" + stamp;
}

namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range is treated as having 31 days.
    if (month < 1 || month > 12) return 31;
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

platform::LocalTime NextSecond(platform::LocalTime t) {
    if (++t.second < 60) return t;
    t.second = 0;
    if (++t.minute < 60) return t;
    t.minute = 0;
    if (++t.hour < 24) return t;
    t.hour = 0;
    // The day of the week moves on with the day, wrapping from 6 to 0.
    t.dayOfWeek = (t.dayOfWeek + 1) % 7;
    // 28 Feb 2023 at 23:59:59 becomes 1 Mar, while in 2024 it becomes 29 Feb.
    if (++t.day <= DaysIn(t.year, t.month)) return t;
    t.day = 1;
    if (++t.month <= 12) return t;
    t.month = 1;
    ++t.year;
    return t;
}

}  // namespace dravnik::tools
