#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include <cctype>
#include <vector>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

SYSTEMTIME ToSystemTime(const LocalTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month);
    st.wDay = static_cast<WORD>(t.day);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    st.wSecond = static_cast<WORD>(t.second);
    st.wMilliseconds = static_cast<WORD>(t.millisecond);
    st.wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    return st;
}

std::wstring LocaleText(LCTYPE what) {
    wchar_t buffer[32] = {};
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, what, buffer, 32);
    return n > 1 ? std::wstring(buffer, static_cast<std::size_t>(n - 1)) : std::wstring();
}

}  // namespace

Win32Time::Win32Time() { timeBeginPeriod(1); }

Win32Time::~Win32Time() { timeEndPeriod(1); }

// timeGetTime counts the same milliseconds as GetTickCount, but with the 1 ms
// resolution set above instead of the 16 ms system tick.
std::uint32_t Win32Time::Ticks() { return timeGetTime(); }

void Win32Time::Sleep(std::uint32_t ms) { ::Sleep(ms); }

LocalTime Win32Time::Now() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek};
}

char Win32Time::DecimalSeparator() {
    const std::string sep = Narrow(LocaleText(LOCALE_SDECIMAL));
    return sep.empty() ? '.' : sep[0];
}

std::string Win32Time::LongTimeText(const LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    wchar_t buffer[64] = {};
    const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 64);
    if (n <= 1) return TimeService::LongTimeText(t);
    return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
}

std::string Win32Time::ShortDateText(const LocalTime& t) {
    const SYSTEMTIME st = ToSystemTime(t);
    wchar_t buffer[64] = {};
    const int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 64);
    if (n <= 1) return TimeService::ShortDateText(t);
    return Narrow(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
}

// Reads a date and an optional time in the order of the user's short date
// format (day-month-year, month-day-year or year-month-day), with any
// non-digit between the fields.
std::optional<LocalTime> Win32Time::ParseDateTime(std::string_view text) {
    std::vector<int> fields;
    std::size_t i = 0;
    while (i < text.size() && fields.size() < 7) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        long v = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v < 100000)
            v = v * 10 + (text[i++] - '0');
        fields.push_back(static_cast<int>(v));
    }
    if (fields.size() < 3) return std::nullopt;
    const std::wstring order = LocaleText(LOCALE_IDATE);
    LocalTime t;
    if (order == L"0") {
        t.month = fields[0]; t.day = fields[1]; t.year = fields[2];
    } else if (order == L"2") {
        t.year = fields[0]; t.month = fields[1]; t.day = fields[2];
    } else {
        t.day = fields[0]; t.month = fields[1]; t.year = fields[2];
    }
    if (t.year < 100) t.year += t.year < 50 ? 2000 : 1900;
    if (fields.size() > 3) t.hour = fields[3];
    if (fields.size() > 4) t.minute = fields[4];
    if (fields.size() > 5) t.second = fields[5];
    SYSTEMTIME st = ToSystemTime(t);
    FILETIME check;
    if (t.hour > 23 || t.minute > 59 || t.second > 59 || !SystemTimeToFileTime(&st, &check)) return std::nullopt;
    return t;
}

int Win32Time::UserLanguage() { return PRIMARYLANGID(GetUserDefaultLangID()); }

}  // namespace dravnik::platform::win32
