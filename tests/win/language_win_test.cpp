// dravnik.exe in each interface language, as a user meets it: the page
// captions, hints, the Char parameters window and the Options window read
// back through the Win32 API; script errors in the language in force;
// "Default"; the start-up choice from the user's language; and a German
// interface under a Russian system code page. Screenshots of the main window
// in each language are left for review.
//
// Wine keeps a program's menus to that program, so the menus, and the
// special entries of the text table, are checked on the real menus and the
// language switch in a window of the test's own.
//
// The tests of a Russian user (RussianUser.*) need Wine started under a
// Russian locale, which gives the user's language and the ANSI code page
// 1251: scripts/lib/run-win-tests.sh runs them so, apart from the others.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <optional>
#include <string>

#include "core/catalogue.h"
#include "core/texts.h"
#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/command_table.h"
#include "ui/commands_client_panel.h"
#include "ui/commands_language.h"
#include "ui/commands_script.h"
#include "ui/commands_settings.h"
#include "ui/commands_shell.h"
#include "ui/control_directory.h"
#include "ui/language_switch.h"
#include "ui/language_table.h"
#include "ui/menu_ids.h"
#include "ui/menu_view.h"
#include "ui/script_editor.h"
#include "ui/settings.h"
#include "support/all_commands.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using core::Language;
using platform::win32::NarrowUtf8;
using platform::win32::WidenUtf8;
using test::DravnikProgram;

std::wstring TempFolder(const std::wstring& name) {
    const std::wstring full = L"language-" + name;
    return test::TestFolder(full.c_str(), {L"dravnik.ini", L"dravnik.log"});
}

// The settings of a program that has shown this version's About window.
std::string Ini(std::optional<int> language) {
    std::string ini = "[Dravnik]\r\nFl=23200\r\n";
    if (language) ini += "Language=" + std::to_string(*language) + "\r\n";
    return ini;
}

// Text n of a language (none: the built-in texts), as the Win32 API gives it.
std::wstring TextIn(std::optional<Language> language, int n) {
    return WidenUtf8(language ? core::CatalogueText(*language, n) : core::BuiltInText(n));
}

std::wstring Shown(const std::wstring& text) { return L"\"" + text + L"\" (" + std::to_wstring(text.size()) + L")"; }
#define EXPECT_TEXT(actual, expected) EXPECT_EQ(actual, expected) << NarrowUtf8(Shown(actual))

HWND Pages(HWND main) { return FindWindowExW(main, nullptr, WC_TABCONTROLW, nullptr); }

std::wstring MenuText(HMENU menu, UINT item, UINT flag) {
    wchar_t text[256]{};
    GetMenuStringW(menu, item, text, 255, flag);
    return text;
}

// A submenu of the menu bar by position.
HMENU Bar(HWND main, int position) { return GetSubMenu(GetMenu(main), position); }

// A submenu by its caption.
HMENU Submenu(HMENU menu, const std::wstring& caption) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (MenuText(menu, static_cast<UINT>(i), MF_BYPOSITION) == caption) return GetSubMenu(menu, i);
    return nullptr;
}

// The whole screen around the program's windows, for review.
void Screenshot(const std::string& name) {
    platform::win32::Win32Platform platform;
    auto& p = platform.Get();
    char folder[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH)) GetTempPathA(MAX_PATH, folder);
    test::WaitFor([] { return false; }, 400);
    platform::Image24 image;
    ASSERT_TRUE(p.screen->CaptureScreen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, image));
    EXPECT_TRUE(p.files->WriteAll(std::string(folder) + "\\language-" + name + ".bmp", platform::EncodeBmp(image), false));
}

// The text of a box of the program (by its title), which is then closed.
std::wstring DismissBox(DravnikProgram& program, const std::wstring& title, const char* screenshot = nullptr) {
    HWND box = program.WaitForWindow(title);
    if (!box) return L"<no box>";
    const std::wstring text = test::ChildTextOfClass(box, L"Static");
    if (screenshot) Screenshot(screenshot);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    test::WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); });
    return text;
}

std::string SavedSettings(const DravnikProgram& program) { return test::ReadTextFile(program.Folder() + L"dravnik.ini"); }

struct Case {
    const char* name;
    int stored;                      // the Language value in the settings
    std::optional<Language> shown;   // none: the built-in texts
};

class EachLanguage : public ::testing::TestWithParam<Case> {};

// The sample: page captions, hints of the Script page, the Char parameters
// window with the variables table, the Options window.
TEST_P(EachLanguage, ControlsAndHintsCarryItsTexts) {
    const Case& c = GetParam();
    const std::wstring folder = TempFolder(WidenUtf8(c.name));
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", Ini(c.stored)));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    const auto text = [&](int n) { return TextIn(c.shown, n); };

    HWND pages = Pages(main);
    ASSERT_NE(pages, nullptr);
    const int pageTexts[] = {6, 34, 49, 76};
    for (int i = 0; i < 4; ++i) EXPECT_TEXT(test::TabItemText(pages, i), text(pageTexts[i]));
    EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kStepBox)), text(46));
    EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kAddTab)), text(302));
    EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kDelayField)), text(45));

    // A window made later takes the language's texts when it is made.
    SendMessageW(main, WM_COMMAND, ui::cmd::kCharParams, 0);
    HWND chars = program.WaitForWindowOfClass(L"TfmCharParams");
    ASSERT_NE(chars, nullptr);
    EXPECT_TEXT(test::WindowText(chars), text(433));
    // The layout with the variables table alone.
    SendMessageW(test::Control(chars, ui::cmd::kCharLayoutFirst + 6), BM_CLICK, 0, 0);
    HWND table = test::Control(chars, ui::cmd::kCharVariables);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(IsWindowVisible(table));
    EXPECT_TEXT(test::ListViewHeaderText(table, 0), text(409));
    EXPECT_TEXT(test::ListViewHeaderText(table, 1), text(410));
    EXPECT_TEXT(test::HintOf(table), text(100));
    SendMessageW(main, WM_COMMAND, ui::cmd::kOptions, 0);
    HWND options = program.WaitForWindowOfClass(L"TfmOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_TEXT(test::ChildTextOfClass(options, L"Button"), text(492));
    SendMessageW(main, WM_COMMAND, ui::cmd::kOptions, 0);  // out of the screenshot's way

    SetForegroundWindow(main);
    Screenshot(c.name);
    EXPECT_EQ(program.Close(), 0);
    // The choice is kept: the value of the ticked item.
    const int kept = c.stored == 0 ? 1 : c.stored;
    EXPECT_NE(SavedSettings(program).find("Language=" + std::to_string(kept) + "\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, EachLanguage,
                         ::testing::Values(Case{"english", 4, Language::English}, Case{"russian", 2, Language::Russian},
                                           Case{"portuguese", 8, Language::Portuguese},
                                           Case{"belarusian", 16, Language::Belarusian},
                                           Case{"ukrainian", 32, Language::Ukrainian},
                                           Case{"german", 64, Language::German}, Case{"default", 0, std::nullopt}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// A script's error message comes in the language in force, in its box and
// in the log file, which is UTF-8 with its mark.
TEST(Language, ScriptErrorsInGermanAndUkrainian) {
    for (const auto& [stored, language] : {std::pair{64, Language::German}, std::pair{32, Language::Ukrainian}}) {
        const std::wstring folder = TempFolder(L"error-" + WidenUtf8(core::LanguageCode(language)));
        ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", Ini(stored) + "Logging=1\r\nAutoOpenLog=0\r\n"));
        ASSERT_TRUE(test::WriteTextFile(folder + L"e.txt", "break\r\nend_for\r\n"));
        DravnikProgram program(L"/se.txt /r0", folder);
        EXPECT_TEXT(DismissBox(program, L"Dravnik Message  (0: e.txt)"), TextIn(language, 450));
        ASSERT_NE(program.WaitForMain(), nullptr);
        EXPECT_EQ(program.Close(), 0);
        const std::string log = test::ReadTextFile(folder + L"dravnik.log");
        EXPECT_EQ(log.rfind("\xEF\xBB\xBF", 0), 0u) << log;
        EXPECT_NE(log.find(" 0 (e.txt, 0): break - " + std::string(core::CatalogueText(language, 450)) + "\r\n"),
                  std::string::npos)
            << log;
    }
}

// "Default" changes nothing until the next start: with English in force it
// says so in English, titled as an error box; then the built-in texts come.
TEST(Language, DefaultWhileEnglishIsInForce) {
    const std::wstring folder = TempFolder(L"default");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", Ini(4)));
    {
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_COMMAND, ui::cmd::kLanguageFirst, 0);
        const std::wstring said = DismissBox(program, L"Dravnik Error Message");
        EXPECT_NE(said.find(L"Default language selected."), std::wstring::npos) << NarrowUtf8(said);
        EXPECT_NE(said.find(L"Please, restart application."), std::wstring::npos) << NarrowUtf8(said);
        EXPECT_TEXT(test::TabItemText(Pages(main), 0), L"General");
        EXPECT_EQ(program.Close(), 0);
        EXPECT_NE(SavedSettings(program).find("Language=1\r\n"), std::string::npos);
    }
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TEXT(test::TabItemText(Pages(main), 0), TextIn(std::nullopt, 6));
    // Again with none in force: the built-in Russian words, titled "Info".
    PostMessageW(main, WM_COMMAND, ui::cmd::kLanguageFirst, 0);
    const std::wstring said = DismissBox(program, L"Info");
    EXPECT_NE(said.find(WidenUtf8("Необходим перезапуск.")), std::wstring::npos) << NarrowUtf8(said);
    EXPECT_EQ(program.Close(), 0);
}

// Chosen from the menu, German applies at once, and the next start has it.
TEST(Language, GermanChosenFromTheMenuStaysAfterARestart) {
    const std::wstring folder = TempFolder(L"chosen");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini",
                                    Ini(4) + "[Hotkeys]\r\nEnableHK=1\r\nCharParams=True,F2,0,0,1\r\n" +
                                        "[Click]\r\nMouse=2\r\n"));
    {
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        // The Char Parameters button's hint ends in its hotkey's key, in
        // every language.
        const auto hint = [&] { return test::HintOf(test::Control(main, ui::cmd::kCharParams)); };
        const std::wstring english = hint();
        EXPECT_TRUE(english.ends_with(L" (Ctrl + F2)")) << NarrowUtf8(english);
        SendMessageW(main, WM_COMMAND, ui::cmd::kLanguageFirst + 6, 0);
        EXPECT_TEXT(test::TabItemText(Pages(main), 0), L"Allgemein");
        EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kStepBox)), WidenUtf8("Schrittweise Ausführung"));
        EXPECT_TRUE(hint().ends_with(L" (Ctrl + F2)")) << NarrowUtf8(hint());
        EXPECT_NE(hint(), english);
        EXPECT_EQ(program.Close(), 0);
        EXPECT_NE(SavedSettings(program).find("Language=64\r\n"), std::string::npos);
        EXPECT_NE(SavedSettings(program).find("Mouse=2\r\n"), std::string::npos) << "the click type is kept";
    }
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TEXT(test::TabItemText(Pages(main), 0), L"Allgemein");
    EXPECT_EQ(program.Close(), 0);
}

// The first start (no settings yet) of a user whose language is not
// Russian: English.
TEST(Language, FirstStartOfAnEnglishUser) {
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultLangID()), LANG_RUSSIAN) << "the tests run under an English locale";
    const std::wstring folder = TempFolder(L"first-english");
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    EXPECT_TEXT(test::TabItemText(Pages(main), 0), L"General");
    EXPECT_EQ(program.Close(), 0);
    EXPECT_NE(SavedSettings(program).find("Language=4\r\n"), std::string::npos);
}

// ---- a Russian user (Wine under ru_RU.UTF-8) -------------------------------

class RussianUser : public ::testing::Test {
protected:
    void SetUp() override {
        if (PRIMARYLANGID(GetUserDefaultLangID()) != LANG_RUSSIAN)
            GTEST_SKIP() << "needs Wine under a Russian locale (LC_ALL=ru_RU.UTF-8)";
    }
};

// The first start takes Russian, and the exit keeps it.
TEST_F(RussianUser, FirstStartInRussian) {
    const std::wstring folder = TempFolder(L"first-russian");
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    program.DismissAbout();
    EXPECT_TEXT(test::TabItemText(Pages(main), 0), WidenUtf8("Основные"));
    EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kStepBox)), TextIn(Language::Russian, 46));
    EXPECT_EQ(program.Close(), 0);
    EXPECT_NE(SavedSettings(program).find("Language=2\r\n"), std::string::npos);
}

// Under the Russian system code page (1251, which has no umlauts) the German
// interface and a German message show every letter.
TEST_F(RussianUser, GermanUnderTheRussianCodePage) {
    ASSERT_EQ(GetACP(), 1251u);
    const std::wstring folder = TempFolder(L"german-on-1251");
    ASSERT_TRUE(test::WriteTextFile(folder + L"dravnik.ini", Ini(64)));
    ASSERT_TRUE(test::WriteTextFile(folder + L"e.txt", "break\r\nend_for\r\n"));
    DravnikProgram program(L"/se.txt /r0", folder);
    const std::wstring said = DismissBox(program, L"Dravnik Message  (0: e.txt)", "german-on-russian-code-page");
    EXPECT_TEXT(said, WidenUtf8("Nichts zum Abbrechen, bitte Skript prüfen"));
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TEXT(test::TabItemText(Pages(main), 0), L"Allgemein");
    EXPECT_TEXT(test::HintOf(test::Control(main, ui::cmd::kAddTab)), WidenUtf8("Neues Skript hinzufügen"));
    EXPECT_EQ(program.Close(), 0);
}

// ---- the menus and the special entries, in a window of the test's own -------


class LanguageSwitchWin : public ::testing::Test {
protected:
    void SetUp() override {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"DravnikLanguageTest";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(atom, 0);
        frame_ = CreateWindowExW(0, L"DravnikLanguageTest", L"Language test", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(frame_, nullptr);
        ASSERT_TRUE(editor_.Create(frame_, 100));
        ui::RegisterScriptCommands(table_, actions_);
        ui::RegisterSettingsCommands(table_, actions_);
        ui::RegisterShellCommands(table_, actions_);
        ui::RegisterLanguageCommands(table_, switch_);
        ui::RegisterClientPanelCommands(table_, actions_);
        ASSERT_TRUE(table_.Conflicts().empty());
        bar_ = menus_.Build(ui::menu::kBar);
        SetMenu(frame_, bar_);
        tabsMenu_ = menus_.Build(ui::menu::kTabs);
        tablesMenu_ = menus_.Build(ui::menu::kRecordTables);
        controls_.SetMenus(&menus_);
        // The clicker's click types, chosen; the repeat unit; the priority slider.
        clickTypes_ = Child(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST);
        for (const wchar_t* item : {L"a", L"b", L"c"})
            SendMessageW(clickTypes_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageW(clickTypes_, CB_SETCURSEL, 1, 0);
        controls_.Add("cb0", clickTypes_);
        unit_ = Child(L"STATIC", L"Once", 0);
        controls_.Add("lmRepeatC", unit_);
        slider_ = Child(TRACKBAR_CLASSW, L"", 0);
        SendMessageW(slider_, TBM_SETRANGE, FALSE, MAKELPARAM(1, 3));
        SendMessageW(slider_, TBM_SETPOS, TRUE, 3);
        controls_.Add(ui::kClientPriorityName, slider_);
    }
    void TearDown() override {
        core::SetLanguageBase(core::kNoLanguage);
        if (frame_) DestroyWindow(frame_);
    }
    HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style) {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, frame_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }
    std::wstring Item(HWND combo, int i) const {
        wchar_t text[128]{};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        return text;
    }

    HWND frame_ = nullptr;
    ui::ScriptEditor editor_;
    ui::Settings settings_;
    ui::CommandTable table_;
    test::NoCommandActions actions_;
    ui::MenuView menus_{table_};
    ui::ControlDirectory controls_;
    ui::LanguageSwitch switch_{nullptr, controls_, settings_, editor_};
    HMENU bar_ = nullptr;
    HMENU tabsMenu_ = nullptr;
    HMENU tablesMenu_ = nullptr;
    HWND clickTypes_ = nullptr;
    HWND unit_ = nullptr;
    HWND slider_ = nullptr;
};

TEST_F(LanguageSwitchWin, MenusAndSpecialEntriesInEveryLanguage) {
    for (const Language language : core::kLanguages) {
        SCOPED_TRACE(std::string(core::LanguageCode(language)));
        const auto text = [&](int n) { return TextIn(language, n); };
        SendMessageW(clickTypes_, CB_SETCURSEL, 1, 0);
        switch_.Apply(core::BaseOf(language));
        EXPECT_EQ(core::LanguageBase(), core::BaseOf(language));
        // The menu bar, an item that has the menu's text too, a joined caption.
        EXPECT_TEXT(MenuText(bar_, 0, MF_BYPOSITION), text(162));
        EXPECT_TEXT(MenuText(bar_, 1, MF_BYPOSITION), text(184));
        HMENU settings = Bar(frame_, 1);
        EXPECT_TEXT(MenuText(settings, ui::cmd::kOptions, MF_BYCOMMAND), text(184));
        EXPECT_TEXT(MenuText(settings, ui::cmd::kShowRunningOnTaskbar, MF_BYCOMMAND), text(188) + L" " + text(493));
        EXPECT_TEXT(MenuText(Bar(frame_, 0), ui::cmd::kExit, MF_BYCOMMAND), text(169));
        EXPECT_TEXT(MenuText(tabsMenu_, ui::cmd::kTabClear, MF_BYCOMMAND), text(300));
        // The record tables' menu of the character window.
        EXPECT_TEXT(MenuText(tablesMenu_, ui::cmd::kOpenTable, MF_BYCOMMAND), text(298));
        EXPECT_TEXT(MenuText(tablesMenu_, ui::cmd::kSaveTable, MF_BYCOMMAND), text(299));
        EXPECT_TEXT(MenuText(tablesMenu_, ui::cmd::kClearTable, MF_BYCOMMAND), text(300));
        // The Language menu keeps its captions.
        HMENU languages = Submenu(settings, L"Language");
        ASSERT_NE(languages, nullptr);
        EXPECT_EQ(MenuText(languages, ui::cmd::kLanguageFirst + 4, MF_BYCOMMAND), L"Belarus");
        // The click types anew, the chosen one still chosen; the unit; the
        // slider's hint.
        ASSERT_EQ(SendMessageW(clickTypes_, CB_GETCOUNT, 0, 0), 4);
        for (int i = 0; i < 4; ++i) EXPECT_TEXT(Item(clickTypes_, i), text(316 + i));
        EXPECT_EQ(SendMessageW(clickTypes_, CB_GETCURSEL, 0, 0), 1);
        EXPECT_TEXT(test::WindowText(unit_), WidenUtf8(ui::UnitLabel(core::CatalogueText(language, 179))));
        EXPECT_TEXT(controls_.Hint(ui::kClientPriorityName), text(333) + L" (" + text(331) + L")");
        // A control named later takes its texts when it is named; its
        // window's own hint gives way to the language's.
        HWND later = Child(L"BUTTON", L"For GM`s", BS_GROUPBOX);
        controls_.Add("gbGM", later);
        EXPECT_TEXT(test::WindowText(later), text(67));
        HWND button = Child(L"BUTTON", L"Char Parameters", BS_PUSHBUTTON);
        controls_.Add("sbCharParams", button);
        controls_.SetHint("sbCharParams", L"Character panel");
        EXPECT_TEXT(controls_.Hint("sbCharParams"), text(81));
        DestroyWindow(later);
        DestroyWindow(button);
    }
    // The German unit is "Mal"; English "Once" is shown whole.
    switch_.Apply(core::kGerman);
    EXPECT_EQ(test::WindowText(unit_), L"Mal");
    switch_.Apply(core::kEnglish);
    EXPECT_EQ(test::WindowText(unit_), L"Once");
    // No language: the built-in (Russian) texts, the base stays 0.
    switch_.Apply(core::kNoLanguage);
    EXPECT_EQ(core::LanguageBase(), core::kNoLanguage);
    EXPECT_TEXT(MenuText(bar_, 1, MF_BYPOSITION), TextIn(std::nullopt, 184));
}

// A window that names its list before the list has columns gives them the
// language's header cells once it is complete.
TEST_F(LanguageSwitchWin, AWindowCompletedAfterNamingTakesItsTextsWhenItAsks) {
    switch_.Apply(core::kUkrainian);
    HWND list = Child(WC_LISTVIEWW, L"", LVS_REPORT);
    controls_.Add("sgVar", list);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 60;
    for (int i = 0; i < 2; ++i) {
        column.pszText = const_cast<wchar_t*>(L"x");
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    controls_.ApplyLanguageTexts(frame_);
    EXPECT_TEXT(test::ListViewHeaderText(list, 0), TextIn(Language::Ukrainian, 409));
    EXPECT_TEXT(test::ListViewHeaderText(list, 1), TextIn(Language::Ukrainian, 410));
    EXPECT_TEXT(controls_.Hint("sgVar"), TextIn(Language::Ukrainian, 100));
}

TEST_F(LanguageSwitchWin, LanguageItemsAreRadioItemsTickedByTheStoredChoice) {
    HMENU languages = Submenu(Bar(frame_, 1), L"Language");
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(GetMenuItemCount(languages), 7);
    for (int i = 1; i < 7; ++i) {  // "Default" only speaks: the box is tested in the program
        const int id = ui::cmd::kLanguageFirst + i;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoW(languages, static_cast<UINT>(id), FALSE, &info));
        EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
        ASSERT_TRUE(table_.Run(id, settings_, ui::CommandState{settings_}));
        menus_.Refresh(ui::CommandState{settings_});
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ((GetMenuState(languages, static_cast<UINT>(ui::cmd::kLanguageFirst + k), MF_BYCOMMAND) &
                       MF_CHECKED) != 0,
                      k == i)
                << i << " " << k;
        EXPECT_EQ(core::LanguageBase(), ui::LanguageMenuItems()[static_cast<std::size_t>(i)].base);
    }
    EXPECT_EQ(settings_.dravnik.language, 64) << "German, the last, is what the next exit writes";
}

}  // namespace
}  // namespace dravnik
