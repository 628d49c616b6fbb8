// dravnik.exe as a user meets it: the command line, messages and the log,
// the prompt dialog, the tray, the pages.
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

std::wstring TempFolder(const wchar_t* name) {
    return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log", L"dravnik.log.bak"});
}

// Closes a message box of the program (by its title) and gives its text.
std::wstring DismissBox(DravnikProgram& program, const std::wstring& title) {
    HWND box = program.WaitForWindow(title);
    if (!box) return L"<no box>";
    const std::wstring text = test::ChildTextOfClass(box, L"Static");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    test::WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    return text;
}

// A visible hint window (of any program) whose text passes the test.
template <typename Pred>
HWND FindHint(Pred pred) {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"TRxHintWindow", nullptr); w;
         w = FindWindowExW(nullptr, w, L"TRxHintWindow", nullptr))
        if (IsWindowVisible(w) && pred(test::WindowText(w))) return w;
    return nullptr;
}

TEST(Shell, BadCommandLineParametersAreReportedAndSkipped) {
    const std::wstring folder = TempFolder(L"cmdline");
    ASSERT_TRUE(test::WriteTextFile(folder + L"first.txt", "log one\r\nlog two\r\n"));
    DravnikProgram program(L"junk /sfirst.txt", folder);
    ASSERT_TRUE(program.Started());
    const std::wstring text = DismissBox(program, L"Dravnik Error Message");
    EXPECT_NE(text.find(L"Error in command line parameters (1):"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"junk"), std::wstring::npos) << text;
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    // The script named by /s is in the editor.
    std::wstring editor;
    EXPECT_TRUE(test::WaitFor([&] {
        editor = test::ControlText(main, ui::cmd::kEditor);
        return editor == L"log one\r\nlog two";
    })) << platform::win32::Narrow(editor);
    EXPECT_EQ(program.Close(), 0);
}

TEST(Shell, RunSwitchStartsTheScriptWhoseMessagesGoToABoxAndTheLog) {
    const std::wstring folder = TempFolder(L"run");
    ASSERT_TRUE(test::WriteTextFile(folder + L"run.txt", "msg hello/nworld\r\nend_script\r\n"));
    DravnikProgram program(L"/srun.txt /r0", folder);
    ASSERT_TRUE(program.Started());
    const std::wstring text = DismissBox(program, L"Dravnik Message  (0: run.txt)");
    EXPECT_EQ(text, L"hello\r\nworld");
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    // The message went to the log too, and the log window opened for it.
    HWND log = program.WaitForWindow(L"Log Window");
    ASSERT_NE(log, nullptr);
    std::wstring lines;
    EXPECT_TRUE(test::WaitFor([&] {
        lines = test::ChildTextOfClass(log, L"Edit");
        return lines.find(L"0 (run.txt, 0): msg - hello") != std::wstring::npos;
    })) << platform::win32::Narrow(lines);
    EXPECT_EQ(program.Close(), 0);
}

// With messages going to the hint window, the script goes on by itself and
// the log file keeps the line.
TEST(Shell, MessagesToTheHintWindowAndTheLogFile) {
    const std::wstring folder = TempFolder(L"hint");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini",
                                    "[Dravnik]\r\nFl=23200\r\nOutputMessagesTo=1\r\nLogging=1\r\nAutoOpenLog=0\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"h.txt", "msg hello\r\nend_script\r\n"));
    DravnikProgram program(L"/sh.txt /r0", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    HWND hint = nullptr;
    EXPECT_TRUE(test::WaitFor([&] {
        hint = FindHint([](const std::wstring& text) { return text.find(L"hello") != std::wstring::npos; });
        return hint != nullptr;
    })) << (FindWindowW(L"TRxHintWindow", nullptr) ? "some hint window" : "no hint window");
    if (hint) {
        EXPECT_EQ(test::WindowText(hint), L"0: h.txt\r\nhello");
    }
    EXPECT_EQ(program.WaitForWindow(L"Dravnik Message", 500), nullptr);
    EXPECT_EQ(program.Close(), 0);
    const std::string log = test::ReadTextFile(folder + L"dravnik.log");
    EXPECT_NE(log.find("msg - hello"), std::string::npos) << log;
}

// The hint statement shows its own window for the script.
TEST(Shell, HintStatementShowsItsText) {
    const std::wstring folder = TempFolder(L"hint-statement");
    ASSERT_TRUE(test::WriteTextFile(folder + L"h.txt", "hint on the way\r\nwait 3000\r\nend_script\r\n"));
    DravnikProgram program(L"/sh.txt /r0", folder);
    ASSERT_NE(program.WaitForMain(), nullptr);
    EXPECT_TRUE(test::WaitFor(
        [&] { return FindHint([](const std::wstring& text) { return text == L"on the way"; }) != nullptr; }));
    EXPECT_EQ(program.Close(), 0);
}

// With a 1 MB limit the log file goes to its ".bak" name at the first trim
// after it has grown past the limit, and a new file starts.
TEST(Shell, LogFileRotatesPastItsLimit) {
    const std::wstring folder = TempFolder(L"log-rotation");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini",
                                    "[Dravnik]\r\nFl=23200\r\nLogging=1\r\nLogLimitMb=1\r\nAutoOpenLog=0\r\n"));
    ASSERT_TRUE(test::WriteTextFile(folder + L"log.0.txt", "set $s " + std::string(1000, 'a') +
                                                               "\r\nfor #i 1 2100\r\nlog $s\r\nend_for\r\n"
                                                               "msg done\r\nend_script\r\n"));
    DravnikProgram program(L"/slog.0.txt /r0", folder);
    HWND box = program.WaitForWindow(L"Dravnik Message", 120000);
    ASSERT_NE(box, nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    program.WaitForMain();
    EXPECT_EQ(program.Close(), 0);
    const std::string backup = test::ReadTextFile(folder + L"dravnik.log.bak");
    const std::string current = test::ReadTextFile(folder + L"dravnik.log");
    EXPECT_GT(backup.size(), 1024u * 1024u);
    EXPECT_LT(backup.size(), 2u * 1024u * 1024u);
    EXPECT_GT(current.size(), 0u);
    EXPECT_LT(current.size(), backup.size());
    // One generation is kept: the lines before it are gone, the newest are
    // in the current file.
    const auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find("aa\r\n"); at != std::string::npos; at = text.find("aa\r\n", at + 1)) ++n;
        return n;
    };
    EXPECT_GT(count(backup), 1000u);
    EXPECT_GT(count(current), 0u);
    EXPECT_LE(count(backup) + count(current), 2100u);
}

TEST(Shell, PromptDialogAnswersTheScript) {
    const std::wstring folder = TempFolder(L"prompt");
    ASSERT_TRUE(test::WriteTextFile(folder + L"p.txt", "set $a prompt (Your name)\r\nmsg got $a\r\nend_script\r\n"));
    DravnikProgram program(L"/sp.txt /r0", folder);
    ASSERT_TRUE(program.Started());
    HWND prompt = program.WaitForWindow(L"Dravnik Prompt  (0: p.txt)");
    ASSERT_NE(prompt, nullptr);
    HWND field = FindWindowExW(prompt, nullptr, L"Edit", nullptr);
    ASSERT_NE(field, nullptr);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Bob"));
    PostMessageW(prompt, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(DismissBox(program, L"Dravnik Message"), L"got Bob");
    program.WaitForMain();
    EXPECT_EQ(program.Close(), 0);
}

TEST(Shell, StoppingAScriptClosesItsPrompt) {
    const std::wstring folder = TempFolder(L"prompt-stop");
    ASSERT_TRUE(test::WriteTextFile(folder + L"p.txt", "set $a prompt (x y z)\r\nmsg never\r\n"));
    DravnikProgram program(L"/sp.txt /r0", folder);
    ASSERT_TRUE(program.Started());
    HWND prompt = program.WaitForWindow(L"Dravnik Prompt");
    ASSERT_NE(prompt, nullptr);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    SendMessageW(main, WM_COMMAND, ui::cmd::kStartStopCurrent, 0);
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindow(prompt); }));
    EXPECT_EQ(program.WaitForWindow(L"Dravnik Message", 1000), nullptr);
    EXPECT_EQ(program.Close(), 0);
}

// The program's Plugins folder is loaded at start-up, before the script
// named on the command line runs, and its words answer that script.
TEST(Shell, PluginsOfTheProgramFolderAnswerScripts) {
    const std::wstring folder = TempFolder(L"plugins");
    CreateDirectoryW((folder + L"Plugins").c_str(), nullptr);
    wchar_t self[MAX_PATH]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring bin = self;
    bin.erase(bin.find_last_of(L'\\') + 1);
    ASSERT_TRUE(CopyFileW((bin + L"plugin-tests\\Plugins\\Sample.dll").c_str(), (folder + L"Plugins\\Sample.dll").c_str(),
                          FALSE));
    ASSERT_TRUE(test::WriteTextFile(folder + L"p.txt", "msg sample.echo(hello)\r\nend_script\r\n"));
    DravnikProgram program(L"/sp.txt /r0", folder);
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(DismissBox(program, L"Dravnik Message  (0: p.txt)"), L"hello");
    program.WaitForMain();
    EXPECT_EQ(program.Close(), 0);
}

TEST(Shell, MinimizedIntoTheTrayAndBackByDoubleClick) {
    DravnikProgram program(L"", TempFolder(L"tray"));
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    SendMessageW(main, WM_COMMAND, ui::cmd::kMinToTray, 0);
    SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(main); }));
    SendMessageW(main, WM_USER + 100, 0, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(test::WaitFor([&] { return IsWindowVisible(main) && !IsIconic(main); }));
    EXPECT_EQ(program.Close(), 0);
}

// Each page as it looks, for the reviewer, under DRAVNIK_SCREENSHOTS; a
// page other than Script cannot be resized by its borders.
TEST(Shell, PagesScreenshotsAndFixedSizeOutsideTheScriptPage) {
    DravnikProgram program(L"", TempFolder(L"pages"));
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    platform::win32::Win32Platform platform;
    auto& p = platform.Get();
    char folder[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH)) GetTempPathA(MAX_PATH, folder);
    const char* names[] = {"general", "script", "misc", "add"};
    for (int page = 0; page < 4; ++page) {
        SendMessageW(main, WM_COMMAND, ui::cmd::kShowPageFirst + page, 0);
        SetForegroundWindow(main);
        test::WaitFor([] { return false; }, 300);
        RECT r{};
        GetWindowRect(main, &r);
        platform::Image24 image;
        ASSERT_TRUE(p.screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image));
        EXPECT_TRUE(p.files->WriteAll(std::string(folder) + "\\page-" + names[page] + ".bmp",
                                      platform::EncodeBmp(image), false));
        const LPARAM corner = MAKELPARAM(r.right - 2, r.bottom - 2);
        const LRESULT hit = SendMessageW(main, WM_NCHITTEST, 0, corner);
        const LRESULT expected = page == 1 ? HTBOTTOMRIGHT : HTCAPTION;
        EXPECT_EQ(hit, expected) << names[page];
    }
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik

namespace dravnik {
namespace {

TEST(ShellSettings, AppliedAtStartSavedOnRequestAndLeftAloneByExitWithoutSave) {
    const std::wstring folder = TempFolder(L"settings");
    const std::string ini =
        "[Mine]\r\nKeep=this\r\n[Dravnik]\r\nFl=23200\r\nRenameSelf=1\r\nRenameSelfTo=Notepad\r\n"
        "OutputMessagesTo=1\r\nLogLimitMb=3\r\n";
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", ini));
    {
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(test::WindowText(main), L"Notepad") << "renamed";
        EXPECT_EQ(program.WaitForWindowOfClass(L"TfmAbout", 1500), nullptr) << "this version's About was seen";
        SendMessageW(main, WM_COMMAND, ui::cmd::kSaveOptions, 0);
        const std::string saved = test::ReadTextFile(folder + L"dravnik.ini");
        EXPECT_NE(saved.find("[Mine]\r\nKeep=this\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("RenameSelfTo=Notepad\r\n"), std::string::npos);
        EXPECT_NE(saved.find("OutputMessagesTo=1\r\n"), std::string::npos);
        EXPECT_NE(saved.find("LogLimitMb=3\r\n"), std::string::npos);
        // Exit without save touches nothing.
        ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", saved + "[Later]\r\nX=1\r\n"));
        PostMessageW(main, WM_COMMAND, ui::cmd::kExitWithoutSave, 0);
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(test::ReadTextFile(folder + L"dravnik.ini"), saved + "[Later]\r\nX=1\r\n");
    }
}

// A menu option flips its setting, which acts at once and is saved. (The
// ticks are seen in a window of the tests' own: Wine keeps a menu in the
// process that made it.)
TEST(ShellSettings, MenuOptionsFlipTheirSettingsWhichActAndAreSaved) {
    const std::wstring folder = TempFolder(L"menu-options");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", "[Dravnik]\r\nFl=23200\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    auto topmost = [&] { return (GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    SendMessageW(main, WM_COMMAND, ui::cmd::kStayOnTopMain, 0);
    EXPECT_TRUE(topmost());
    SendMessageW(main, WM_COMMAND, ui::cmd::kLogging, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kShowMarks, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kSaveOptions, 0);
    const std::string saved = test::ReadTextFile(folder + L"dravnik.ini");
    EXPECT_NE(saved.find("SOT=63\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Logging=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Knopusechki=0\r\n"), std::string::npos);
    SendMessageW(main, WM_COMMAND, ui::cmd::kStayOnTopMain, 0);
    EXPECT_FALSE(topmost());
    EXPECT_EQ(program.Close(), 0);
}

// /i names the settings file; /c the client, which "Save settings" hands to
// the game's registry key.
TEST(ShellSettings, SettingsFileAndClientPathFromTheCommandLine) {
    const std::wstring folder = TempFolder(L"switches");
    const std::wstring other = folder + L"other.ini";
    ASSERT_TRUE(test::WriteTextFile(other, "[Dravnik]\r\nFl=23200\r\nRenameSelf=1\r\nRenameSelfTo=Elsewhere\r\n"));
    DravnikProgram program(L"/i\"" + other + L"\" /cC:\\Games\\UO\\client.exe", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(test::WindowText(main), L"Elsewhere");
    SendMessageW(main, WM_COMMAND, ui::cmd::kSaveOptions, 0);
    EXPECT_NE(test::ReadTextFile(other).find("RenameSelfTo=Elsewhere"), std::string::npos);
    EXPECT_EQ(GetFileAttributesW((folder + L"dravnik.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    wchar_t path[MAX_PATH]{};
    DWORD size = sizeof path;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Origin Worlds Online\\Ultima Online\\1.0", L"ExePath",
                           RRF_RT_REG_SZ, nullptr, path, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(path, L"C:\\Games\\UO\\client.exe");
    EXPECT_EQ(program.Close(), 0);
}

TEST(ShellSettings, AJunkSettingsFileIsReportedAndTheProgramStartsWithDefaults) {
    const std::wstring folder = TempFolder(L"junk-settings");
    std::string junk(4096, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) & 0xFF);
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", junk));
    DravnikProgram program(L"", folder);
    HWND box = program.WaitForWindow(L"Dravnik Error Message");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(test::ChildTextOfClass(box, L"Static").find(L"dravnik.ini"), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(test::WindowText(main), L"Dravnik  v2.32   QZ");
    EXPECT_EQ(program.Close(), 0);
}

TEST(ShellHelp, ManualAndHistoryWindowsShowTheirTexts) {
    DravnikProgram program(L"", TempFolder(L"help"));
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    SendMessageW(main, WM_COMMAND, ui::cmd::kScriptHelp, 0);
    HWND manual = program.WaitForWindow(L"Script language manual");
    ASSERT_NE(manual, nullptr);
    const std::wstring text = test::ChildTextOfClass(manual, L"Edit");
    EXPECT_TRUE(text.find(L"MANUAL") != std::wstring::npos || text.find(L"\x0420\x0423\x041A") != std::wstring::npos)
        << text.size();
    EXPECT_GT(text.size(), 20000u);
    // The same command hides it.
    SendMessageW(main, WM_COMMAND, ui::cmd::kScriptHelp, 0);
    EXPECT_FALSE(IsWindowVisible(manual));
    SendMessageW(main, WM_COMMAND, ui::cmd::kHistory, 0);
    EXPECT_NE(program.WaitForWindow(L"Help"), nullptr);
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
