// The run loop of a script thread: take a line, prepare it, look its first
// word up in the statement list, run the statement, go on with the next
// line, and start again from line 0 after the last one. The numbered steps
// follow the order in which the loop does its work; the order matters for
// what a user sees when a script is paused, stepped or stopped.
#include <exception>

#include "core/codepage.h"
#include "core/errors.h"
#include "core/flow_rules.h"
#include "core/lexer.h"
#include "core/keywords.h"
#include "core/script_engine.h"
#include "core/statements.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/trace.h"

namespace dravnik::core {

namespace {

constexpr int kLabel = static_cast<int>(Stmt::Label);

// What the run loop calls an error that is no exception, in Russian.
constexpr char kUnknownErrorText[] = "Абсолютно неизвестная ошибка.";

}  // namespace

void TScanThread::ReportUnknownCommand() {
    if (!engine_.Options().stopOnUnknownCommand.load()) return;
    PauseAndShow();
    ShowMessage(UnknownCommandMessage(commandWord));
}

void TScanThread::Execute() {
    platform::Platform& platform = Platform();
    EngineOptions& options = engine_.Options();
    Substitution substitution(*this);

    // 1
    if (isProcedure && !StopRequested()) {
        TimerBase = 0;
        Reset();
        BindProcedureParameters();
    } else if (!isProcedure) {
        rootScript = nullptr;
    }
    // 2
    child = nullptr;
    int index = -1;
    std::shared_ptr<const ScriptText> text;
    std::uint64_t generation = 0;
    unsigned linesSinceYield = 0;
    Exec exec{*this, substitution, nullptr, {}, index};

    for (;;) {
        // 3: top
        if (!isProcedure) Reset();
        if (isProcedure && StopRequested()) {
            if (Logging.load()) Host().Log(*this, "proc " + Cp1251ToUtf8(procName) + " finished");
            return;
        }
        // 4
        if (Displayed()) Host().RefreshRunButtons(*this);
        if (StopRequested()) {
            run_.ForgetWake();
            if (!SuspendSelf()) return;
        }
        // 5: the variables table starts over with the fresh store (Reset
        // emptied it in step 3; a procedure keeps its parameters).

    startOfRun:  // 6
        TimerBase = nextTimerDisplay = platform.time->Ticks();
        sendExDelay = options.sendExDelay.load();
        mouseClickDelay = options.mouseClickDelay.load();
        emptyLinePause = options.EmptyLinePause();
        ClientVersion = options.clientVersion.load();
        Logging = false;
        logCommands = false;
        monitor = 0;
        screenCopiedWindows.clear();

    restart:  // 7
        LineDelaySetByScript = false;
        showRemainingWait = options.showRemainingWait.load();
        if (StopRequested()) {
            Reset();
            continue;  // 3
        }
        platform.time->Sleep(0);
        generation = LinesGeneration();
        text = Lines();
        if (text->Size() == 0) {
            // Nothing to run: park like a script that is not running.
            run_.Idle();
            if (!SuspendSelf()) return;
            goto startOfRun;
        }
        index = 0;

        for (;;) {
            // 8: line start
            if (LinesGeneration() != generation) {
                // New lines (load_script reloaded this script): run those.
                generation = LinesGeneration();
                text = Lines();
                if (index >= text->Size()) index = 0;
                if (text->Size() == 0) goto restart;
            }
            LineWorkWindow.store(boundWindow_.load(std::memory_order_relaxed), std::memory_order_relaxed);
            run_.ForgetWake();
            readErrorShownThisLine = false;

            // 9
            if (StopRequested()) {
                Reset();
                break;  // 3
            }
            if (!IsRunning()) {
                if (!SuspendSelf()) return;
                goto startOfRun;
            }
            // Other threads get the processor now and then: a script without
            // delays must not starve the others, and a yield per line would
            // cost more than the line.
            if ((++linesSinceYield & 255) == 0) platform.time->Sleep(0);

            // 10
            SetCurrentLine(index);
            if (Displayed() && options.showScriptProcessing.load()) Host().ShowCurrentLine(*this, index);

            // 11
            if (IsPaused()) {
                TScanThread* c = child.load();
                if (c) c->Pause();
                // A procedure that pauses itself pauses its caller too, so
                // the pause shows on the caller's tab and its resume reaches
                // the procedure.
                if (isProcedure && caller) caller->PauseAndShow();
                if (!SuspendSelf()) return;
                if ((c = child.load())) c->Resume();
                showRemainingWait = options.showRemainingWait.load();
                sendExDelay = options.sendExDelay.load();
                generation = LinesGeneration();
                text = Lines();
                index = CurrentLine();
                if (StopRequested()) goto restart;
                if (index < 0 || index >= text->Size()) index = 0;
            }
            // 12
            if (Displayed() && options.showTimerVariable.load()) {
                const std::uint32_t now = platform.time->Ticks();
                if (static_cast<std::int32_t>(now - nextTimerDisplay) > 0) {
                    nextTimerDisplay = now + 128;
                    Host().ShowTimer(*this, now - TimerBase.load());
                }
            }
            const bool steppingShown = SteppingShown();
            const TextLine& line = text->Line(index);
            // 13
            if (line.raw.empty()) {
                WaitDelay(emptyLinePause);
                if (StopRequested()) goto restart;
                goto loopTest;
            }
            // 14: prepared when the lines were set
            commandWord = line.command;
            if (line.next != index) {
                // A block comment opens here: go on after its closing line.
                index = line.next;
                goto loopTest;
            }
            // 15
            if (commandWord.empty()) {
                if (!steppingShown) WaitDelay(emptyLinePause);
                if (StopRequested()) goto restart;
                goto loopTest;
            }
            // 16
            if (!steppingShown) WaitLineDelay();
            if (StopRequested()) goto restart;

            // 17: the client must still answer
            if (options.pauseOnClientClose.load()) {
                const platform::Handle process = Binding().process;
                const platform::IdleState idle = platform.processes->WaitIdle(process, 0);
                if (idle != platform::IdleState::Idle) {
                    PauseAndShow();
                    ShowMessage(Text(idle == platform::IdleState::Timeout ? 476 : 477));
                    --index;
                    goto loopTest;
                }
            }

            // 18: dispatch
            {
                // One Exec for every line: its line buffer keeps its room.
                exec.text = text.get();
                exec.line = line.text;
                exec.redispatch = false;
                exec.prepared = &line;
                int statement = line.statement;
                for (int rounds = 0, previous = -1; rounds < 16; ++rounds) {
                    // log is run as set logging: the line was traced as written.
                    if (logCommands && previous != static_cast<int>(Stmt::Log))
                        Host().Log(*this, Cp1251ToUtf8(TraceCommand(substitution, exec.line)));
                    previous = statement;
                    StatementHandler handler = engine_.Statements().Find(statement);
                    if (statement == kLabel) break;
                    if (!handler) {
                        if (statement < 0 && !IsLabelWord(commandWord))
                            ReportUnknownCommand();
                        break;
                    }
                    try {
                        handler(exec);
                    } catch (const ScriptError& e) {
                        Crash(index, Cp1251ToUtf8(e.Text()), exec.line);
                        break;
                    } catch (const std::exception& e) {
                        Crash(index, "Exception " + Cp1251ToUtf8(e.what()), exec.line);
                        break;
                    } catch (...) {
                        const std::string unknown = LanguageBase() ? "Unknown" : kUnknownErrorText;
                        Host().ShowHint(unknown, 3000);
                        ShowMessage(unknown);
                        Crash(index, unknown, exec.line);
                        break;
                    }
                    if (!exec.redispatch) break;
                    exec.redispatch = false;
                    commandWord = StatementWord(exec.line);
                    statement = LookupStatement(commandWord);
                }
            }
            if (StopRequested()) {
                Reset();
                break;  // 3
            }

        loopTest:  // 19
            ++index;
            if (index < text->Size()) continue;
            index = 0;
            Host().PassCompleted(*this);
            goto restart;
        }
    }
}

void TScanThread::Crash(int index, const std::string& exceptionText, const std::string& line) {
    Reset();
    StopWithError(CrashMessage(index, exceptionText, line));
}

}  // namespace dravnik::core
