// The main window: creation in the start-up order, its pages and layout,
// and the window messages it handles itself.
#include "ui/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "actions/key_input.h"
#include "core/codepage.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/client_panel.h"
#include "ui/help_windows.h"
#include "ui/menu_ids.h"
#include "ui/options_window.h"
#include "ui/page_groups.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// The designed client size of the pages other than Script: room for two
// columns of groups.
constexpr int kPageWidth = 600;
// Style and menu add their frame to this client size through AdjustWindowRectEx in SelectPage.
constexpr int kPageHeight = 400;
// The window class searched for when binding the client window.
constexpr char kClientClass[] = "Ultima Online";
// The private message the tray icon sends back to this window. WM_USER + 100 lies in the range set
// aside for a window's own messages.
constexpr UINT kTrayCallback = WM_USER + 100;

}  // namespace

// The host is built first, because the engine takes it. engine_ and plugins_ point into ready_,
// which owns them, so they stay valid only as long as ready_ does. The window itself is made
// later, in Create.
TfmMain::TfmMain(HINSTANCE instance, platform::Platform& platform, std::vector<std::string> args)
    : FormWindow(instance, nullptr), platform_(platform), args_(std::move(args)), first_(instance) {
    host_ = std::make_unique<UiHost>(instance_, dispatcher_, platform_, hostOptions_);
    host_->SetView(this);
    ready_ = std::make_unique<actions::ReadyEngine>(platform_, *host_, profiles_);
    bindings_ = std::make_unique<client::WindowBindings>(platform_);
    engine_ = &ready_->Scripts();
    plugins_ = &ready_->Plugins();
}

TfmMain::~TfmMain() {
    // Shutdown runs here only if it has not run already.
    if (!shutDown_) Shutdown(false);
    if (font_) DeleteObject(font_);
}

// ---------------------------------------------------------------- start-up

bool TfmMain::Create(int showCommand) {
    // The hidden first window passes the focus on whenever it is activated.
    first_.onActivate = [this] { FocusFromFirstWindow(); };
    // The hidden first window must exist before the main window is created.
    if (!first_.Create()) return false;

    // The parent is the desktop, so the window has a taskbar button of its
    // own, and it takes dropped files.
    scriptWidth_ = 560;
    // This is the remembered Script page size, and it is also the size of the first window.
    scriptHeight_ = 480;
    Class cls;
    cls.name = L"TfmMain";
    cls.icon = L"MAINICON";
    Place place;
    place.exStyle = WS_EX_APPWINDOW | WS_EX_ACCEPTFILES;
    place.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    place.width = scriptWidth_;
    place.height = scriptHeight_;
    if (!FormWindow::Create(cls, RandomCaption(30), place)) return false;
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    // FormWindow::Create has already sent WM_CREATE, so script_ exists here and the editor can
    // take the focus once the window is shown.
    if (script_ && page_ == kScriptPage && IsWindowVisible(script_->Editor().Handle()))
        SetFocus(script_->Editor().Handle());

    // A new version's About window, once.
    const int version = 2 * 10000 + 32 * 100;  // "2.32" without its dot, times 100
    // version is 23200. A stored shownVersion below that shows the About window, and the new value
    // is written into the settings so this is not repeated.
    if (settings_.dravnik.shownVersion < version) {
        if (!about_) about_ = std::make_unique<AboutWindow>(instance_, hwnd_);
        about_->Show();
        settings_.dravnik.shownVersion = version;
    }
    return true;
}

void TfmMain::FocusFromFirstWindow() {
    // Nothing happens while the main window is hidden or disabled. Otherwise the focus goes to the
    // editor when the Script page is shown and the editor is enabled, and to the main window in
    // all other cases.
    if (!hwnd_ || !IsWindowVisible(hwnd_) || !IsWindowEnabled(hwnd_)) return;
    HWND editor = script_ ? script_->Editor().Handle() : nullptr;
    if (page_ == kScriptPage && editor && IsWindowEnabled(editor)) SetFocus(editor);
    else SetFocus(hwnd_);
}

int TfmMain::Run() {
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, and either one ends the loop. The quit
    // code is returned from the last message's wParam.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Each message is handled inside try, so an exception shows a message box and the loop
        // goes on with the next message.
        try {
            // Enter closes a prompt dialog whatever control has the focus.
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
                HWND root = GetAncestor(msg.hwnd, GA_ROOT);
                wchar_t cls[32]{};
                // The class name of the top-level window is read into 32 characters and compared.
                if (root && GetClassNameW(root, cls, 32) && std::wstring(cls) == L"TfmPrompt") {
                    SendMessageW(root, WM_COMMAND, IDOK, 0);
                    continue;
                }
            }
            // The hotkeys see a message first, then the editor. A message either of them consumes
            // is not translated or dispatched.
            if (hotkeys_ && hotkeys_->PreTranslate(msg)) continue;
            if (ScriptEditor::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } catch (...) {
            MessageBoxW(nullptr, platform::win32::WidenUtf8("Неотловленная ошибка").c_str(), L"", MB_OKCANCEL);
        }
    }
    return static_cast<int>(msg.wParam);
}

void TfmMain::OnCreate() {
    // The flag stays false until the end of start-up, so SelectPage does not move the focus in the
    // meantime.
    startupComplete_ = false;
    programFolder_ = platform_.files->ProgramFolder();
    font_ = CreateMessageFont(-11);

    // The command line; a bad parameter is reported (once the language is
    // chosen) and skipped.
    commandLine_ = ParseCommandLine(args_);
    // When the command line names no client path, the path is read from the installed client's
    // registry value. A missing value gives an empty path.
    if (commandLine_.clientPath.empty()) {
        commandLine_.clientPath = platform_.registry
                                      ->ReadString(platform::RegistryRoot::LocalMachine,
                                                   "Software\\Origin Worlds Online\\Ultima Online\\1.0", "ExePath")
                                      .value_or(std::string());
    }
    // Without a settings file on the command line, the settings file in the program folder is
    // used.
    settingsPath_ = commandLine_.settingsFile.empty() ? programFolder_ + "dravnik.ini" : commandLine_.settingsFile;

    // CreatePages comes first, because it creates script_, hotkeys_ and the pages that the steps
    // below use.
    CreatePages();
    RegisterCommands();
    SetMenu(hwnd_, menus_.Build(menu::kBar));
    menus_.Build(menu::kTray);
    menus_.Build(menu::kTabs);
    menus_.Build(menu::kRecordTables);
    controls_.SetMenus(&menus_);

    // say types with the national keyboard layout.
    engine_->Options().SetSayLayout(actions::NationalLayout(*platform_.registry));

    // The first tab's slot.
    script_->Tabs().CreateFirst();

    DragAcceptFiles(hwnd_, TRUE);
    // This uses hotkeys_, so it must come after CreatePages.
    BindClientWindow();

    // The three tray icons, in the order they are loaded: 0, 1 and 2.
    trayIcons_[0] = LoadIconW(instance_, L"MICON");
    trayIcons_[1] = LoadIconW(instance_, L"MICONRUN");
    trayIcons_[2] = LoadIconW(instance_, L"MICONPAUSE");
    LoadSettings();
    // Errors are shown after LoadSettings, without an owner window and system-modal.
    for (const BadParameter& bad : commandLine_.errors)
        MessageBoxW(nullptr, platform::win32::WidenUtf8(CommandLineError(bad)).c_str(), Widen(kErrorTitle).c_str(),
                    MB_OK | MB_SYSTEMMODAL);

    ApplyCaption();
    ApplyStayOnTop();
    OpenStartupWindows();
    // Plugins come last, but before a script named on the command line
    // starts: their words must not change under a running script.
    LoadPlugins();
    RunCommandLine();
    // startupComplete_ is still false here, so the editor gets the focus later, in Create.
    SelectPage(kScriptPage);
    host_->SetLogFile(programFolder_ + "dravnik.log");
    startupComplete_ = true;
    // With min-to-tray on, the tray icon is shown from the start.
    if (settings_.dravnik.minToTray) ShowTrayIcon(true);
}

void TfmMain::RunCommandLine() {
    script_->Tabs().OpenFiles(commandLine_.scripts);
    // The list is cleared, so a later call does not open the same files again.
    commandLine_.scripts.clear();
    // Started by the command line: nobody is there to be asked.
    for (int slot : commandLine_.runSlots) script_->Tabs().StartSlot(slot, false);
    UpdateTray();
}

void TfmMain::BindClientWindow() {
    // The client window is found once at start-up; ClientWindow looks it up again later.
    clientWindow_ = platform_.windows->Find(kClientClass, nullptr);
    hotkeys_->Capture().BindAtStartup(clientWindow_);
}

// ---------------------------------------------------------------- pages

void TfmMain::CreatePages() {
    // The tab control starts at 10x10 and is sized by OnSize.
    pages_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 10, 10, hwnd_,
                             nullptr, instance_, nullptr);
    SendMessageW(pages_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // context_ holds references to these members, so they must outlive every page built from it.
    context_.reset(new PageContext{instance_, hwnd_, font_, settings_, commands_, controls_, menus_, platform_,
                                   *engine_, *host_, dispatcher_, *bindings_});
    FloatingWindow::Binding charPanelPlace;
    // These tests read the settings each time they are called, so a later settings change takes
    // effect.
    charPanelPlace.stayOnTop = [this] { return (settings_.dravnik.stayOnTop & sot::kCharPanel) != 0; };
    charPanelPlace.rememberPosition = [this] { return (settings_.dravnik.saveWinPosition & winpos::kCharPanel) != 0; };
    charPanelPlace.left = &settings_.dravnik.charParamsLeft;
    charPanelPlace.top = &settings_.dravnik.charParamsTop;
    variables_ = std::make_unique<VariablesWindow>(instance_, hwnd_, &controls_, std::move(charPanelPlace));
    // Closing the variables window sends the same command as the button, so both paths go through
    // one toggle.
    variables_->onClose = [this] { SendMessageW(hwnd_, WM_COMMAND, cmd::kCharParams, 0); };
    script_ = std::make_unique<ScriptPage>(*context_, *this, *variables_);
    // A value typed into the table reaches the shown script at once.
    variables_->onEdit = [this](const std::string& name, const std::string& text) {
        if (auto s = script_->Current()) ApplyVariableEdit(s->Vars(), name, text);
    };
    // Group page 0 is General, 1 is Misc. and 2 is Add, as pageWindows_ and the captions below
    // show.
    for (auto& page : groupPages_) page = std::make_unique<GroupPage>(*context_);
    RegisterGeneralGroups(*groupPages_[0]);
    RegisterOtherGroups(*groupPages_[1]);
    RegisterStartGroups(*groupPages_[2]);
    HotkeyFeature::Links links;
    links.page = [this] { return page_; };
    links.runCommand = [this](std::string_view name) {
        // An unknown command name is ignored.
        if (const Command* c = commands_.Find(name)) OnCommand(c->id, 0, nullptr);
    };
    // A copy is kept because links is moved into the hotkey feature.
    const auto runCommand = links.runCommand;
    hotkeys_ = std::make_unique<HotkeyFeature>(*context_, *script_, *bindings_, ready_->Recorder(), std::move(links));
    hotkeys_->AddGroups(*groupPages_[2]);
    clientPanel_ = std::make_unique<ClientPanel>(*context_, profiles_, *variables_, *script_);
    clientPanel_->AddGroups(*groupPages_[1]);
    ToolsFeature::Links tools;
    tools.settingsPath = [this] { return settingsPath_; };
    tools.programFolder = [this] { return programFolder_; };
    tools.workWindow = [this]() -> platform::Hwnd {
        const auto s = script_->Current();
        return s ? s->Binding().window : 0;
    };
    tools_ = std::make_unique<ToolsFeature>(*context_, ready_->Recorder(), std::move(tools));
    tools_->AddGroups(*groupPages_[0], *groupPages_[1]);
    clientTools_ = std::make_unique<ClientTools>(ClientToolsContext{
        *context_, profiles_, commandLine_.clientPath, runCommand, [this] { return script_->CurrentRuns(); }});
    clientTools_->AddGroups(*groupPages_[1]);
    // Entry i is the page of tab i, so the Script page sits at index 1.
    pageWindows_ = {groupPages_[0].get(), script_.get(), groupPages_[1].get(), groupPages_[2].get()};

    const wchar_t* captions[] = {L"General", L"Script", L"Misc.", L"Add"};
    const char* names[] = {"tsGeneral", "tsScript", "tsOther", "tsStart"};
    for (int i = 0; i < 4; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        SendMessageW(pages_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        controls_.AddTab(names[i], pages_, i);
        // Each page's window is created after its tab has been added.
        pageWindows_[static_cast<std::size_t>(i)]->Create();
    }
    // The page control paints its whole face: below the pages, or a resize
    // would paint over their controls.
    SetWindowPos(pages_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The Script page can be made smaller only down to where its controls
// still stand apart.
void TfmMain::LimitScriptPageSize(MINMAXINFO& limits) {
    // Only the Script page sets a minimum; the other pages have a fixed size.
    if (page_ != kScriptPage || !pages_) return;
    const SIZE page = ScriptPage::MinimumSize();
    RECT r{0, 0, page.cx, page.cy};
    // TRUE turns the display area into the whole tab-control rectangle. The offset moves it to the
    // origin, and the frame is then added with a menu.
    SendMessageW(pages_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    OffsetRect(&r, -r.left, -r.top);
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    // The limit is only raised, never lowered.
    limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, r.right - r.left);
    limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, r.bottom - r.top);
}

void TfmMain::ShowScriptPage() {
    if (page_ != kScriptPage) SelectPage(kScriptPage);
}

void TfmMain::SelectPage(int page) {
    // An index outside the page list is ignored.
    if (page < 0 || page >= static_cast<int>(pageWindows_.size())) return;
    // Leaving the Script page unmaximized keeps its size.
    if (page_ == kScriptPage && page != kScriptPage && !IsZoomed(hwnd_)) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        scriptWidth_ = r.right - r.left;
        scriptHeight_ = r.bottom - r.top;
    }
    page_ = page;
    // TCM_SETCURSEL sends no selection notifications, so this does not come back into SelectPage
    // through WM_NOTIFY.
    SendMessageW(pages_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (int i = 0; i < 4; ++i)
        ShowWindow(pageWindows_[static_cast<std::size_t>(i)]->Handle(), i == page ? SW_SHOW : SW_HIDE);
    if (page == kScriptPage) {
        // The Script page's size is restored first, then the window is maximized again if it was
        // maximized before.
        SetWindowPos(hwnd_, nullptr, 0, 0, scriptWidth_, scriptHeight_, SWP_NOMOVE | SWP_NOZORDER);
        if (maximized_) ShowWindow(hwnd_, SW_MAXIMIZE);
        if (startupComplete_) SetFocus(script_->Editor().Handle());
    } else {
        // Restoring the window sends WM_SIZE with SIZE_RESTORED, which clears maximized_. The flag
        // is saved and put back, so a return to the Script page maximizes again.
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
    // OnSize is called directly, so the pages are laid out even when the size did not change.
    OnSize(client.right, client.bottom);
    // Wine leaves the frames and scroll bars of a shown page's controls
    // unpainted until told.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TfmMain::OnSize(int width, int height) {
    if (!pages_) return;
    // The tab control fills the client area. TCM_ADJUSTRECT with FALSE gives its display area, and
    // every page is moved into that area and laid out, hidden pages too, so a later switch shows
    // them at the right size.
    MoveWindow(pages_, 0, 0, width, height, TRUE);
    RECT inner{0, 0, width, height};
    SendMessageW(pages_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inner));
    const int w = inner.right - inner.left;
    const int h = inner.bottom - inner.top;
    for (Page* p : pageWindows_) {
        if (!p) continue;
        MoveWindow(p->Handle(), inner.left, inner.top, w, h, TRUE);
        p->Layout(w, h);
    }
}

// ---------------------------------------------------------------- messages

LRESULT TfmMain::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            // SIZE_MINIMIZED leaves the flag as it is.
            if (wp == SIZE_RESTORED) maximized_ = false;
            else if (wp == SIZE_MAXIMIZED) maximized_ = true;
            OnSize(LOWORD(lp), HIWORD(lp));
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are used by the system, so they are masked off.
            switch (wp & 0xFFF0) {
                case SC_MINIMIZE:
                    if (settings_.dravnik.minToTray) {
                        // The window is hidden instead of minimized, and returning 0 skips the
                        // default minimize.
                        if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
                        return 0;
                    }
                    break;
                case SC_MAXIMIZE: {
                    // The size before maximizing is kept for restoring the Script page.
                    RECT r{};
                    GetWindowRect(hwnd_, &r);
                    scriptWidth_ = r.right - r.left;
                    scriptHeight_ = r.bottom - r.top;
                    break;
                }
                default:
                    break;
            }
            return FormWindow::OnMessage(msg, wp, lp);
        case WM_GETMINMAXINFO:
            LimitScriptPageSize(*reinterpret_cast<MINMAXINFO*>(lp));
            return 0;
        case WM_NCLBUTTONDBLCLK:
            // A double-click on the caption toggles maximize, so the current size is saved first.
            if (wp == HTCAPTION) {
                RECT r{};
                GetWindowRect(hwnd_, &r);
                scriptWidth_ = r.right - r.left;
                scriptHeight_ = r.bottom - r.top;
            }
            return FormWindow::OnMessage(msg, wp, lp);
        case WM_NCHITTEST: {
            const LRESULT hit = FormWindow::OnMessage(msg, wp, lp);
            // Only the Script page can be resized or maximized.
            if (page_ != kScriptPage && hit >= HTMAXBUTTON && hit <= HTBOTTOMRIGHT) return HTCAPTION;
            return hit;
        }
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            // Only a page change of the page control is acted on here.
            if (n->hwndFrom == pages_ && n->code == TCN_SELCHANGE)
                SelectPage(static_cast<int>(SendMessageW(pages_, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_INITMENUPOPUP:
            // The menu states are refreshed just before any menu opens.
            menus_.Refresh(State());
            return 0;
        case WM_TIMER:
            // Timers other than the tab timer are ignored here.
            if (wp == timer::kTabs) OnTabTimer();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
            return 0;
        case WM_HSCROLL:
            // A track bar of a page moved.
            if (lp) OnCommand(0, kControlScrolled, reinterpret_cast<HWND>(lp));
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
            // Closing goes through Shutdown instead of the default handling.
            Shutdown(true);
            return 0;
        case WM_DESTROY:
            // The tray icon is removed before quitting.
            if (trayAdded_) ShowTrayIcon(false);
            PostQuitMessage(0);
            return 0;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

void TfmMain::OnDropFiles(WPARAM dropped) {
    const auto drop = reinterpret_cast<HDROP>(dropped);
    // Only the first dropped file is used. Its length is asked for first, and the buffer holds one
    // more character for the null.
    const UINT n = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring name(n + 1, L'\0');
    DragQueryFileW(drop, 0, name.data(), n + 1);
    name.resize(n);
    // The drop handle is released before the file is loaded.
    DragFinish(drop);
    if (!name.empty()) script_->LoadIntoCurrent(Narrow(name));
}

// ---------------------------------------------------------------- the host's view

std::wstring TfmMain::TitleWord() {
    // The renamed word is used when renaming is turned on.
    return settings_.dravnik.renameSelf ? Widen(settings_.dravnik.renameSelfTo) : Widen(kProductWord);
}

POINT TfmMain::HintPlace() { return script_->BelowStrip(); }

LogWindowPlacement TfmMain::LogPlacement() {
    LogWindowPlacement p;
    p.rememberPosition = (settings_.dravnik.saveWinPosition & winpos::kMainWindow) != 0;
    // The four values are left, top, width and height, in that order.
    const std::array<int, 4> pos = ParseLogPos(settings_.dravnik.logPos);
    p.left = pos[0];
    p.top = pos[1];
    p.width = pos[2];
    p.height = pos[3];
    GetWindowRect(hwnd_, &p.mainWindow);
    p.stayOnTop = settings_.dravnik.logWindowOnTop;
    return p;
}

std::optional<std::uint32_t> TfmMain::TableRecordId(bool lastTarget, int record) {
    return clientPanel_->TableRecordId(lastTarget, record);
}

bool TfmMain::LoadScript(int callerSlot, const std::string& slotText, const std::string& file) {
    (void)callerSlot;
    // The Script page does the loading and returns its result.
    return script_->LoadScript(slotText, file);
}

}  // namespace dravnik::ui
