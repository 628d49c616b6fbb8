// The start/stop and pause hotkeys of script slots: the decision from the
// run state, and what it does to a shown slot and to one in the background.
#include "ui/slot_hotkeys.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dravnik::ui {
namespace {

using test::EngineFixture;

// Each SlotRun is three flags. All false gives NotCreated for both keys. The first flag alone
// gives Start, with Nothing for pause. The first two give Stop and Pause.
TEST(SlotHotkeyRules, StartStopAndPauseByRunState) {
    struct Case {
        SlotRun run;
        StartStopStep startStop;
        PauseStep pause;
    };
    const Case cases[] = {
        {{false, false, false}, StartStopStep::NotCreated, PauseStep::NotCreated},
        {{true, false, false}, StartStopStep::Start, PauseStep::Nothing},
        {{true, true, false}, StartStopStep::Stop, PauseStep::Pause},
        // A paused slot resumes instead of stopping.
        {{true, true, true}, StartStopStep::Resume, PauseStep::Resume},
    };
    // Both deciders are checked independently on the same run state.
    for (const Case& c : cases) {
        EXPECT_EQ(DecideStartStop(c.run), c.startStop);
        EXPECT_EQ(DecidePause(c.run), c.pause);
    }
}

// The Script page as a record of its run controls.
class RunView : public TabView {
public:
    std::vector<std::string> EditorLines() override { return lines; }
    void SetEditorLines(const std::vector<std::string>& l) override { lines = l; }
    bool EditorModified() override { return false; }
    void SetEditorModified(bool) override {}
    std::pair<int, int> EditorCaret() override { return {0, 0}; }
    void SetEditorCaret(int, int) override {}
    // Recorded so the tests can check whether the editor is enabled and read-only.
    void SetEditorAccess(bool e, bool r) override {
        enabled = e;
        readOnly = r;
    }
    void ShowCurrentLine(int) override {}
    void SetGauge(int, int) override {}
    void ShowLinePanel(int) override {}
    std::string DelayField() override { return "0"; }
    void SetDelayField(const std::string&) override {}
    bool StepBox() override { return false; }
    void SetStepBox(bool) override {}
    void SetStartButton(bool down) override { startDown = down; }
    // Records whether the pause button is enabled and whether it is down.
    void SetPauseButton(bool e, bool down) override {
        pauseEnabled = e;
        pauseDown = down;
    }
    void TabsChanged() override {}
    // Always agrees, so no confirmation holds up a start or stop.
    bool Confirm(const std::string&) override { return true; }
    void ShowError(const std::string&, const std::string&) override {}
    std::optional<std::string> AskOpenName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveName(const std::string&) override { return std::nullopt; }
    // Returns client; a start binds the script to this window. A value of 0 gives no window.
    platform::Hwnd ClientWindow() override { return client; }

    std::vector<std::string> lines;
    bool enabled = true, readOnly = false, startDown = false, pauseEnabled = false, pauseDown = false;
    platform::Hwnd client = 0;
};

// Members are built in declaration order, and tabs and keys take view and options in the
// constructor. View and options must therefore stay declared before them.
class SlotHotkeysTest : public ::testing::Test, public EngineFixture {
protected:
    SlotHotkeysTest() : tabs(engine, platform.files, view, options), keys(tabs, view, engine, host) {
        options.newScriptDelay = "0";
        tabs.CreateFirst();
        host.messagesStop = false;
    }
    RunView view;
    TabOptions options;
    ScriptTabs tabs;
    SlotHotkeys keys;
};

// Slot 0 is shown and a client window exists. Start pushes the start button, locks the editor,
// binds the window and gives no hint. Pause pushes the pause button and unlocks the editor.
TEST_F(SlotHotkeysTest, TheShownSlotStartsStopsAndResumesLikeItsButtons) {
    view.client = 0x1234;
    view.lines = {":top", "wait 5", "goto top"};
    keys.StartStop(0);
    auto s = engine.Script(0);
    EXPECT_TRUE(s->IsRunning());
    EXPECT_TRUE(view.startDown);
    EXPECT_TRUE(view.readOnly);
    EXPECT_EQ(s->Binding().window, 0x1234u);
    EXPECT_TRUE(host.hints.empty());

    keys.Pause(0);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_TRUE(view.pauseDown);
    EXPECT_FALSE(view.readOnly) << "a paused script can be edited";
    // The resume below is tried only once the paused thread has parked.
    ASSERT_TRUE(WaitParked(*s));

    keys.StartStop(0);  // paused: resumes, does not stop
    EXPECT_TRUE(s->IsRunning());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_FALSE(view.pauseDown);
    EXPECT_TRUE(view.startDown);
    EXPECT_TRUE(view.readOnly);

    keys.StartStop(0);
    // The view is checked only after the script has ended. Then both buttons are up, pause is
    // disabled and the editor is enabled and writable.
    EXPECT_TRUE(WaitEnded(*s));
    EXPECT_FALSE(view.startDown);
    EXPECT_FALSE(view.pauseEnabled);
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.readOnly);
}

// After Add, slot 1 is shown, so the new lines go to its editor while slot 0 keeps the loop.
// Starting slot 0 leaves the shown tab and its button alone.
TEST_F(SlotHotkeysTest, ABackgroundSlotRunsWithoutBeingShown) {
    view.lines = {":top", "wait 5", "goto top"};
    tabs.Add();  // slot 1 is shown, slot 0 keeps its lines
    view.lines = {"msg one"};
    keys.StartStop(0);
    auto zero = engine.Script(0);
    EXPECT_TRUE(zero->IsRunning());
    EXPECT_EQ(tabs.CurrentSlot(), 1);
    EXPECT_FALSE(view.startDown) << "the shown slot's button stays";
    // Without a client window it still runs, with the hint below the tabs.
    EXPECT_EQ(host.hints, (std::vector<std::string>{"Error in script execution. Can't find work window. (0)"}));

    keys.Pause(0);
    EXPECT_TRUE(zero->IsPaused());
    // Pause toggles: pause, then resume. A third Pause pauses again, and StartStop then resumes
    // rather than stops.
    keys.Pause(0);
    EXPECT_FALSE(zero->IsPaused());
    keys.Pause(0);
    keys.StartStop(0);
    EXPECT_FALSE(zero->IsPaused());
    EXPECT_TRUE(zero->IsRunning());
    keys.StartStop(0);
    EXPECT_TRUE(WaitEnded(*zero));
    // Once the script has ended, Pause does nothing.
    keys.Pause(0);  // stopped: nothing
    EXPECT_FALSE(zero->IsPaused());
}

// Slot 7 has no tab, so each key reports "script not created", prefixed with slot 0.
TEST_F(SlotHotkeysTest, ASlotWithoutATabIsReportedThroughSlotZero) {
    keys.StartStop(7);
    keys.Pause(7);
    EXPECT_EQ(host.Messages(), (std::vector<std::string>{"0: System error: script not created.",
                                                          "0: System error: script not created."}));
}

// With no lines in the editor, StartStop runs nothing and the button stays up.
TEST_F(SlotHotkeysTest, AnEmptyEditorStartsNothing) {
    keys.StartStop(0);
    EXPECT_FALSE(engine.Script(0)->IsRunning());
    EXPECT_FALSE(view.startDown);
}

}  // namespace
}  // namespace dravnik::ui
