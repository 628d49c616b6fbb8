// dravnik.exe replays a macro file from a script: macro_load and macro_play
// reach the input journal the program made, and the replayed keys reach the
// simulated client that has the focus.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;

bool Checked(HWND main, int id) {
    return SendMessageW(test::Control(main, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(ProgramMacros, AScriptReplaysAMacroFileIntoTheClient) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = test::TestFolder(L"program-macros", {L"dravnik.ini", L"dravnik.log", L"keys.mac"});
    // Z down and up, 30 ms apart, in the program's folder, where a macro
    // file named without a folder is looked for.
    platform::win32::Win32Platform platform;
    const auto scan = platform.Get().input->MapKey('Z', 0);
    const std::string z = std::to_string('Z' + 256 * scan) + " " + std::to_string(scan);
    ASSERT_TRUE(test::WriteTextFile(folder + L"keys.mac", "KEYDOWN " + z + " 0 0\r\nKEYUP " + z + " 30 0\r\n"));
    // The replay types into whatever has the focus: the script brings its
    // work window, the client, to the front first.
    ASSERT_TRUE(test::WriteTextFile(folder + L"play.txt", "showwindow\r\nwait 300\r\nmacro_load keys.mac\r\n"
                                                          "macro_play 2\r\nend_script\r\n"));

    DravnikProgram program(L"/splay.txt", folder);
    SetCursorPos(0, 0);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    sim.ClearInput();
    SendMessageW(main, WM_COMMAND, ui::cmd::kStartStopCurrent, 0);
    // Without the journal the script stops with a message instead.
    const auto message = [&] {
        HWND box = program.WaitForWindow(L"Dravnik Message", 500);
        return box ? platform::win32::Narrow(test::ChildTextOfClass(box, L"Static")) : std::string("none");
    };
    ASSERT_TRUE(sim.WaitForRecords(WM_KEYUP, 2, 10000)) << "no replay; the message: " << message();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    for (const auto& r : sim.Records())
        if (r.message == WM_KEYDOWN || r.message == WM_KEYUP) keys.emplace_back(r.message, r.wParam);
    EXPECT_EQ(keys, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                        {WM_KEYDOWN, 'Z'}, {WM_KEYUP, 'Z'}, {WM_KEYDOWN, 'Z'}, {WM_KEYUP, 'Z'}}));
    // The script waited for its replay and then ended by itself, without a
    // message.
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(main, ui::cmd::kStartButton); }));
    EXPECT_EQ(program.WaitForWindow(L"Dravnik Message", 500), nullptr);
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
