// The launcher, the server editor, the GM page monitor, the alarm and the
// command panels in dravnik.exe, against the simulated client: the
// launcher starts the simulator as a real process and pushes it through its
// login screens, the panels' lines reach its window, its window flashes.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/ini_file.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::SaveShot;
using test::Command;
namespace cmd = ui::cmd;

std::wstring Folder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"login.cfg"});
}

void Settings(const std::wstring& folder, const std::string& more = "") {
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", "[Dravnik]\r\nFl=23200\r\n" + more));
}

void Wait(unsigned ms) { test::WaitFor([] { return false; }, ms); }bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Click(HWND control) { SendMessageW(control, BM_CLICK, 0, 0); }

RECT Rect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

std::string KeyOf(const std::wstring& ini, std::string_view section, std::string_view key) {
    const ui::IniFile file = ui::IniFile::Parse(test::ReadTextFile(ini));
    return std::string(file.Get(section, key).value_or("<none>"));
}

HWND Main(DravnikProgram& program) {
    SetCursorPos(0, 0);
    return program.WaitForMain();
}

// The characters said into the simulator since its input was cleared.
std::string Said(test::SimClient& sim) {
    std::string text;
    for (const sim::InputRecord& r : sim.Records(WM_CHAR)) text += static_cast<char>(r.wParam);
    return text;
}

// ---------------------------------------------------------------- launcher

// A client folder with the simulator in it and a login script answering
// as told; the starts of an earlier run are forgotten.
std::wstring ClientFolder(const std::wstring& folder, const std::string& answers) {
    const std::wstring client = folder + L"client\\";
    CreateDirectoryW(client.c_str(), nullptr);
    EXPECT_TRUE(CopyFileW((test::ProgramFolder() + L"dravnik-sim.exe").c_str(), (client + L"dravnik-sim.exe").c_str(),
                          FALSE));
    EXPECT_TRUE(test::WriteTextFile(client + L"dravnik-sim-login.txt", answers + "\r\n"));
    DeleteFileW((client + L"dravnik-sim-starts.txt").c_str());
    return client;
}

std::vector<DWORD> Starts(const std::wstring& client) {
    std::vector<DWORD> pids;
    const std::string text = test::ReadTextFile(client + L"dravnik-sim-starts.txt");
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        pids.push_back(static_cast<DWORD>(std::stoul(text.substr(at, end - at))));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return pids;
}

struct Launch {
    std::wstring folder;
    std::wstring client;
    std::unique_ptr<DravnikProgram> program;
    HWND main = nullptr;
    HWND start = nullptr;

    Launch(const wchar_t* name, const std::string& answers, const std::string& clientSettings = "") {
        folder = Folder(name);
        client = ClientFolder(folder, answers);
        Settings(folder, "[Client]\r\nNumber=7\r\n" + clientSettings);
        program = std::make_unique<DravnikProgram>(L"\"/c" + client + L"dravnik-sim.exe\"", folder);
        main = Main(*program);
        if (!main) return;
        Command(main, cmd::kShowPageFirst + 2);
        start = test::Control(main, cmd::kStartClient);
    }
    // Presses "Start UO" and waits until the launcher raised it.
    bool Run() {
        Click(start);
        return test::WaitFor([&] { return !Checked(start); }, 40000);
    }
};

TEST(ClientTools, TheLauncherStartsTheClientClicksThroughItsScreensAndStopsOnWelcome) {
    Launch l(L"tools-launch", "Welcome");
    ASSERT_NE(l.main, nullptr);
    ASSERT_NE(l.start, nullptr);
    EXPECT_EQ(test::ControlText(l.main, cmd::kClientPath), l.client + L"dravnik-sim.exe");
    ASSERT_TRUE(l.Run());
    HWND window = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(window, nullptr);
    test::SimClient sim(window);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    EXPECT_EQ(std::string(sim.Shared().state.lastMessage), sim::kWelcomeMessage);
    EXPECT_EQ(sim.Shared().loginScreen.load(), sim::kLoginScreenCount);
    EXPECT_EQ(Starts(l.client).size(), 1u);
    // Every click went to the "next" arrow as posted button messages.
    const auto downs = sim.Records(WM_LBUTTONDOWN);
    ASSERT_GE(downs.size(), static_cast<std::size_t>(sim::kLoginScreenCount));
    for (const sim::InputRecord& r : downs) {
        EXPECT_EQ(r.lParam, static_cast<std::uint32_t>(MAKELPARAM(618, 456)));
        EXPECT_EQ(r.wParam, 0u);
        EXPECT_EQ(r.flags, 0u);
    }
    SaveShot(window, "launcher-client-welcome");
    EXPECT_EQ(l.program->Close(), 0);
    // The client runs on after the program is gone.
    EXPECT_TRUE(IsWindow(window));
}

TEST(ClientTools, SorryMakesTheLauncherKillTheClientAndStartItAgain) {
    Launch l(L"tools-sorry", "Sorry,Welcome");
    ASSERT_NE(l.main, nullptr);
    ASSERT_TRUE(l.Run());
    const std::vector<DWORD> starts = Starts(l.client);
    ASSERT_EQ(starts.size(), 2u);
    HANDLE first = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, starts[0]);
    if (first) {
        EXPECT_EQ(WaitForSingleObject(first, 5000), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(first, &code);
        EXPECT_EQ(code, 1u);
        CloseHandle(first);
    }
    HWND window = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(window, nullptr);
    test::SimClient sim(window);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    EXPECT_EQ(sim.ProcessId(), starts[1]);
    EXPECT_EQ(std::string(sim.Shared().state.lastMessage), sim::kWelcomeMessage);
    EXPECT_EQ(l.program->Close(), 0);
}

TEST(ClientTools, StartOnlyStopsAfterTheStartWithoutAClick) {
    Launch l(L"tools-start-only", "Welcome");
    ASSERT_NE(l.main, nullptr);
    HWND startOnly = test::Control(l.main, cmd::kStartOnly);
    Click(startOnly);
    ASSERT_TRUE(Checked(startOnly));
    ASSERT_TRUE(l.Run());
    HWND window = FindWindowW(L"Ultima Online", nullptr);
    ASSERT_NE(window, nullptr);
    test::SimClient sim(window);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    Wait(800);
    EXPECT_EQ(sim.Shared().loginScreen.load(), 0);
    EXPECT_TRUE(sim.Records(WM_LBUTTONDOWN).empty());
    EXPECT_EQ(Starts(l.client).size(), 1u);
    EXPECT_EQ(l.program->Close(), 0);
}

// ---------------------------------------------------------------- login servers

struct ServerEditor {
    HWND window = nullptr;
    HWND grid = nullptr;
    std::vector<std::vector<std::wstring>> Rows() const {
        std::vector<std::vector<std::wstring>> rows;
        for (int r = 0; r < test::ListViewRows(grid); ++r) {
            rows.emplace_back();
            for (int c = 0; c < 4; ++c) rows.back().push_back(test::ListViewCell(grid, r, c));
        }
        return rows;
    }
    void Press(int id) const { Click(GetDlgItem(window, id)); }
};

TEST(ClientTools, TheServerEditorReadsLoginCfgAndWritesItBackUnchanged) {
    const std::wstring folder = Folder(L"tools-servers");
    Settings(folder);
    const std::string file = "LoginServer=server1,7775\r\n;LoginServer=server2,2593 //test\r\n";
    ASSERT_TRUE(test::WriteTextFile(folder + L"login.cfg", file));
    DravnikProgram program(L"\"/c" + folder + L"client.exe\"", folder);
    HWND main = Main(program);
    ASSERT_NE(main, nullptr);
    Command(main, cmd::kSelectServer);
    ServerEditor editor;
    editor.window = program.WaitForWindow(L"Select UO server");
    ASSERT_NE(editor.window, nullptr);
    editor.grid = GetDlgItem(editor.window, cmd::kServerGrid);
    using Rows = std::vector<std::vector<std::wstring>>;
    EXPECT_EQ(editor.Rows(), (Rows{{L"X", L"server1", L"7775", L""}, {L"", L"server2", L"2593", L"test"}}));
    SaveShot(editor.window, "server-editor");
    DeleteFileW((folder + L"login.cfg").c_str());
    editor.Press(cmd::kServerSave);
    EXPECT_EQ(test::ReadTextFile(folder + L"login.cfg"), file);

    // Digits are kept from a port with letters after them; a port without
    // any drops its row. A click on the mark disables the server.
    ASSERT_TRUE(test::WriteTextFile(folder + L"login.cfg",
                                    "LoginServer=a.shard.net,7775abc\r\nLoginServer=b.shard.net,xyz\r\n"));
    editor.Press(cmd::kServerReload);
    EXPECT_EQ(editor.Rows(), (Rows{{L"X", L"a.shard.net", L"7775", L""}}));
    RECT mark = test::ListViewCellRect(editor.grid, 0, 0);
    MapWindowPoints(nullptr, editor.grid, reinterpret_cast<POINT*>(&mark), 2);
    // The first cell's rectangle is the whole row's: the mark is its first 12 pixels.
    const LPARAM at = MAKELPARAM(mark.left + 6, (mark.top + mark.bottom) / 2);
    PostMessageW(editor.grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(editor.grid, WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(test::WaitFor([&] { return test::ListViewCell(editor.grid, 0, 0).empty(); }, 3000));
    editor.Press(cmd::kServerAddLine);
    EXPECT_EQ(test::ListViewRows(editor.grid), 2);
    editor.Press(cmd::kServerSave);
    EXPECT_EQ(test::ReadTextFile(folder + L"login.cfg"), ";LoginServer=a.shard.net,7775\r\n");

    // No file: the message names it and the folder, and one empty row shows.
    DeleteFileW((folder + L"login.cfg").c_str());
    PostMessageW(GetDlgItem(editor.window, cmd::kServerReload), BM_CLICK, 0, 0);
    HWND box = program.WaitForWindow(L"Dravnik Error Message");
    ASSERT_NE(box, nullptr);
    const std::wstring text = test::ChildTextOfClass(box, L"Static");
    EXPECT_NE(text.find(L"File login.cfg not found in "), std::wstring::npos) << platform::win32::Narrow(text);
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(editor.Rows(), (Rows{{L"", L"", L"", L""}}));
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- GM page

// Wine does not flash the windows of other programs, so what the flashing
// does to the client is the native tests'; here the monitor runs against
// the simulator as the user sees it: the select button with the
// character's name, "Beep" enabled while it runs, and a client that cannot
// be read handled by the read-error policy.
TEST(ClientTools, TheGmPageMonitorRunsWhileTickedAndStopsOnAnUnreadableClient) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-gm-page");
    // Another client version than the simulator's: its last message cannot
    // be read. Stop and show the message on a read error.
    Settings(folder, "ErrorReadCP=5\r\n[Client]\r\nNumber=1\r\n");
    DravnikProgram program(L"", folder);
    HWND main = Main(program);
    ASSERT_NE(main, nullptr);
    Command(main, cmd::kShowPageFirst + 2);
    // Bound at start-up to the top client: its character's name.
    EXPECT_EQ(test::ControlText(main, cmd::kGmPageSelect), L"Bob");
    HWND flash = test::Control(main, cmd::kGmPageFlash);
    HWND beep = test::Control(main, cmd::kGmPageBeep);
    EXPECT_FALSE(IsWindowEnabled(beep));
    Click(flash);
    EXPECT_TRUE(Checked(flash));
    EXPECT_TRUE(IsWindowEnabled(beep));
    HWND box = program.WaitForWindow(L"Dravnik Error Message");
    ASSERT_NE(box, nullptr);
    const std::wstring text = test::ChildTextOfClass(box, L"Static");
    EXPECT_EQ(text, L"Error in GM Page definition");
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(flash); }, 3000));
    EXPECT_EQ(test::ControlText(main, cmd::kGmPageSelect), L"error");
    EXPECT_FALSE(IsWindowEnabled(beep));
    Wait(1500);
    EXPECT_EQ(program.WaitForWindow(L"Dravnik Error Message", 500), nullptr);

    // The simulator's own version reads: the monitor runs on, a page
    // in its last message and all.
    HWND versions = test::Control(main, cmd::kClientVersionList);
    SendMessageW(versions, CB_SETCURSEL, 7, 0);
    SendMessageW(GetParent(versions), WM_COMMAND, MAKEWPARAM(cmd::kClientVersionList, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(versions));
    sim::CharacterState state = sim.Capture();
    std::snprintf(state.lastMessage, sizeof state.lastMessage, "GM Page from Alice: stuck");
    ASSERT_TRUE(sim.Apply(7, state)) << sim.Problem();
    Click(flash);
    EXPECT_TRUE(Checked(flash));
    Click(beep);  // quiet
    EXPECT_FALSE(Checked(beep));
    SetForegroundWindow(main);
    SaveShot(main, "misc-page");
    Wait(2500);
    EXPECT_TRUE(Checked(flash));
    EXPECT_EQ(program.WaitForWindow(L"Dravnik Error Message", 200), nullptr);
    Click(flash);
    EXPECT_FALSE(IsWindowEnabled(beep));
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- alarm

TEST(ClientTools, TheAlarmHoldsItsIntervalAndStartsTheScriptAtItsMinute) {
    const std::wstring folder = Folder(L"tools-alarm");
    Settings(folder);
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\wait.txt", "wait 30000\r\n"));
    DravnikProgram program(L"\"/s" + folder + L"Scripts\\wait.txt\"", folder);
    HWND main = Main(program);
    ASSERT_NE(main, nullptr);
    Command(main, cmd::kShowPageFirst + 2);
    HWND hour = test::Control(main, cmd::kAlarmHour);
    HWND minute = test::Control(main, cmd::kAlarmMinute);
    HWND interval = test::Control(main, cmd::kAlarmInterval);
    HWND onOff = test::Control(main, cmd::kAlarmOnOff);
    // The fields wrap.
    SendMessageW(hour, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"24"));
    EXPECT_EQ(test::WindowText(hour), L"0");
    SendMessageW(minute, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"60"));
    EXPECT_EQ(test::WindowText(minute), L"0");

    // On: the interval is held within its range and rests; the button
    // shows the time. Off gives both back.
    SendMessageW(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"100"));
    Click(onOff);
    EXPECT_EQ(test::WindowText(interval), L"500");
    EXPECT_FALSE(IsWindowEnabled(interval));
    EXPECT_NE(test::WindowText(onOff).find(L':'), std::wstring::npos);
    Click(onOff);
    EXPECT_EQ(test::WindowText(onOff), L"On\\Off");
    EXPECT_TRUE(IsWindowEnabled(interval));
    SendMessageW(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"60000"));
    Click(onOff);
    EXPECT_EQ(test::WindowText(interval), L"30000");
    Click(onOff);

    // Set to this minute with "Script": the first tick switches the alarm
    // off and starts the current script.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wSecond > 55) {
        Wait(6000);
        GetLocalTime(&now);
    }
    SendMessageW(hour, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::to_wstring(now.wHour).c_str()));
    SendMessageW(minute, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::to_wstring(now.wMinute).c_str()));
    SendMessageW(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"500"));
    Click(test::Control(main, cmd::kAlarmScript));
    Click(onOff);
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(onOff); }, 3000));
    EXPECT_EQ(test::WindowText(onOff), L"On\\Off");
    EXPECT_TRUE(test::WaitFor([&] { return Checked(test::Control(main, cmd::kStartButton)); }, 3000));
    Command(main, cmd::kStopAll);

    // Nine minutes after the set one, it goes off by itself.
    GetLocalTime(&now);
    if (now.wMinute >= 9) {
        Click(test::Control(main, cmd::kAlarmScript));
        SendMessageW(minute, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::to_wstring(now.wMinute - 9).c_str()));
        Click(onOff);
        EXPECT_TRUE(test::WaitFor([&] { return !Checked(onOff); }, 3000));
    }
    Command(main, cmd::kSaveOptions);
    EXPECT_EQ(KeyOf(folder + L"dravnik.ini", "Alarm", "Delay"), "500");
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- command panels

TEST(ClientTools, ThePanelsSayTheirLinesIntoTheMainClientWindow) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-panels");
    Settings(folder);
    DravnikProgram program(L"", folder);
    HWND main = Main(program);
    ASSERT_NE(main, nullptr);
    Command(main, cmd::kShowPageFirst + 3);

    // Ship: the speed word goes in front of the moving buttons only.
    Command(main, cmd::kShipPanel);
    HWND ship = program.WaitForWindow(L"Ship Control");
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(Checked(test::Control(main, cmd::kShipPanel)));
    sim.ClearInput();
    Click(GetDlgItem(ship, cmd::kShipSpeedFirst + 3));  // Full
    Click(GetDlgItem(ship, cmd::kShipButtonFirst + 0));  // Forward Left
    Click(GetDlgItem(ship, cmd::kShipButtonFirst + 4));  // Stop
    EXPECT_EQ(Said(sim), "Full Forward Left\rStop\r");
    for (const sim::InputRecord& r : sim.Records(WM_CHAR)) {
        EXPECT_EQ(r.flags, sim::kSent);
        EXPECT_EQ(r.lParam, 0u);
    }
    SaveShot(ship, "ship-panel");

    // Animals: the prefix, the order and the suffix.
    Command(main, cmd::kAnimalPanel);
    HWND animal = program.WaitForWindow(L"Animal & Vendor Control");
    ASSERT_NE(animal, nullptr);
    sim.ClearInput();
    Click(GetDlgItem(animal, cmd::kAnimalButtonFirst + 4));  // follow
    EXPECT_EQ(Said(sim), "all follow\r");
    SendMessageW(GetDlgItem(animal, cmd::kAnimalPrefix), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Rex"));
    SendMessageW(GetDlgItem(animal, cmd::kAnimalSuffix), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"me"));
    Click(GetDlgItem(animal, cmd::kAnimalSuffixBox));
    sim.ClearInput();
    Click(GetDlgItem(animal, cmd::kAnimalButtonFirst + 4));
    EXPECT_EQ(Said(sim), "Rex follow me\r");
    SaveShot(animal, "animal-panel");

    // House: a phrase edited by a right click is said from then on and
    // saved with the settings.
    Command(main, cmd::kHousePanel);
    HWND house = program.WaitForWindow(L"House Control");
    ASSERT_NE(house, nullptr);
    HWND lockDown = GetDlgItem(house, cmd::kHouseButtonFirst);
    sim.ClearInput();
    Click(lockDown);
    EXPECT_EQ(Said(sim), "I wish to lock this down\r");
    PostMessageW(lockDown, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageW(lockDown, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND edit = program.WaitForWindow(L"Edit House commands");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(test::ControlText(edit, cmd::kHouseEditText), L"I wish to lock this down");
    EXPECT_GE(Rect(edit).top, Rect(house).bottom - 1);
    SendMessageW(GetDlgItem(edit, cmd::kHouseEditText), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"I wish to lock this down here"));
    Click(GetDlgItem(edit, cmd::kHouseEditOk));
    EXPECT_FALSE(IsWindowVisible(edit));
    sim.ClearInput();
    Click(lockDown);
    EXPECT_EQ(Said(sim), "I wish to lock this down here\r");
    SaveShot(house, "house-panel");

    // Beside the main window, each below the ones made before it.
    const RECT m = Rect(main);
    EXPECT_EQ(Rect(ship).top, m.top);
    EXPECT_TRUE(Rect(ship).left == m.right || Rect(ship).right == m.left);
    EXPECT_EQ(Rect(animal).top, Rect(ship).bottom);
    EXPECT_EQ(Rect(house).top, Rect(animal).bottom);

    // "Hide" hides and shows the main window.
    Click(GetDlgItem(ship, cmd::kShipHide));
    EXPECT_FALSE(IsWindowVisible(main));
    Click(GetDlgItem(house, cmd::kHouseHide));
    EXPECT_TRUE(IsWindowVisible(main));

    // Closing a panel raises its toggle.
    SendMessageW(ship, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(ship));
    EXPECT_FALSE(Checked(test::Control(main, cmd::kShipPanel)));

    Command(main, cmd::kSaveOptions);
    EXPECT_EQ(KeyOf(folder + L"dravnik.ini", "HouseMenu", "LockDown"), "I wish to lock this down here");
    EXPECT_EQ(KeyOf(folder + L"dravnik.ini", "HouseMenu", "Secure"), "I wish to secure this");
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
