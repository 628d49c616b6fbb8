// The check as the Script page uses it: the run's options from the
// settings, the editor's notes, and the question before a start.
#include "ui/slot_check.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "support/engine_fixture.h"
#include "ui/settings.h"

namespace dravnik::ui {
namespace {

using core::Finding;
using core::Severity;

// A default Settings gives messagesStop and stopOnUnknownCommand as true and an empty-line pause
// of "0". The second argument becomes lineDelay unchanged. The second half flips each setting to
// show that each option follows its own setting.
TEST(SlotCheck, TheRunsOptionsComeFromTheSettings) {
    Settings s;
    core::CheckOptions o = CheckOptionsOf(s, "250");
    EXPECT_TRUE(o.messagesStop) << "messages go to the message box by default";
    EXPECT_TRUE(o.stopOnUnknownCommand);
    EXPECT_EQ(o.lineDelay, "250");
    EXPECT_EQ(o.emptyLinePause, "0");
    // Sending messages to Hint instead of the message box turns messagesStop off.
    s.dravnik.outputMessagesTo = static_cast<std::int32_t>(MessageOutput::Hint);
    s.dravnik.stopUnknownCommand = false;
    // The empty-line delay is passed through as text, even a value such as "1x".
    s.script.emptyLineDelay = "1x";
    o = CheckOptionsOf(s, "");
    EXPECT_FALSE(o.messagesStop);
    EXPECT_FALSE(o.stopOnUnknownCommand);
    EXPECT_EQ(o.emptyLinePause, "1x");
}

TEST(SlotCheck, OneNotePerLineWithTheWorstOfItsFindings) {
    const std::vector<Finding> findings = {
        {1, 453, Severity::GoesOn, "a"},
        {1, 478, Severity::Pauses, "b"},
        {4, 0, Severity::Silent, "c"},
        {6, 462, Severity::GoesOn, "d"},
    };
    const std::vector<LineNote> notes = NotesOf(findings);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].line, 1u);
    EXPECT_EQ(notes[0].kind, NoteKind::Halts);
    EXPECT_EQ(notes[0].text, "a\r\nb");
    EXPECT_EQ(notes[1].kind, NoteKind::Silent);
    EXPECT_EQ(notes[2].kind, NoteKind::GoesOn);
}

// "AskOnScriptErrors" (section Script) is a key older files lack: it is
// written once it is off, or when the file has it already.
TEST(SlotCheck, TheQuestionsSettingIsWrittenOnlyWhenItMatters) {
    // Parses the given file text, writes every setting into it and returns the key's value, or
    // nullopt when the key is absent.
    const auto written = [](const Settings& s, const std::string& file) -> std::optional<std::string> {
        IniFile ini = IniFile::Parse(file);
        WriteAllSettings(ini, s, {true, false, ""});
        const auto v = ini.Get("Script", "AskOnScriptErrors");
        return v ? std::optional<std::string>(*v) : std::nullopt;
    };
    Settings s;
    EXPECT_TRUE(s.script.askOnScriptErrors);
    // The default (on) with an empty file writes no key.
    EXPECT_EQ(written(s, ""), std::nullopt);
    s.script.askOnScriptErrors = false;
    EXPECT_EQ(written(s, ""), "0");
    s.script.askOnScriptErrors = true;
    // A file that already has the key gets it updated, even back to the default "1".
    EXPECT_EQ(written(s, "[Script]\r\nAskOnScriptErrors=0\r\n"), "1");

    Settings back;
    // This file is expected to read back with an empty result from ReadSettings.
    ASSERT_TRUE(ReadSettings(IniFile::Parse("[Script]\r\nAskOnScriptErrors=0\r\n"), back).empty());
    EXPECT_FALSE(back.script.askOnScriptErrors);
}

// Start forwards to MayStart with a callback that records each question and replies with answer.
// Tests set the user's reply this way and count how often a question was asked.
class StartQuestionTest : public ::testing::Test {
protected:
    bool Start(int slot, const std::vector<std::string>& lines, const std::vector<Finding>& findings) {
        return question.MayStart(slot, lines, findings, [&](const std::string& q) {
            asked.push_back(q);
            return answer;
        });
    }
    // Kept for the whole test, so an earlier yes can spare a later question.
    StartQuestion question;
    std::vector<std::string> asked;
    bool answer = false;
};

// No findings, or only GoesOn and Silent ones, allow a start without asking.
TEST_F(StartQuestionTest, AsksOnlyForFindingsThatStopOrPause) {
    EXPECT_TRUE(Start(0, {"x"}, {}));
    EXPECT_TRUE(Start(0, {"x"}, {{0, 462, Severity::GoesOn, "goes on"}, {1, 0, Severity::Silent, "silent"}}));
    EXPECT_TRUE(asked.empty());
    // A Pauses finding asks, and the reply false refuses the start.
    EXPECT_FALSE(Start(0, {"x"}, {{0, 478, Severity::Pauses, "Unrecognized command: x"}}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("0: Unrecognized command: x"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find(kQuestionTail), std::string::npos);
}

// With a yes, a second start of slot 0 with the same lines does not ask again. Slot 3 with the
// same text asks for itself. Slot 0 with an added line asks again, and the no then refuses.
TEST_F(StartQuestionTest, AYesHoldsForThatTextOfThatSlotUntilItChanges) {
    const std::vector<Finding> stops = {{0, 453, Severity::Stops, "no end_if"}};
    answer = true;
    EXPECT_TRUE(Start(0, {"if 1 = 1"}, stops));
    EXPECT_TRUE(Start(0, {"if 1 = 1"}, stops));
    EXPECT_EQ(asked.size(), 1u) << "asked once";
    EXPECT_TRUE(Start(3, {"if 1 = 1"}, stops));
    EXPECT_EQ(asked.size(), 2u) << "another slot asks for itself";
    answer = false;
    EXPECT_FALSE(Start(0, {"if 1 = 1", "log x"}, stops));
    EXPECT_EQ(asked.size(), 3u) << "a changed text asks again";
}

TEST_F(StartQuestionTest, ALongListIsCut) {
    std::vector<Finding> many;
    for (int i = 0; i < 14; ++i) many.push_back({i, 440, Severity::Stops, "m"});
    Start(0, {"x"}, many);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("9: m"), std::string::npos);
    EXPECT_EQ(asked[0].find("10: m"), std::string::npos);
    EXPECT_NE(asked[0].find(std::string(kQuestionMore) + "4"), std::string::npos) << asked[0];
}

// The Script page's check sees the file of procedures of slot 99.
TEST(SlotCheck, LinesAreCheckedWithTheFileOfProcedures) {
    // The first check reports one finding because heal is not yet defined. After the procedures
    // slot gets "proc heal", the same lines check clean.
    test::EngineFixture f;
    core::SetLanguageBase(core::kNoLanguage);
    const std::vector<std::string> lines = {"call heal", "end_script"};
    EXPECT_EQ(CheckLines(f.engine, lines, {}).size(), 1u);
    f.engine.CreateScript(core::ScriptEngine::kProceduresSlot)->SetLines({"proc heal", "end_proc"});
    EXPECT_TRUE(CheckLines(f.engine, lines, {}).empty());
}

}  // namespace
}  // namespace dravnik::ui
