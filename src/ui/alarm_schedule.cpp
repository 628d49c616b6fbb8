#include "ui/alarm_schedule.h"

namespace dravnik::ui {

int WrapField(int value, int lo, int hi) {
    const long long span = static_cast<long long>(hi) - lo + 1;
    return static_cast<int>(lo + ((static_cast<long long>(value) - lo) % span + span) % span);
}

AlarmStep AlarmStepAt(int setHour, int setMinute, ClockTime now) {
    if (now.hour != setHour) return AlarmStep::Wait;
    const int after = now.minute - setMinute;
    if (after >= 0 && after <= 8 && after % 2 == 0) return AlarmStep::Ring;
    if (after == 9) return AlarmStep::SwitchOff;
    return AlarmStep::Wait;
}

}  // namespace dravnik::ui
