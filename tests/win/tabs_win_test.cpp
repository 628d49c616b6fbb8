// The script tabs of dravnik.exe driven as a user would: adding and
// switching tabs, starting a slot that clicks into the simulated client,
// the file dialogs, and the tabs coming back with the settings.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::ClickAt;
using test::Command;

std::wstring TempFolder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"Scripts\\saved.txt"});
}

// The main window with the Script page, ready to be driven.
struct Shown {
    HWND main = nullptr;
    HWND editor = nullptr;
    HWND strip = nullptr;
};

Shown Show(DravnikProgram& program) {
    // A pointer left over the strip's marks by an earlier test would close
    // the tab-change gate.
    SetCursorPos(0, 0);
    Shown s;
    s.main = program.WaitForMain();
    if (!s.main) return s;
    program.DismissAbout();
    s.editor = test::Control(s.main, ui::cmd::kEditor);
    s.strip = test::Control(s.main, ui::cmd::kTabStrip);
    return s;
}

// The captions in order (the strip keeps them as its window text).
std::wstring Captions(HWND strip) { return test::WindowText(strip); }

// A message box of the program with exactly this title.
HWND WaitForBox(DWORD processId, const std::wstring& title) {
    HWND found = nullptr;
    test::WaitFor([&] {
        for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w;
             w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == processId && IsWindowVisible(w) && test::WindowText(w) == title) found = w;
        }
        return found != nullptr;
    });
    return found;
}

// A click on a tab, as the tab control reports it.
void ClickTab(HWND strip, int index) { SendMessageW(strip, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0); }

bool Checked(HWND main, int id) { return SendMessageW(test::Control(main, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

TEST(Tabs, AddSwitchAndRunASlotThatClicksIntoTheClient) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    DravnikProgram program(L"", TempFolder(L"tabs-run"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.strip, nullptr);
    EXPECT_EQ(Captions(s.strip), L"0");

    SetWindowTextW(s.editor, L"left 10 20\r\nend_script");
    Command(s.main, ui::cmd::kAddTab);
    EXPECT_EQ(Captions(s.strip), L"0,1");
    EXPECT_EQ(test::WindowText(s.editor), L"");
    SetWindowTextW(s.editor, L"msg one");

    ClickTab(s.strip, 0);
    EXPECT_EQ(test::WindowText(s.editor), L"left 10 20\r\nend_script");
    Command(s.main, ui::cmd::kStartStopCurrent);
    ASSERT_TRUE(sim.WaitForRecords(WM_LBUTTONDOWN, 1));
    const auto downs = sim.Records(WM_LBUTTONDOWN);
    EXPECT_EQ(downs.front().lParam, static_cast<std::uint32_t>(MAKELPARAM(10, 20)));
    // The script ends by itself and the start button comes up again.
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(s.main, ui::cmd::kStartButton); }));
    EXPECT_TRUE(IsWindowEnabled(s.editor));

    ClickTab(s.strip, 1);
    EXPECT_EQ(test::WindowText(s.editor), L"msg one");
    // "-" removes the shown tab and shows the one before it.
    Command(s.main, ui::cmd::kRemoveTab);
    EXPECT_EQ(Captions(s.strip), L"0");
    EXPECT_EQ(test::WindowText(s.editor), L"left 10 20\r\nend_script");
    Command(s.main, ui::cmd::kRemoveTab);  // the last tab stays
    EXPECT_EQ(Captions(s.strip), L"0");
    EXPECT_EQ(program.Close(), 0);
}

// The Script page with a coloured script, several tabs and a running one,
// for the reviewer (under DRAVNIK_SCREENSHOTS).
TEST(Tabs, ScreenshotOfTheScriptPage) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    DravnikProgram program(L"", TempFolder(L"tabs-shot"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L"// waits for the target, then clicks\r\n:top\r\nset #n 0\r\nwhile #n < 3\r\n"
                             L"  left 10 20\r\n  set #n #n + 1\r\n  wait 50\r\nend_while\r\nmsg done $name\r\n"
                             L"goto top");
    Command(s.main, ui::cmd::kAddTab);
    Command(s.main, ui::cmd::kAddTab);
    ClickTab(s.strip, 0);
    Command(s.main, ui::cmd::kStartStopCurrent);
    SetForegroundWindow(s.main);
    test::WaitFor([] { return false; }, 400);
    platform::win32::Win32Platform platform;
    RECT r{};
    GetWindowRect(s.main, &r);
    platform::Image24 image;
    ASSERT_TRUE(platform.Get().screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image));
    char folder[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH)) GetTempPathA(MAX_PATH, folder);
    EXPECT_TRUE(platform.Get().files->WriteAll(std::string(folder) + "\\script-page-running.bmp",
                                               platform::EncodeBmp(image), false));
    Command(s.main, ui::cmd::kStartStopCurrent);
    EXPECT_EQ(program.Close(), 0);
}

TEST(Tabs, RunningSlotLocksTheEditorUntilStopped) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    DravnikProgram program(L"", TempFolder(L"tabs-lock"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L":top\r\nwait 20\r\ngoto top");
    Command(s.main, ui::cmd::kStartStopCurrent);
    EXPECT_TRUE(Checked(s.main, ui::cmd::kStartButton));
    EXPECT_FALSE(IsWindowEnabled(s.editor));
    EXPECT_TRUE(IsWindowEnabled(test::Control(s.main, ui::cmd::kPauseButton)));
    Command(s.main, ui::cmd::kPauseCurrent);
    EXPECT_TRUE(Checked(s.main, ui::cmd::kPauseButton));
    EXPECT_TRUE(IsWindowEnabled(s.editor));
    Command(s.main, ui::cmd::kStartStopCurrent);
    EXPECT_FALSE(Checked(s.main, ui::cmd::kStartButton));
    EXPECT_FALSE(Checked(s.main, ui::cmd::kPauseButton));
    EXPECT_TRUE(IsWindowEnabled(s.editor));
    EXPECT_EQ(program.Close(), 0);
}

// Pausing needs a running script, as the pause button does; the actions
// that only hotkeys reach run by their ids.
TEST(Tabs, PauseWaitsForARunningScriptAndAllScriptsStartAndStopTogether) {
    DravnikProgram program(L"", TempFolder(L"tabs-all"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L":top\r\nwait 20\r\ngoto top");
    Command(s.main, ui::cmd::kPauseCurrent);
    EXPECT_FALSE(Checked(s.main, ui::cmd::kPauseButton)) << "nothing runs, nothing to pause";
    EXPECT_FALSE(IsWindowEnabled(test::Control(s.main, ui::cmd::kPauseButton)));
    Command(s.main, ui::cmd::kStartAll);
    EXPECT_TRUE(Checked(s.main, ui::cmd::kStartButton));
    EXPECT_FALSE(Checked(s.main, ui::cmd::kPauseButton)) << "started from the top, not paused";
    Command(s.main, ui::cmd::kPauseResumeAll);
    EXPECT_TRUE(Checked(s.main, ui::cmd::kPauseButton));
    Command(s.main, ui::cmd::kPauseResumeAll);
    EXPECT_FALSE(Checked(s.main, ui::cmd::kPauseButton));
    Command(s.main, ui::cmd::kStopAll);
    EXPECT_FALSE(Checked(s.main, ui::cmd::kStartButton));
    EXPECT_TRUE(IsWindowEnabled(s.editor));
    EXPECT_EQ(program.Close(), 0);
}

// The Char parameters window is closed by its close box as by its button,
// which follows.
TEST(Tabs, ClosingTheCharParametersWindowReleasesItsButton) {
    DravnikProgram program(L"", TempFolder(L"tabs-charparams"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    Command(s.main, ui::cmd::kCharParams);
    HWND window = program.WaitForWindow(L"Char parameters");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Checked(s.main, ui::cmd::kCharParams));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(window) && !Checked(s.main, ui::cmd::kCharParams); }));
    EXPECT_TRUE(IsWindow(window)) << "hidden, not destroyed";
    Command(s.main, ui::cmd::kCharParams);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(program.Close(), 0);
}

// The variables table follows the shown script while it runs, and a value
// typed into it reaches the script at once.
TEST(Tabs, VariablesTableShowsAndEditsTheRunningScript) {
    DravnikProgram program(L"", TempFolder(L"tabs-vars"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L"set #count 5\r\nset $name Bob\r\n:top\r\nwait 20\r\nif #count = 7\r\nmsg seven\r\n"
                             L"end_script\r\nend_if\r\ngoto top");
    Command(s.main, ui::cmd::kCharParams);
    HWND window = program.WaitForWindow(L"Char parameters");
    ASSERT_NE(window, nullptr);
    // The layout with the variables table alone.
    SendMessageW(test::Control(window, ui::cmd::kCharLayoutFirst + 6), BM_CLICK, 0, 0);
    HWND list = test::Control(window, ui::cmd::kCharVariables);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(IsWindowVisible(list));
    Command(s.main, ui::cmd::kStartStopCurrent);
    // timer, #count, $name
    ASSERT_TRUE(test::WaitFor([&] { return test::ListViewRows(list) == 3; })) << test::ListViewRows(list);
    EXPECT_EQ(test::ListViewCell(list, 0, 0), L"timer");
    EXPECT_EQ(test::ListViewCell(list, 1, 0), L"#count");
    EXPECT_EQ(test::ListViewCell(list, 1, 1), L"5");
    EXPECT_EQ(test::ListViewCell(list, 2, 0), L"$name");
    EXPECT_EQ(test::ListViewCell(list, 2, 1), L"Bob");

    SetForegroundWindow(window);
    test::WaitFor([&] { return GetForegroundWindow() == window; }, 1000);
    const RECT cell = test::ListViewCellRect(list, 1, 1);
    HWND cellEdit = test::Control(window, ui::cmd::kCharVariableEdit);
    ASSERT_NE(cellEdit, nullptr);
    // A click on the value cell opens its editor (again when a busy machine
    // lost the first one).
    bool editing = false;
    for (int attempt = 0; attempt < 3 && !editing; ++attempt) {
        ClickAt({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        editing = test::WaitFor([&] { return IsWindowVisible(cellEdit) != FALSE; }, 1500);
    }
    ASSERT_TRUE(editing) << cell.left << "," << cell.top;
    test::WaitFor([] { return false; }, 100);
    test::Press({'7'});
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(cellEdit) == L"7"; }, 2000));
    HWND box = program.WaitForWindow(L"Dravnik Message");
    ASSERT_NE(box, nullptr) << "the script never saw #count = 7";
    EXPECT_EQ(test::ChildTextOfClass(box, L"Static"), L"seven");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.Close(), 0);
}

// The green and red marks of a tab start and stop its slot without
// switching to it.
TEST(Tabs, MarksStartAndStopAnotherSlotWithoutSwitching) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    DravnikProgram program(L"", TempFolder(L"tabs-marks"));
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L":top\r\nleft 30 40\r\nwait 30\r\ngoto top");
    Command(s.main, ui::cmd::kAddTab);
    SetWindowTextW(s.editor, L"msg one");
    ASSERT_EQ(SendMessageW(s.strip, TCM_GETCURSEL, 0, 0), 1);
    SetForegroundWindow(s.main);
    const RECT tab = test::TabItemRect(s.strip, 0);
    ASSERT_GT(tab.right, tab.left);
    // The start mark: 2 to 10 pixels from the left, in the bottom 6. The
    // pointer comes from above as a user's would, and clicks again when a
    // busy machine lost the click.
    const POINT start{tab.left + 5, tab.bottom - 3};
    bool started = false;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        SetCursorPos(start.x, start.y - 8);
        test::WaitFor([] { return false; }, 100);
        SetCursorPos(start.x, start.y);
        test::WaitFor([] { return false; }, 100);
        ClickAt(start);
        started = sim.WaitForRecords(WM_LBUTTONDOWN, 2, 2000);
    }
    ASSERT_TRUE(started) << "slot 0 never clicked";
    EXPECT_EQ(SendMessageW(s.strip, TCM_GETCURSEL, 0, 0), 1) << "the strip switched tabs";
    EXPECT_EQ(test::WindowText(s.editor), L"msg one");
    // The stop mark: 10 to 2 pixels from the right. The pointer rests on it
    // first, as a user's would (again when a busy machine lost the click).
    const POINT stop{tab.right - 5, tab.bottom - 3};
    bool stopped = false;
    for (int attempt = 0; attempt < 3 && !stopped; ++attempt) {
        SetCursorPos(stop.x, stop.y);
        test::WaitFor([] { return false; }, 100);
        ClickAt(stop);
        test::WaitFor([] { return false; }, 300);
        sim.ClearInput();
        test::WaitFor([] { return false; }, 300);
        stopped = sim.Records(WM_LBUTTONDOWN).empty();
    }
    EXPECT_TRUE(stopped) << "slot 0 still clicks";
    EXPECT_EQ(SendMessageW(s.strip, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(program.Close(), 0);
}

// The name field of a file dialog, old or new style.
HWND FileNameField(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, 0x47C)) {  // cmb13
        if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr)) return edit;
        return combo;
    }
    return GetDlgItem(dialog, 0x480);  // edt1
}

TEST(Tabs, SaveAsClearAndReopen) {
    const std::wstring folder = TempFolder(L"tabs-files");
    DravnikProgram program(L"", folder);
    const Shown s = Show(program);
    ASSERT_NE(s.main, nullptr);
    SetWindowTextW(s.editor, L"msg saved\r\nend_script");

    PostMessageW(s.main, WM_COMMAND, ui::cmd::kSaveAs, 0);
    HWND dialog = program.WaitForWindow(L"Save script as...");
    ASSERT_NE(dialog, nullptr);
    HWND field = FileNameField(dialog);
    ASSERT_NE(field, nullptr);
    const std::wstring target = folder + L"Scripts\\saved.txt";
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::ReadTextFile(target) == "msg saved\r\nend_script\r\n"; }))
        << test::ReadTextFile(target);

    // "New" asks, then empties the tab.
    PostMessageW(s.main, WM_COMMAND, ui::cmd::kNew, 0);
    HWND box = WaitForBox(program.ProcessId(), L"Dravnik");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(test::ChildTextOfClass(box, L"Static"), L"Do you want to clear this script?");
    PostMessageW(box, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(s.editor).empty(); }));

    // The reopen list brings the file back.
    Command(s.main, ui::cmd::kReopenFirst);
    EXPECT_EQ(test::WindowText(s.editor), L"msg saved\r\nend_script");
    EXPECT_EQ(program.Close(), 0);
}

TEST(Tabs, SlotsComeBackWithTheSettings) {
    const std::wstring folder = TempFolder(L"tabs-settings");
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\a.txt", "msg a\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\b.500.txt", "msg b\r\n"));
    ASSERT_TRUE(test::WriteTextFile(
        folder + L"dravnik.ini",
        "[Dravnik]\r\nFl=23200\r\n[Script]\r\nLast_script0=Scripts\\a.txt\r\nScript_delay0=100\r\n"
        "Last_script3=Scripts\\b.500.txt\r\nScript_delay3=250\r\nCurrent_script=1\r\n"));
    {
        DravnikProgram program(L"", folder);
        const Shown s = Show(program);
        ASSERT_NE(s.main, nullptr);
        EXPECT_EQ(Captions(s.strip), L"0,3");
        EXPECT_EQ(SendMessageW(s.strip, TCM_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(test::WindowText(s.editor), L"msg b");
        EXPECT_EQ(test::ControlText(s.main, ui::cmd::kDelayField), L"250");
        ClickTab(s.strip, 0);
        EXPECT_EQ(test::WindowText(s.editor), L"msg a");
        // A new tab, then the slot list written at exit.
        Command(s.main, ui::cmd::kAddTab);
        EXPECT_EQ(Captions(s.strip), L"0,3,4");
        EXPECT_EQ(program.Close(), 0);
    }
    const std::string ini = test::ReadTextFile(folder + L"dravnik.ini");
    EXPECT_NE(ini.find("Last_script3=Scripts\\b.500.txt\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Script_delay3=250\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Current_script=2\r\n"), std::string::npos) << ini;
}

}  // namespace
}  // namespace dravnik
