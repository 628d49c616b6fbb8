// The alarm clock's rules: the hour and minute fields wrap, and on every
// tick the time shown on its button says whether it rings, switches itself
// off or waits. The interval is AlarmIntervalMs (settings_values.h).
//
// It rings during the set minute M and M + 2, M + 4, M + 6, M + 8, and goes
// off at M + 9. Minutes are compared as plain numbers, never carried into
// the next hour: set to 7:58 it rings during minute 58 only (60 to 66
// never come), never switches itself off, and rings again the next day.
//
// Portable: the clock is passed in.
#pragma once

namespace dravnik::ui {

// A field's value brought into lo..hi by wrapping (24 hours is 0, -1 is 23).
int WrapField(int value, int lo, int hi);

// The local time of a tick, 24-hour.
struct ClockTime {
    int hour = 0;
    int minute = 0;
};

enum class AlarmStep { Wait, Ring, SwitchOff };
AlarmStep AlarmStepAt(int setHour, int setMinute, ClockTime now);

}  // namespace dravnik::ui
