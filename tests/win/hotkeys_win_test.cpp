// Global hotkeys and pointing at windows in dravnik.exe, driven as a user
// would: keys pressed with SendInput reach the program through the
// system's hotkey service, a second copy of the program is refused the
// keys the first one holds, transparent hotkeys hand the key on to the
// simulated client, Ctrl+A and Ctrl+B capture the client's known colours
// and points, the window list lists its windows, and the hotkeys come back
// after a save and a restart.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "ui/hotkey_table.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::SaveShot;
using test::ClickAt;
using test::Command;

std::wstring Folder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"other.ini"});
}

// Settings that skip the About window, plus the test's own lines.
bool WriteSettings(const std::wstring& path, const std::string& lines) {
    return test::WriteTextFile(path, "[Dravnik]\r\nFl=23200\r\n" + lines);
}
bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }
HWND Box(HWND main, int entry) { return test::Control(main, ui::cmd::kHotkeyBoxFirst + entry); }
HWND Label(HWND main, int entry) { return test::Control(main, ui::cmd::kHotkeyLabelFirst + entry); }
HWND Grid(HWND main) { return test::Control(main, ui::cmd::kHotkeyGrid); }

using test::Press;

// The pointer moves through the display server: another program may see
// the old place for a moment.
void MoveCursor(POINT p) {
    SetCursorPos(p.x, p.y);
    test::WaitFor([] { return false; }, 150);
}

// The row of a slot in the script-hotkey grid.
int GridRow(HWND grid, int slot) {
    for (int row = 0; row < test::ListViewRows(grid); ++row)
        if (test::ListViewCell(grid, row, 0) == std::to_wstring(slot)) return row;
    return -1;
}

std::wstring LogText(DravnikProgram& program) {
    HWND log = program.WaitForWindow(L"Log Window", 5000);
    return log ? test::ChildTextOfClass(log, L"Edit") : L"<no log window>";
}

// The hint a control shows, from the tooltip of its top-level window.
std::wstring HintOf(HWND control) {
    HWND root = GetAncestor(control, GA_ROOT);
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(tip, GW_OWNER) != root) continue;
        DWORD pid = 0;
        GetWindowThreadProcessId(tip, &pid);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (!process) return L"<no access>";
        constexpr std::size_t kChars = 256;
        char* block = static_cast<char*>(
            VirtualAllocEx(process, nullptr, sizeof(TTTOOLINFOW) + kChars * 2, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = GetParent(control);
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = reinterpret_cast<wchar_t*>(block + sizeof tool);
        SIZE_T done = 0;
        WriteProcessMemory(process, block, &tool, sizeof tool, &done);
        SendMessageW(tip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(block));
        std::wstring text(kChars, L'\0');
        ReadProcessMemory(process, block + sizeof tool, text.data(), kChars * 2, &done);
        VirtualFreeEx(process, block, 0, MEM_RELEASE);
        CloseHandle(process);
        text.resize(wcslen(text.c_str()));
        return text;
    }
    return L"<no tooltip>";
}

constexpr int kScr = 0, kSScript = 1, kDnkUO = 13, kPScript = 19, kPauseAll = 29;

// ---------------------------------------------------------------- hotkeys

TEST(Hotkeys, NamedAndSlotHotkeysRunTheirActions) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"hotkeys-run");
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\click.txt", ":top\r\nleft 10 20\r\nwait 20\r\ngoto top\r\n"));
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Script]\r\nLast_script0=Scripts\\click.txt\r\nScript_delay0=0\r\n"
                              "[Hotkeys]\r\nEnableHK=1\r\nSScript=True,F11,0,0,1\r\n"
                              "ScriptHKList_0=True,F9,0,0,1\r\nScriptHKList_Pause_0=True,F10,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    HWND start = test::Control(main, ui::cmd::kStartButton);
    HWND pause = test::Control(main, ui::cmd::kPauseButton);
    const int row = GridRow(Grid(main), 0);
    ASSERT_GE(row, 0);
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 1), L"click.txt");
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 2), L"X");
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 3), L"Ctrl + F9");
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 4), L"Ctrl + F10");
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 5), L"X");
    EXPECT_TRUE(Checked(Box(main, kSScript)));
    EXPECT_EQ(test::WindowText(Label(main, kSScript)), L"Ctrl + F11");
    EXPECT_EQ(HintOf(start), L"Ctrl + F11") << "the start button names its hotkey";

    // The slot's start/stop key starts it: the client gets its clicks.
    Press({VK_CONTROL, VK_F9});
    ASSERT_TRUE(sim.WaitForRecords(WM_LBUTTONDOWN, 1)) << "the slot started and clicks";
    EXPECT_TRUE(test::WaitFor([&] { return Checked(start); }));
    // A second press stops it.
    Press({VK_CONTROL, VK_F9});
    ASSERT_TRUE(test::WaitFor([&] { return !Checked(start); }));
    test::WaitFor([] { return false; }, 200);
    const std::size_t stopped = sim.Records(WM_LBUTTONDOWN).size();
    test::WaitFor([] { return false; }, 300);
    EXPECT_EQ(sim.Records(WM_LBUTTONDOWN).size(), stopped) << "no clicks once stopped";

    // Paused by its pause key, the start/stop key resumes it.
    Press({VK_CONTROL, VK_F9});
    ASSERT_TRUE(test::WaitFor([&] { return Checked(start); }));
    Press({VK_CONTROL, VK_F10});
    ASSERT_TRUE(test::WaitFor([&] { return Checked(pause); }));
    test::WaitFor([] { return false; }, 200);
    const std::size_t paused = sim.Records(WM_LBUTTONDOWN).size();
    Press({VK_CONTROL, VK_F9});
    ASSERT_TRUE(test::WaitFor([&] { return !Checked(pause); }));
    EXPECT_TRUE(Checked(start)) << "resumed, not stopped";
    EXPECT_TRUE(sim.WaitForRecords(WM_LBUTTONDOWN, paused + 2));

    // The named "Start Script" key stops the shown slot as its menu item does.
    Press({VK_CONTROL, VK_F11});
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(start); }));
    EXPECT_EQ(program.Close(), 0);
}

// A copy of the program that finds its key taken logs it and shows it off;
// switching all hotkeys off and on brings back exactly those that were on.
TEST(Hotkeys, ASecondCopyWithTheSameKeyLogsItAndLeavesItOff) {
    const std::string hotkeys = "[Hotkeys]\r\nEnableHK=1\r\nScr=True,F9,0,0,1\r\nPScript=True,F8,0,0,1\r\n"
                                "DnkUO=True,F6,0,0,1\r\n";
    const std::wstring first = Folder(L"hotkeys-first");
    const std::wstring second = Folder(L"hotkeys-second");
    ASSERT_TRUE(WriteSettings(first + L"dravnik.ini", hotkeys));
    ASSERT_TRUE(WriteSettings(second + L"other.ini", hotkeys));
    // Another program holds Ctrl + F6 with the system.
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x77, MOD_CONTROL, VK_F6));

    DravnikProgram one(L"", first);
    HWND a = one.WaitForMain();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Checked(Box(a, kScr)));
    EXPECT_TRUE(Checked(Box(a, kPScript)));
    EXPECT_FALSE(Checked(Box(a, kDnkUO)));
    EXPECT_NE(LogText(one).find(L"Set hotkey error. Ctrl + F6  DnkUO"), std::wstring::npos) << LogText(one);

    DravnikProgram two(L"/i" + second + L"other.ini", second);
    HWND b = two.WaitForMain();
    ASSERT_NE(b, nullptr);
    const std::wstring log = LogText(two);
    EXPECT_NE(log.find(L"Set hotkey error. Ctrl + F9  Scr"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"Set hotkey error. Ctrl + F8  PScript"), std::wstring::npos) << log;
    EXPECT_FALSE(Checked(Box(b, kScr)));
    EXPECT_EQ(test::WindowText(Label(b, kScr)), L"Ctrl + F9") << "the key stays shown";
    // Ticking it again is refused again while the first copy holds it.
    SendMessageW(Box(b, kScr), BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(Box(b, kScr)));

    // The first copy off and on again: its two hotkeys come back, the
    // refused one does not.
    HWND enable = test::Control(a, ui::cmd::kEnableHotkeys);
    SendMessageW(enable, BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(Box(a, kScr)));
    EXPECT_FALSE(IsWindowEnabled(Box(a, kScr)));
    SendMessageW(Box(b, kScr), BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(Box(b, kScr))) << "released by the first copy, the second one gets it";
    SendMessageW(Box(b, kScr), BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(Box(b, kScr)));
    SendMessageW(enable, BM_CLICK, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(Box(a, kScr)));
    EXPECT_TRUE(Checked(Box(a, kScr)));
    EXPECT_TRUE(Checked(Box(a, kPScript)));
    EXPECT_FALSE(Checked(Box(a, kDnkUO)));
    for (int entry = 0; entry < ui::kNamedHotkeyCount; ++entry) {
        if (entry != kScr && entry != kPScript) {
            EXPECT_FALSE(Checked(Box(a, entry))) << entry;
        }
    }

    UnregisterHotKey(nullptr, 0x77);
    EXPECT_EQ(two.Close(), 0);
    EXPECT_EQ(one.Close(), 0);
}

// Each time the key fires, the window in front gets it too, without the
// modifiers.
TEST(Hotkeys, TransparentHotkeysHandTheKeyToTheWindowInFront) {
    const std::wstring folder = Folder(L"hotkeys-transparent");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Hotkeys]\r\nEnableHK=1\r\nPauseAllScript=True,F9,0,0,1\r\nTransparentHotKeys=1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Checked(Box(main, kPauseAll)));
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Activate());
    sim.ClearInput();
    for (std::size_t n = 1; n <= 3; ++n) {
        Press({VK_CONTROL, VK_F9});
        ASSERT_TRUE(test::WaitFor([&] {
            std::size_t f9 = 0;
            for (const auto& r : sim.Records(WM_KEYDOWN))
                if (r.wParam == VK_F9) ++f9;
            return f9 == n;
        })) << "press " << n;
    }
    // The program sends the key alone: the only Ctrl the client saw is the
    // user's own.
    std::size_t ctrl = 0;
    for (const auto& r : sim.Records(WM_KEYDOWN))
        if (r.wParam == VK_CONTROL) ++ctrl;
    EXPECT_EQ(ctrl, 3u);
    EXPECT_TRUE(Checked(Box(main, kPauseAll))) << "registered again after each press";
    EXPECT_EQ(program.Close(), 0);
}

// The settings of the hotkeys, a slot-60 hotkey among them, and a key
// chosen in the Edit HotKeys window come back after a save and a restart.
TEST(Hotkeys, HotkeySettingsSurviveASaveAndARestart) {
    const std::wstring folder = Folder(L"hotkeys-save");
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\sixty.txt", "wait 10\r\n"));
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Script]\r\nLast_script60=Scripts\\sixty.txt\r\n"
                              "[Hotkeys]\r\nEnableHK=1\r\nScr=False,,0,0,0\r\nScriptHKList_60=True,F7,0,1,0\r\n"
                              "ScriptHKList_Pause_60=False,F7,1,0,0\r\n"));
    {
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(Checked(Box(main, kScr)));
        EXPECT_EQ(test::WindowText(Label(main, kScr)), L"PrintScreen") << "the default key, switched off";
        HWND grid = Grid(main);
        const int row = GridRow(grid, 60);
        ASSERT_GE(row, 0);
        EXPECT_EQ(test::ListViewCell(grid, row, 2), L"X");
        EXPECT_EQ(test::ListViewCell(grid, row, 3), L"Alt + F7");
        EXPECT_EQ(test::ListViewCell(grid, row, 4), L"Shift + F7");
        EXPECT_EQ(test::ListViewCell(grid, row, 5), L"");

        // The user: ticks "Dravnik <-> UO", marks slot 60's pause key in the
        // grid, and gives "Start Script" another key in the editing window.
        SendMessageW(Box(main, kDnkUO), BM_CLICK, 0, 0);
        EXPECT_TRUE(Checked(Box(main, kDnkUO)));
        Command(main, ui::cmd::kShowPageFirst + 3);
        // A real click: on a loaded machine the window may not be in front
        // yet when the first one comes, so it is tried again while the cell
        // has not taken it.
        const auto marked = [&] { return test::ListViewCell(grid, row, 5) == L"X"; };
        for (int attempt = 0; attempt < 3 && !marked(); ++attempt) {
            SetForegroundWindow(main);
            test::WaitFor([] { return false; }, 300);
            const RECT cell = test::ListViewCellRect(grid, row, 5);
            ClickAt({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            test::WaitFor(marked, 2000);
        }
        EXPECT_TRUE(marked());

        SendMessageW(Label(main, kSScript), BM_CLICK, 0, 0);
        HWND edit = program.WaitForWindow(L"Edit HotKeys");
        ASSERT_NE(edit, nullptr);
        HWND keys = test::Control(edit, ui::cmd::kEditHotkeysKeys);
        const LRESULT f5 = SendMessageW(keys, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(L"F5"));
        SendMessageW(keys, LB_SETCURSEL, static_cast<WPARAM>(f5), 0);
        SendMessageW(edit, WM_COMMAND, MAKEWPARAM(ui::cmd::kEditHotkeysKeys, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(keys));
        SendMessageW(test::Control(edit, ui::cmd::kEditHotkeysShift), BM_CLICK, 0, 0);
        SendMessageW(test::Control(edit, ui::cmd::kEditHotkeysCtrl), BM_CLICK, 0, 0);
        SendMessageW(test::Control(edit, ui::cmd::kEditHotkeysApply), BM_CLICK, 0, 0);
        EXPECT_EQ(test::WindowText(Label(main, kSScript)), L"Ctrl + Shift + F5");
        EXPECT_TRUE(Checked(Box(main, kSScript)));

        Command(main, ui::cmd::kSaveOptions);
        EXPECT_EQ(program.Close(), 0);
    }
    const std::string ini = test::ReadTextFile(folder + L"dravnik.ini");
    for (const char* line : {"DnkUO=True,U,0,0,1", "SScript=True,F5,1,0,1", "Scr=False,PrintScreen,0,0,0",
                             "ScriptHKList_60=True,F7,0,1,0", "ScriptHKList_Pause_60=True,F7,1,0,0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    DravnikProgram again(L"", folder);
    HWND main = again.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Checked(Box(main, kDnkUO)));
    EXPECT_TRUE(Checked(Box(main, kSScript)));
    EXPECT_EQ(test::WindowText(Label(main, kSScript)), L"Ctrl + Shift + F5");
    const int row = GridRow(Grid(main), 60);
    ASSERT_GE(row, 0);
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 2), L"X");
    EXPECT_EQ(test::ListViewCell(Grid(main), row, 5), L"X");
    EXPECT_EQ(again.Close(), 0);
}

// Page "Add" with hotkeys on and the Edit HotKeys window, for the reviewer.
TEST(Hotkeys, ScreenshotsOfPageAddAndTheEditWindow) {
    const std::wstring folder = Folder(L"hotkeys-shots");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Hotkeys]\r\nEnableHK=1\r\nSScript=True,F11,0,0,1\r\nPScript=True,F10,0,0,1\r\n"
                              "ScriptHKList_0=True,F9,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    Command(main, ui::cmd::kShowPageFirst + 3);
    SetForegroundWindow(main);
    test::WaitFor([] { return false; }, 400);
    SaveShot(main, "hotkeys-page-add");
    SendMessageW(Label(main, kPScript), BM_CLICK, 0, 0);
    HWND edit = program.WaitForWindow(L"Edit HotKeys");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(IsWindowEnabled(test::Control(edit, ui::cmd::kEditHotkeysApply))) << "registered: Apply is on";
    EXPECT_TRUE(Checked(test::Control(edit, ui::cmd::kEditHotkeysCtrl)));
    SetForegroundWindow(edit);
    test::WaitFor([] { return false; }, 300);
    SaveShot(edit, "edit-hotkeys");
    SaveShot(main, "hotkeys-page-add-editing");
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- pointing

struct CaptureCase {
    const char* settings;
    bool byKey;               // the global Ctrl+A hotkey, else its command
    POINT client;             // where the pointer is over the client
    const wchar_t* inserted;  // what the editor gets; %x %y for the screen point
    const wchar_t* colour;
    const wchar_t* hint;
};

TEST(Capture, CtrlAInsertsThePointAndCapturesTheClientsColour) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const CaptureCase cases[] = {
        // White, absolute insertion, decimal.
        {"[Script]\r\nInsertXY=2\r\nDet_color=1\r\n", false, {200, 30}, L"abs", L"16777215", L"rgb- 255 255 255"},
        // The same point relative, in hexadecimal, through the hotkey itself.
        {"ShowHex=1\r\n[Script]\r\nInsertXY=1\r\nDet_color=1\r\n[Hotkeys]\r\nEnableHK=1\r\nSetWorkWindow=True,A,0,0,1\r\n",
         true, {200, 30}, L"200, 30 ", L"0xFFFFFF", L"rgb- 255 255 255"},
        // A dark blue field: the colour's parts in the hint.
        {"[Script]\r\nInsertXY=0\r\nDet_color=1\r\n", false, {380, 20}, L"", L"9453632", L"rgb- 64 64 144"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::wstring folder = Folder(L"capture");
        ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", c.settings));
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        HWND editor = test::Control(main, ui::cmd::kEditor);
        SetWindowTextW(editor, L"");
        const POINT at = sim.ToScreen(c.client.x, c.client.y);
        MoveCursor(at);
        if (c.byKey) {
            ASSERT_TRUE(sim.Activate());
            Press({VK_CONTROL, 'A'});
        } else {
            Command(main, ui::cmd::kSetWorkWindow);
        }
        const std::wstring screen = std::to_wstring(at.x) + L", " + std::to_wstring(at.y);
        HWND colour = test::Control(main, ui::cmd::kInsertColour);
        ASSERT_TRUE(test::WaitFor([&] { return test::WindowText(colour) == c.colour; })) << test::WindowText(colour);
        EXPECT_EQ(HintOf(colour), c.hint);
        EXPECT_EQ(test::ControlText(main, ui::cmd::kInsertAbsolute), screen);
        EXPECT_EQ(test::ControlText(main, ui::cmd::kInsertRelative),
                  std::to_wstring(c.client.x) + L", " + std::to_wstring(c.client.y));
        const std::wstring expected = std::wstring(c.inserted) == L"abs" ? screen + L" " : c.inserted;
        EXPECT_EQ(test::WindowText(editor), expected);
        EXPECT_EQ(test::ControlText(main, ui::cmd::kWorkWindowLabel), std::to_wstring(sim.Hwnd())) << "bound";
        EXPECT_EQ(program.Close(), 0);
    }
}

// Ctrl+B reads the colour again at the captured point, wherever the
// pointer has gone since.
TEST(Capture, CtrlBReadsTheColourAtTheCapturedPoint) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"capture-b");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "[Script]\r\nInsertXY=0\r\nDet_color=0\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    const POINT red = sim.ToScreen(20, 20);
    MoveCursor(red);
    Command(main, ui::cmd::kSetWorkWindow);
    EXPECT_EQ(test::ControlText(main, ui::cmd::kInsertColour), L"") << "no colour without automatic colour";
    const POINT green = sim.ToScreen(80, 20);
    MoveCursor(green);
    Command(main, ui::cmd::kDefineColour);
    EXPECT_EQ(test::ControlText(main, ui::cmd::kInsertColour), L"255");
    EXPECT_EQ(HintOf(test::Control(main, ui::cmd::kInsertColour)), L"rgb- 255 0 0");

    // The insert buttons put the captured texts into the script.
    HWND editor = test::Control(main, ui::cmd::kEditor);
    SetWindowTextW(editor, L"");
    Command(main, ui::cmd::kInsertAbsolute);
    Command(main, ui::cmd::kInsertColour);
    EXPECT_EQ(test::WindowText(editor),
              std::to_wstring(red.x) + L", " + std::to_wstring(red.y) + L" abs" + L"255 ");
    SetForegroundWindow(main);
    test::WaitFor([] { return false; }, 300);
    SaveShot(main, "script-page-capture");
    EXPECT_EQ(program.Close(), 0);
}

// The popup list of the "W" button: the client in the list's format, its
// hidden owned window only with "Show all windows"; choosing binds.
TEST(Capture, WindowListShowsHiddenOwnedWindowsOnlyWhenAsked) {
    const std::wstring folder = Folder(L"capture-w");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "ShowAllWindows=0\r\n"));
    DravnikProgram program(L"", folder);  // before the client: nothing bound at start-up
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    test::SimClient::Options options;
    options.ownedHidden = "Tooltip";
    test::SimClient sim(options);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    EXPECT_EQ(test::ControlText(main, ui::cmd::kWorkWindowLabel), L"0");

    std::wstring pid = std::to_wstring(sim.ProcessId());
    while (pid.size() < 4) pid.insert(0, L" ");
    const std::wstring clientEntry = pid + L" Ultima Online - Bob (Dravnik Sim)";
    const std::wstring hiddenEntry = pid + L" > * Tooltip";
    auto listed = [&] {
        Command(main, ui::cmd::kWindowList);
        HWND popup = nullptr;
        test::WaitFor([&] {
            popup = FindWindowW(L"TDravnikWindowList", nullptr);
            return popup && IsWindowVisible(popup);
        });
        HWND list = popup ? test::Control(popup, ui::cmd::kWindowListBox) : nullptr;
        std::vector<std::wstring> items;
        const int n = list ? static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) : 0;
        for (int i = 0; i < n; ++i) {
            wchar_t text[256]{};
            if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
                SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return std::make_pair(list, items);
    };
    auto has = [](const std::vector<std::wstring>& items, const std::wstring& entry) {
        return std::find(items.begin(), items.end(), entry) != items.end();
    };

    auto [list, items] = listed();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(has(items, clientEntry));
    EXPECT_FALSE(has(items, hiddenEntry));
    for (const std::wstring& item : items) EXPECT_EQ(item.find(L"* "), std::wstring::npos) << item;

    SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    Command(main, ui::cmd::kShowAllWindows);
    auto [list2, all] = listed();
    EXPECT_TRUE(has(all, clientEntry));
    EXPECT_TRUE(has(all, hiddenEntry));

    // Choosing the client binds the shown slot to it.
    const auto at = std::find(all.begin(), all.end(), clientEntry);
    ASSERT_NE(at, all.end());
    SendMessageW(list2, LB_SETCURSEL, static_cast<WPARAM>(at - all.begin()), 0);
    SendMessageW(GetParent(list2), WM_COMMAND, MAKEWPARAM(ui::cmd::kWindowListBox, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(list2));
    EXPECT_TRUE(test::WaitFor([&] {
        return test::ControlText(main, ui::cmd::kWorkWindowLabel) == std::to_wstring(sim.Hwnd());
    }));
    EXPECT_FALSE(IsWindowVisible(GetParent(list2)));
    EXPECT_EQ(program.Close(), 0);
}

// The caption follows the pointer while the readout is on, and is given
// back when it goes off.
TEST(Capture, CursorReadoutInTheCaption) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"capture-readout");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "ShowCoordsInCaption=1\r\nShowHex=1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    MoveCursor(sim.ToScreen(200, 30));
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(main) == L"r.200,30  0xFFFFFF"; }))
        << test::WindowText(main);
    Command(main, ui::cmd::kShowCoordsAbsolute);
    const POINT at = sim.ToScreen(20, 20);
    MoveCursor(at);
    const std::wstring absolute = L"a." + std::to_wstring(at.x) + L"," + std::to_wstring(at.y) + L"  0x0000FF";
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(main) == absolute; })) << test::WindowText(main);
    Command(main, ui::cmd::kShowCoordsAbsolute);  // the ticked one: off
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(main) == L"Dravnik  v2.32   QZ"; }))
        << test::WindowText(main);
    EXPECT_EQ(program.Close(), 0);
}

// The lock-all key binds every slot to the window under the pointer; the
// switch key goes from the program to the shown slot's client and back.
TEST(Capture, LockAllAndTheSwitchBetweenProgramAndClient) {
    const std::wstring folder = Folder(L"capture-lock");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", ""));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    Command(main, ui::cmd::kAddTab);
    MoveCursor(sim.ToScreen(300, 300));
    Command(main, ui::cmd::kLockAllScripts);
    const std::wstring client = std::to_wstring(sim.Hwnd());
    EXPECT_EQ(test::ControlText(main, ui::cmd::kWorkWindowLabel), client);
    SendMessageW(test::Control(main, ui::cmd::kTabStrip), TCM_SETCURFOCUS, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::ControlText(main, ui::cmd::kWorkWindowLabel) == client; }))
        << "the other slot too";

    SetForegroundWindow(main);
    ASSERT_TRUE(test::WaitFor([&] { return GetForegroundWindow() == main; }));
    Command(main, ui::cmd::kSwitchDravnikClient);
    EXPECT_TRUE(test::WaitFor([&] { return GetForegroundWindow() == sim.Window(); }));
    Command(main, ui::cmd::kSwitchDravnikClient);
    EXPECT_TRUE(test::WaitFor([&] { return GetForegroundWindow() == main; }));
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
