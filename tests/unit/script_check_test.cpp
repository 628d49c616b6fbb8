// The check of a script before it runs, against the run itself: a table of
// small scripts with the findings each must give, and every one of them run
// to see that a clean script shows none of those messages and that every
// finding's message comes, at the finding's line, when the script runs.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/flow_rules.h"
#include "core/script_check.h"
#include "core/script_engine.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

// What a run showed, with the script line it showed it on.
struct Shown {
    // A recorded message or error box; the defaulted == lets std::find and EXPECT_EQ compare line
    // and text together.
    int line;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) { return os << s.line << ": " << s.text; }

// Records every message and error box of a run with its line: a procedure's
// line counted from the script's first line, as the check gives it.
class LineHost : public ScriptHost {
public:
    // A message carries its script, so the line comes from it; the return value is the host's
    // answer on whether the message stops the run.
    bool ShowMessage(TScanThread& script, std::string_view text) override {
        std::lock_guard lock(mutex_);
        shown_.push_back({LineOf(script), std::string(text)});
        return messagesStop;
    }
    // An error box has no script, so it takes the last line the shown script reported; this relies
    // on s0 being displayed, as SetUp makes it.
    void ShowErrorBox(std::string_view text) override {
        std::lock_guard lock(mutex_);
        shown_.push_back({lastLine_, std::string(text)});
    }
    // The shown script reports each line before it runs it; error boxes
    // come from the main script's conditions.
    void ShowCurrentLine(TScanThread&, int line) override {
        std::lock_guard lock(mutex_);
        lastLine_ = line;
    }
    // Once the main script completes a pass, a stop is requested, so a script without end_script
    // runs once; procedures are left to return to their caller.
    void PassCompleted(TScanThread& script) override {
        if (!script.isProcedure) script.RequestStop();
    }
    // Swaps the records out under the lock, returning them and leaving the list empty for the next
    // run.
    std::vector<Shown> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(shown_, {});
    }
    bool messagesStop = true;

private:
    static int LineOf(TScanThread& script) {
        if (!script.isProcedure) return script.CurrentLine();
        const TScanThread& root = script.rootScript ? *script.rootScript : script;
        return FindProcedureLine(*root.Lines(), script.procName) + 1 + script.CurrentLine();
    }
    std::mutex mutex_;
    std::vector<Shown> shown_;
    int lastLine_ = -1;
};

// Builds its own platform and LineHost rather than EngineFixture, so that every message is
// recorded with its line.
class ScriptCheck : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanguageBase(kNoLanguage);
        s0 = engine.CreateScript(0);
        s0->SetDisplayed(true);
    }
    // Some tests switch to English, so the language is reset after each one.
    void TearDown() override { SetLanguageBase(kNoLanguage); }

    // Checks against the engine's statements and values and, when the procedures slot holds a
    // script, its lines as the procedures file; otherwise null is passed.
    std::vector<Finding> Check(const std::vector<std::string>& lines, const CheckOptions& options = {}) {
        const ScriptText text(lines);
        auto procedures = engine.Script(ScriptEngine::kProceduresSlot);
        return CheckScript(text, {engine.Statements(), engine.Values(), procedures ? procedures->Lines().get() : nullptr},
                           options);
    }

    // Runs the lines once through (paused scripts are resumed) and returns
    // what they showed.
    std::vector<Shown> Run(const std::vector<std::string>& lines, bool messagesStop) {
        host.messagesStop = messagesStop;
        // Take discards anything left over from an earlier run.
        host.Take();
        s0->SetLines(lines);
        // A zero delay keeps each run short.
        s0->SetLineDelay("0");
        s0->Start();
        const bool ended = test::EngineFixture::WaitUntil([&] {
            // A pause from a finding would hold the run, so a paused, suspended script not asked
            // to stop is resumed at each poll; the run has ended once the thread is suspended and
            // no longer running.
            if (s0->IsPaused() && s0->IsSuspended() && !s0->StopRequested()) s0->Resume();
            return !s0->IsRunning() && s0->IsSuspended();
        });
        EXPECT_TRUE(ended) << "the run did not end";
        return host.Take();
    }

    // Members are built in declaration order: ready takes platform, host and profiles, and engine
    // refers into ready, so this order has to stay.
    test::FakePlatform platform;
    LineHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    ScriptEngine& engine = ready.Scripts();
    std::shared_ptr<TScanThread> s0;
};

// A finding as the table states it: the line, the first text of its
// message and what the run does there.
struct Expected {
    // Only the line, the built-in text number and the severity are compared; the wording of
    // messages is tested separately.
    int line;
    int text;
    Severity severity;
    bool operator==(const Expected&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Expected& e) {
    return os << "{" << e.line << ", " << e.text << ", " << SeverityWord(e.severity) << "}";
}

// Short names for the severities the table uses.
constexpr Severity kStops = Severity::Stops;
constexpr Severity kPauses = Severity::Pauses;
constexpr Severity kGoesOn = Severity::GoesOn;
constexpr Severity kSilent = Severity::Silent;

struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Expected> findings;  // under the default options: messages stop the script
};

// The file of procedures the table's scripts may call.
const std::vector<std::string> kProcedures = {
    "proc heal #amount",
    "  set $result healed",
    "end_proc",
    "proc broken",
    "  log no end here",
};

// Labels and procedure names match without regard to case ("goto Finish" reaches ":finish", "call
// HEAL" reaches "heal" in the procedures file); block words inside comments or quoted text are not
// counted; names held in variables give no finding, since only the run knows their values.
const Case kCases[] = {
    // ---- clean scripts
    {"every block form",
     {"set #n 0", "if #n = 0", "  set #n 1", "else", "  set #n 2", "end_if", "if_not #n = 1", "  set #n 3", "end_if",
      "while #n < 3", "  set #n #n + 1", "end_while", "while_not #n = 0", "  set #n #n - 1", "end_while",
      "for #i 1 3", "  set #n #n + #i", "end_for", "for #i 5 1 -2", "end_for", "repeat 2", "  set #n #n + 1",
      "end_repeat", "set $s (text) with ) parentheses", "if (1 = 1 or 1 = 2) and 2 = 2", "end_if", "end_script"},
     {}},
    {"nested loops with break and continue",
     {"set #k 0", "while #k < 5", "  set #k #k + 1", "  for #i 1 3", "    repeat 2", "      if #i = 2",
      "        break 2", "      end_if", "      continue", "    end_repeat", "  end_for", "  if #k = 4", "    break",
      "  end_if", "end_while", "end_script"},
     {}},
    {"labels, gosub and return",
     {"gosub work", "goto Finish", ":work", "set #a 1", "return", ":finish", "end_script"}, {}},
    {"procedures of the script and of the procedures file",
     {"call local 5", "call HEAL 10", "end_script", "proc local #x", "  if #x > 1", "    set $result big",
      "  end_if", "end_proc"},
     {}},
    {"comments and block comments around block words",
     {"// if 1 = 1", "set #a 1 // end_while", "(* a block comment", "end_if", "while 1 = 1", "*)",
      "   (* another", "  *) end_for", "set $s \"a // b\" // end_repeat", "wait 10 // break", "end_script"},
     {}},
    {"waits the wait takes",
     {"wait 20", "wait 1s", "wait 1sec", "wait 500*2", "wait 0", "wait", "wait \"5\"", "end_script"}, {}},
    {"values of the run are not findings",
     {"set $label nowhere", "set #d 2", "if 1 = 2", "  goto $label", "  call $label", "  wait $label", "end_if",
      "set #i #i + 1", "end_script"},
     {}},

    // ---- blocks without their partner
    {"if without end_if", {"if 1 = 1", "  set #a 1", "end_script"}, {{0, 453, kStops}}},
    {"else without end_if", {"if 1 = 2", "end_if", "set #a 1", "else", "end_script"}, {{3, 453, kStops}}},
    {"while without end_while", {"set #a 1", "while #a < 2", "  set #a 2", "end_script"}, {{1, 440, kStops}}},
    {"end_while without while", {"set #a 1", "end_while", "end_script"}, {{1, 441, kStops}}},
    {"for without end_for", {"for #i 1 2", "  set #a 1", "end_script"}, {{0, 461, kStops}}},
    {"end_for without for", {"for #i 1 2", "end_for", "end_for", "end_script"}, {{2, 462, kGoesOn}}},
    {"repeat without end_repeat", {"repeat 2", "end_script"}, {{0, 467, kStops}}},
    {"end_repeat without repeat", {"set #a 1", "end_repeat", "end_script"}, {{1, 468, kStops}}},
    {"break outside a loop", {"set #a 1", "break", "end_script"}, {{1, 449, kStops}}},
    {"continue outside a loop", {"continue", "end_script"}, {{0, 449, kStops}}},
    {"proc without end_proc", {"set #a 1", "proc lost", "  set #b 1"}, {{1, 444, kStops}}},

    // ---- jumps and calls
    {"goto a renamed label", {"goto start", ":begin", "end_script"}, {{0, 454, kStops}}},
    {"gosub a missing label", {"gosub there", "end_script"}, {{0, 454, kStops}}},
    {"call of a procedure found nowhere", {"call nowhere", "end_script"}, {{0, 489, kStops}}},
    {"call of a procedure without end_proc", {"call broken", "end_script"}, {{0, 444, kStops}}},
    {"call of a procedure with a second proc inside",
     {"call twice", "end_script", "proc twice", "proc inner", "end_proc"}, {{0, 444, kStops}}},

    // ---- words the run refuses
    {"unknown statement word", {"frobnicate 1 2", "end_script"}, {{0, 478, kPauses}}},
    {"a word of the table without an action", {"post_up a", "end_script"}, {{0, 478, kPauses}}},
    {"wait in milliseconds written as ms", {"wait 2ms", "end_script"}, {{0, 425, kStops}}},
    {"wait with a blank before its unit", {"wait 2 s", "end_script"}, {{0, 425, kStops}}},
    {"for without a # variable", {"for i 1 2", "end_for", "end_script"}, {{0, 460, kStops}}},
    {"for with a bound that is no number", {"for #i 1 x", "end_for", "end_script"}, {{0, 479, kStops}}},
    {"set of a name set cannot assign", {"set hitz 5", "end_script"}, {{0, 442, kStops}}},
    {"set of a number with an unclosed parenthesis", {"set #a (1 + 2", "end_script"}, {{0, 0, kStops}}},
    {"set of a number with two results", {"set #a 1,2", "end_script"}, {{0, 479, kStops}}},
    {"repeat with a count that is no expression", {"repeat 2)", "end_repeat", "end_script"}, {{0, 0, kStops}}},
    {"condition with a ')' without '('", {"if 1 = 1)", "end_if", "end_script"}, {{0, 465, kStops}}},
    {"condition with a '(' without ')'", {"if (1 = 1", "end_if", "end_script"}, {{0, 0, kSilent}}},
    {"condition with a lone double quote", {"if \"a = a", "end_if", "end_script"}, {{0, 0, kSilent}}},

    // ---- inside a procedure: its own lines, its own line numbers
    {"procedure lines are checked as the procedure runs them",
     {"call p", "end_script", "proc p", "  for k 1 2", "  goto outside", "end_proc", ":outside"},
     {{3, 460, kStops}, {4, 454, kStops}}},
};

TEST_F(ScriptCheck, TheTableOfScripts) {
    // The procedures file goes into its slot first, so "call HEAL 10" and "call broken" find their
    // procedures.
    engine.CreateScript(ScriptEngine::kProceduresSlot)->SetLines(kProcedures);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<Expected> got;
        // Findings are reduced to the compared fields, keeping their order.
        for (const Finding& f : Check(c.lines)) got.push_back({f.line, f.text, f.severity});
        EXPECT_EQ(got, c.findings);
    }
}

// The run, with messages that do not stop it so that it meets every
// finding on its way: a clean script shows nothing, and each finding's
// message comes at its line (a silent finding's line shows nothing).
TEST_F(ScriptCheck, TheRunShowsWhatTheCheckFinds) {
    engine.CreateScript(ScriptEngine::kProceduresSlot)->SetLines(kProcedures);
    CheckOptions options;
    // The check's options and the run's host both let messages go on, so the run meets every
    // finding that a stopping message would otherwise cut short.
    options.messagesStop = false;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> findings = Check(c.lines, options);
        const std::vector<Shown> shown = Run(c.lines, false);
        // A clean case must show nothing at all during its run.
        if (findings.empty()) {
            EXPECT_EQ(shown, std::vector<Shown>{});
            continue;
        }
        for (const Finding& f : findings) {
            // A finding is met when one record has both its line and its exact message.
            const bool met = std::find(shown.begin(), shown.end(), Shown{f.line, f.message}) != shown.end();
            if (f.severity == Severity::Silent) {
                // A silent finding only requires that nothing is shown at its line.
                EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const Shown& s) { return s.line == f.line; }))
                    << f.message;
            } else {
                EXPECT_TRUE(met) << "line " << f.line << ": " << f.message << "\nshown:\n"
                                 << ::testing::PrintToString(shown);
            }
        }
    }
}

TEST_F(ScriptCheck, MessagesAreTheRunsTextsInTheLanguageInForce) {
    SetLanguageBase(kEnglish);
    // Four findings from five lines: "end_for" closes its for and gives none.
    const std::vector<Finding> f = Check({"goto Start", "call nowhere", "for i 1 2", "end_for", "frob"});
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].message, "Label 'start' not found, check the script");
    EXPECT_EQ(f[1].message, "Procedure 'nowhere' not found, check the script");
    EXPECT_EQ(f[2].message, "(2): Can't define variable name");
    EXPECT_EQ(f[3].message, "Unrecognized command: frob");
    SetLanguageBase(kNoLanguage);
    // Without a language the message is text 454, the label lowered to "start", then text 455.
    EXPECT_EQ(Check({"goto Start"})[0].message, std::string(BuiltInText(454)) + "start" + std::string(BuiltInText(455)));
}

// Where the message shows its line, a procedure counts from its first line.
TEST_F(ScriptCheck, AProceduresMessagesCountItsOwnLines) {
    SetLanguageBase(kEnglish);
    const std::vector<Finding> f = Check({"call p", "end_script", "proc p", "  log x", "  for k 1 2", "end_proc"});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].line, 4);
    EXPECT_EQ(f[0].message, "(1): Can't define variable name");
}

TEST_F(ScriptCheck, WhatTheRunDoesFollowsTheOptions) {
    CheckOptions options;
    options.messagesStop = false;
    options.stopOnUnknownCommand = false;
    // One finding per line: the if lacks end_if, "frob" is unknown, "2ms" is a refused wait, and
    // "nowhere" is no procedure.
    const std::vector<Finding> f = Check({"if 1 = 1", "frob", "wait 2ms", "call nowhere"}, options);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].severity, kGoesOn) << "an error goes on when messages do not go to the box";
    EXPECT_EQ(f[1].severity, kSilent) << "an unknown word is skipped without a word";
    EXPECT_EQ(f[2].severity, kStops) << "a bad wait stops whatever the output";
    EXPECT_EQ(f[3].severity, kStops) << "so does a failed call";
}

TEST_F(ScriptCheck, DelaysBetweenLinesTheWaitRefuses) {
    CheckOptions options;
    options.lineDelay = "5x";
    options.emptyLinePause = "1q";
    // Of the four lines, only the first line without a statement and the first line with one are
    // reported: one finding per bad delay.
    const std::vector<Finding> f = Check({"// a comment", "", "set #a 1", "set #a 2"}, options);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].line, 0) << "the first line without a statement waits the empty-line pause";
    EXPECT_EQ(f[1].line, 2) << "the first line with one waits the line delay";
    // The bad line delay gets the same text, 425, as a refused wait.
    EXPECT_EQ(f[1].text, 425);
    options.lineDelay = "2s";
    options.emptyLinePause = "100";
    // With delays the wait accepts, there is no finding.
    EXPECT_TRUE(Check({"", "set #a 1"}, options).empty());
}

TEST_F(ScriptCheck, AFileOfProceduresIsCheckedProcedureByProcedure) {
    const std::vector<Finding> f = Check(kProcedures);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].line, 3) << "the run stops at a proc without end_proc";
    EXPECT_EQ(f[0].text, 444);
}

}  // namespace
}  // namespace dravnik::core
