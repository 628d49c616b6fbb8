#include "ui/alarm_schedule.h"

#include <string>

#include "core/text.h"

namespace dravnik::ui {

int WrapField(int value, int lo, int hi) {
    const long long span = static_cast<long long>(hi) - lo + 1;
    return static_cast<int>(lo + ((static_cast<long long>(value) - lo) % span + span) % span);
}

std::optional<ClockTime> ParseShownTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hour = core::ToInt(core::Trim(text.substr(0, colon)));
    const auto minute = core::ToInt(text.substr(colon + 1, 2));
    if (!hour || !minute) return std::nullopt;
    return ClockTime{*hour, *minute};
}

AlarmStep AlarmStepAt(int setHour, int setMinute, ClockTime now) {
    if (now.hour != setHour) return AlarmStep::Wait;
    const int after = now.minute - setMinute;
    if (after >= 0 && after <= 8 && after % 2 == 0) return AlarmStep::Ring;
    if (after == 9) return AlarmStep::SwitchOff;
    return AlarmStep::Wait;
}

}  // namespace dravnik::ui
