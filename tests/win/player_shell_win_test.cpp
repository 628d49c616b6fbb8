// dravnik.exe as a new player meets it: hints that stay on screen for their
// time where they belong, tab captions the marks leave readable, script
// files from the command line and from a drop, a renamed slot's log page,
// a Script page that keeps its controls apart, every setting reachable
// from a control, the help windows, the demo script, and a screenshot of
// every page and of the Options window.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "support/all_commands.h"
#include "support/settings_controls.h"
#include "ui/ini_file.h"
#include "ui/main_window.h"
#include "ui/menu_ids.h"
#include "ui/options_window.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::SaveShot;
using test::Command;

std::wstring Folder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"a.txt", L"b.txt"});
}

// A settings file that skips the About window of a first start.
void Settings(const std::wstring& folder, const std::string& more = "") {
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", "[Dravnik]\r\nFl=23200\r\n" + more));
}

void Wait(unsigned ms) { test::WaitFor([] { return false; }, ms); }

RECT Rect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// A visible hint window of any program whose text passes the test.
template <typename Pred>
HWND FindHint(Pred pred) {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"TRxHintWindow", nullptr); w;
         w = FindWindowExW(nullptr, w, L"TRxHintWindow", nullptr))
        if (IsWindowVisible(w) && pred(test::WindowText(w))) return w;
    return nullptr;
}
HWND HintWith(const std::wstring& text) {
    return FindHint([&](const std::wstring& t) { return t.find(text) != std::wstring::npos; });
}

platform::Image24 Capture(const RECT& r) {
    platform::win32::Win32Platform platform;
    platform::Image24 image;
    platform.Get().screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image);
    return image;
}

bool Dark(platform::Colour c) {
    return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
}

// The rows of a screen rectangle that hold dark (text) pixels: how many,
// and the first and last.
struct Ink {
    int pixels = 0;
    int top = -1;
    int bottom = -1;
};
Ink InkIn(const RECT& r) {
    const platform::Image24 image = Capture(r);
    Ink ink;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            if (!Dark(image.At(x, y))) continue;
            ++ink.pixels;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

struct Main {
    HWND main = nullptr;
    HWND editor = nullptr;
    HWND strip = nullptr;
};
Main Show(DravnikProgram& program) {
    SetCursorPos(0, 0);
    Main m;
    m.main = program.WaitForMain();
    if (!m.main) return m;
    m.editor = test::Control(m.main, ui::cmd::kEditor);
    m.strip = test::Control(m.main, ui::cmd::kTabStrip);
    return m;
}

// ---------------------------------------------------------------- hints

// The file-name hint of a tab stays below the strip for its 16 ticks of
// 200 ms while the pointer rests on the tab, then goes.
TEST(PlayerShell, ATabsFileNameHintStaysBelowTheStripForItsTime) {
    const std::wstring folder = Folder(L"player-tabhint");
    Settings(folder, "ShowScriptNames=1\r\n");
    ASSERT_TRUE(test::WriteTextFile(folder + L"a.txt", "msg a\r\n"));
    DravnikProgram program(L"/sa.txt", folder);
    const Main m = Show(program);
    ASSERT_NE(m.strip, nullptr);
    const RECT tab = test::TabItemRect(m.strip, 0);
    HWND hint = nullptr;
    for (int attempt = 0; attempt < 3 && !hint; ++attempt) {
        test::MovePointer({(tab.left + tab.right) / 2, tab.top + 3 + attempt});
        test::WaitFor([&] { return (hint = HintWith(L"a.txt")) != nullptr; }, 2000);
    }
    ASSERT_NE(hint, nullptr) << "no hint with the file name";
    EXPECT_EQ(test::WindowText(hint), L"a.txt");
    const RECT strip = Rect(m.strip);
    EXPECT_EQ(Rect(hint).top, strip.bottom + 8);
    EXPECT_EQ(Rect(hint).left, strip.left);
    Wait(1500);
    EXPECT_TRUE(IsWindowVisible(hint)) << "gone before its time";
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(hint); }, 5000)) << "never goes";
    test::MovePointer({0, 0});
    EXPECT_EQ(program.Close(), 0);
}

// A command's tooltip shows the statement under the caret for its time,
// wherever the pointer is.
TEST(PlayerShell, ACommandTooltipStaysBelowTheStripForItsTime) {
    const std::wstring folder = Folder(L"player-tooltip");
    Settings(folder, "[Script]\r\nShowCommandHint=1\r\n");
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.editor, nullptr);
    SetWindowTextW(m.editor, L"move 10 20");
    PostMessageW(m.editor, WM_KEYUP, VK_RIGHT, static_cast<LPARAM>(0xC0000001u));
    HWND hint = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (hint = HintWith(L"move <coord> [abs]")) != nullptr; }, 3000));
    EXPECT_EQ(Rect(hint).top, Rect(m.strip).bottom + 8);
    Wait(1500);
    EXPECT_TRUE(IsWindowVisible(hint)) << "gone before its time";
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(hint); }, 5000)) << "never goes";
    EXPECT_EQ(program.Close(), 0);
}

// Messages to the hint window show just below the tab strip, not below the
// whole window.
TEST(PlayerShell, MessageHintsShowJustBelowTheTabStrip) {
    const std::wstring folder = Folder(L"player-msghint");
    Settings(folder, "OutputMessagesTo=1\r\nAutoOpenLog=0\r\n");
    ASSERT_TRUE(test::WriteTextFile(folder + L"a.txt", "msg hello\r\nwait 5000\r\nend_script\r\n"));
    DravnikProgram program(L"/sa.txt /r0", folder);
    const Main m = Show(program);
    ASSERT_NE(m.strip, nullptr);
    HWND hint = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (hint = HintWith(L"hello")) != nullptr; }, 5000));
    EXPECT_EQ(Rect(hint).top, Rect(m.strip).bottom);
    EXPECT_EQ(Rect(hint).left, Rect(m.strip).left);
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- tabs

// Every tab shows its digits whole above its run marks, the ones that are
// not selected (and lower) too.
TEST(PlayerShell, UnselectedTabCaptionsAreNotCoveredByTheMarks) {
    const std::wstring folder = Folder(L"player-captions");
    Settings(folder);
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.strip, nullptr);
    Command(m.main, ui::cmd::kAddTab);
    Command(m.main, ui::cmd::kAddTab);
    SetForegroundWindow(m.main);
    Wait(300);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const RECT tab = test::TabItemRect(m.strip, index);
        ASSERT_GT(tab.bottom, tab.top);
        // The caption above the band of the marks.
        const Ink ink = InkIn({tab.left + 2, tab.top, tab.right - 2, tab.bottom - 6});
        EXPECT_GE(ink.pixels, 6);
        EXPECT_GE(ink.bottom - ink.top + 1, 6) << "digits cut: rows " << ink.top << " to " << ink.bottom;
        // The marks below it.
        const platform::Image24 band = Capture({tab.left, tab.bottom - 6, tab.right, tab.bottom});
        int green = 0;
        for (int y = 0; y < band.Height(); ++y)
            for (int x = 0; x < band.Width(); ++x) green += band.At(x, y) == 0x00D629 ? 1 : 0;
        EXPECT_GE(green, 24);
    }
    EXPECT_EQ(program.Close(), 0);
}

TEST(PlayerShell, TwoScriptFilesOnTheCommandLineLandInTwoTabs) {
    const std::wstring folder = Folder(L"player-twofiles");
    Settings(folder);
    ASSERT_TRUE(test::WriteTextFile(folder + L"a.txt", "msg a\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"b.txt", "msg b\r\n"));
    RemoveDirectoryW((folder + L"Scripts").c_str());
    DravnikProgram program(L"/sa.txt /sb.txt", folder);
    const Main m = Show(program);
    ASSERT_NE(m.strip, nullptr);
    // The folder the script dialogs start in is made.
    const DWORD scripts = GetFileAttributesW((folder + L"Scripts").c_str());
    EXPECT_TRUE(scripts != INVALID_FILE_ATTRIBUTES && (scripts & FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(test::WindowText(m.strip), L"0,1");
    EXPECT_EQ(test::WindowText(m.editor), L"msg b");
    SendMessageW(m.strip, TCM_SETCURFOCUS, 0, 0);
    EXPECT_EQ(test::WindowText(m.editor), L"msg a");
    EXPECT_EQ(program.Close(), 0);
}

// The open pop-up menu of a process.
HWND PopupMenuOf(DWORD pid) {
    HWND found = nullptr;
    test::WaitFor([&] {
        for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
             w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
            DWORD p = 0;
            GetWindowThreadProcessId(w, &p);
            if (p == pid && IsWindowVisible(w)) found = w;
        }
        return found != nullptr;
    });
    return found;
}

struct FindText {
    std::wstring text;
    HWND found = nullptr;
};
BOOL CALLBACK VisitText(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<FindText*>(lp);
    if (test::WindowText(h) != f->text) return TRUE;
    f->found = h;
    return FALSE;
}

// The tab menu's "Rename": the panel shows "1 ->" (a repaint of the
// buttons below it leaves it alone); the slot goes on under its new number
// and its log lines reach its page.
TEST(PlayerShell, ARenamedSlotKeepsItsLabelShownAndItsLogPage) {
    const std::wstring folder = Folder(L"player-rename");
    Settings(folder);
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.strip, nullptr);
    Command(m.main, ui::cmd::kAddTab);
    SetWindowTextW(m.editor, L"log renamed line\r\nend_script");
    FindText label{L"1 ->"};
    for (int attempt = 0; attempt < 3 && !(label.found && IsWindowVisible(label.found)); ++attempt) {
        const RECT tab = test::TabItemRect(m.strip, 1);
        POINT at{(tab.left + tab.right) / 2, tab.top + 4};
        ScreenToClient(m.strip, &at);
        PostMessageW(m.strip, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        HWND menu = PopupMenuOf(program.ProcessId());
        ASSERT_NE(menu, nullptr) << "no tab menu";
        // Remove, Clear, Rename.
        for (int i = 0; i < 3; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        test::WaitFor([&] {
            EnumChildWindows(m.main, VisitText, reinterpret_cast<LPARAM>(&label));
            return label.found && IsWindowVisible(label.found);
        }, 2000);
    }
    ASSERT_TRUE(label.found && IsWindowVisible(label.found)) << "no rename panel";
    // The buttons under the panel paint again, as when the pointer passes.
    for (int id : {ui::cmd::kAddTab, ui::cmd::kRemoveTab, ui::cmd::kDelayField, ui::cmd::kStepBox}) {
        HWND under = test::Control(m.main, id);
        RedrawWindow(under, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    SetForegroundWindow(m.main);
    Wait(300);
    EXPECT_GE(InkIn(Rect(label.found)).pixels, 8) << "the label is painted over";

    SetWindowTextW(test::Control(m.main, ui::cmd::kRenameEdit), L"5");
    Command(m.main, ui::cmd::kRenameOk);
    EXPECT_EQ(test::WindowText(m.strip), L"0,5");
    Command(m.main, ui::cmd::kStartStopCurrent);
    HWND log = program.WaitForWindow(L"Log Window");
    ASSERT_NE(log, nullptr);
    // Page "M" and the slot's own page both hold the line.
    int pages = 0;
    test::WaitFor([&] {
        pages = 0;
        for (HWND memo = FindWindowExW(log, nullptr, L"Edit", nullptr); memo;
             memo = FindWindowExW(log, memo, L"Edit", nullptr))
            pages += test::WindowText(memo).find(L"renamed line") != std::wstring::npos ? 1 : 0;
        return pages == 2;
    });
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- the Script page

bool Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// However small the user makes it, the controls of the Script page stand
// apart; the line panel and the work window's handle stay off the editor
// and its scroll bar; after a resize by the border the buttons are drawn.
TEST(PlayerShell, TheScriptPageKeepsItsControlsApartAndDrawnWhenResized) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"player-minsize");
    Settings(folder);
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    SetWindowPos(m.main, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    const RECT frame = Rect(m.main);
    EXPECT_GT(frame.right - frame.left, 120) << "no minimum width";
    EXPECT_GT(frame.bottom - frame.top, 90) << "no minimum height";
    const int row[] = {ui::cmd::kAddTab,  ui::cmd::kRemoveTab,   ui::cmd::kDelayField,
                       ui::cmd::kStepBox, ui::cmd::kPauseButton, ui::cmd::kStartButton};
    for (int a : row)
        for (int b : row)
            if (a < b) {
                EXPECT_FALSE(Overlap(Rect(test::Control(m.main, a)), Rect(test::Control(m.main, b)))) << a << " " << b;
            }
    const RECT editor = Rect(m.editor);
    EXPECT_GT(editor.bottom - editor.top, 40);
    HWND line = test::Control(m.main, ui::cmd::kLinePanel);
    HWND handle = test::Control(m.main, ui::cmd::kWorkWindowLabel);
    for (HWND w : {line, handle}) {
        EXPECT_FALSE(Overlap(Rect(w), editor));
        EXPECT_FALSE(Overlap(Rect(w), Rect(m.strip)));
        EXPECT_TRUE(IsWindowVisible(w));
    }
    EXPECT_EQ(test::WindowText(handle), std::to_wstring(reinterpret_cast<std::uintptr_t>(sim.Window())));

    // Bigger again: the start button is drawn, caption and all.
    SetWindowPos(m.main, nullptr, 0, 0, 640, 520, SWP_NOMOVE | SWP_NOZORDER);
    SetForegroundWindow(m.main);
    Wait(400);
    HWND start = test::Control(m.main, ui::cmd::kStartButton);
    const platform::Image24 button = Capture(Rect(start));
    int differs = 0;
    for (int y = 0; y < button.Height(); ++y)
        for (int x = 0; x < button.Width(); ++x) differs += button.At(x, y) != button.At(0, button.Height() / 2) ? 1 : 0;
    EXPECT_GT(differs, 20) << "a blank button";
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- settings

std::string KeyOf(const std::wstring& ini, std::string_view section, std::string_view key) {
    const ui::IniFile file = ui::IniFile::Parse(test::ReadTextFile(ini));
    return std::string(file.Get(section, key).value_or("<none>"));
}

// How the test works a control of a row, and the value saved after it.
struct ControlDriver {
    std::string_view control;
    bool inOptions;  // in the Options window, else on a page of the main window
    int id;
    enum Action { Text, KeyDown, Select, Click } action;
    const wchar_t* text;  // Text: the new text; KeyDown: the key; Select: the entry's index
    std::string_view key;
    std::string_view saved;
    int switchedOn = 0;  // a control clicked before and after, that enables it
    // A control of another window: its title, and the command that opens it.
    const wchar_t* window = nullptr;
    int opener = 0;
};
const ControlDriver kDrivers[] = {
    {"seTabSize", false, ui::cmd::kTabSizeField, ControlDriver::Text, L"7", "TabSize", "7"},
    {"eScriptDelayDef", false, ui::cmd::kNewScriptDelayField, ControlDriver::Text, L"250", "ScriptDelayDef", "250"},
    {"edPauseNil", false, ui::cmd::kEmptyLineDelayField, ControlDriver::Text, L"5", "PauseNil", "5"},
    {"seSendExDelayDef", false, ui::cmd::kSendExDelayField, ControlDriver::Text, L"15", "SendExDelayDef", "15"},
    {"seMouseClicksDelay", false, ui::cmd::kMouseClicksDelayField, ControlDriver::Text, L"20", "MouseClicksDelay",
     "20"},
    {"tbScriptPriority", false, ui::cmd::kPrioritySlider, ControlDriver::KeyDown, reinterpret_cast<const wchar_t*>(VK_LEFT),
     "ScriptPriority", "1"},
    {"cbClientVersion", false, ui::cmd::kClientVersionList, ControlDriver::Select, reinterpret_cast<const wchar_t*>(2),
     "Number", "2"},
    {"edLogLimitMb", true, ui::cmd::kLogLimitField, ControlDriver::Text, L"7", "LogLimitMb", "7"},
    {"edRenameSelfTo", true, ui::cmd::kRenameToField, ControlDriver::Text, L"Calculator", "RenameSelfTo", "Calculator"},
    {"gbOutputMessagesTo", true, ui::OptionsWindow::kHint, ControlDriver::Click, nullptr, "OutputMessagesTo", "1"},
    {"cbOutputMessagesToLogAlso", true, ui::OptionsWindow::kLogAlso, ControlDriver::Click, nullptr,
     "OutputMessagesToLogAlso", "0"},
    {"cbEnableHK", false, ui::cmd::kEnableHotkeys, ControlDriver::Click, nullptr, "EnableHK", "0"},
    {"ed0", false, ui::cmd::kClickerIntervalFirst, ControlDriver::Text, L"750", "Interval_m", "750"},
    {"edScr", false, ui::cmd::kScreenshotPath, ControlDriver::Text, L"D:\\shots\\", "Path", "D:\\shots\\"},
    {"Edit1", false, ui::cmd::kAutoMoveDelay, ControlDriver::Text, L"400", "Delay", "400"},
    {"cbGMPageAlarm", false, ui::cmd::kGmPageBeep, ControlDriver::Click, nullptr, "GMPageAlarm", "0",
     ui::cmd::kGmPageFlash},
    {"tbUOPriority", false, ui::cmd::kClientPriority, ControlDriver::KeyDown,
     reinterpret_cast<const wchar_t*>(VK_LEFT), "UOPriority", "1"},
    {"cbSUOMin", false, ui::cmd::kStartMinimized, ControlDriver::Click, nullptr, "StartUOMinimized", "1"},
    {"StartUOOnly", false, ui::cmd::kStartOnly, ControlDriver::Click, nullptr, "StartUOOnly", "1"},
    {"SEHour", false, ui::cmd::kAlarmHour, ControlDriver::Text, L"7", "Hour", "7"},
    {"pCPchekbokses", false, ui::cmd::kCaptionBoxFirst, ControlDriver::Click, nullptr, "ShowStat", "64", 0,
     L"Char parameters", ui::cmd::kCharParams},
    {"Char Parameters window", false, ui::cmd::kCharLayoutFirst + 6, ControlDriver::Click, nullptr,
     "TypeCharParamsForm", "64", 0, L"Char parameters", ui::cmd::kCharParams},
    {"last-object table", false, ui::cmd::kLastObjectAdd, ControlDriver::Click, nullptr, "LastObjectNum", "1,", 0,
     L"Char parameters", ui::cmd::kCharParams},
    {"last-target table", false, ui::cmd::kLastTargetAdd, ControlDriver::Click, nullptr, "LastTargetNum", "1,", 0,
     L"Char parameters", ui::cmd::kCharParams},
    {"Custom Client window", false, ui::cmd::kCustomFieldFirst + 4, ControlDriver::Text, L"4096", "CP", "4096", 0,
     L"Custom Client", ui::cmd::kCustomClient},
};

// Every command and control that the table gives a key changes that key in
// dravnik.exe: worked once, then "Save settings" writes another value.
TEST(PlayerShell, EverySettingWithAnEffectHasAControlThatChangesIt) {
    const std::wstring folder = Folder(L"player-settings");
    Settings(folder);
    const std::wstring ini = folder + L"dravnik.ini";
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    const test::AllCommands commands;
    Command(m.main, ui::cmd::kSaveOptions);

    const auto command = [&](std::string_view section, std::string_view key, std::string_view name) {
        SCOPED_TRACE(std::string(name));
        const int id = commands.IdOf(name);
        ASSERT_NE(id, 0);
        const std::string before = KeyOf(ini, section, key);
        Command(m.main, id);
        Command(m.main, ui::cmd::kSaveOptions);
        EXPECT_NE(KeyOf(ini, section, key), before) << "[" << section << "] " << key;
    };
    for (const test::SettingControl& row : test::kSettingControls)
        if (row.owner.empty() && row.by == test::ChangedBy::Command) command(row.section, row.key, row.control);
    for (const test::ExtraCommand& extra : test::kMoreCommands)
        if (!extra.asks) command(extra.section, extra.key, extra.command);
    // The caption shows the running scripts no more, so the renaming text
    // shows.
    Command(m.main, ui::cmd::kShowRunningOnTaskbar);
    // Nor the cursor readout that "Relative" turned on.
    Command(m.main, ui::cmd::kShowCoordsRelative);
    // No read-error policy: the GM page monitor, started for a moment below
    // without a client to read, then neither unticks itself nor shows a box.
    const std::pair<int, int> policies[] = {{4, ui::cmd::kReadErrorMessage},
                                            {2, ui::cmd::kReadErrorPause},
                                            {1, ui::cmd::kReadErrorStop}};
    for (const auto& [bit, id] : policies)
        if (std::stoi("0" + KeyOf(ini, "Dravnik", "ErrorReadCP")) & bit) Command(m.main, id);
    Command(m.main, ui::cmd::kSaveOptions);
    ASSERT_EQ(KeyOf(ini, "Dravnik", "ErrorReadCP"), "0");

    Command(m.main, ui::cmd::kShowPageFirst + 3);
    Command(m.main, ui::cmd::kOptions);
    HWND options = program.WaitForWindow(L"Options");
    ASSERT_NE(options, nullptr);
    for (const test::SettingControl& row : test::kSettingControls) {
        if (!row.owner.empty() || row.by != test::ChangedBy::Control) continue;
        SCOPED_TRACE(std::string(row.control));
        const auto driver = std::find_if(std::begin(kDrivers), std::end(kDrivers),
                                         [&](const ControlDriver& d) { return d.control == row.control; });
        ASSERT_NE(driver, std::end(kDrivers)) << "no way to work " << row.control << " here";
        HWND owner = driver->inOptions ? options : m.main;
        if (driver->window) {
            owner = program.WaitForWindow(driver->window, 500);
            if (!owner) {
                Command(m.main, driver->opener);
                owner = program.WaitForWindow(driver->window);
            }
            ASSERT_NE(owner, nullptr);
        }
        HWND control = driver->inOptions ? GetDlgItem(options, driver->id) : test::Control(owner, driver->id);
        ASSERT_NE(control, nullptr);
        if (driver->switchedOn) SendMessageW(test::Control(m.main, driver->switchedOn), BM_CLICK, 0, 0);
        switch (driver->action) {
            case ControlDriver::Text: SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(driver->text)); break;
            case ControlDriver::KeyDown: {
                const auto key = static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(driver->text));
                SendMessageW(control, WM_KEYDOWN, key, 1);
                break;
            }
            case ControlDriver::Select: {
                // As choosing an entry of the list: the selection, then its notice.
                const auto entry = static_cast<WPARAM>(reinterpret_cast<std::uintptr_t>(driver->text));
                SendMessageW(control, CB_SETCURSEL, entry, 0);
                SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(driver->id, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(control));
                break;
            }
            case ControlDriver::Click: SendMessageW(control, BM_CLICK, 0, 0); break;
        }
        if (driver->switchedOn) SendMessageW(test::Control(m.main, driver->switchedOn), BM_CLICK, 0, 0);
        Command(m.main, ui::cmd::kSaveOptions);
        EXPECT_EQ(KeyOf(ini, row.section, driver->key), driver->saved);
    }
    // The choice of client version is written with its text.
    EXPECT_EQ(KeyOf(ini, "Client", "Version"), "1.26.4e");
    // The caption follows the renaming text while renaming is on.
    EXPECT_EQ(test::WindowText(m.main), L"Calculator");
    // The tool windows the table opened would cover the Options window's picture.
    for (const wchar_t* title : {L"Custom Client", L"Char parameters"})
        if (HWND tool = program.WaitForWindow(title, 100)) SendMessageW(tool, WM_CLOSE, 0, 0);
    SetForegroundWindow(options);
    SaveShot(options, "options-window");
    EXPECT_EQ(program.Close(), 0);
}

// "On startup, turn on windows... Char Parameters" opens the character
// window at start, its button down.
TEST(PlayerShell, TheCharacterWindowOpensAtStartWhenAsked) {
    const std::wstring folder = Folder(L"player-autoopen");
    Settings(folder, "AutoOpenWin=2\r\n");
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    EXPECT_NE(program.WaitForWindow(L"Char parameters"), nullptr);
    EXPECT_EQ(SendMessageW(test::Control(m.main, ui::cmd::kCharParams), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- help

// The help texts are English on the English interface.
TEST(PlayerShell, HelpWindowsAreEnglish) {
    const std::wstring folder = Folder(L"player-help");
    Settings(folder);
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    for (const auto& [command, title, word] : {std::tuple{ui::cmd::kScriptHelp, L"Script language manual", L"MANUAL"},
                                               std::tuple{ui::cmd::kHistory, L"Help", L"Dravnik"}}) {
        Command(m.main, command);
        HWND window = program.WaitForWindow(title);
        ASSERT_NE(window, nullptr);
        const std::wstring text = test::ChildTextOfClass(window, L"Edit");
        EXPECT_NE(text.find(word), std::wstring::npos) << platform::win32::Narrow(title);
        // A Russian text is mostly Cyrillic; the English one quotes a few
        // Cyrillic examples.
        const auto cyrillic = std::count_if(text.begin(), text.end(), [](wchar_t c) { return c >= 0x410 && c <= 0x44F; });
        EXPECT_LT(cyrillic * 20, static_cast<std::ptrdiff_t>(text.size())) << platform::win32::Narrow(title);
    }
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- the demo

// The demo script of scripts/run reads the character and clicks the green
// square of the simulated client.
TEST(PlayerShell, TheDemoScriptReadsTheCharacterAndClicksTheGreenSquare) {
    test::SimClient::Options client;
    client.version = 20;  // the build the demo's settings choose
    // Where scripts/run puts it: no window of Dravnik's covers it.
    client.left = 600;
    client.top = 420;
    test::SimClient sim(client);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"player-demo");
    Settings(folder, "SaveWinPosition=4\r\nTop=20\r\nLeft=20\r\n[Client]\r\nNumber=20\r\n");
    const std::string demo = test::ReadTextFile(test::ProgramFolder() + L"Scripts\\demo.txt");
    ASSERT_FALSE(demo.empty()) << "no demo script beside the program";
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\demo.txt", demo));
    DravnikProgram program(L"/sScripts\\demo.txt /r0", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    ASSERT_TRUE(sim.WaitForRecords(WM_LBUTTONDOWN, 1, 10000)) << "the green square was never clicked";
    const auto down = sim.Records(WM_LBUTTONDOWN).front();
    EXPECT_EQ(down.lParam, static_cast<std::uint32_t>(MAKELPARAM(70, 10)));
    HWND log = program.WaitForWindow(L"Log Window");
    ASSERT_NE(log, nullptr);
    std::wstring lines;
    EXPECT_TRUE(test::WaitFor([&] {
        lines = test::ChildTextOfClass(log, L"Edit");
        return lines.find(L"Player: Bob   Hits: 85 / 90") != std::wstring::npos &&
               lines.find(L"Found the green square at 70 10") != std::wstring::npos;
    })) << platform::win32::Narrow(lines);
    SetForegroundWindow(m.main);
    Wait(300);
    SaveShot(m.main, "demo-running");
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- screenshots

// Every page, for the reviewer.
TEST(PlayerShell, ScreenshotsOfEveryPage) {
    const std::wstring folder = Folder(L"player-pages");
    Settings(folder);
    DravnikProgram program(L"", folder);
    const Main m = Show(program);
    ASSERT_NE(m.main, nullptr);
    SetWindowTextW(m.editor, L"// heal when low\r\nif hits < 40\r\n  send {F1} 'bandage self'\r\n  wait 2500\r\nend_if");
    const char* names[] = {"player-page-general", "player-page-script", "player-page-misc", "player-page-add"};
    for (int page = 0; page < 4; ++page) {
        Command(m.main, ui::cmd::kShowPageFirst + page);
        SetForegroundWindow(m.main);
        Wait(300);
        SaveShot(m.main, names[page]);
    }
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- the menus, in this process

// The main window made in the tests' own process, where its menus can be
// read (Wine keeps a menu in the process that made it).
class ShellHere {
public:
    explicit ShellHere(const std::wstring& folder, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"/i" + platform::win32::Narrow(folder + L"dravnik.ini")};
        for (std::string& a : more) args.push_back(std::move(a));
        main_ = std::make_unique<ui::TfmMain>(GetModuleHandleW(nullptr), platform_.Get(), std::move(args));
        created_ = main_->Create(SW_SHOW);
        Pump(200);
    }
    ~ShellHere() {
        main_.reset();
        // Its end posts a quit message to this thread: not ours to keep.
        MSG msg;
        Pump(100);
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    bool Created() const { return created_; }
    HWND Handle() const { return main_->MainHandle(); }
    static void Pump(unsigned ms) {
        const ULONGLONG end = GetTickCount64() + ms;
        do {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(1);
        } while (GetTickCount64() < end);
    }

private:
    platform::win32::Win32Platform platform_;
    std::unique_ptr<ui::TfmMain> main_;
    bool created_ = false;
};

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[512]{};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 512, MF_BYPOSITION);
    return text;
}

// A submenu of a menu by its caption.
HMENU Submenu(HMENU menu, const std::wstring& caption) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (ItemText(menu, i) == caption) return GetSubMenu(menu, i);
    return nullptr;
}

bool HasItem(HMENU menu, const std::wstring& caption) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (ItemText(menu, i) == caption) return true;
    return false;
}

// The reopen list shows the files of the command line and of a drop at
// once; the Settings and Help menus hold the options and the online manual.
TEST(PlayerShell, TheReopenMenuFollowsTheCommandLineAndADrop) {
    const std::wstring folder = Folder(L"player-reopen");
    Settings(folder);
    ASSERT_TRUE(test::WriteTextFile(folder + L"a.txt", "msg a\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"b.txt", "msg b\r\n"));
    const ShellHere shell(folder, {"/s" + platform::win32::Narrow(folder + L"a.txt")});
    ASSERT_TRUE(shell.Created());
    HMENU bar = GetMenu(shell.Handle());
    ASSERT_NE(bar, nullptr);
    HMENU reopen = Submenu(Submenu(bar, L"Script"), L"Reopen ...");
    ASSERT_NE(reopen, nullptr);
    ASSERT_EQ(GetMenuItemCount(reopen), 1);
    EXPECT_NE(ItemText(reopen, 0).find(L"a.txt"), std::wstring::npos);

    // A dropped file.
    const std::wstring b = folder + L"b.txt";
    HGLOBAL drop = GlobalAlloc(GHND, sizeof(DROPFILES) + (b.size() + 2) * sizeof(wchar_t));
    ASSERT_NE(drop, nullptr);
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::copy(b.begin(), b.end(), reinterpret_cast<wchar_t*>(files + 1));
    GlobalUnlock(drop);
    SendMessageW(shell.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ShellHere::Pump(100);
    ASSERT_EQ(GetMenuItemCount(reopen), 2);
    EXPECT_NE(ItemText(reopen, 0).find(L"b.txt"), std::wstring::npos);
    EXPECT_NE(ItemText(reopen, 1).find(L"a.txt"), std::wstring::npos);

    HMENU settings = Submenu(bar, L"Settings");
    ASSERT_NE(settings, nullptr);
    for (const wchar_t* item : {L"Indicate script process", L"Show 'timer' variable", L"Return mouse cursor after clicks",
                                L"Move cursor to a point of click", L"Stop script on unknown command",
                                L"Stop script if client is closed or hung", L"Show remaining waiting time"})
        EXPECT_TRUE(HasItem(settings, item)) << platform::win32::Narrow(item);
    EXPECT_TRUE(HasItem(Submenu(settings, L"On error reading character parameters..."), L"pause script"));
    EXPECT_TRUE(HasItem(Submenu(settings, L"Stay on top..."), L"Animal && Vendor"));
    EXPECT_TRUE(HasItem(Submenu(settings, L"Save positions of..."), L"Dravnik window"));
    EXPECT_TRUE(HasItem(Submenu(settings, L"On startup, turn on windows... "), L"Char Parameters"));
    EXPECT_TRUE(HasItem(Submenu(bar, L"Help"), L"Online manual"));
}

// Ctrl+F in a help text opens the find dialog on it.
TEST(PlayerShell, CtrlFFindsInTheHelpTexts) {
    const std::wstring folder = Folder(L"player-helpfind");
    Settings(folder);
    const ShellHere shell(folder);
    ASSERT_TRUE(shell.Created());
    SendMessageW(shell.Handle(), WM_COMMAND, ui::cmd::kScriptHelp, 0);
    ShellHere::Pump(100);
    HWND manual = FindWindowW(L"TfmHelp", nullptr);
    ASSERT_NE(manual, nullptr);
    HWND memo = FindWindowExW(manual, nullptr, L"Edit", nullptr);
    ASSERT_NE(memo, nullptr);
    BYTE keys[256]{};
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(memo, WM_KEYDOWN, 'F', 1);
    ShellHere::Pump(50);
    BYTE none[256]{};
    SetKeyboardState(none);
    HWND find = nullptr;
    test::WaitFor([&] {
        ShellHere::Pump(10);
        find = FindWindowW(nullptr, L"Find");
        return find != nullptr && IsWindowVisible(find);
    }, 3000);
    EXPECT_NE(find, nullptr) << "Ctrl+F opened no find dialog";
    if (find) SendMessageW(find, WM_CLOSE, 0, 0);
    ShellHere::Pump(50);
}

}  // namespace
}  // namespace dravnik
