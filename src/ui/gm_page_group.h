// "For GM`s" on the Misc. page: the button that selects the GM page window
// (Ctrl+A while it is down; it shows the character's name), "Flash when new
// page comes", which runs the monitor (client/launcher.h) while ticked, and
// "Beep", enabled only while the monitor runs.
#pragma once

#include <atomic>

#include "client/launcher.h"
#include "ui/client_tools.h"
#include "ui/worker_thread.h"

namespace dravnik::ui {

inline constexpr char kGmPageReadError[] = "Error in GM Page definition";  // text 424

class GmPageGroup final : public Group, private client::GmPageLinks {
public:
    explicit GmPageGroup(ClientToolsContext& tools);
    ~GmPageGroup() override;

    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;
    // A binding changed: the GM page window was selected.
    void Bound(client::BindingKind kind);
    void Close();

private:
    // ---- client::GmPageLinks (the monitor's thread)
    bool Ticked() override { return ticked_.load() && !thread_.Closing(); }
    platform::Hwnd PageWindow() override;
    std::uint32_t MessageAddress() override;
    bool Beep() override { return beep_.load(); }
    void PlaySound() override;
    void ReadFailed() override;
    void Sleep(std::uint32_t ms) override { thread_.Sleep(ms); }

    void SetTicked(bool on);

    ClientToolsContext& tools_;
    HWND select_ = nullptr;
    HWND flash_ = nullptr;
    HWND beepBox_ = nullptr;
    std::atomic<bool> ticked_{false};
    std::atomic<bool> beep_{true};
    std::atomic<bool> boxShown_{false};
    WorkerThread thread_;
};

}  // namespace dravnik::ui
