// Date and time: year, month and day from the date written dd.mm.yyyy;
// hour, min and sec cut out of the time in the user's long time format, as
// scripts have always read them; dayofweek of a given date.
#include <cstdio>
#include <string>

#include "core/script_engine.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

// The time is read once per call, so one line sees one moment: the date as
// dd.mm.yyyy and the time in the user's long format, kept in the call.
void Stamp(ValueCall& c) {
    if (c.cache.values.count("date")) return;
    const platform::LocalTime t = c.script.Platform().time->Now();
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", t.day % 100, t.month % 100, t.year % 10000);
    c.cache.values["date"] = date;
    c.cache.values["time"] = c.script.Platform().time->LongTimeText(t);
}

std::string DatePart(ValueCall& c, int part) {
    Stamp(c);
    const std::string& d = c.cache.values["date"];
    return part == 0 ? d.substr(6, 4) : part == 1 ? d.substr(3, 2) : d.substr(0, 2);
}

std::string Year(ValueCall& c) { return DatePart(c, 0); }
std::string Month(ValueCall& c) { return DatePart(c, 1); }
std::string Day(ValueCall& c) { return DatePart(c, 2); }

std::string TimePart(ValueCall& c, int part) {
    Stamp(c);
    const std::string t = c.cache.values["time"];
    const std::size_t colon = t.find(':');
    if (colon == std::string::npos) return part == 0 ? t : std::string();
    if (part == 0) return t.substr(0, colon);
    const std::size_t from = colon + (part == 1 ? 1 : 4);
    return from < t.size() ? t.substr(from, 2) : std::string();
}

std::string Hour(ValueCall& c) { return TimePart(c, 0); }
std::string Min(ValueCall& c) { return TimePart(c, 1); }
std::string Sec(ValueCall& c) { return TimePart(c, 2); }

// 0 for Sunday.
std::string DayOfWeek(ValueCall& c) {
    const std::vector<std::string> w = ArgumentWords(SubstitutedArgument(c));
    const auto yv = w.size() > 0 ? ToInt(w[0]) : std::nullopt;
    const auto mv = w.size() > 1 ? ToInt(w[1]) : std::nullopt;
    const auto dv = w.size() > 2 ? ToInt(w[2]) : std::nullopt;
    if (!yv || !mv || !dv) {
        LogFunctionMessage(c, "dayofweek", "Wrong parameter specified");
        return {};
    }
    const std::int64_t y = yv.value_or(0);
    const std::int64_t m = mv.value_or(0);
    const std::int64_t d = dv.value_or(0);
    const std::int64_t a = (14 - m) / 12;
    const std::int64_t yy = y - a;
    const std::int64_t mm = 12 - ((14 - m) % 12);
    const std::int64_t v = (d + yy + yy / 4 + yy / 400 + (31 * mm) / 12 - yy / 100 + 7000) % 7;
    return std::to_string(v);
}

}  // namespace

void RegisterTimeValues(ValueRegistry& r) {
    r.Register(Reserved::Year, {ValueForm::Plain, false, Year});
    r.Register(Reserved::Month, {ValueForm::Plain, false, Month});
    r.Register(Reserved::Day, {ValueForm::Plain, false, Day});
    r.Register(Reserved::Hour, {ValueForm::Plain, false, Hour});
    r.Register(Reserved::Min, {ValueForm::Plain, false, Min});
    r.Register(Reserved::Sec, {ValueForm::Plain, false, Sec});
    r.Register(Reserved::Dayofweek, {ValueForm::Function, true, DayOfWeek});
}

}  // namespace dravnik::core
