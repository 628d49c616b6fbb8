// The main window: creation in the start-up order, its pages and layout,
// and the window messages it handles itself.
#include "ui/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <random>

#include "actions/key_input.h"
#include "core/codepage.h"
#include "core/texts.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/help_windows.h"
#include "ui/options_window.h"
#include "ui/script_files.h"
#include "ui/settings_file.h"
#include "ui/win_forms.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::FromHwnd;
using platform::win32::Narrow;
using platform::win32::ToHwnd;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"TfmMain";
constexpr wchar_t kFakeClassName[] = L"TfMFake";
constexpr wchar_t kPanelClassName[] = L"TDravnikPage";
// The designed client size of the pages other than Script.
constexpr int kPageWidth = 400;
constexpr int kPageHeight = 330;
constexpr char kClientClass[] = "Ultima Online";

enum Page { kGeneral = 0, kScript = 1, kOther = 2, kStart = 3 };

// 5 to `most` characters drawn from the printable range 32..126.
std::wstring RandomCaption(int most) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> length(5, most);
    std::uniform_int_distribution<int> character(32, 126);
    std::wstring s(static_cast<std::size_t>(length(random)), L' ');
    for (wchar_t& c : s) c = static_cast<wchar_t>(character(random));
    return s;
}

// Child windows forward their notifications to the main window.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return SendMessageW(GetAncestor(hwnd, GA_ROOT), msg, wp, lp);
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

TfmMain::TfmMain(HINSTANCE instance, platform::Platform& platform, std::vector<std::string> args)
    : instance_(instance), platform_(platform), args_(std::move(args)) {
    host_ = std::make_unique<UiHost>(instance_, dispatcher_, platform_, hostOptions_);
    host_->SetView(this);
    ready_ = std::make_unique<actions::ReadyEngine>(platform_, *host_, profiles_);
    engine_ = &ready_->Scripts();
    plugins_ = &ready_->Plugins();
    tabs_ = std::make_unique<ScriptTabs>(*engine_, *platform_.files, *this, tabOptions_);
}

TfmMain::~TfmMain() {
    if (!shutDown_) Shutdown(false);
    if (clientProcess_) platform_.processes->Close(clientProcess_);
    if (font_) DeleteObject(font_);
}

// ---------------------------------------------------------------- start-up

bool TfmMain::CreateFakeWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TfmMain::FakeWindowProc;
    wc.hInstance = instance_;
    wc.lpszClassName = kFakeClassName;
    RegisterClassExW(&wc);
    // The hidden first window: it passes the focus on whenever it is
    // activated.
    fake_ = CreateWindowExW(WS_EX_TOOLWINDOW, kFakeClassName, RandomCaption(20).c_str(), WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, instance_, this);
    return fake_ != nullptr;
}

LRESULT CALLBACK TfmMain::FakeWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    } else if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) {
        auto* self = reinterpret_cast<TfmMain*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && self->hwnd_ && IsWindowVisible(self->hwnd_) && IsWindowEnabled(self->hwnd_)) {
            if (self->page_ == kScript && self->editor_ && IsWindowEnabled(self->editor_)) SetFocus(self->editor_);
            else SetFocus(self->hwnd_);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool TfmMain::Create(int showCommand) {
    if (!CreateFakeWindow()) return false;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TfmMain::WindowProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(instance_, L"MAINICON");
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = &PanelProc;
    panel.hInstance = instance_;
    panel.hCursor = wc.hCursor;
    panel.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panel.lpszClassName = kPanelClassName;
    RegisterClassExW(&panel);

    // The parent is the desktop, so the window has a taskbar button of its
    // own, and it takes dropped files.
    RECT frame{0, 0, kPageWidth, kPageHeight};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_APPWINDOW | WS_EX_ACCEPTFILES);
    scriptWidth_ = 560;
    scriptHeight_ = 480;
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_ACCEPTFILES, kClassName, RandomCaption(30).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, scriptWidth_,
                            scriptHeight_, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    if (editor_ && page_ == kScript && IsWindowVisible(editor_)) SetFocus(editor_);

    // A new version's About window, once.
    const int version = 2 * 10000 + 32 * 100;  // "2.32" without its dot, times 100
    if (settings_.dravnik.fl < version) {
        if (!about_) about_ = std::make_unique<AboutWindow>(instance_, hwnd_);
        about_->Show();
        settings_.dravnik.fl = version;
    }
    return true;
}

int TfmMain::Run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        try {
            // Enter closes a prompt dialog whatever control has the focus.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
                HWND root = GetAncestor(msg.hwnd, GA_ROOT);
                wchar_t cls[32]{};
                if (root && GetClassNameW(root, cls, 32) && std::wstring(cls) == L"TfmPrompt") {
                    SendMessageW(root, WM_COMMAND, IDOK, 0);
                    continue;
                }
            }
            if (ScriptEditor::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } catch (...) {
            MessageBoxW(nullptr, Widen(core::Utf8ToCp1251("Неотловленная ошибка")).c_str(), L"", MB_OKCANCEL);
        }
    }
    return static_cast<int>(msg.wParam);
}

void TfmMain::OnCreate() {
    startupComplete_ = false;
    programFolder_ = platform_.files->ProgramFolder();
    font_ = CreateMessageFont(-11);

    // The command line; a bad parameter is reported and skipped.
    commandLine_ = ParseCommandLine(args_);
    for (const std::string& error : commandLine_.errors)
        MessageBoxW(nullptr, Widen(error).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
    if (commandLine_.clientPath.empty()) {
        commandLine_.clientPath = platform_.registry
                                      ->ReadString(platform::RegistryRoot::LocalMachine,
                                                   "Software\\Origin Worlds Online\\Ultima Online\\1.0", "ExePath")
                                      .value_or(std::string());
    }
    settingsPath_ = commandLine_.settingsFile.empty() ? programFolder_ + "dravnik.ini" : commandLine_.settingsFile;

    BuildMenu();
    CreatePages();

    // say types with the national keyboard layout.
    engine_->Options().SetSayLayout(actions::NationalLayout(*platform_.registry));

    // The first tab's slot.
    tabOptions_.programFolder = programFolder_;
    tabs_->CreateFirst();

    DragAcceptFiles(hwnd_, TRUE);
    BindClientWindow();

    trayIcons_[0] = LoadIconW(instance_, L"MICON");
    trayIcons_[1] = LoadIconW(instance_, L"MICONRUN");
    trayIcons_[2] = LoadIconW(instance_, L"MICONPAUSE");
    LoadSettings();

    ApplyCaption();
    ApplyStayOnTop();
    // Plugins come last, but before a script named on the command line
    // starts: their words must not change under a running script.
    LoadPlugins();
    RunCommandLine();
    SelectPage(kScript);
    host_->SetLogFile(programFolder_ + "dravnik.log");
    startupComplete_ = true;
    if (settings_.dravnik.minToTray) SetMinToTray(true);
}

void TfmMain::RunCommandLine() {
    for (const std::string& file : commandLine_.scripts) LoadIntoCurrent(file);
    commandLine_.scripts.clear();
    for (int slot : commandLine_.runSlots) tabs_->StartSlot(slot);
    UpdateTray();
}

void TfmMain::BindClientWindow() {
    clientWindow_ = platform_.windows->Find(kClientClass, nullptr);
    if (!clientWindow_) return;
    std::uint32_t pid = 0;
    platform_.windows->ThreadProcessId(clientWindow_, &pid);
    if (pid) clientProcess_ = platform_.processes->Open(pid, platform::access::kReadWrite);
    if (auto s = Current()) s->Bind(clientWindow_);
    ShowWorkWindowHandle();
}

void TfmMain::ShowWorkWindowHandle() {
    auto s = Current();
    const platform::Hwnd w = s ? s->Binding().window : 0;
    if (!lWorkwindowHandle_) return;
    // The tab refresh calls this four times a second: redraw on changes only.
    const std::wstring text = std::to_wstring(w);
    wchar_t shown[32]{};
    GetWindowTextW(lWorkwindowHandle_, shown, 32);
    if (text != shown) SetWindowTextW(lWorkwindowHandle_, text.c_str());
}

// ---------------------------------------------------------------- pages

void TfmMain::CreatePages() {
    pages_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, 10, hwnd_,
                             nullptr, instance_, nullptr);
    SendMessageW(pages_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const wchar_t* captions[] = {L"General", L"Script", L"Misc.", L"Add"};
    for (int i = 0; i < 4; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        SendMessageW(pages_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        pagePanels_[static_cast<std::size_t>(i)] = CreateWindowExW(
            WS_EX_CONTROLPARENT, kPanelClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 10, 10, hwnd_, nullptr,
            instance_, nullptr);
    }
    CreateScriptPage();
    // General page: the character panel's button.
    charParamsButton_ = CreateWindowExW(0, L"BUTTON", L"Char Parameters", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                                        8, 8, 120, 24, pagePanels_[kGeneral],
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kCharParams)), instance_, nullptr);
    SendMessageW(charParamsButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TfmMain::CreateScriptPage() {
    HWND panel = pagePanels_[kScript];
    auto add = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD ex = 0) {
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, panel,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return c;
    };
    scriptEditor_.Create(panel, cmd::kEditor);
    editor_ = scriptEditor_.Handle();
    scriptEditor_.SetHighlighter(&settings_.highlighter);
    scriptEditor_.onLinePanel = [this](int line) { ShowLinePanel(line); };
    scriptEditor_.onShowCommandHint = [this](const std::string& caption) { ShowCommandHint(caption); };
    scriptEditor_.onHideHint = [this] {
        if (tabHint_) tabHint_->Hide();
    };
    edPause_ = add(L"EDIT", L"100", ES_NUMBER | WS_TABSTOP, cmd::kDelayField, WS_EX_CLIENTEDGE);
    add(L"STATIC", L"ms", 0, 0);
    sbPause_ = add(L"BUTTON", L"Pause", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_DISABLED, cmd::kPauseButton);
    btStart_ = add(L"BUTTON", L"Start", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, cmd::kStartButton);
    pPos_ = add(L"STATIC", L"0", SS_RIGHT, cmd::kLinePanel);
    lWorkwindowHandle_ = add(L"STATIC", L"0", SS_RIGHT, cmd::kWorkWindowLabel);
    bAdd_ = add(L"BUTTON", L"+", BS_PUSHBUTTON, cmd::kAddTab);
    bRemove_ = add(L"BUTTON", L"-", BS_PUSHBUTTON, cmd::kRemoveTab);
    cbDebug_ = add(L"BUTTON", L"Step", BS_AUTOCHECKBOX | WS_TABSTOP, cmd::kStepBox);
    gScript_ = add(PROGRESS_CLASSW, L"", PBS_SMOOTH, cmd::kGauge);
    CreateTabStrip(panel);
}

void TfmMain::SelectPage(int page) {
    // Leaving the Script page unmaximized keeps its size.
    if (page_ == kScript && page != kScript && !IsZoomed(hwnd_)) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        scriptWidth_ = r.right - r.left;
        scriptHeight_ = r.bottom - r.top;
    }
    page_ = page;
    SendMessageW(pages_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (int i = 0; i < 4; ++i)
        ShowWindow(pagePanels_[static_cast<std::size_t>(i)], i == page ? SW_SHOW : SW_HIDE);
    if (page == kScript) {
        SetWindowPos(hwnd_, nullptr, 0, 0, scriptWidth_, scriptHeight_, SWP_NOMOVE | SWP_NOZORDER);
        if (maximized_) ShowWindow(hwnd_, SW_MAXIMIZE);
        if (startupComplete_ && editor_) SetFocus(editor_);
    } else {
        const bool wasMaximized = maximized_;
        if (IsZoomed(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
        maximized_ = wasMaximized;
        RECT frame{0, 0, kPageWidth, kPageHeight};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), TRUE,
                           static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    OnSize(client.right, client.bottom);
}

void TfmMain::OnPageChanged() { SelectPage(static_cast<int>(SendMessageW(pages_, TCM_GETCURSEL, 0, 0))); }

void TfmMain::OnSize(int width, int height) {
    if (!pages_) return;
    MoveWindow(pages_, 0, 0, width, height, TRUE);
    RECT inner{0, 0, width, height};
    SendMessageW(pages_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inner));
    for (HWND p : pagePanels_)
        MoveWindow(p, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, TRUE);
    const int w = inner.right - inner.left;
    const int h = inner.bottom - inner.top;
    // Script page: the editor, the gauge, the tab strip and below it a
    // strip of controls; the line panel sits in the editor's bottom right.
    constexpr int kControls = 28;
    constexpr int kTabs = TabStrip::kTabHeight + 6;
    constexpr int kGauge = 6;
    const int editorHeight = std::max(0, h - kControls - kTabs - kGauge);
    MoveWindow(editor_, 0, 0, w, editorHeight, TRUE);
    MoveWindow(pPos_, std::max(0, w - 180), std::max(0, editorHeight - 18), 60, 16, TRUE);
    MoveWindow(lWorkwindowHandle_, std::max(0, w - 116), std::max(0, editorHeight - 18), 90, 16, TRUE);
    SetWindowPos(pPos_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(lWorkwindowHandle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    MoveWindow(gScript_, 0, editorHeight, w, kGauge, TRUE);
    MoveWindow(strip_.Handle(), 0, editorHeight + kGauge, w, kTabs, TRUE);
    const int y = h - kControls + 3;
    MoveWindow(bAdd_, 4, y, 22, 22, TRUE);
    MoveWindow(bRemove_, 28, y, 22, 22, TRUE);
    MoveWindow(edPause_, 56, y, 50, 21, TRUE);
    MoveWindow(GetWindow(edPause_, GW_HWNDNEXT), 110, y + 3, 20, 16, TRUE);
    MoveWindow(cbDebug_, 134, y + 2, 60, 18, TRUE);
    MoveWindow(renamePanel_, 4, y - 1, std::min(w - 8, 240), 24, TRUE);
    MoveWindow(sbPause_, w - 150, y, 70, 22, TRUE);
    MoveWindow(btStart_, w - 76, y, 72, 22, TRUE);
}

// ---------------------------------------------------------------- messages

LRESULT CALLBACK TfmMain::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    TfmMain* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TfmMain*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TfmMain*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(msg, wp, lp);
}

namespace {
constexpr UINT kTrayCallback = WM_USER + 100;
}

LRESULT TfmMain::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            if (wp == SIZE_RESTORED) maximized_ = false;
            else if (wp == SIZE_MAXIMIZED) maximized_ = true;
            OnSize(LOWORD(lp), HIWORD(lp));
            return 0;
        case WM_SYSCOMMAND:
            switch (wp & 0xFFF0) {
                case SC_MINIMIZE:
                    if (settings_.dravnik.minToTray) {
                        if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
                        return 0;
                    }
                    break;
                case SC_MAXIMIZE: {
                    RECT r{};
                    GetWindowRect(hwnd_, &r);
                    scriptWidth_ = r.right - r.left;
                    scriptHeight_ = r.bottom - r.top;
                    break;
                }
                default:
                    break;
            }
            return DefWindowProcW(hwnd_, msg, wp, lp);
        case WM_NCLBUTTONDBLCLK:
            if (wp == HTCAPTION) {
                RECT r{};
                GetWindowRect(hwnd_, &r);
                scriptWidth_ = r.right - r.left;
                scriptHeight_ = r.bottom - r.top;
            }
            return DefWindowProcW(hwnd_, msg, wp, lp);
        case WM_NCHITTEST: {
            const LRESULT hit = DefWindowProcW(hwnd_, msg, wp, lp);
            // Only the Script page can be resized or maximized.
            if (page_ != kScript && hit >= HTMAXBUTTON && hit <= HTBOTTOMRIGHT) return HTCAPTION;
            return hit;
        }
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            if (n->hwndFrom == pages_ && n->code == TCN_SELCHANGE) OnPageChanged();
            LRESULT result = 0;
            if (OnNotify(*n, result)) return result;
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item->hwndItem == strip_.Handle()) {
                strip_.Draw(*item);
                return TRUE;
            }
            return FALSE;
        }
        case WM_TIMER:
            if (wp == timer::kTabs) OnTabTimer();
            else if (wp == timer::kHint) OnHintTimer();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wp));
            return 0;
        case WM_DROPFILES:
            OnDropFiles(wp);
            return 0;
        case kTrayCallback:
            OnTray(lp);
            return 0;
        case WM_ACTIVATEAPP:
            // Losing activation puts the stay-on-top windows back on top.
            if (!wp) ApplyStayOnTop();
            return 0;
        case WM_CLOSE:
            Shutdown(true);
            return 0;
        case WM_DESTROY:
            if (trayAdded_) SetMinToTray(false);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd_, msg, wp, lp);
    }
}

void TfmMain::OnDropFiles(WPARAM dropped) {
    const auto drop = reinterpret_cast<HDROP>(dropped);
    const UINT n = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring name(n + 1, L'\0');
    DragQueryFileW(drop, 0, name.data(), n + 1);
    name.resize(n);
    DragFinish(drop);
    if (!name.empty()) LoadIntoCurrent(Narrow(name));
}

// ---------------------------------------------------------------- the shown slot

std::shared_ptr<core::TScanThread> TfmMain::Current() { return engine_->Script(tabs_->CurrentSlot()); }

std::vector<core::TabInfo> TfmMain::Tabs() {
    std::vector<core::TabInfo> tabs;
    for (int slot : tabs_->Slots()) {
        auto s = engine_->Script(slot);
        tabs.push_back({slot, s ? FileNameOnly(s->ScriptFileName()) : std::string()});
    }
    return tabs;
}

std::string TfmMain::ActiveScriptCaption() { return std::to_string(tabs_->CurrentSlot()); }

std::wstring TfmMain::TitleWord() {
    return settings_.dravnik.renameSelf ? Widen(settings_.dravnik.renameSelfTo) : Widen(kProductWord);
}

POINT TfmMain::HintPlace() {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return {r.left + 8, r.bottom};
}

LogWindowPlacement TfmMain::LogPlacement() {
    LogWindowPlacement p;
    p.rememberPosition = (settings_.dravnik.saveWinPosition & winpos::kMainWindow) != 0;
    const std::array<int, 4> pos = ParseLogPos(settings_.dravnik.logPos);
    p.left = pos[0];
    p.top = pos[1];
    p.width = pos[2];
    p.height = pos[3];
    GetWindowRect(hwnd_, &p.mainWindow);
    p.stayOnTop = settings_.dravnik.sotLogWindow;
    return p;
}

void TfmMain::ShowPausedState(int slot) {
    if (slot != tabs_->CurrentSlot()) return;
    // Paused by the script itself: as the pause button going down.
    SetPauseButton(true, true);
    SetEditorAccess(true, false);
    strip_.Redraw();
}

void TfmMain::RefreshRunButtons(int slot) {
    if (slot == tabs_->CurrentSlot()) ShowRunState();
    else strip_.Redraw();
}

void TfmMain::ShowCurrentLine(int slot, int line) {
    if (slot == tabs_->CurrentSlot()) ShowCurrentLine(line);
}

void TfmMain::ShowRunState() {
    tabs_->ShowRunState();
    strip_.Redraw();
    UpdateTray();
}

}  // namespace dravnik::ui
