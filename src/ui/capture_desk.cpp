#include "ui/capture_desk.h"

#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/menu_ids.h"
#include "ui/point_capture.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

using client::BindingKind;
using platform::Hwnd;
using platform::Point;
using platform::win32::Widen;

namespace {
constexpr char kClientClass[] = "Ultima Online";
constexpr UINT kReadoutMs = 100;
constexpr int kScriptPage = 1;
constexpr int kGeneralPage = 0;
constexpr int kOtherPage = 2;
}  // namespace

CaptureDesk::CaptureDesk(PageContext& context, ScriptPage& script, client::WindowBindings& bindings, Links links)
    : context_(context), script_(script), bindings_(bindings), links_(std::move(links)) {}

CaptureDesk::~CaptureDesk() = default;

std::optional<Point> CaptureDesk::Cursor() { return Platform().input->CursorPos(); }

void CaptureDesk::ReportNoWindow() {
    if (auto s = script_.Current()) context_.host.ShowMessage(*s, kCantFindWorkWindow);
    else ErrorBox(kCantFindWorkWindow);
}

void CaptureDesk::ErrorBox(const std::string& text) {
    MessageBoxW(context_.main, Widen(text).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_ICONERROR);
}

void CaptureDesk::RefreshClientOptions(platform::Handle process) {
    if (bindings_.hooks.refreshClientOptions) bindings_.hooks.refreshClientOptions(process);
}

// ---------------------------------------------------------------- Ctrl+A

void CaptureDesk::SetWorkWindow(bool fromMenu) {
    CtrlAState state;
    state.fromMenu = fromMenu;
    state.globalHotkeyOn = links_.setWorkWindowHotkeyOn && links_.setWorkWindowHotkeyOn();
    const int page = links_.page ? links_.page() : kScriptPage;
    state.scriptPageShown = page == kScriptPage;
    state.gmPageSelecting = bindings_.Selecting(BindingKind::GmPage);
    state.loginSelecting = bindings_.Selecting(BindingKind::Login);
    const CtrlACase which = ChooseCtrlACase(state);
    if (which == CtrlACase::SelectAll) {
        script_.Editor().SelectAll();
        script_.FocusEditorIfShown();
        return;
    }
    const auto at = Cursor();
    if (!at) return;
    switch (which) {
        case CtrlACase::GmPage:
        case CtrlACase::Login: {
            const Hwnd w = Platform().windows->FromPoint(*at);
            if (!w) {
                ReportNoWindow();
                return;
            }
            bindings_.Bind(which == CtrlACase::GmPage ? BindingKind::GmPage : BindingKind::Login, w);
            return;
        }
        case CtrlACase::ScriptPage: CaptureOnScriptPage(*at); return;
        case CtrlACase::OtherPage: CaptureOnOtherPage(*at, page); return;
        case CtrlACase::SelectAll: return;
    }
}

void CaptureDesk::CaptureOnScriptPage(Point at) {
    platform::Platform& p = Platform();
    const Settings& settings = context_.settings;
    const Hwnd w = p.windows->FromPoint(at);
    auto current = script_.Current();
    if (!w) {
        ReportNoWindow();
    } else if (settings.script.lockOnStartup) {
        // "Attach all scripts": every slot, and the main client window too.
        for (int slot : script_.Tabs().Slots())
            if (auto s = context_.engine.Script(slot)) s->Bind(w);
        bindings_.Bind(BindingKind::MainClient, w);
    } else if (current) {
        current->Bind(w);
    }
    script_.ShowWorkWindowHandle();

    CaptureStrip& tools = script_.Capture();
    tools.ShowAbsolute(at);
    if (settings.script.determineColour) tools.ShowColour(CaptureColour(*p.screen, at), settings.dravnik.showHex);
    if (settings.script.insertXY == 2) script_.InsertAtCaret(PointText(at) + " ");
    const Hwnd work = current ? current->Binding().window : 0;
    const Point relative = work ? p.windows->ScreenToClient(work, at).value_or(at) : at;
    tools.ShowRelative(relative);
    if (settings.script.insertXY == 1) script_.InsertAtCaret(PointText(relative) + " ");
    if (current) RefreshClientOptions(current->Binding().process);
}

void CaptureDesk::CaptureOnOtherPage(Point at, int page) {
    platform::Platform& p = Platform();
    const Hwnd w = p.windows->FromPoint(at);
    if (!w) {
        ReportNoWindow();
        return;
    }
    bindings_.Bind(BindingKind::MainClient, w);
    RefreshClientOptions(bindings_.Get(BindingKind::MainClient).process);
    const Point relative = p.windows->ScreenToClient(w, at).value_or(at);
    if (page == kGeneralPage && bindings_.hooks.generalPage) bindings_.hooks.generalPage(relative);
    if (page == kOtherPage && bindings_.hooks.miscPage) bindings_.hooks.miscPage(relative);
}

// ---------------------------------------------------------------- Ctrl+B

// On the Script page the colour is read again at the captured point, so a
// point can be taken first and its colour after the pointer has moved
// away (hover effects would falsify it). Elsewhere it binds the second
// window.
void CaptureDesk::DefineColour() {
    const int page = links_.page ? links_.page() : kScriptPage;
    if (page == kScriptPage) {
        const std::string caption = script_.Capture().AbsoluteText();
        const auto point = ParsePointText(caption);
        if (!point) {
            ErrorBox("'" + caption + "' is not a valid point");
            return;
        }
        script_.Capture().ShowColour(CaptureColour(*Platform().screen, *point), context_.settings.dravnik.showHex);
        return;
    }
    const auto at = Cursor();
    const Hwnd w = at ? Platform().windows->FromPoint(*at) : 0;
    if (!w) {
        ErrorBox(kCantFindWorkWindow);
        return;
    }
    bindings_.Bind(BindingKind::SecondWindow, w);
    context_.controls.SetCaption("gbOtherWindow", Widen(kSecondWindowSet));
}

// ---------------------------------------------------------------- the other keys

void CaptureDesk::LockAllScripts() {
    const auto at = Cursor();
    const Hwnd w = at ? Platform().windows->FromPoint(*at) : 0;
    if (!w) {
        ErrorBox(kCantFindWorkWindow);
        return;
    }
    bindings_.Bind(BindingKind::MainClient, w);
    for (int slot : script_.Tabs().Slots())
        if (auto s = context_.engine.Script(slot)) s->Bind(w);
    script_.ShowWorkWindowHandle();
}

// From this program to the client chosen by "Show char parameters of..."
// (the shown slot's work window, the top client window or the main client
// window), and back.
void CaptureDesk::SwitchDravnikClient() {
    platform::Platform& p = Platform();
    const Hwnd front = p.windows->Foreground();
    std::uint32_t frontPid = 0;
    if (front) p.windows->ThreadProcessId(front, &frontPid);
    const HWND main = context_.main;
    if (frontPid && frontPid == GetCurrentProcessId()) {
        Hwnd client = 0;
        switch (context_.settings.dravnik.showCharParamsScript) {
            case 1: client = p.windows->Find(kClientClass, nullptr); break;
            case 2: client = bindings_.Window(BindingKind::MainClient); break;
            default:
                if (auto s = script_.Current()) client = s->Binding().window;
                break;
        }
        if (!client) return;
        if (p.windows->Minimized(client)) p.windows->Show(client, SW_RESTORE);
        p.windows->SetForeground(client);
        return;
    }
    ShowWindow(main, SW_SHOW);
    if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
    SetForegroundWindow(main);
}

void CaptureDesk::OpenWindowList() {
    if (!windowList_) {
        windowList_ = std::make_unique<WindowListPopup>(context_.instance, context_.main, context_.font);
        windowList_->onChoose = [this](const WindowListEntry& entry, bool shift) {
            // Chosen by hand: the process is not handed on to programs the
            // script starts.
            if (auto s = script_.Current()) s->Bind(entry.window, false);
            script_.ShowWorkWindowHandle();
            if (shift) script_.InsertAtCaret(entry.title);
            script_.FocusEditorIfShown();
        };
    }
    windowList_->Open(script_.Capture().WindowButton(),
                      ListTopWindows(*Platform().windows, context_.settings.dravnik.showAllWindows));
}

void CaptureDesk::InsertRelative() { script_.InsertAtCaret(RelativeInsert(script_.Capture().RelativeText())); }
void CaptureDesk::InsertAbsolute() { script_.InsertAtCaret(AbsoluteInsert(script_.Capture().AbsoluteText())); }
void CaptureDesk::InsertColour() { script_.InsertAtCaret(ColourInsert(script_.Capture().ColourText())); }

void CaptureDesk::InsertKey() {
    const std::string key = script_.Capture().ChosenKey();
    if (key.empty()) {
        ErrorBox(kSetKey);
        return;
    }
    script_.InsertAtCaret(KeyInsert(key));
}

std::string CaptureDesk::PointCaption(bool absolute) const {
    return absolute ? script_.Capture().AbsoluteText() : script_.Capture().RelativeText();
}

std::string CaptureDesk::ColourCaption() const { return script_.Capture().ColourText(); }

// ---------------------------------------------------------------- start-up and options

void CaptureDesk::BindAtStartup(Hwnd client) {
    if (!client) return;
    bindings_.Bind(BindingKind::MainClient, client);
    bindings_.Bind(BindingKind::GmPage, client);
    if (auto s = script_.Current()) s->Bind(client);
    script_.ShowWorkWindowHandle();
    const std::string name = client::CharacterNameOfCaption(Platform().windows->Text(client, 255));
    if (!name.empty()) context_.controls.SetCaption("sbGMPage", platform::win32::Widen(name));
}

void CaptureDesk::ApplyOptions() {
    const Settings& s = context_.settings;
    script_.Capture().ShowOptions(s.script.insertXY, s.script.determineColour);
    script_.Capture().ShowHex(s.dravnik.showHex);
    const bool on = s.dravnik.showCoordsInCaption == 1 || s.dravnik.showCoordsInCaption == 2;
    HWND timerWindow = script_.Capture().Handle();
    if (on && !readoutOn_) {
        script_.Capture().onTimer = [this] { OnReadoutTick(); };
        SetTimer(timerWindow, timer::kCursorReadout, kReadoutMs, nullptr);
        readoutOn_ = true;
    } else if (!on && readoutOn_) {
        KillTimer(timerWindow, timer::kCursorReadout);
        readoutOn_ = false;
        if (captionSaved_) SetWindowTextW(context_.main, captionBeforeReadout_.c_str());
        captionSaved_ = false;
    }
}

// Relative coordinates are those of the window under the cursor.
void CaptureDesk::OnReadoutTick() {
    const auto at = Cursor();
    if (!at) return;
    platform::Platform& p = Platform();
    const int mode = context_.settings.dravnik.showCoordsInCaption;
    Point shown = *at;
    if (mode == 1) {
        const Hwnd under = p.windows->FromPoint(*at);
        if (under) shown = p.windows->ScreenToClient(under, *at).value_or(*at);
    }
    const std::wstring text =
        Widen(CursorReadout(mode == 1, shown, CaptureColour(*p.screen, *at), context_.settings.dravnik.showHex));
    wchar_t now[256]{};
    GetWindowTextW(context_.main, now, 256);
    // The caption in use when the readout first wrote is given back when
    // it stops (taken here, not at start-up, where the caption is not set).
    if (!captionSaved_) {
        captionBeforeReadout_ = now;
        captionSaved_ = true;
    }
    if (text != now) SetWindowTextW(context_.main, text.c_str());
}

}  // namespace dravnik::ui
