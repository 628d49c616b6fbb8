// "Run and login" on the Misc. page: the "Start UO" and "Login" toggles,
// "Min", "SO", the priority slider of started clients and the client path.
// Each toggle runs its thread (client/launcher.h) while it is down; the
// thread raises it when its work is done.
#pragma once

#include <atomic>

#include "client/launcher.h"
#include "ui/client_tools.h"
#include "ui/worker_thread.h"

namespace dravnik::ui {

class LauncherGroup final : public Group, private client::LaunchLinks {
public:
    explicit LauncherGroup(ClientToolsContext& tools);
    ~LauncherGroup() override;

    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;
    void Close();

private:
    class Login;
    // ---- client::LaunchLinks (the start thread)
    bool Down() override { return startDown_.load() && !startThread_.Closing(); }
    void Raise() override;
    std::optional<client::LaunchSettings> CurrentSettings() override;
    void Report(const std::string& text) override;
    void Started(platform::Hwnd window) override;
    void Sleep(std::uint32_t ms) override { startThread_.Sleep(ms); }

    void StartClicked(bool down);
    void LoginClicked(bool down);
    void ShowPriorityHint();

    ClientToolsContext& tools_;
    HWND start_ = nullptr;
    HWND login_ = nullptr;
    HWND priority_ = nullptr;
    HWND path_ = nullptr;
    std::atomic<bool> startDown_{false};
    std::atomic<bool> loginDown_{false};
    std::atomic<bool> boxShown_{false};
    WorkerThread startThread_;
    WorkerThread loginThread_;
    std::unique_ptr<Login> loginLinks_;
    bool showingPath_ = false;
};

}  // namespace dravnik::ui
