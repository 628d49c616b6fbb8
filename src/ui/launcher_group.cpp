/*
 * Builds the "Run and login" group and connects its two push-like toggles to worker threads.
 * "Start UO" runs client::RunStartClients with the group itself as its links, and "Login" runs
 * client::RunAutoLogin with the nested Login object. The UI thread sets atomic down-flags when a
 * toggle is pressed; each thread polls them through Down and clears them through Raise, which
 * posts the unchecking of the button back to the UI thread. What the threads read from the
 * settings, the bindings or the message address goes through the page's dispatcher. Close clears
 * both flags before closing the threads.
 */
#include "ui/launcher_group.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "ui/ui_dispatch.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

bool IsDown(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

// The login thread's side: the bound login window and the switch.
class LauncherGroup::Login final : public client::LoginLinks {
public:
    explicit Login(LauncherGroup& group) : group_(group) {}
    bool Down() override { return group_.loginDown_.load(); }
    void Raise() override {
        // The flag drops at once on the calling thread, so Down is false even before the posted
        // unchecking runs on the UI thread.
        group_.loginDown_ = false;
        group_.tools_.page.dispatcher.Post([&g = group_] {
            SendMessageW(g.login_, BM_SETCHECK, BST_UNCHECKED, 0);
            g.tools_.page.bindings.SetSelecting(client::BindingKind::Login, false);
        });
    }
    platform::Hwnd LoginWindow() override {
        platform::Hwnd window = 0;
        // The binding is read inside Invoke. The lambda writes the local by reference, and that
        // local is returned after Invoke comes back.
        group_.tools_.page.dispatcher.Invoke(
            [&] { window = group_.tools_.page.bindings.Window(client::BindingKind::Login); });
        return window;
    }
    std::uint32_t MessageAddress() override {
        std::uint32_t address = 0;
        group_.tools_.page.dispatcher.Invoke([&] { address = group_.tools_.MessageAddress(); });
        return address;
    }
    void Sleep(std::uint32_t ms) override {
        // When the thread's Sleep returns false, the switch counts as raised, so Down reports
        // false from then on.
        if (!group_.loginThread_.Sleep(ms)) group_.loginDown_ = false;
    }

private:
    LauncherGroup& group_;
};

LauncherGroup::LauncherGroup(ClientToolsContext& tools)
    : tools_(tools), startThread_(tools.page.dispatcher), loginThread_(tools.page.dispatcher),
      loginLinks_(std::make_unique<Login>(*this)) {}

LauncherGroup::~LauncherGroup() { Close(); }

void LauncherGroup::Close() {
    // Both flags drop before the threads are closed, so a thread that polls Down sees false.
    startDown_ = false;
    loginDown_ = false;
    startThread_.Close();
    loginThread_.Close();
}

void LauncherGroup::Create(const GroupSite& site) {
    constexpr int kWidth = 328;
    ControlDirectory& names = site.context.controls;
    HWND frame = site.Add("gbStartLoginUO", L"BUTTON", L"Run and login", BS_GROUPBOX, 0, 0, kWidth, 84);
    // Below the controls it frames, so it never paints over them.
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    start_ = site.Add("sbStartUO", L"BUTTON", L"Start UO", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 8, 18, 72, 24,
                      cmd::kStartClient);
    login_ = site.Add("sbLoginUO", L"BUTTON", L"Login", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 84, 18, 56, 24,
                      cmd::kLoginClient);
    names.SetHint("sbLoginUO", L"Press button and select the window (Ctrl+A)");
    bindings_.Check(site.Add("cbSUOMin", L"BUTTON", L"Min", BS_AUTOCHECKBOX | WS_TABSTOP, 148, 21, 44, 18,
                             cmd::kStartMinimized),
                    DRAVNIK_FIELD(client.startUOMinimized));
    names.SetHint("cbSUOMin", L"Run minimized");
    bindings_.Check(site.Add("StartUOOnly", L"BUTTON", L"SO", BS_AUTOCHECKBOX | WS_TABSTOP, 196, 21, 40, 18,
                             cmd::kStartOnly),
                    DRAVNIK_FIELD(client.startUOOnly));
    names.SetHint("StartUOOnly", L"Start UO only");
    priority_ = site.Add("tbUOPriority", TRACKBAR_CLASSW, L"", TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 240, 16, 80, 28,
                         cmd::kClientPriority);
    SendMessageW(priority_, TBM_SETRANGE, FALSE, MAKELPARAM(1, 3));
    path_ = site.Add("edUOPath", L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 8, 52, kWidth - 16, 22, cmd::kClientPath,
                     WS_EX_CLIENTEDGE);
    names.SetHint("edUOPath", L"Path to the client");
}

void LauncherGroup::Apply(const Settings& s) {
    Group::Apply(s);
    SendMessageW(priority_, TBM_SETPOS, TRUE, std::clamp(s.client.clientPriority, 1, 3));
    ShowPriorityHint();
    // showingPath_ is up only while the path is written here. The EN_CHANGE that SetWindowTextW
    // causes is therefore not copied back into tools_.clientPath.
    showingPath_ = true;
    SetWindowTextW(path_, Widen(tools_.clientPath).c_str());
    showingPath_ = false;
}

void LauncherGroup::Capture(Settings& s) {
    Group::Capture(s);
    s.client.clientPriority = static_cast<std::int32_t>(SendMessageW(priority_, TBM_GETPOS, 0, 0));
}

// The hint names the priority class the slider stands at.
void LauncherGroup::ShowPriorityHint() {
    static const wchar_t* classes[] = {L"below normal", L"normal", L"above normal"};  // texts 330, 332, 331
    // The position is clamped to 1..3 so the index into classes stays in bounds: position 1 gives
    // below normal, 2 normal and 3 above normal.
    const auto at = std::clamp<LRESULT>(SendMessageW(priority_, TBM_GETPOS, 0, 0), 1, 3);
    tools_.page.controls.SetHint("tbUOPriority", std::wstring(L"New started clients priority class") + L" (" +
                                                     classes[at - 1] + L")");
}

bool LauncherGroup::OnControl(HWND control, int code, Settings& s) {
    // A scroll of the slider stores the position in the settings at once and renews the hint; this
    // is the only case that returns true.
    if (control == priority_ && code == kControlScrolled) {
        s.client.clientPriority = static_cast<std::int32_t>(SendMessageW(priority_, TBM_GETPOS, 0, 0));
        ShowPriorityHint();
        return true;
    }
    if (control == path_ && code == EN_CHANGE) {
        if (!showingPath_) tools_.clientPath = Narrow(WindowTextOf(path_));
        return false;
    }
    if (control == start_ && code == BN_CLICKED) {
        StartClicked(IsDown(start_));
        return false;
    }
    if (control == login_ && code == BN_CLICKED) {
        LoginClicked(IsDown(login_));
        return false;
    }
    return Group::OnControl(control, code, s);
}

void LauncherGroup::StartClicked(bool down) {
    startDown_ = down;
    // Raised: the thread ends after the pass under way; the client runs on.
    if (down) startThread_.Start([this] { client::RunStartClients(tools_.page.platform, *this); });
}

void LauncherGroup::LoginClicked(bool down) {
    loginDown_ = down;
    client::WindowBindings& bindings = tools_.page.bindings;
    bindings.SetSelecting(client::BindingKind::Login, down);
    // A window bound before does not count: the user points at the one to
    // log in (Ctrl+A). Raised, its handle is closed.
    bindings.Bind(client::BindingKind::Login, 0);
    // The thread gets loginLinks_, the Login object, and not the group. Its Down, Raise and Sleep
    // therefore work on loginDown_ and loginThread_.
    if (down) loginThread_.Start([this] { client::RunAutoLogin(tools_.page.platform, *loginLinks_); });
}

// ---------------------------------------------------------------- the start thread's links

void LauncherGroup::Raise() {
    startDown_ = false;
    // The button is unchecked on the UI thread through a posted task. BM_SETCHECK sends no
    // BN_CLICKED, so StartClicked does not run again.
    tools_.page.dispatcher.Post([this] { SendMessageW(start_, BM_SETCHECK, BST_UNCHECKED, 0); });
}

std::optional<client::LaunchSettings> LauncherGroup::CurrentSettings() {
    std::optional<client::LaunchSettings> out;
    // The settings are copied on the UI thread into a fresh LaunchSettings, so the start thread
    // works on a snapshot and not on the live settings.
    tools_.page.dispatcher.Invoke([&] {
        const ui::Settings& s = tools_.page.settings;
        client::LaunchSettings l;
        l.clientPath = tools_.clientPath;
        l.minimized = s.client.startUOMinimized;
        l.startOnly = s.client.startUOOnly;
        l.priority = s.client.clientPriority;
        l.messageAddress = tools_.MessageAddress();
        out = l;
    });
    // Once the thread is closing, nullopt is returned even when the snapshot was taken.
    if (startThread_.Closing()) return std::nullopt;
    return out;
}

void LauncherGroup::Report(const std::string& text) { tools_.PostErrorBox(text, boxShown_); }

// The started client is the one the panels and the clicker speak to.
void LauncherGroup::Started(platform::Hwnd window) {
    // Posted, not invoked: the start thread does not wait for the binding to change.
    tools_.page.dispatcher.Post([this, window] {
        tools_.page.bindings.Bind(client::BindingKind::MainClient, window);
    });
}

}  // namespace dravnik::ui
