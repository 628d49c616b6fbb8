/*
 * A page group for an alarm, with hour and minute spin fields, an interval field, a Script check
 * box and a push-like On/Off button. Switching on starts a timer with the interval, and its static
 * callback reaches the instance through g_alarm. Each tick shows the current time on the button
 * and asks AlarmStepAt whether to ring, switch off or wait. Ringing either starts the current
 * script through the tools context or plays an alert through sound_. The wrapping_ flag keeps text
 * the code writes into the hour and minute fields from being handled as user edits.
 */
#include "ui/alarm_group.h"

#include <commctrl.h>

#include <cstdlib>

#include "platform/win32/text_win.h"
#include "ui/alarm_schedule.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "ui/settings_values.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// The button caption while the alarm is off, put back on switch-off.
constexpr wchar_t kOnOff[] = L"On\\Off";
// The page holds one alarm; its timer finds it here.
AlarmGroup* g_alarm = nullptr;

// The time in the user's format, as the button shows it.
std::wstring TimeNow() {
    wchar_t text[64]{};
    // If formatting fails, the zero-filled buffer yields an empty string.
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 64);
    return text;
}

}  // namespace

// Registers itself as the timer's target; a later instance replaces an earlier one.
AlarmGroup::AlarmGroup(ClientToolsContext& tools) : tools_(tools), sound_(tools.page.dispatcher) { g_alarm = this; }

AlarmGroup::~AlarmGroup() {
    Close();
    // Clears the global only if it still points here, so destroying an older group does not detach
    // a newer one.
    if (g_alarm == this) g_alarm = nullptr;
}

void AlarmGroup::Close() {
    // Before Create there is no page and so no timer to kill.
    if (page_) KillTimer(page_, timer::kAlarm);
    sound_.Close();
}

void AlarmGroup::Create(const GroupSite& site) {
    page_ = site.page;
    ControlDirectory& names = site.context.controls;
    HWND frame = site.Add("GroupBox3", L"BUTTON", L"Alarm", BS_GROUPBOX, 0, 0, 328, 56);
    // Below the controls it frames, so it never paints over them.
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The up-down control is created with zero size and placed by UDS_ALIGNRIGHT beside its buddy
    // edit. UDS_SETBUDDYINT writes its value into the edit, and UDS_WRAP wraps at the ends of the
    // range.
    auto spin = [&](const char* name, int id, int x, int hi, const wchar_t* hint) {
        HWND edit = site.Add(name, L"EDIT", L"0", ES_NUMBER | WS_TABSTOP, x, 20, 40, 22, id, WS_EX_CLIENTEDGE);
        HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                      WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                          UDS_WRAP | UDS_NOTHOUSANDS,
                                      0, 0, 0, 0, site.page, nullptr, site.context.instance, nullptr);
        SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        SendMessageW(updown, UDM_SETRANGE32, 0, hi);
        names.SetHint(name, hint);
        return edit;
    };
    hour_ = spin("SEHour", cmd::kAlarmHour, 8, 23, L"Hours");
    minute_ = spin("SEMinutes", cmd::kAlarmMinute, 56, 59, L"Minutes");
    interval_ = site.Add("eBudilnikDelay", L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 104, 20, 52, 22,
                         cmd::kAlarmInterval, WS_EX_CLIENTEDGE);
    names.SetHint("eBudilnikDelay", L"Pause between alarm singals (ms)");
    // Only the interval goes through the bindings; the hour and minute are read and written by
    // hand in Apply and Capture.
    bindings_.Text(interval_, DRAVNIK_FIELD(alarm.delay));
    script_ = site.Add("cbScript", L"BUTTON", L"Script", BS_AUTOCHECKBOX | WS_TABSTOP, 164, 22, 60, 18,
                       cmd::kAlarmScript);
    names.SetHint("cbScript", L"Run current script instead of sound");
    onOff_ = site.Add("sbAlarm", L"BUTTON", kOnOff, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 232, 18, 88, 26,
                      cmd::kAlarmOnOff);
}

void AlarmGroup::Apply(const Settings& s) {
    Group::Apply(s);
    // Set so that the EN_CHANGE caused by the next two writes is ignored by Wrap and OnControl.
    wrapping_ = true;
    SetWindowTextW(hour_, std::to_wstring(WrapField(s.alarm.hour, 0, 23)).c_str());
    SetWindowTextW(minute_, std::to_wstring(WrapField(s.alarm.min, 0, 59)).c_str());
    wrapping_ = false;
}

void AlarmGroup::Capture(Settings& s) {
    Group::Capture(s);
    // Text that is not a number reads as 0 through atoi.
    s.alarm.hour = WrapField(std::atoi(Narrow(WindowTextOf(hour_)).c_str()), 0, 23);
    s.alarm.min = WrapField(std::atoi(Narrow(WindowTextOf(minute_)).c_str()), 0, 59);
}

void AlarmGroup::Wrap(HWND field, int lo, int hi) {
    if (wrapping_) return;
    const std::wstring text = WindowTextOf(field);
    // An emptied field is left alone while the user types; it reads as 0 elsewhere.
    if (text.empty()) return;
    const int value = std::atoi(Narrow(text).c_str());
    const int wrapped = WrapField(value, lo, hi);
    // Only a value that WrapField changes is written back.
    if (wrapped == value) return;
    wrapping_ = true;
    SetWindowTextW(field, std::to_wstring(wrapped).c_str());
    // Selects the whole text so the next typed digits replace the wrapped value.
    SendMessageW(field, EM_SETSEL, 0, -1);
    wrapping_ = false;
}

bool AlarmGroup::OnControl(HWND control, int code, Settings& s) {
    if (code == EN_CHANGE && (control == hour_ || control == minute_)) {
        Wrap(control, 0, control == hour_ ? 23 : 59);
        // True only for the EN_CHANGE raised by Apply's or Wrap's own write, since Wrap resets the
        // flag before it returns.
        if (wrapping_) return false;
        const int hour = WrapField(std::atoi(Narrow(WindowTextOf(hour_)).c_str()), 0, 23);
        const int minute = WrapField(std::atoi(Narrow(WindowTextOf(minute_)).c_str()), 0, 59);
        const bool changed = hour != s.alarm.hour || minute != s.alarm.min;
        s.alarm.hour = hour;
        s.alarm.min = minute;
        // Tells the caller whether the settings changed.
        return changed;
    }
    if (code == BN_CLICKED && control == onOff_) {
        // With BS_AUTOCHECKBOX the check has already toggled when BN_CLICKED arrives, so it shows
        // the new state.
        if (SendMessageW(onOff_, BM_GETCHECK, 0, 0) == BST_CHECKED) SwitchOn();
        else SwitchOff();
        // Switching on or off is not reported as a settings change.
        return false;
    }
    return Group::OnControl(control, code, s);
}

// The interval is read, held within its range and written back; the field
// rests while the alarm is on.
void AlarmGroup::SwitchOn() {
    // The parsed and limited interval is written back so the field shows the value the timer uses.
    const int ms = AlarmIntervalMs(Narrow(WindowTextOf(interval_)));
    SetWindowTextW(interval_, std::to_wstring(ms).c_str());
    SetTimer(page_, timer::kAlarm, static_cast<UINT>(ms), &AlarmGroup::OnTimer);
    EnableWindow(interval_, FALSE);
    // The check is set explicitly because SwitchOn and SwitchOff are not only reached from a
    // click; Tick and Ring also call SwitchOff.
    SendMessageW(onOff_, BM_SETCHECK, BST_CHECKED, 0);
    SetWindowTextW(onOff_, TimeNow().c_str());
}

void AlarmGroup::SwitchOff() {
    KillTimer(page_, timer::kAlarm);
    EnableWindow(interval_, TRUE);
    SendMessageW(onOff_, BM_SETCHECK, BST_UNCHECKED, 0);
    SetWindowTextW(onOff_, kOnOff);
}

// A timer callback carries no instance, so it goes through g_alarm.
void CALLBACK AlarmGroup::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_alarm) g_alarm->Tick();
}

// The hour and minute come from the clock itself, not from the shown
// text: a 12-hour time format would never reach the afternoon's hours.
void AlarmGroup::Tick() {
    SetWindowTextW(onOff_, TimeNow().c_str());
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const int hour = WrapField(std::atoi(Narrow(WindowTextOf(hour_)).c_str()), 0, 23);
    const int minute = WrapField(std::atoi(Narrow(WindowTextOf(minute_)).c_str()), 0, 59);
    switch (AlarmStepAt(hour, minute, ClockTime{now.wHour, now.wMinute})) {
        case AlarmStep::Ring: Ring(); break;
        case AlarmStep::SwitchOff: SwitchOff(); break;
        case AlarmStep::Wait: break;
    }
}

void AlarmGroup::Ring() {
    // In script mode the alarm switches off first, so the script is started once rather than on
    // every tick.
    if (SendMessageW(script_, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        SwitchOff();
        // As the Start button pressed: the current script starts.
        if (!tools_.scriptRuns() && tools_.runCommand) tools_.runCommand("miStartStopCurrentScript");
        return;
    }
    // One sound at a time; a tick while it still plays passes.
    if (!sound_.Running()) sound_.Start([this] { tools_.page.platform.sound->PlayAlert(); });
}

}  // namespace dravnik::ui
