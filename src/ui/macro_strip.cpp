/*
 * Implements the macro strip and the editor for one macro. MacroStrip::Build sizes a top-centred
 * popup to the screen, adds one button per macro, loads the macros from the settings file into
 * context_.settings.macros and captions each button from them. It then creates the
 * MacroOptionsWindow, whose onOk stores the edited macro back into those settings and re-captions
 * its button. A left click types that button's macro into the work window through
 * tools::TypeMacro, and a right click opens Edit for it. Toggle starts a timer whose ticks fold
 * the strip with SetHeight once the pointer has stayed away, and unfold it when the pointer
 * returns.
 */
#include "ui/macro_strip.h"

#include <algorithm>
#include <vector>

#include "platform/win32/text_win.h"
#include "tools/input_texts.h"
#include "tools/text_macro.h"
#include "ui/menu_ids.h"
#include "ui/responsive_wait.h"
#include "ui/settings_file.h"
#include "ui/tool_texts.h"
#include "ui/ui_host.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// Ten ticks of 100 ms each, so the strip folds about one second after the pointer has left it.
constexpr int kCountdownTicks = 10;
constexpr UINT kCountdownMs = 100;

// Splits only on "\r\n" and keeps empty pieces: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a",""},
// and "" gives {""}. A lone "\n" stays inside its line.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return lines;
        start = end + 2;
    }
}

}  // namespace

// ---------------------------------------------------------------- Options

MacroOptionsWindow::MacroOptionsWindow(HINSTANCE instance, HWND owner, ControlDirectory& controls)
    : FloatingWindow(instance, owner, Placement::ScreenCentre), controls_(controls) {}

// The window starts at 300x170; Layout moves the controls once WM_SIZE reports a new client size.
// The four input fields are also registered in controls_ under these names.
bool MacroOptionsWindow::Build() {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 300, 170);
    Class cls;
    cls.name = L"TfmMacroOptions";
    if (!Create(cls, L"Options", place)) return false;
    AddControl(L"STATIC", L"Button Name:", SS_LEFT, 8, 10, 90, 16);
    name_ = AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 100, 7, 120, 21, cmd::kMacroOptionsName,
                       WS_EX_CLIENTEDGE);
    lines_ = AddControl(L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                        8, 34, 284, 64, cmd::kMacroOptionsLines, WS_EX_CLIENTEDGE);
    enter_ = AddControl(L"BUTTON", L"Press [Enter]", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 106, 120, 18, cmd::kMacroOptionsEnter);
    pauseLabel_ = AddControl(L"STATIC", L"Pause", SS_LEFT, 140, 108, 50, 16);
    pause_ = AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 192, 105, 100, 21, cmd::kMacroOptionsPause,
                        WS_EX_CLIENTEDGE);
    ok_ = AddControl(L"BUTTON", L"Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 132, 136, 76, 26, cmd::kMacroOptionsOk);
    cancel_ = AddControl(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 216, 136, 76, 26, cmd::kMacroOptionsCancel);
    controls_.Add("edMacroName", name_);
    controls_.Add("mmMacroLines", lines_);
    controls_.Add("cbMacroEnter", enter_);
    controls_.Add("edMacroPause", pause_);
    return true;
}

// The text field takes what the window gains; the rest keeps to the corners.
void MacroOptionsWindow::Layout(int width, int height) {
    if (!lines_) return;
    // The multi-line field takes all the extra room, with minimums of 60 by 30. For a client area
    // 140 high it is 34 high, the check row sits at 76 and the buttons at 106.
    MoveWindow(lines_, 8, 34, std::max(width - 16, 60), std::max(height - 106, 30), TRUE);
    // Clamped so the check row never climbs above y = 64, even in a very small window.
    const int row = std::max(height - 64, 64);
    MoveWindow(enter_, 8, row, 120, 18, TRUE);
    MoveWindow(pauseLabel_, 140, row + 2, 50, 16, TRUE);
    MoveWindow(pause_, 192, row - 1, 100, 21, TRUE);
    // Ok and Cancel stay anchored to the bottom-right corner: 76 wide, with 8 pixels between them
    // and from the edges.
    MoveWindow(ok_, width - 168, height - 34, 76, 26, TRUE);
    MoveWindow(cancel_, width - 84, height - 34, 76, 26, TRUE);
}

// macro_ keeps the index that Ok later passes to onOk.
void MacroOptionsWindow::Edit(int macro, const MacroSettings& m) {
    Show();
    macro_ = macro;
    SetWindowTextW(name_, Widen(m.name).c_str());
    std::wstring text;
    // Joins the stored lines with "\r\n". For {"hi","",""} this gives "hi\r\n\r\n", which the loop
    // below trims to "hi". Empty lines between filled ones are kept.
    for (std::size_t i = 0; i < m.lines.size(); ++i) text += (i ? L"\r\n" : L"") + Widen(m.lines[i]);
    // Trailing empty lines are no lines.
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) text.resize(text.size() - 2);
    SetWindowTextW(lines_, text.c_str());
    SendMessageW(enter_, BM_SETCHECK, m.enter ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowTextW(pause_, Widen(m.pause).c_str());
    SetForegroundWindow(hwnd_);
    SetFocus(name_);
}

// Measures with the window's font in a borrowed DC and drops the last character until the name is
// no wider in pixels than kMacroPlaceholder. An empty name stays empty. The DC gets its old font
// back before it is released.
std::wstring MacroOptionsWindow::CutToPlaceholder(std::wstring name) {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, Font());
    auto width = [dc](const std::wstring& text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    const LONG limit = width(kMacroPlaceholder);
    while (!name.empty() && width(name) > limit) name.pop_back();
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return name;
}

// Reads the macro back from the controls. The multi-line field is cleared and the window hidden
// before onOk runs, so onOk sees the window already closed.
void MacroOptionsWindow::Ok() {
    MacroSettings m;
    m.enter = SendMessageW(enter_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    m.name = Narrow(CutToPlaceholder(WindowTextOf(name_)));
    m.pause = Narrow(WindowTextOf(pause_));
    const std::vector<std::wstring> lines = Lines(WindowTextOf(lines_));
    // Fills m.lines in order, up to its own size and up to the number of typed lines. Typed lines
    // beyond that are dropped, and each line is cut to its first 255 bytes after narrowing.
    for (std::size_t i = 0; i < m.lines.size() && i < lines.size(); ++i) m.lines[i] = Narrow(lines[i]).substr(0, 255);
    SetWindowTextW(lines_, L"");
    Hide();
    if (onOk) onOk(macro_, m);
}

LRESULT MacroOptionsWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            // IDOK and IDCANCEL take the same paths as the window's own Ok and Cancel buttons.
            if (LOWORD(wp) == cmd::kMacroOptionsOk || LOWORD(wp) == IDOK) Ok();
            else if (LOWORD(wp) == cmd::kMacroOptionsCancel || LOWORD(wp) == IDCANCEL) Hide();
            return 0;
        case WM_SIZE:
            // WM_SIZE packs the new client width and height into the low and high words of lp.
            Layout(LOWORD(lp), HIWORD(lp));
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

// ---------------------------------------------------------------- the strip

MacroStrip::MacroStrip(PageContext& context, Links links)
    : FormWindow(context.instance, context.main), context_(context), links_(std::move(links)) {}

// The collapse timer belongs to hwnd_, so it is killed only if the window was ever created.
MacroStrip::~MacroStrip() {
    if (hwnd_) KillTimer(hwnd_, timer::kMacroStripCollapse);
}

// The button count depends on the screen width. The strip is count_ buttons wide, centred
// horizontally, and clamped to x = 0 if it is wider than the screen.
bool MacroStrip::Build() {
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    count_ = tools::MacroButtonCount(screen);
    Place place;
    place.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    place.style = WS_POPUP | WS_CLIPCHILDREN;
    place.width = count_ * tools::kMacroButtonWidth;
    place.height = kMacroStripHeight;
    place.x = std::max(0, (screen - place.width) / 2);
    place.y = 0;
    Class cls;
    cls.name = L"TfmMacros";
    if (!Create(cls, L"Macros", place)) return false;
    for (int k = 0; k < count_; ++k)
        AddControl(L"BUTTON", kMacroPlaceholder, BS_PUSHBUTTON, k * tools::kMacroButtonWidth, 0, tools::kMacroButtonWidth,
                   kMacroStripHeight, cmd::kMacroButtonFirst + k);
    // The macros as the settings file holds them now.
    if (links_.settingsPath) LoadMacroMessages(*context_.platform.files, links_.settingsPath(), context_.settings.macros);
    for (int k = 0; k < count_; ++k) ShowCaption(k);
    options_ = std::make_unique<MacroOptionsWindow>(instance_, context_.main, context_.controls);
    // The lambda captures this; options_ is owned by the strip, so the callback cannot outlive it.
    options_->onOk = [this](int macro, const MacroSettings& m) {
        context_.settings.macros[static_cast<std::size_t>(macro)] = m;
        ShowCaption(macro);
    };
    return true;
}

// A macro without a name shows the placeholder caption.
void MacroStrip::ShowCaption(int macro) {
    const std::string& name = context_.settings.macros[static_cast<std::size_t>(macro)].name;
    SetWindowTextW(GetDlgItem(hwnd_, cmd::kMacroButtonFirst + macro),
                   name.empty() ? kMacroPlaceholder : Widen(name).c_str());
}

// Builds the window on the first call, and shows nothing if Build fails. Hiding also stops the
// countdown and closes the options window.
void MacroStrip::Toggle() {
    if (!hwnd_ && !Build()) return;
    if (Visible()) {
        KillTimer(hwnd_, timer::kMacroStripCollapse);
        ShowWindow(hwnd_, SW_HIDE);
        if (options_) options_->Hide();
        return;
    }
    // The strip may have been hidden while folded, so it reopens at full height with a fresh
    // countdown. It is shown and raised without taking activation.
    SetHeight(kMacroStripHeight);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    countdown_ = kCountdownTicks;
    SetTimer(hwnd_, timer::kMacroStripCollapse, kCountdownMs, nullptr);
}

void MacroStrip::SetHeight(int clientHeight) {
    // Any height below kMacroStripHeight counts as folded; OnCountdown reads this to decide
    // whether to unfold.
    folded_ = clientHeight < kMacroStripHeight;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // The value is applied as the window height while the width is kept. Build gives the strip
    // only WS_POPUP, without caption or border styles.
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, clientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pointer over the strip opens it and starts the countdown again; ten
// ticks after it left, the strip folds.
void MacroStrip::OnCountdown() {
    // Runs on every 100 ms tick while the strip is shown.
    POINT at{};
    RECT r{};
    GetCursorPos(&at);
    GetWindowRect(hwnd_, &r);
    if (PtInRect(&r, at)) {
        if (folded_) SetHeight(kMacroStripHeight);
        countdown_ = kCountdownTicks;
        return;
    }
    // Counts down only while the value is positive. The tenth tick away from the strip folds it,
    // and later ticks do nothing until the pointer returns and resets the count.
    if (countdown_ > 0 && --countdown_ == 0) SetHeight(kMacroStripFolded);
}

void MacroStrip::Type(int macro) {
    // While typing_ is set, any further request, such as a click handled while TypeMacro waits, is
    // dropped here.
    if (typing_ || macro < 0 || macro >= kMacroCount) return;
    // A missing workWindow link or a zero handle both lead to the "not found" error box.
    const platform::Hwnd target = links_.workWindow ? links_.workWindow() : 0;
    if (!target) {
        context_.host.ShowErrorBox(ErrorBoxText(ToolText(470, "UO not found")));
        return;
    }
    const MacroSettings& m = context_.settings.macros[static_cast<std::size_t>(macro)];
    tools::TextMacro text;
    text.enter = m.enter;
    text.pause = m.pause;
    text.lines = m.lines;
    typing_ = true;
    // A false result is always reported as a pause text that is not an integer.
    const bool typed = tools::TypeMacro(context_.platform, target, text, context_.engine.Options().SayLayout(),
                                        [](std::uint32_t ms) { WaitResponsive(ms); });
    typing_ = false;
    if (!typed) context_.host.ShowErrorBox(ErrorBoxText("'" + m.pause + "' is not a valid integer value"));
}

LRESULT MacroStrip::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wp);
            // Only BN_CLICKED from this strip's own button ids types a macro; the id minus
            // kMacroButtonFirst is the macro index.
            if (HIWORD(wp) == BN_CLICKED && id >= cmd::kMacroButtonFirst && id < cmd::kMacroButtonFirst + count_)
                Type(id - cmd::kMacroButtonFirst);
            return 0;
        }
        case WM_CONTEXTMENU: {
            // With WM_CONTEXTMENU, wp is the window that was right-clicked; its control id maps to
            // the macro index in the same way as a click does.
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(wp));
            if (id >= cmd::kMacroButtonFirst && id < cmd::kMacroButtonFirst + count_ && options_)
                options_->Edit(id - cmd::kMacroButtonFirst,
                               context_.settings.macros[static_cast<std::size_t>(id - cmd::kMacroButtonFirst)]);
            return 0;
        }
        case WM_TIMER:
            if (wp == timer::kMacroStripCollapse) OnCountdown();
            return 0;
        case WM_MOUSEACTIVATE:
            // A click types into the client; the client keeps the focus.
            return MA_NOACTIVATE;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
