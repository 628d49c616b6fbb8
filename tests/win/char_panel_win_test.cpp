// The Char Parameters window, the client options, the console text and the
// Custom Client window of dravnik.exe against the simulated client: what a
// player sees in the window and what reaches the client.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "client/profiles.h"
#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::SaveShot;
using test::Command;
using test::Press;

// Runs dravnik.exe through DravnikProgram beside a SimClient whose character state the tests set
// with Apply. It then reads the program's windows from outside and reads back what reached the
// simulated client through Capture or the client window's caption. Each test gets a folder from
// Folder, writes dravnik.ini there with WriteSettings, and starts the program with that folder. It
// then opens windows through menu commands and ends with Close, expecting exit code 0. Character
// supplies the one state from which most expected strings are built, so a change there changes the
// texts that several tests compare.
std::wstring Folder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"objects.tbl", L"again.tbl"});
}

// Settings that skip the About window, plus the test's own lines.
bool WriteSettings(const std::wstring& path, const std::string& lines) {
    // The given lines follow directly after the [Dravnik] section's Fl line. Lines without a
    // header therefore belong to [Dravnik], and a later header such as [Client] opens its own
    // section.
    return test::WriteTextFile(path, "[Dravnik]\r\nFl=23200\r\n" + lines);
}
// A box in the indeterminate state counts as not checked.
bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// The predicate never holds, so this waits the full ms.
void Pause(unsigned ms) { test::WaitFor([] { return false; }, ms); }

// Joins with CRLF and adds no trailing break. For example {"a", "b"} gives L"a\r\nb", the form a
// multi-line edit control returns.
std::wstring Lines(std::initializer_list<const char*> lines) {
    std::wstring out;
    for (const char* line : lines) out += (out.empty() ? L"" : L"\r\n") + platform::win32::Widen(line);
    return out;
}

std::string ClipboardText() {
    std::string text;
    // Tries to open the clipboard up to 50 times, 20 ms apart, because another process may hold
    // it. Without CF_TEXT data the result stays empty.
    for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) Sleep(20);
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Emptied first, so that the hotkey check cannot pass on text left over from earlier.
void ClearClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

// A character with round values, new-layout fields included.
sim::CharacterState Character() {
    // Value-initialised, so every field not set here stays zero. Worked numbers used later:
    // lastObject 0x400A1B2 is 67150258 in decimal, lastTarget 1234 is 0x4D2, and the skills are in
    // tenths, so 5, 1000 and -5 appear as "0.5", "100.0" and "-.5".
    sim::CharacterState s{};
    std::snprintf(s.name, sizeof s.name, "Bob");
    s.str = 40;
    s.dex = 41;
    s.intel = 25;
    s.hits = 50;
    s.hitsMax = 60;
    s.stam = 70;
    s.stamMax = 80;
    s.mana = 30;
    s.manaMax = 30;
    s.gold = 1234;
    s.armor = 7;
    s.weight = 100;
    s.weightMax = 300;
    s.physical = 1;
    s.fire = 3;
    s.cold = 4;
    s.poison = 5;
    s.energy = 6;
    s.luck = 777;
    s.damage = 11;
    s.damageMax = 19;
    s.followers = 2;
    s.followersMax = 5;
    std::snprintf(s.lastMessage, sizeof s.lastMessage, "You see: a sim");
    s.x = 1500;
    s.y = 1600;
    s.z = -3;
    s.skills[0] = 5;
    s.skills[1] = 1000;
    s.skills[2] = -5;
    s.lastObject = 0x400A1B2;
    s.lastObjectType = 0xE75;
    s.lastTarget = 1234;
    s.lastTargetKind = 1;
    s.lastSkill = 25;
    s.lastSpell = 1;
    s.charDir = 2;
    std::snprintf(s.console, sizeof s.console, "Bob: hail the console");
    return s;
}

// main and panel stay nullptr when the window does not appear, which is what the tests' ASSERT_NE
// checks catch.
struct Running {
    HWND main = nullptr;
    HWND panel = nullptr;
};

// dravnik.exe with the settings, its Char Parameters window opened.
Running OpenPanel(DravnikProgram& program) {
    Running r;
    r.main = program.WaitForMain();
    // Returning early leaves panel null instead of sending a command to no window.
    if (!r.main) return r;
    Command(r.main, ui::cmd::kCharParams);
    r.panel = program.WaitForWindow(L"Char parameters");
    return r;
}

// ---------------------------------------------------------------- the character panel

struct PanelCase {
    // version is both the [Client] Number written to the settings and the version passed to Apply.
    // lines is the exact text expected in the kCharLines control.
    int version;
    std::wstring lines;
    const wchar_t* name;
    const wchar_t* message;
};

TEST(CharPanelWin, ShowsTheCharacterOfANewAndAnOldBuildAndErrorsWithoutAProfile) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    // For build 20 the lines come from Character() as hits/hitsMax - str, mana/manaMax - intel,
    // stam/stamMax - dex, then gold, weight/weightMax, physical.fire.cold.poison.energy,
    // damage-damageMax, and followers/followersMax with luck. Build 7 shows fewer lines, a weight
    // maximum of 190 and armor 7. Build 10 has no profile, so every line reads "error", the name
    // is empty and the message is "error".
    const PanelCase cases[] = {
        {20, Lines({"50/60 - 40", "30/30 - 25", "70/80 - 41", "1234", "100/300", "1.3.4.5.6", "11-19", "2/5     777"}),
         L"Bob", L"You see: a sim"},
        {7, Lines({"50/40", "30/25", "70/41", "1234", "100/190", "7"}), L"Bob", L"You see: a sim"},
        {10, Lines({"error", "error", "error", "error", "error", "error"}), L"", L"error"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(sim.Apply(c.version, Character())) << sim.Problem();
        // All three cases share one folder name, and the settings file is written again before
        // each start.
        const std::wstring folder = Folder(L"charpanel-show");
        ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                                  "ShowCharParamsScript=1\r\nTypeCharParamsForm=16\r\n[Client]\r\nNumber=" +
                                      std::to_string(c.version) + "\r\n"));
        DravnikProgram program(L"", folder);
        const Running r = OpenPanel(program);
        ASSERT_NE(r.panel, nullptr);
        HWND lines = test::Control(r.panel, ui::cmd::kCharLines);
        EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(lines) == c.lines; }, 5000))
            << platform::win32::Narrow(test::WindowText(lines));
        EXPECT_EQ(test::WindowText(test::Control(r.panel, ui::cmd::kCharName)), c.name);
        EXPECT_EQ(test::WindowText(test::Control(r.panel, ui::cmd::kCharMessage)), c.message);
        HWND values = test::Control(r.panel, ui::cmd::kCharValues);
        // Rows of the values list for build 20: row 0 is x, row 3 is charDir 2 with its letter,
        // row 4 is lastObject in decimal, row 12 is lastSkill 25 with its name, and row 13 is
        // lastSpell.
        if (c.version == 20) {
            EXPECT_EQ(test::ListViewCell(values, 0, 1), L"1500");
            EXPECT_EQ(test::ListViewCell(values, 3, 1), L"2 (E)");
            EXPECT_EQ(test::ListViewCell(values, 4, 1), L"67150258");
            EXPECT_EQ(test::ListViewCell(values, 12, 1), L"25 (Magery)");
            // Spells of this build count from 1: raw 1 is Clumsy.
            EXPECT_EQ(test::ListViewCell(values, 13, 1), L"0 (Clumsy)");
            SaveShot(r.panel, "char-panel-layout-1");
        }
        // The program must exit before the next case starts another one in the same folder.
        EXPECT_EQ(program.Close(), 0);
    }
}

// Layouts 2 and 5 take the user's sizing in height only, 8 both ways;
// none shrinks below its fixed blocks.
TEST(CharPanelWin, UserSizingFollowsTheLayout) {
    const std::wstring folder = Folder(L"charpanel-sizing");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "TypeCharParamsForm=8\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    const auto size = [&] {
        RECT w{};
        GetWindowRect(r.panel, &w);
        return SIZE{w.right - w.left, w.bottom - w.top};
    };
    const auto resize = [&](int cx, int cy) {
        SetWindowPos(r.panel, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Layout buttons are numbered from kCharLayoutFirst, and offset n selects layout n+1, so 1 and
    // 4 are layouts 2 and 5 and 6 is layout 8.
    for (const int button : {1, 4}) {  // layouts 2 and 5
        SCOPED_TRACE(button);
        SendMessageW(test::Control(r.panel, ui::cmd::kCharLayoutFirst + button), BM_CLICK, 0, 0);
        const SIZE before = size();
        // Asks for 120 more width and 80 more height. Only the height may follow the request.
        resize(before.cx + 120, before.cy + 80);
        EXPECT_EQ(size().cx, before.cx);
        EXPECT_EQ(size().cy, before.cy + 80);
        // A height of 40 must be refused: the window stays taller than 100 and the variables block
        // stays visible.
        resize(before.cx, 40);
        EXPECT_GT(size().cy, 100);
        EXPECT_TRUE(IsWindowVisible(test::Control(r.panel, ui::cmd::kCharVariables)));
    }
    SendMessageW(test::Control(r.panel, ui::cmd::kCharLayoutFirst + 6), BM_CLICK, 0, 0);  // layout 8
    const SIZE before = size();
    resize(before.cx + 120, before.cy + 80);
    EXPECT_EQ(size().cx, before.cx + 120);
    EXPECT_EQ(size().cy, before.cy + 80);
    EXPECT_EQ(program.Close(), 0);
}

// "Stay on top... Char Parameters" takes effect on the open window, both ways.
TEST(CharPanelWin, StaysOnTopAsItsMenuItemSaysWhileOpen) {
    const std::wstring folder = Folder(L"charpanel-on-top");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "SOT=0\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    // Reads WS_EX_TOPMOST straight from the window's extended style rather than from the menu
    // item's state.
    const auto topmost = [&] { return (GetWindowLongW(r.panel, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    // Each command flips the setting and applies it to the open window at once.
    Command(r.main, ui::cmd::kStayOnTopCharParams);
    EXPECT_TRUE(topmost());
    Command(r.main, ui::cmd::kStayOnTopCharParams);
    EXPECT_FALSE(topmost());
    // Closed and opened again, it stays as the item says.
    Command(r.main, ui::cmd::kCharParams);
    Command(r.main, ui::cmd::kCharParams);
    EXPECT_TRUE(IsWindowVisible(r.panel));
    EXPECT_FALSE(topmost());
    EXPECT_EQ(program.Close(), 0);
}

TEST(CharPanelWin, SkillsShowTenthsWithTheirPoint) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"charpanel-skills");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "ShowCharParamsScript=1\r\nSortSkillList=0\r\n[Client]\r\nNumber=20\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    SendMessageW(test::Control(r.panel, ui::cmd::kCharSkills), BM_CLICK, 0, 0);
    HWND grid = test::Control(r.panel, ui::cmd::kCharSkillGrid);
    ASSERT_TRUE(IsWindowVisible(grid));
    // The grid is filled after the click, so the count of 58 rows is polled.
    EXPECT_TRUE(test::WaitFor([&] { return test::ListViewRows(grid) == 58; }, 3000));
    EXPECT_EQ(test::ListViewCell(grid, 0, 2), L"0.5");
    EXPECT_EQ(test::ListViewCell(grid, 1, 2), L"100.0");
    EXPECT_EQ(test::ListViewCell(grid, 2, 1), L"Animal Lore");
    EXPECT_EQ(test::ListViewCell(grid, 2, 2), L"-.5");
    EXPECT_EQ(test::ListViewCell(grid, 15, 1), L"Discordance");
    // The skills grid takes the place of the character lines.
    EXPECT_FALSE(IsWindowVisible(test::Control(r.panel, ui::cmd::kCharLines)));
    EXPECT_EQ(program.Close(), 0);
}

TEST(CharPanelWin, CaptionCarriesHitsAndManaAndIsRebuiltOnTheNextRefresh) {
    test::SimClient::Options options;
    options.caption = "Ultima Online - Bob (Server)";
    test::SimClient sim(options);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"charpanel-caption");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "ShowCharParamsScript=1\r\nShowStat=96\r\n[Client]\r\nNumber=20\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    // The client's own caption, then "   -   ", then h. with hits/hitsMax - str and m. with
    // mana/manaMax - intel: 50/60 - 40 and 30/30 - 25 from Character().
    const std::wstring first = L"Ultima Online - Bob (Server)   -   h.50/60 - 40   m.30/30 - 25";
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(sim.Window()) == first; }, 5000))
        << platform::win32::Narrow(test::WindowText(sim.Window()));
    sim::CharacterState hurt = Character();
    // Only hits drop from 50 to 45. The expected caption is built from the client's original text
    // again rather than with a second stats part appended.
    hurt.hits = 45;
    ASSERT_TRUE(sim.Apply(20, hurt));
    const std::wstring next = L"Ultima Online - Bob (Server)   -   h.45/60 - 40   m.30/30 - 25";
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(sim.Window()) == next; }, 5000))
        << platform::win32::Narrow(test::WindowText(sim.Window()));
    // The first caption box is checked, as the ShowStat setting in the settings file asks.
    EXPECT_TRUE(Checked(test::Control(r.panel, ui::cmd::kCaptionBoxFirst)));
    EXPECT_EQ(program.Close(), 0);
}

// The seconds the drink timer shows at the end of the caption.
int DrinkSeconds(HWND client) {
    // Reads the number after the last space. It gives -1 when there is no space or the caption
    // ends in one, and _wtoi gives 0 when that last word is not a number.
    const std::wstring caption = test::WindowText(client);
    const auto blank = caption.find_last_of(L' ');
    if (blank == std::wstring::npos || blank + 1 >= caption.size()) return -1;
    return _wtoi(caption.c_str() + blank + 1);
}

TEST(CharPanelWin, DrinkTimerCountsOncePerDrinkMessage) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"charpanel-drink");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "ShowCharParamsScript=1\r\nShowStat=128\r\n[Client]\r\nNumber=20\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    EXPECT_TRUE(Checked(test::Control(r.panel, ui::cmd::kDrinkTimer)));
    // The player's own delay, 9 seconds instead of 18.
    SendMessageW(test::Control(r.panel, ui::cmd::kDrinkDelay), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"9"));
    const std::wstring drink = L"You put the empty bottle in your pack.";
    ASSERT_TRUE(sim.SetMessage("You put the empty bottle in your pack."));
    HWND message = test::Control(r.panel, ui::cmd::kCharMessage);
    // Counting down from the delay of 9, the timer must show between 7 and 9 within 5000.
    ASSERT_TRUE(test::WaitFor([&] { return DrinkSeconds(sim.Window()) >= 7; }, 5000))
        << platform::win32::Narrow(test::WindowText(sim.Window()));
    EXPECT_LE(DrinkSeconds(sim.Window()), 9);
    // The message stays the last one: it was counted once, so the countdown
    // goes on and the message shows with a small first letter.
    Pause(2600);
    const int later = DrinkSeconds(sim.Window());
    EXPECT_GE(later, 3);
    EXPECT_LE(later, 7);
    // The counted message is shown with its first letter lowered: "You put…" becomes "you put…".
    EXPECT_EQ(test::WindowText(message), L"y" + drink.substr(1));
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- record tables

// The visible dialog window of the program's process.
HWND ProgramDialog(DWORD pid) {
    // #32770 is the window class of standard dialogs. The first visible one owned by the process
    // is returned.
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

// EnumChildWindows callback. It stops at the first child whose class is Edit, compared
// case-insensitively, and stores it through the HWND pointer passed in the LPARAM.
BOOL CALLBACK FirstEdit(HWND child, LPARAM found) {
    wchar_t cls[32] = L"";
    GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// Answers the file dialog that the program opens with a file name. Its
// title is the interface language's text, so it is found by its class.
bool AnswerFileDialog(DravnikProgram& program, const std::wstring& file) {
    HWND dialog = nullptr;
    if (!test::WaitFor([&] { return (dialog = ProgramDialog(program.ProcessId())) != nullptr; }, 8000)) return false;
    // The dialog fills itself after it shows: its name box comes last.
    HWND edit = nullptr;
    test::WaitFor(
        [&] {
            EnumChildWindows(dialog, &FirstEdit, reinterpret_cast<LPARAM>(&edit));
            return edit != nullptr;
        },
        5000);
    if (!edit) return false;
    // A short wait after the edit box appears, so that the dialog's own filling does not overwrite
    // the name typed next.
    Pause(300);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    // Posted rather than sent, so the caller does not wait inside the dialog's handler. Success
    // means the dialog window is gone within 5000.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return test::WaitFor([&] { return !IsWindow(dialog); }, 5000);
}

TEST(CharPanelWin, TableFileIsReadAndWrittenBack) {
    const std::wstring folder = Folder(L"charpanel-table");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini", "ShowHex=1\r\nTypeCharParamsForm=32\r\n"));
    // Three lines of comma-terminated values: numbers, ids and descriptions. Column i across the
    // lines forms record i, giving 2 records.
    ASSERT_TRUE(test::WriteTextFile(folder + L"objects.tbl", "1,2,\r\n0400A1B2,1234,\r\nbank,horse,\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    HWND grid = test::Control(r.panel, ui::cmd::kLastObjectGrid);
    // Posted because the command opens a modal file dialog, and a sent message would not return
    // until that dialog is answered.
    PostMessageW(r.main, WM_COMMAND, ui::cmd::kOpenTable, 0);
    ASSERT_TRUE(AnswerFileDialog(program, folder + L"objects.tbl"));
    ASSERT_TRUE(test::WaitFor([&] { return test::ListViewRows(grid) == 2; }, 3000))
        << test::ListViewRows(grid) << " " << platform::win32::Narrow(test::ListViewCell(grid, 0, 0));
    EXPECT_EQ(test::ListViewCell(grid, 0, 1), L"0400A1B2");
    EXPECT_EQ(test::ListViewCell(grid, 1, 0), L"2");
    // 1234 comes back as 000004D2, its value in eight hex digits while ShowHex=1, and the saved
    // file below has the same form.
    EXPECT_EQ(test::ListViewCell(grid, 1, 1), L"000004D2");
    EXPECT_EQ(test::ListViewCell(grid, 1, 2), L"horse");
    SaveShot(r.panel, "char-panel-layout-7");
    PostMessageW(r.main, WM_COMMAND, ui::cmd::kSaveTable, 0);
    ASSERT_TRUE(AnswerFileDialog(program, folder + L"again.tbl"));
    // Waits until the file has content before the exact comparison, because the save happens after
    // the dialog closes.
    EXPECT_TRUE(test::WaitFor([&] { return !test::ReadTextFile(folder + L"again.tbl").empty(); }, 3000));
    EXPECT_EQ(test::ReadTextFile(folder + L"again.tbl"), "1,2,\r\n0400A1B2,000004D2,\r\nbank,horse,\r\n");
    // Add numbers the next record and fetches its id: without a client it
    // reads "error". A click on a comment cell takes typing.
    SendMessageW(test::Control(r.panel, ui::cmd::kLastObjectAdd), BM_CLICK, 0, 0);
    // Add appends a third record numbered 3. With no simulated client its id reads "error".
    ASSERT_EQ(test::ListViewRows(grid), 3);
    EXPECT_EQ(test::ListViewCell(grid, 2, 0), L"3");
    EXPECT_EQ(test::ListViewCell(grid, 2, 1), L"error");
    // A real click: on a loaded desktop the window may not be in front yet
    // when the first one comes, so it is tried again until the cell's
    // editor is open.
    HWND editor = test::Control(r.panel, ui::cmd::kRecordCommentEdit);
    ASSERT_NE(editor, nullptr);
    // Up to 3 attempts, each bringing the panel to the front and clicking the centre of row 2's
    // comment cell.
    for (int attempt = 0; attempt < 3 && !IsWindowVisible(editor); ++attempt) {
        SetForegroundWindow(r.panel);
        Pause(200);
        const RECT cell = test::ListViewCellRect(grid, 2, 2);
        test::ClickAt({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        test::WaitFor([&] { return IsWindowVisible(editor) != FALSE; }, 2000);
    }
    ASSERT_TRUE(IsWindowVisible(editor));
    Pause(100);
    // Keys sent without Shift, so the cell is expected to read "safe" in lower case after Enter.
    for (WORD key : {WORD('S'), WORD('A'), WORD('F'), WORD('E'), WORD(VK_RETURN)}) Press({key});
    EXPECT_TRUE(test::WaitFor([&] { return test::ListViewCell(grid, 2, 2) == L"safe"; }, 2000))
        << platform::win32::Narrow(test::ListViewCell(grid, 2, 2));
    // Clear leaves one empty row; the hex switch shows ids in decimal.
    Command(r.main, ui::cmd::kShowHex);
    EXPECT_EQ(test::ListViewCell(grid, 0, 1), L"67150258");
    Command(r.main, ui::cmd::kClearTable);
    EXPECT_EQ(test::ListViewRows(grid), 1);
    EXPECT_EQ(test::ListViewCell(grid, 0, 0), L"");
    EXPECT_EQ(program.Close(), 0);
}

TEST(CharPanelWin, ScriptSetsTheLastTargetOfARecord) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"charpanel-record");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Client]\r\nNumber=20\r\n[Script]\r\nLastTargetNum=1,2,\r\nLastTarget=0400A1B2,777,\r\n"
                              "LastTargetDesc=bank,horse,\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"Scripts\\record.txt", "set lasttargetid 2\r\nstop\r\n"));
    DravnikProgram program(L"/sScripts\\record.txt /r0", folder);
    ASSERT_NE(program.WaitForMain(), nullptr);
    EXPECT_TRUE(test::WaitFor([&] { return sim.Capture().lastTarget == 777u; }, 8000)) << sim.Capture().lastTarget;
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- client options, console text

TEST(ClientOptionsWin, BoxAndHotkeyToggleTheClientsFlagOnceAndAClickReadsThem) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    sim::CharacterState s = Character();
    // Names start off and transparency on, so the click below has a known state to flip and the
    // read-back has a known flag to find.
    s.showNames = 0;
    s.transparency = 1;
    ASSERT_TRUE(sim.Apply(20, s)) << sim.Problem();
    const std::wstring folder = Folder(L"client-options");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Client]\r\nNumber=20\r\n[Hotkeys]\r\nEnableHK=1\r\nSNames=True,F6,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    // Shows page offset 2, which holds the client option boxes.
    Command(main, ui::cmd::kShowPageFirst + 2);
    HWND names = test::Control(main, ui::cmd::kOptionNames);
    ASSERT_NE(names, nullptr);
    ASSERT_TRUE(IsWindowVisible(names));
    SendMessageW(names, BM_CLICK, 0, 0);
    // Read right after the sent click, with no polling, so the flag must already be written to the
    // client when BM_CLICK returns.
    EXPECT_EQ(sim.Capture().showNames, 1u);
    EXPECT_TRUE(Checked(names));
    // The hotkey runs the same toggle.
    Press({VK_CONTROL, VK_F6});
    // The hotkey arrives through input, so both the client flag and the box are polled for the
    // change back to 0.
    EXPECT_TRUE(test::WaitFor([&] { return sim.Capture().showNames == 0u; }, 3000));
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(names); }, 2000));
    // A click on the group reads every flag and writes none.
    HWND group = test::Control(main, ui::cmd::kClientOptionsPanel);
    ASSERT_NE(group, nullptr);
    // A button press and release at 2,2 on the group makes a click. Afterwards the transparency
    // box shows the client's 1, the PathF box stays clear, and the client's transparency is still
    // 1, so nothing was written.
    SendMessageW(group, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(group, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(Checked(test::Control(main, ui::cmd::kOptionTrans)));
    EXPECT_FALSE(Checked(test::Control(main, ui::cmd::kOptionPathF)));
    EXPECT_EQ(sim.Capture().transparency, 1u);
    EXPECT_EQ(program.Close(), 0);
}

TEST(ClientOptionsWin, ConsoleTextHotkeyPutsTheClientsConsoleOnTheClipboard) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"console-text");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Client]\r\nNumber=20\r\n[Hotkeys]\r\nEnableHK=1\r\nClipboardConsoleText=True,F7,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    ASSERT_NE(program.WaitForMain(), nullptr);
    ClearClipboard();
    Press({VK_CONTROL, VK_F7});
    // The expected text is Character().console.
    EXPECT_TRUE(test::WaitFor([] { return ClipboardText() == "Bob: hail the console"; }, 3000)) << ClipboardText();
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- custom client

// The custom profile of the simulator: the block and the message at
// addresses that Dravnik is not told.
constexpr std::uint32_t kHiddenCp = 0xE00010;
constexpr std::uint32_t kHiddenMessage = 0xE20020;


bool ApplyCustom(test::SimClient& sim, const sim::CharacterState& s) {
    // Zeroes every custom cell, then puts the hidden addresses into the CP and LMess rows before
    // applying the state under kCustomVersion.
    for (auto& cell : sim.Shared().custom) cell = 0;
    sim.Shared().custom[static_cast<int>(client::Row::CP)] = kHiddenCp;
    sim.Shared().custom[static_cast<int>(client::Row::LMess)] = kHiddenMessage;
    sim.Shared().customKind = 6;
    return sim.Apply(client::kCustomVersion, s);
}

// Only CP maps to offset 4; every other row maps to offset 5, the LMess field.
HWND Field(HWND custom, client::Row row) {
    // The window's field order: Name, Trans, Crim, PathF, CP, LMess, ...
    return test::Control(custom, ui::cmd::kCustomFieldFirst + (row == client::Row::CP ? 4 : 5));
}

TEST(CustomClientWin, SearchesFindTheSimsAddressesAndStopEndsOneThatCannotMatch) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    sim::CharacterState s = Character();
    s.gold = 987654;
    ASSERT_TRUE(ApplyCustom(sim, s)) << sim.Problem();
    const std::wstring folder = Folder(L"custom-client");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "[Client]\r\nNumber=21\r\n[CustomClient]\r\nCP=" + std::to_string(kHiddenCp - 300) +
                                  "\r\nLastMess=" + std::to_string(kHiddenMessage - 200) + "\r\nClVer=5\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    Command(main, ui::cmd::kCustomClient);
    HWND custom = program.WaitForWindow(L"Custom Client");
    ASSERT_NE(custom, nullptr);
    HWND cp = Field(custom, client::Row::CP);
    HWND lmess = Field(custom, client::Row::LMess);
    EXPECT_EQ(test::WindowText(cp), std::to_wstring(kHiddenCp - 300));
    SetForegroundWindow(custom);
    Pause(400);
    SaveShot(custom, "custom-client");

    // 987654 is the gold set in s just above, and the gold search locates the CP block by that
    // value.
    SetWindowTextW(test::Control(custom, ui::cmd::kGoldField), L"987654");
    SendMessageW(test::Control(custom, ui::cmd::kGoldStart), BM_CLICK, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(cp) == std::to_wstring(kHiddenCp); }, 20000))
        << platform::win32::Narrow(test::WindowText(cp));
    // The block-result control is hidden again once a search has ended with a find.
    EXPECT_FALSE(IsWindowVisible(test::Control(custom, ui::cmd::kBlockResult)));

    SendMessageW(test::Control(custom, ui::cmd::kMessageStart), BM_CLICK, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(lmess) == std::to_wstring(kHiddenMessage); }, 20000))
        << platform::win32::Narrow(test::WindowText(lmess));

    // A negative entry shows 0 at once.
    HWND name = test::Control(custom, ui::cmd::kCustomFieldFirst);
    // The field corrects itself while SetWindowTextW is still running, so the very next read
    // already shows "0".
    SetWindowTextW(name, L"-5");
    EXPECT_EQ(test::WindowText(name), L"0");

    // A gold amount that is nowhere: the search runs until Stop.
    SetWindowTextW(test::Control(custom, ui::cmd::kGoldField), L"31415926");
    HWND start = test::Control(custom, ui::cmd::kGoldStart);
    SendMessageW(start, BM_CLICK, 0, 0);
    EXPECT_EQ(test::WindowText(start), L"Stop");
    Pause(500);
    EXPECT_TRUE(IsWindowVisible(test::Control(custom, ui::cmd::kBlockResult)));
    SendMessageW(start, BM_CLICK, 0, 0);
    EXPECT_EQ(test::WindowText(start), L"Start");
    EXPECT_FALSE(IsWindowVisible(test::Control(custom, ui::cmd::kBlockResult)));
    EXPECT_EQ(test::WindowText(cp), std::to_wstring(kHiddenCp));
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- screenshots

TEST(CharPanelWin, ScreenshotsOfLayoutsOneFourAndEight) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    ASSERT_TRUE(sim.Apply(20, Character())) << sim.Problem();
    const std::wstring folder = Folder(L"charpanel-layouts");
    ASSERT_TRUE(WriteSettings(folder + L"dravnik.ini",
                              "ShowCharParamsScript=1\r\nShowStat=65\r\n[Client]\r\nNumber=20\r\n"
                              "[Script]\r\nLastObjectNum=1,2,\r\nLastObject=0400A1B2,1234,\r\nLastObjectDesc=bank,horse,\r\n"));
    DravnikProgram program(L"", folder);
    const Running r = OpenPanel(program);
    ASSERT_NE(r.panel, nullptr);
    // Button offsets 0, 3 and 6 paired with the name each screenshot is saved under.
    const std::pair<int, const char*> layouts[] = {{0, "char-panel-layout-1b"}, {3, "char-panel-layout-4"},
                                                   {6, "char-panel-layout-8"}};
    RECT previous{};
    for (const auto& [button, shot] : layouts) {
        SendMessageW(test::Control(r.panel, ui::cmd::kCharLayoutFirst + button), BM_CLICK, 0, 0);
        Pause(700);
        RECT now{};
        GetWindowRect(r.panel, &now);
        // previous starts empty, and every switch after that must change the window's rectangle.
        EXPECT_FALSE(EqualRect(&now, &previous)) << shot;
        EXPECT_TRUE(IsWindowVisible(r.panel)) << shot;
        // Wider layouts stay on the screen.
        EXPECT_LE(now.right, GetSystemMetrics(SM_CXSCREEN)) << shot;
        previous = now;
        SetForegroundWindow(r.panel);
        Pause(200);
        SaveShot(r.panel, shot);
    }
    // Layout 4 has the panel and the tables side by side.
    HWND tables = test::Control(r.panel, ui::cmd::kLastObjectGrid);
    // The loop ended on layout 8, and in that layout the record table is not shown.
    EXPECT_FALSE(IsWindowVisible(tables));
    // Saving the options writes the chosen layout. Button 6 is stored as TypeCharParamsForm=64,
    // which the file read after exit must contain.
    Command(r.main, ui::cmd::kSaveOptions);
    EXPECT_EQ(program.Close(), 0);
    const std::string ini = test::ReadTextFile(folder + L"dravnik.ini");
    EXPECT_NE(ini.find("TypeCharParamsForm=64"), std::string::npos);
}

}  // namespace
}  // namespace dravnik
