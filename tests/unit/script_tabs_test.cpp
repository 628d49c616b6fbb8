// The script tabs without a window: numbering, the text moving between the
// editor and the slots, files, and the run controls handing slots to their
// threads.
#include "ui/script_tabs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/script_text.h"
#include "ui/slot_check.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::ui {
namespace {

using test::EngineFixture;

// The Script page as a record of what the tabs showed.
class FakeView : public TabView {
public:
    // The fake keeps the editor state in public fields that the tests set and read directly.
    std::vector<std::string> EditorLines() override { return lines; }
    // Loading lines resets the modified flag and the caret, so a test that needs them set does it
    // after the load.
    void SetEditorLines(const std::vector<std::string>& l) override {
        lines = l;
        modified = false;
        caret = {0, 0};
    }
    bool EditorModified() override { return modified; }
    void SetEditorModified(bool on) override { modified = on; }
    std::pair<int, int> EditorCaret() override { return caret; }
    void SetEditorCaret(int line, int column) override { caret = {line, column}; }
    // The first flag says whether the editor is enabled, the second whether it is read-only.
    void SetEditorAccess(bool e, bool r) override {
        enabled = e;
        readOnly = r;
    }
    void ShowCurrentLine(int line) override { currentLine = line; }
    // Only the maximum is kept; the tests check it against the number of lines started.
    void SetGauge(int maximum, int) override { gauge = maximum; }
    void ShowLinePanel(int line) override { panel = line; }
    std::string DelayField() override { return delay; }
    void SetDelayField(const std::string& text) override { delay = text; }
    bool StepBox() override { return step; }
    void SetStepBox(bool on) override { step = on; }
    void SetStartButton(bool down) override { startDown = down; }
    void SetPauseButton(bool e, bool down) override {
        pauseEnabled = e;
        pauseDown = down;
    }
    void TabsChanged() override {}
    // Log pages and hotkey rows are slot lists in the order added; a rename replaces the number in
    // place and keeps the order.
    void AddLogPage(int slot) override { logPages.push_back(slot); }
    void RemoveLogPage(int slot) override { std::erase(logPages, slot); }
    void RenameLogPage(int from, int to) override { std::replace(logPages.begin(), logPages.end(), from, to); }
    void ReopenListChanged() override { ++reopenChanges; }
    void HotkeyRowAdded(int slot) override { hotkeyRows.push_back(slot); }
    void HotkeyRowRemoved(int slot) override { std::erase(hotkeyRows, slot); }
    void HotkeyRowRenamed(int from, int to) override { std::replace(hotkeyRows.begin(), hotkeyRows.end(), from, to); }
    void HotkeyRowFile(int slot, const std::string& file) override { rowFiles[slot] = file; }
    // Records each question and answers with the field answer, so a test can say yes or no.
    bool Confirm(const std::string& q) override {
        questions.push_back(q);
        return answer;
    }
    void ShowError(const std::string& text, const std::string& title) override { errors.push_back(title + ": " + text); }
    // Returns openName; with none set, no name comes back, as after a cancelled dialog.
    std::optional<std::string> AskOpenName(const std::string& title) override {
        dialogs.push_back(title);
        return openName;
    }
    // The record is "save " plus the proposed name, so an empty proposal shows as "save ".
    std::optional<std::string> AskSaveName(const std::string& proposed) override {
        dialogs.push_back("save " + proposed);
        return saveName;
    }
    // The window handle a start binds the script to.
    platform::Hwnd ClientWindow() override { return client; }

    std::vector<std::string> lines;
    bool modified = false;
    std::pair<int, int> caret{0, 0};
    bool enabled = true;
    bool readOnly = false;
    int currentLine = -1;
    int gauge = 0;
    int panel = 0;
    // The fixture's constructor sets this to "0".
    std::string delay = "100";
    bool step = false;
    bool startDown = false;
    bool pauseEnabled = false;
    bool pauseDown = false;
    std::vector<int> logPages;
    int reopenChanges = 0;
    std::vector<int> hotkeyRows;
    std::map<int, std::string> rowFiles;
    std::vector<std::string> questions;
    bool answer = true;
    std::vector<std::string> errors;
    std::vector<std::string> dialogs;
    std::optional<std::string> openName;
    std::optional<std::string> saveName;
    platform::Hwnd client = 0;
};

class ScriptTabsTest : public ::testing::Test, public EngineFixture {
protected:
    // Messages and titles in English, as the samples below have them.
    ScriptTabsTest() : tabs(engine, platform.files, view, options) {
        // EngineFixture is a base and is built before the members, and view and options are
        // declared before tabs, so everything tabs is given exists when it is built; English texts
        // match the expected messages and titles.
        core::SetLanguageBase(core::kEnglish);
        options.programFolder = "c:\\dravnik\\";
        options.newScriptDelay = "0";
        // Zero delays keep started scripts from waiting between lines.
        view.delay = "0";
        // Creates tab 0, the one tab every test starts with.
        tabs.CreateFirst();
    }
    ~ScriptTabsTest() override { core::SetLanguageBase(core::kNoLanguage); }
    // Types a text into the editor, as the user does.
    void Type(std::vector<std::string> lines) {
        // Marks the editor modified, as typing would; the tabs carry that flag along with the
        // slot's text.
        view.lines = std::move(lines);
        view.modified = true;
    }
    std::vector<std::string> SlotLines(int slot) {
        auto text = engine.Script(slot)->Lines();
        // A slot without text gives an empty list.
        return text ? text->RawLines() : std::vector<std::string>{};
    }
    void PutFile(const std::string& path, const std::string& data) {
        // A file loads only with both an entry in files and its data in contents.
        platform.files.files[path] = {};
        platform.files.contents[path] = data;
    }

    FakeView view;
    TabOptions options;
    ScriptTabs tabs;
};

TEST_F(ScriptTabsTest, NewSlotNumbersFollowTheLastTab) {
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0}));
    tabs.Add();
    tabs.OpenProcedures(std::string());  // tab 99, no file
    tabs.Add();                           // the tab before "99" plus one
    // The second Add follows slot 1, the tab before 99, because 99 does not count as the last tab.
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 1, 99, 2}));
    // Tab 99 gets neither a log page nor a hotkey row.
    EXPECT_EQ(view.logPages, std::vector<int>({0, 1, 2}));  // 99 has none
    EXPECT_EQ(view.hotkeyRows, std::vector<int>({0, 1, 2}));
    ASSERT_NE(engine.Script(2), nullptr);
    EXPECT_EQ(engine.Script(2)->ScriptName(), "2");

    // Renamed tabs can leave the next number taken: the next free one.
    tabs.Rename(tabs.IndexOf(2), 5);
    // Rename takes a tab index and a new number: 0,1,99,2 became 0,1,99,5, and now becomes
    // 0,6,99,5, then 0,6,99,1.
    tabs.Rename(tabs.IndexOf(1), 6);
    tabs.Rename(tabs.IndexOf(5), 1);  // strip: 0, 6, 99, 1
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 6, 99, 1}));
    tabs.Add();  // 1 + 1
    tabs.Add();  // 3
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 6, 99, 1, 2, 3}));
}

TEST_F(ScriptTabsTest, OnlyTab99LeftGivesZero) {
    // Removing tab 0 leaves only the procedures tab.
    tabs.OpenProcedures(std::string());
    tabs.Remove(tabs.IndexOf(0));
    EXPECT_EQ(tabs.Slots(), std::vector<int>({99}));
    tabs.Remove(0);  // the only tab stays
    EXPECT_EQ(tabs.Slots(), std::vector<int>({99}));
    // With only tab 99 left, the next number is 0.
    tabs.Add();
    EXPECT_EQ(tabs.Slots(), std::vector<int>({99, 0}));
}

TEST_F(ScriptTabsTest, TextMovesBetweenEditorAndSlots) {
    Type({"msg zero"});
    view.caret = {0, 3};
    view.delay = "250";
    // Add stores the editor's lines, delay and caret into slot 0 before emptying the editor for
    // the new tab, and moves the displayed mark to slot 1.
    tabs.Add();
    EXPECT_EQ(SlotLines(0), std::vector<std::string>({"msg zero"}));
    EXPECT_EQ(engine.Script(0)->LineDelay(), "250");
    EXPECT_TRUE(view.lines.empty());
    EXPECT_FALSE(engine.Script(0)->Displayed());
    EXPECT_TRUE(engine.Script(1)->Displayed());

    Type({"msg one"});
    // Select stores slot 1's typed lines and brings back slot 0's lines, delay, caret and modified
    // flag.
    ASSERT_TRUE(tabs.Select(0));
    EXPECT_EQ(view.lines, std::vector<std::string>({"msg zero"}));
    EXPECT_EQ(view.delay, "250");
    EXPECT_EQ(view.caret, std::make_pair(0, 3));
    EXPECT_TRUE(view.modified);  // the slot was left edited
    EXPECT_EQ(SlotLines(1), std::vector<std::string>({"msg one"}));
}

TEST_F(ScriptTabsTest, TemplateFillsNewTabs) {
    // A new tab's editor is filled from the template.
    options.scriptTemplate = {"// new", "end_script"};
    tabs.Add();
    EXPECT_EQ(view.lines, options.scriptTemplate);
    Type({"a", "b"});
    // SaveTemplate copies the editor's current lines into the option.
    tabs.SaveTemplate();
    EXPECT_EQ(options.scriptTemplate, std::vector<std::string>({"a", "b"}));
}

TEST_F(ScriptTabsTest, GateRefusesOneChange) {
    tabs.Add();
    // A closed gate refuses one Select and opens again, so the next Select goes through.
    tabs.SetGate(false);
    EXPECT_FALSE(tabs.Select(0));
    EXPECT_TRUE(tabs.GateOpen());
    EXPECT_TRUE(tabs.Select(0));
    EXPECT_EQ(tabs.CurrentSlot(), 0);
}

TEST_F(ScriptTabsTest, RemovingKeepsTheShownTabsEdits) {
    tabs.Add();
    tabs.Add();  // 0, 1, 2 with 2 shown
    Type({"unsaved"});
    // Removing a tab that is not shown leaves the editor untouched, deletes the slot's script and
    // drops its log page.
    tabs.Remove(tabs.IndexOf(0));
    EXPECT_EQ(tabs.Slots(), std::vector<int>({1, 2}));
    EXPECT_EQ(tabs.CurrentSlot(), 2);
    EXPECT_EQ(view.lines, std::vector<std::string>({"unsaved"}));
    EXPECT_EQ(engine.Script(0), nullptr);
    EXPECT_EQ(view.logPages, std::vector<int>({1, 2}));

    // Removing the shown tab shows the one before it (after it when first).
    tabs.Remove(tabs.IndexOf(2));
    EXPECT_EQ(tabs.CurrentSlot(), 1);
    tabs.Add();
    // Select and Remove take tab indexes: after the Add the tabs are 1, 2 with 2 shown; index 0 is
    // slot 1, and removing it as the first tab shows the one after it, slot 2.
    ASSERT_TRUE(tabs.Select(0));
    tabs.Remove(0);
    EXPECT_EQ(tabs.CurrentSlot(), 2);
}

TEST_F(ScriptTabsTest, RemovingARunningSlotStopsItsThread) {
    // The script loops forever, so the slot is still running when it is removed.
    Type({":top", "wait 10", "goto top"});
    tabs.Add();
    tabs.Select(0);
    tabs.StartCurrent();
    auto s = engine.Script(0);
    // Waits until the thread has left its park, so the removal meets a running thread.
    ASSERT_TRUE(WaitUntil([&] { return !s->IsSuspended(); }));
    tabs.Remove(0);
    EXPECT_TRUE(s->StopRequested());
    // Remove returns only once the thread is no longer running.
    EXPECT_FALSE(s->IsRunning());
    EXPECT_EQ(engine.Script(0), nullptr);
}

TEST_F(ScriptTabsTest, RenameMovesTheSlot) {
    tabs.Add();
    Type({"msg x"});
    // Index 1, slot 1, becomes slot 7: the script object moves with its name, slot number, hotkey
    // row and log page.
    EXPECT_TRUE(tabs.Rename(1, 7));
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 7}));
    ASSERT_NE(engine.Script(7), nullptr);
    EXPECT_EQ(engine.Script(1), nullptr);
    EXPECT_EQ(engine.Script(7)->Slot(), 7);
    EXPECT_EQ(engine.Script(7)->ScriptName(), "7");
    EXPECT_EQ(view.lines, std::vector<std::string>({"msg x"}));
    EXPECT_EQ(view.hotkeyRows, std::vector<int>({0, 7}));
    EXPECT_EQ(view.logPages, std::vector<int>({0, 7})) << "the slot's log lines go on under its new number";

    struct Case {
        int number;
    };
    // Refused: 0 belongs to another tab, 7 is the tab's own number, 99 is the procedures tab's,
    // and -1 is below zero; the strip stays 0, 7.
    for (const Case c : {Case{0}, Case{7}, Case{99}, Case{-1}}) {
        EXPECT_FALSE(tabs.Rename(1, c.number)) << c.number;
        EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 7}));
    }
}

TEST_F(ScriptTabsTest, LoadingFiles) {
    // Files are stored under full paths; most loads below pass names relative to the program
    // folder.
    PutFile("c:\\dravnik\\Scripts\\farm.500.txt", "move 1 2\r\nmsg hi\r\n");
    PutFile("c:\\other\\farm.txt", "a\nb");
    PutFile("c:\\dravnik\\farm.x.txt", "x");
    PutFile("C:\\DRAVNIK\\Scripts\\farm.500.txt", "x");
    PutFile("c:\\dravnik\\rich.txt", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 msg one\\par msg two\\par}");

    // The middle part "500" of the name sets the line delay, CRLF text splits without an empty
    // last line, and the stored name stays relative to the program folder.
    ASSERT_TRUE(tabs.LoadIntoCurrent("Scripts\\farm.500.txt"));
    EXPECT_EQ(view.lines, std::vector<std::string>({"move 1 2", "msg hi"}));
    EXPECT_EQ(view.delay, "500");
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "Scripts\\farm.500.txt");
    // The hotkey row shows the file name without its folder.
    EXPECT_EQ(view.rowFiles[0], "farm.500.txt");
    EXPECT_FALSE(view.modified);

    options.newScriptDelay = "75";
    // A file outside the program folder keeps its full path, and with no middle part the
    // new-script delay is used.
    ASSERT_TRUE(tabs.LoadIntoCurrent("c:\\other\\farm.txt"));
    EXPECT_EQ(view.delay, "75");
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "c:\\other\\farm.txt");
    // A middle part that is not a number leaves the delay at "100", not the new-script delay.
    ASSERT_TRUE(tabs.LoadIntoCurrent("farm.x.txt"));
    EXPECT_EQ(view.delay, "100");
    // An RTF file is read as plain text, one line per paragraph.
    ASSERT_TRUE(tabs.LoadIntoCurrent("rich.txt"));
    EXPECT_EQ(view.lines, std::vector<std::string>({"msg one", "msg two"}));

    // Reopen list: newest first, one item per file, without the program folder.
    ASSERT_TRUE(tabs.LoadIntoCurrent("C:\\DRAVNIK\\Scripts\\farm.500.txt"));
    // Worked order: the loads were farm.500, other\farm, farm.x, rich; the upper-case full path
    // matches farm.500's entry, which moves to the front in its relative form.
    EXPECT_EQ(options.reopenList,
              std::vector<std::string>({"Scripts\\farm.500.txt", "rich.txt", "farm.x.txt", "c:\\other\\farm.txt"}));

    // A missing file: the message, an empty editor, the old file name kept.
    EXPECT_FALSE(tabs.LoadIntoCurrent("missing.txt"));
    ASSERT_EQ(view.errors.size(), 1u);
    // Title and text are joined by "\r", and the message shows the full path.
    EXPECT_EQ(view.errors[0], "Dravnik Error Message: Can't load script\rc:\\dravnik\\missing.txt");
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "Scripts\\farm.500.txt");
}

TEST_F(ScriptTabsTest, RestoringLeavesTheReopenListAlone) {
    PutFile("c:\\dravnik\\a.txt", "x");
    // The second argument marks a restore: the file loads without touching the reopen list or
    // telling the view.
    ASSERT_TRUE(tabs.LoadIntoCurrent("a.txt", true));
    EXPECT_TRUE(options.reopenList.empty());
    EXPECT_EQ(view.reopenChanges, 0);
}

// Every way a name reaches the reopen list tells the window, whose menu
// follows: a load (command line, dropped file, reopen), a save, a close.
TEST_F(ScriptTabsTest, EveryChangeOfTheReopenListIsShown) {
    PutFile("c:\\dravnik\\a.txt", "x");
    ASSERT_TRUE(tabs.LoadIntoCurrent("a.txt"));
    EXPECT_EQ(view.reopenChanges, 1);
    // Saving the loaded file tells the view again.
    ASSERT_TRUE(tabs.Save());
    EXPECT_EQ(view.reopenChanges, 2);
    tabs.Add();
    engine.Script(1)->SetScriptFileName("b.txt");
    // Closing slot 1 saves it to b.txt, which goes to the front of the reopen list.
    tabs.Close(1);
    EXPECT_EQ(view.reopenChanges, 3);
    EXPECT_EQ(options.reopenList, std::vector<std::string>({"b.txt", "a.txt"}));
}

// Files named on the command line: each in a tab of its own, the next tab
// after the current one, then new tabs; never the procedures file's.
TEST_F(ScriptTabsTest, CommandLineFilesGoIntoTabsOfTheirOwn) {
    PutFile("c:\\dravnik\\a.txt", "msg a");
    PutFile("c:\\dravnik\\b.txt", "msg b");
    PutFile("c:\\dravnik\\c.txt", "msg c");
    tabs.OpenProcedures(std::string());
    tabs.Select(0);
    // a.txt goes into the current tab 0; the tab after it is 99, which is skipped, so b and c get
    // new tabs 1 and 2, and the last one opened is shown.
    tabs.OpenFiles({"a.txt", "b.txt", "c.txt"});
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 99, 1, 2}));
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "a.txt");
    EXPECT_EQ(engine.Script(1)->ScriptFileName(), "b.txt");
    EXPECT_EQ(engine.Script(2)->ScriptFileName(), "c.txt");
    EXPECT_EQ(engine.Script(99)->ScriptFileName(), "");
    EXPECT_EQ(SlotLines(0), std::vector<std::string>({"msg a"}));
    EXPECT_EQ(tabs.CurrentSlot(), 2);

    // Existing tabs after the current one are used first.
    tabs.Select(0);
    // With tab 0 current, c.txt goes into it and a.txt into slot 1, the next tab after 99, so no
    // tab is added.
    tabs.OpenFiles({"c.txt", "a.txt"});
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 99, 1, 2}));
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "c.txt");
    EXPECT_EQ(engine.Script(1)->ScriptFileName(), "a.txt");
}

TEST_F(ScriptTabsTest, SavingWritesTheEditorOrTheStoredLines) {
    // Without a file name, save asks; cancelled writes nothing.
    Type({"msg a", "msg b"});
    // With no file name, Save asks with an empty proposal; no name comes back, so it reports
    // false.
    EXPECT_FALSE(tabs.Save());
    EXPECT_EQ(view.dialogs, std::vector<std::string>({"save "}));
    view.saveName = "c:\\dravnik\\Scripts\\mine.txt";
    ASSERT_TRUE(tabs.Save());
    // Every line is written with CRLF, the last one included; the stored name is relative to the
    // program folder.
    EXPECT_EQ(platform.files.contents["c:\\dravnik\\Scripts\\mine.txt"], "msg a\r\nmsg b\r\n");
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "Scripts\\mine.txt");
    EXPECT_EQ(options.reopenList.front(), "Scripts\\mine.txt");
    EXPECT_TRUE(view.modified);  // saving does not clear it

    // Another tab saves its stored lines; "Save as" proposes the name
    // without "Scripts\".
    tabs.Add();
    Type({"other"});
    // Save(0) while tab 1 is shown writes slot 0's stored lines, not the editor's "other".
    ASSERT_TRUE(tabs.Save(0));
    EXPECT_EQ(platform.files.contents["c:\\dravnik\\Scripts\\mine.txt"], "msg a\r\nmsg b\r\n");
    view.saveName.reset();
    tabs.SaveAs(0);
    EXPECT_EQ(view.dialogs.back(), "save mine.txt");
}

TEST_F(ScriptTabsTest, ClosingSavesThenRemoves) {
    tabs.Add();
    Type({"keep me"});
    engine.Script(1)->SetScriptFileName("kept.txt");
    tabs.Close(1);
    // Close writes the shown tab's editor lines to the slot's file in the program folder, then
    // removes the tab.
    EXPECT_EQ(platform.files.contents["c:\\dravnik\\kept.txt"], "keep me\r\n");
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0}));
}

TEST_F(ScriptTabsTest, ClearingAsksFirst) {
    tabs.Clear();  // empty: no question
    EXPECT_TRUE(view.questions.empty());
    Type({"msg a"});
    engine.Script(0)->SetScriptFileName("a.txt");
    view.answer = false;
    // A no keeps the editor lines.
    tabs.Clear();
    EXPECT_EQ(view.questions, std::vector<std::string>({"Do you want to clear this script?"}));
    EXPECT_EQ(view.lines.size(), 1u);
    view.answer = true;
    // A yes empties the editor and forgets the slot's file name.
    tabs.Clear();
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(engine.Script(0)->ScriptFileName(), "");
    // With no language applied the question is the built-in one.
    core::SetLanguageBase(core::kNoLanguage);
    Type({"msg b"});
    view.questions.clear();
    tabs.Clear();
    // The expected text is the built-in question used when no language is applied.
    EXPECT_EQ(view.questions, std::vector<std::string>({"Очистить этот скрипт?"}));
}

TEST_F(ScriptTabsTest, ProceduresFileGoesToSlot99) {
    PutFile("c:\\dravnik\\procs.txt", "proc a\r\nend_proc");
    view.openName = "procs.txt";
    // Called without a name, it asks with an open dialog titled as recorded.
    tabs.OpenProcedures();
    EXPECT_EQ(view.dialogs, std::vector<std::string>({"Load procedures file..."}));
    EXPECT_EQ(tabs.CurrentSlot(), 99);
    EXPECT_EQ(engine.Script(99)->ScriptFileName(), "procs.txt");
    // The procedures slot gets no hotkey row file.
    EXPECT_EQ(view.rowFiles.count(99), 0u);
    // Again: the same tab, cancelled leaves it as it was.
    tabs.Select(0);
    view.openName.reset();
    // A cancelled second open still switches to the existing tab 99 and leaves its lines as
    // loaded.
    tabs.OpenProcedures();
    EXPECT_EQ(tabs.Slots(), std::vector<int>({0, 99}));
    EXPECT_EQ(tabs.CurrentSlot(), 99);
    EXPECT_EQ(view.lines, std::vector<std::string>({"proc a", "end_proc"}));
}

TEST_F(ScriptTabsTest, StartingAnEmptyEditorStartsNothing) {
    view.startDown = true;
    // With an empty editor, the start pops the start button back up.
    tabs.StartCurrent();
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(engine.Script(0)->IsRunning());
}

TEST_F(ScriptTabsTest, StartRunsTheEditorTextAndStopEndsIt) {
    view.client = 0x1234;
    // The loop keeps the script running until the stop.
    Type({"msg started", ":loop", "wait 10", "goto loop"});
    view.startDown = true;
    tabs.StartCurrent();
    auto s = engine.Script(0);
    EXPECT_TRUE(view.startDown);
    EXPECT_TRUE(view.pauseEnabled);
    EXPECT_FALSE(view.enabled);
    EXPECT_TRUE(view.readOnly);
    // The gauge maximum is the number of editor lines started, here 4.
    EXPECT_EQ(view.gauge, 4);
    // The script is bound to the window the view reports.
    EXPECT_EQ(s->Binding().window, 0x1234u);
    ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() == 1; }));
    // RunState(0) is 1 while slot 0 runs, here and in the test of marks below.
    EXPECT_EQ(tabs.RunState(0), 1);

    tabs.StopCurrent();
    EXPECT_TRUE(WaitEnded(*s));
    // Stopping restores the start button, the pause button and the editor to their idle state.
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(view.pauseEnabled);
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.readOnly);
}

TEST_F(ScriptTabsTest, PauseUpContinuesFromTheCaretLine) {
    host.messagesStop = false;
    Type({":top", "wait 5", "goto top", "msg from caret", "end_script"});
    tabs.StartCurrent();
    auto s = engine.Script(0);
    // PauseDown pauses the running slot; the wait makes sure the thread is parked before the caret
    // moves.
    tabs.PauseDown();
    ASSERT_TRUE(WaitUntil([&] { return s->IsSuspended(); }));
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.readOnly);  // paused: editable
    view.caret = {3, 0};
    // PauseUp takes the caret line, 3, so the loop is left and only "from caret" is shown.
    tabs.PauseUp();
    EXPECT_TRUE(WaitEnded(*s));
    EXPECT_EQ(host.Messages(), std::vector<std::string>({"0: from caret"}));
}

TEST_F(ScriptTabsTest, EditsWhilePausedAreRunOnResume) {
    host.messagesStop = false;
    Type({":top", "wait 5", "goto top"});
    tabs.StartCurrent();
    auto s = engine.Script(0);
    tabs.PauseDown();
    ASSERT_TRUE(WaitUntil([&] { return s->IsSuspended(); }));
    Type({"msg edited", "end_script"});
    view.caret = {0, 0};
    tabs.PauseUp();
    EXPECT_TRUE(WaitEnded(*s));
    EXPECT_EQ(host.Messages(), std::vector<std::string>({"0: edited"}));
}

TEST_F(ScriptTabsTest, StepModeRunsOneLinePerPauseUp) {
    host.messagesStop = false;
    Type({"msg one", "msg two", "msg three"});
    // With the step box on, the start is paused at once and no line runs before PauseUp.
    view.step = true;
    tabs.StartCurrent();
    auto s = engine.Script(0);
    EXPECT_TRUE(view.pauseDown);
    EXPECT_TRUE(s->IsPaused());
    ASSERT_TRUE(WaitUntil([&] { return s->IsSuspended(); }));
    EXPECT_TRUE(host.Messages().empty());
    view.caret = {0, 0};
    tabs.PauseUp();
    // One PauseUp runs one line, and the script stays paused.
    ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() == 1 && s->IsSuspended(); }));
    EXPECT_TRUE(s->IsPaused());
    tabs.StopCurrent();
    EXPECT_TRUE(WaitEnded(*s));
}

TEST_F(ScriptTabsTest, MarksStartAndStopOtherSlotsWithoutSwitching) {
    host.messagesStop = false;
    Type({"msg zero", ":loop", "wait 5", "goto loop"});
    tabs.Add();
    Type({"msg one"});
    // StartSlot runs slot 0's stored text while tab 1 stays shown.
    tabs.StartSlot(0);
    auto zero = engine.Script(0);
    ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() == 1; }));
    EXPECT_EQ(tabs.CurrentSlot(), 1);
    EXPECT_EQ(tabs.RunState(0), 1);
    // Refresh reports a change once; a second call with nothing new reports none.
    auto refresh = tabs.Refresh();
    EXPECT_TRUE(refresh.tabsChanged);
    EXPECT_TRUE(refresh.anyRunning);
    EXPECT_EQ(refresh.runningNames, "0");
    EXPECT_FALSE(tabs.Refresh().tabsChanged);  // nothing new
    tabs.StopSlot(0);
    EXPECT_TRUE(WaitEnded(*zero));
    EXPECT_EQ(tabs.CurrentSlot(), 1);
}

TEST_F(ScriptTabsTest, PauseAllAndBack) {
    Type({":top", "wait 5", "goto top"});
    engine.Script(0)->SetScriptFileName("Scripts\\farm.txt");
    tabs.Add();
    Type({":top", "wait 5", "goto top"});
    tabs.StartSlot(0);
    tabs.StartCurrent();
    // One toggle pauses every running slot and presses the pause button; a second one resumes them
    // and releases it.
    tabs.TogglePauseAll();
    auto zero = engine.Script(0);
    auto one = engine.Script(1);
    EXPECT_TRUE(zero->IsPaused());
    EXPECT_TRUE(one->IsPaused());
    EXPECT_TRUE(view.pauseDown);
    const auto refresh = tabs.Refresh();
    EXPECT_TRUE(refresh.anyPaused);
    // The tray tip lists "(slot) name" per slot, the name being the file name without folder and
    // extension; slot 1 has no file, so its name is empty.
    EXPECT_EQ(refresh.trayTip, "(0) farm\n(1) ");
    tabs.TogglePauseAll();
    EXPECT_FALSE(zero->IsPaused());
    EXPECT_FALSE(one->IsPaused());
    EXPECT_FALSE(view.pauseDown);
    tabs.StopAll();
    EXPECT_TRUE(WaitEnded(*zero));
    EXPECT_TRUE(WaitEnded(*one));
}

TEST_F(ScriptTabsTest, StartAllRestartsEverySlot) {
    host.messagesStop = false;
    Type({"msg zero", "end_script"});
    tabs.Add();
    Type({"msg one", "end_script"});
    // StartAll starts every slot with its text; slot 1's comes from the editor, since that tab is
    // shown.
    tabs.StartAll();
    ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() == 2; }));
    auto messages = host.Messages();
    // The two messages come from separate threads in either order, so they are sorted before
    // comparing.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, std::vector<std::string>({"0: zero", "1: one"}));
    EXPECT_TRUE(WaitEnded(*engine.Script(0)));
    EXPECT_TRUE(WaitEnded(*engine.Script(1)));
}

TEST_F(ScriptTabsTest, EnteringARunningSlotLocksTheEditor) {
    Type({":top", "wait 5", "goto top"});
    tabs.StartCurrent();
    // A new tab's editor stays enabled while slot 0 runs.
    tabs.Add();
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.startDown);
    // Going back to the running slot locks the editor read-only and shows the line being run.
    tabs.Select(0);
    EXPECT_TRUE(view.startDown);
    EXPECT_TRUE(view.pauseEnabled);
    EXPECT_FALSE(view.enabled);
    EXPECT_TRUE(view.readOnly);
    EXPECT_GE(view.currentLine, 0);
    tabs.StopCurrent();
    EXPECT_TRUE(WaitEnded(*engine.Script(0)));
}

// A start by hand of the shown slot asks first (mayStart) and a no leaves
// it stopped; the program's own starts (the command line, start all) never
// ask.
TEST_F(ScriptTabsTest, AStartByHandAsksBeforeAScriptTheCheckFindsStopping) {
    StartQuestion question;
    // mayStart is asked before a start by hand; it runs the check on the lines and lets
    // StartQuestion put its question through the view's Confirm.
    tabs.mayStart = [&](int slot, const std::vector<std::string>& lines) {
        return question.MayStart(slot, lines, CheckLines(engine, lines, {}),
                                 [&](const std::string& q) { return view.Confirm(q); });
    };
    // "while" without "end_while" is a finding that stops the run, so a start by hand asks.
    Type({"while 1 = 2", "end_script"});
    view.answer = false;
    // With a no, the start button stays up and the slot is not started.
    tabs.StartCurrent();
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(engine.Script(0)->IsRunning());
    EXPECT_TRUE(SlotLines(0).empty()) << "nothing reached the slot";

    view.answer = true;
    tabs.StartCurrent();
    EXPECT_EQ(view.questions.size(), 2u);
    ASSERT_TRUE(WaitEnded(*engine.Script(0)));
    // The same text again: the question is not repeated.
    tabs.StartCurrent();
    EXPECT_EQ(view.questions.size(), 2u) << "a yes holds for the same text";
    ASSERT_TRUE(WaitEnded(*engine.Script(0)));

    Type({"while 1 = 2", "log changed", "end_script"});
    view.answer = false;
    // StartSlot with false and StartAll are the program's own starts: despite changed text with a
    // finding and a no answer, no question is asked.
    tabs.StartSlot(0, false);
    tabs.StartAll();
    EXPECT_EQ(view.questions.size(), 2u);
    ASSERT_TRUE(WaitEnded(*engine.Script(0)));
    Type({"set #a 1", "end_script"});
    tabs.StartCurrent();
    EXPECT_EQ(view.questions.size(), 2u) << "a clean script starts without a question";
    ASSERT_TRUE(WaitEnded(*engine.Script(0)));
}

}  // namespace
}  // namespace dravnik::ui
