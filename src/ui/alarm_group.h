// "Alarm" on the Misc. page: hour and minute fields that wrap, the interval
// between signals, "Script" (start the current script instead of the
// sound), and the On\Off button, which shows the time while the alarm is
// on. The rules are alarm_schedule.h's; the sound plays on a thread of its
// own, so the interface never waits for it.
#pragma once

#include "ui/client_tools.h"
#include "ui/worker_thread.h"

namespace dravnik::ui {

class AlarmGroup final : public Group {
public:
    explicit AlarmGroup(ClientToolsContext& tools);
    ~AlarmGroup() override;

    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;
    void Close();

private:
    static void CALLBACK OnTimer(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
    void SwitchOn();
    void SwitchOff();
    void Tick();
    void Ring();
    // A wrapping field: a typed value outside its range comes back inside.
    void Wrap(HWND field, int lo, int hi);

    ClientToolsContext& tools_;
    HWND page_ = nullptr;
    HWND hour_ = nullptr;
    HWND minute_ = nullptr;
    HWND interval_ = nullptr;
    HWND script_ = nullptr;
    HWND onOff_ = nullptr;
    bool wrapping_ = false;
    WorkerThread sound_;
};

}  // namespace dravnik::ui
