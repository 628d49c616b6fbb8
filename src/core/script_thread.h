// The script thread (`TScanThread`) of a slot. A TScanThread owns a
// script's lines, its variables, its run state, its loop stacks and its
// binding to a work window; it runs the lines on a thread of its own
// (run_loop.cpp).
//
// Other threads (the main window, other scripts) change the run state only
// through the run-state members below and read and write the variables of a
// slot while its thread runs; the store locks, the lines are replaced whole
// under a lock, and the work-window binding has its own lock so a process
// handle is never closed under a reader.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/host.h"
#include "core/key_repeaters.h"
#include "core/run_state.h"
#include "core/script_text.h"
#include "core/variables.h"
#include "platform/platform.h"

namespace dravnik::core {

class ScriptEngine;

// The window a script acts on and the process behind it.
struct WorkBinding {
    platform::Hwnd window = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    platform::Handle process = 0;  // opened for reading and writing memory
};

struct ForFrame {
    std::string name;  // lower-case, without "#"
    std::int32_t step = 1;
    std::int32_t endValue = 0;
    int forLine = 0;
    int endLine = -1;
};

struct RepeatFrame {
    int repeatLine = 0;
    int endLine = -1;
    std::int32_t remaining = 0;
};

class TScanThread : public VariableListener {
public:
    // Creates the script of a slot. Its thread is created parked: it starts
    // with the first Start (or Wake).
    TScanThread(ScriptEngine& engine, int slot);
    ~TScanThread() override;
    TScanThread(const TScanThread&) = delete;
    TScanThread& operator=(const TScanThread&) = delete;

    ScriptEngine& Engine() const { return engine_; }
    platform::Platform& Platform() const;
    ScriptHost& Host() const;

    // The slot number; a tab can be renamed, so it may change. A procedure
    // thread carries the slot of the script that called it.
    int Slot() const { return slot_.load(std::memory_order_relaxed); }
    void SetSlot(int slot) { slot_.store(slot, std::memory_order_relaxed); }
    // Name used in message titles and log lines ("^" in front for a procedure).
    std::string ScriptName() const;
    void SetScriptName(std::string name);
    // The script file (shown in messages and by get scripts).
    std::string ScriptFileName() const;
    void SetScriptFileName(std::string name);

    VariableStore& Vars() { return vars_; }
    const VariableStore& Vars() const { return vars_; }

    // ---- lines
    std::shared_ptr<const ScriptText> Lines() const;
    void SetLines(std::vector<std::string> lines);
    void SetLines(std::shared_ptr<const ScriptText> text);

    // Delay between lines and for empty lines, in the format of wait.
    std::string LineDelay() const;
    void SetLineDelay(std::string delay);
    // Waits the delay between lines.
    void WaitLineDelay();
    std::atomic<bool> LineDelaySetByScript{false};
    // Counts replacements of the lines, so the run loop picks new lines up.
    std::uint64_t LinesGeneration() const { return linesGeneration_.load(std::memory_order_acquire); }

    // ---- run state
    // The flags change only through these members; which flags each one sets,
    // and which thread may call it, is written in run_state.h.
    bool StopRequested() const { return run_.StopRequested(); }
    bool IsRunning() const { return run_.Running(); }
    bool IsPaused() const { return run_.Paused(); }
    bool StoppedByError() const { return run_.StoppedByError(); }
    bool StepMode() const { return run_.StepMode(); }
    bool Displayed() const { return run_.Displayed(); }
    int CurrentLine() const { return run_.CurrentLine(); }
    const std::atomic<bool>& StopFlag() const { return run_.StopFlag(); }
    // The shown script is paused in step mode: no delays are spent.
    bool SteppingShown() const { return run_.Displayed() && run_.StepMode() && run_.Paused(); }
    // The thread is parked (stopped, not running or paused) or never started.
    bool IsSuspended() const { return run_.Parked(); }

    // Starts the script from its first line with an empty store (paused
    // before its first line when stepping), starting the thread the first
    // time. Meant for a parked script; one still on its way to park picks the
    // start up at its next check.
    void Start(bool stepping = false);
    // Counts the script as started and leaves its thread parked: the caller
    // runs the script's statements on its own thread (a test running single
    // lines, a fuzzer).
    void StartOnCallingThread() { run_.Start(false, false); }
    // Tells the script to stop: it stops at its next check, resets and
    // parks. A paused script is woken, and an open prompt dialog closed, so
    // that it gets there.
    void RequestStop();
    // The script's own thread: shows the message (a numbered one by its
    // number) and stops the script with the error mark, whatever the error
    // policy. Without a message the error was shown another way (an error
    // box) or not at all. Messages are UTF-8 (core/texts.h).
    void StopWithError(std::string_view message);
    void StopWithError(int message);
    void StopWithError();
    // The script's own thread: shows the message of a failed statement and
    // applies the error policy: when the message went to a message box the
    // script stops with the error mark. True when it stopped.
    bool ReportError(std::string_view message);
    // Pauses before the next line; true when it was not paused.
    bool Pause();
    // Pauses as Pause, and when the script is the shown one and was not
    // paused, shows the paused state (the engine pausing a script itself).
    void PauseAndShow();
    // Clears the pause and wakes the thread; true when it was paused.
    bool Resume();
    // Runs one line from the pause, then pauses again.
    void Step();
    // The run loop publishes the line it runs; the main window sets the line
    // a paused script goes on from (taken when it is woken).
    void SetCurrentLine(int line) { run_.SetCurrentLine(line); }
    void SetStepMode(bool on) { run_.SetStepMode(on); }
    void SetDisplayed(bool on) { run_.SetDisplayed(on); }
    // The script's own thread, around its prompt dialog.
    void SetPromptOpen(bool open) { run_.SetPromptOpen(open); }

    // ---- thread
    // The priority the thread gives itself when it starts (THREAD_PRIORITY_*
    // values; 0 normal): the main window's "New scripts priority".
    std::atomic<int> StartPriority{0};
    // Lets the parked thread look at its flags again (starting it the first
    // time); changes none of them.
    void Wake();
    // Parks the calling thread, which must be this script's own, until it is
    // woken (or shut down); false when shutting down.
    bool SuspendSelf() { return run_.Park(); }
    // Stops the script for good: sets the stop request, wakes and joins the
    // thread (removing a slot, shutdown).
    void Shutdown();
    // The first half of Shutdown: tells the thread to end without waiting
    // for it, so that several can be told before any is waited for.
    void BeginShutdown() { run_.Shutdown(); }

    // ---- run state of the script's own thread
    std::atomic<std::uint32_t> TimerBase{0};
    std::uint32_t nextTimerDisplay = 0;
    std::atomic<int> ClientVersion{1};
    int sendExDelay = 0;
    int mouseClickDelay = 10;
    std::string emptyLinePause = "0";
    bool showRemainingWait = false;
    std::atomic<bool> Logging{false};
    std::atomic<std::uint16_t> LogMode{0};
    bool logCommands = false;
    int monitor = 0;
    std::atomic<std::int32_t> errorlevel{0};
    platform::Point savedCursor{};
    // Keys held by send_down; Reset stops them. A procedure's send_down holds
    // its keys here in its top-level script, so they end with that script.
    KeyRepeaters keyRepeaters;
    std::string delimiter;  // the array delimiter (set delimiter); kept over restarts
    std::string commandWord;
    // The target of the set statement while its value is computed (the
    // prompt function chooses its dialog by its first character).
    std::string setTarget;
    bool readErrorShownThisLine = false;
    // Windows whose picture came from the screen this run, because they
    // could not draw themselves; the log has said so once for each.
    std::vector<platform::Hwnd> screenCopiedWindows;

    std::vector<ForFrame> forStack;
    std::vector<RepeatFrame> repeatStack;
    std::vector<int> gosubStack;

    // ---- procedures
    bool isProcedure = false;
    TScanThread* rootScript = nullptr;  // whose text holds the procedures
    TScanThread* caller = nullptr;      // receives the result
    std::atomic<TScanThread*> child{nullptr};
    std::vector<std::string> procArgs;
    std::string procHeader;
    std::string procName;

    // ---- work window
    WorkBinding Binding() const;
    // Binds the window and opens its process for reading and writing memory,
    // closing the process held before.
    void Bind(platform::Hwnd window, bool inheritable = true);
    void Unbind();
    // Shares another script's binding (a procedure gets its caller's).
    void BindLike(const TScanThread& other);
    // Reads or writes the bound client's memory under the binding lock;
    // returns the bytes transferred (a short count is a failure).
    std::size_t ReadClient(std::uint64_t address, void* buffer, std::size_t size) const;
    std::size_t WriteClient(std::uint64_t address, const void* data, std::size_t size) const;
    // The work window as the current line started; statements use it.
    std::atomic<platform::Hwnd> LineWorkWindow{0};

    // Empties variables, stacks and procedure arguments (Reset).
    void Reset();
    // Read-error policy after a failed client read (stop, pause, inform once
    // per line), as the engine's options say.
    void ApplyReadErrorPolicy();
    // A word that is no statement with an action (message 478): with "stop
    // on unknown command" on, the script pauses and says so; else nothing.
    void ReportUnknownCommand();
    // Shows a message of this script (UTF-8, at most 255 characters); true
    // when it went to a message box (under the error policy a failing
    // statement then stops the script).
    bool ShowMessage(std::string_view text);
    // Waits a delay in the format of wait: "" or "0" none, an integer in
    // milliseconds, or a number with the unit s, sec, m, min, h or hour.
    // A stop ends the wait at once. False when the text is no delay (the
    // script then stops with message 425).
    bool WaitDelay(std::string_view delay);
    // Sleeps ms milliseconds; a stop ends the sleep at once (false).
    bool Sleep(std::uint32_t ms);
    // The script's own thread: sleeps until ms milliseconds of the clock
    // have passed since `start`, a stop is requested or done() holds (it is
    // looked at whenever the run state changes or NudgeWait is called, and
    // may read atomics only).
    template <typename Done>
    WaitEnd WaitFor(std::uint32_t start, std::uint32_t ms, Done&& done) {
        return run_.WaitFor(*Platform().time, start, ms, done);
    }
    // Makes the script's wait look at its condition again.
    void NudgeWait() { run_.Nudge(); }

    // VariableListener: keeps the variables table of the shown script current.
    void VariableChanged(const std::string& displayName, const std::string& value, bool created) override;
    bool Listening() const override { return Displayed(); }

    // Creates a procedure thread for `call`: not in the slot table, with its
    // caller's slot, name ("^" first) and binding.
    static std::shared_ptr<TScanThread> NewProcedure(TScanThread& caller);

private:
    struct ProcedureTag {};
    TScanThread(ScriptEngine& engine, int slot, ProcedureTag);
    void Execute();
    // Stops the script after an exception in a statement and shows it.
    void Crash(int index, const std::string& exceptionText, const std::string& line);
    // Binds the parameters of a procedure thread from its arguments
    // (procedure_statements.cpp).
    void BindProcedureParameters();
    // Creates the thread the first time it is woken.
    void StartThreadOnce();

    ScriptEngine& engine_;
    std::atomic<int> slot_;
    mutable std::mutex textMutex_;
    std::string scriptName_;
    std::string scriptFileName_;
    std::string lineDelay_ = "100";
    // The delay as milliseconds when it is a plain number, -1 otherwise:
    // the run loop spends nothing on reading "0" before every line.
    std::atomic<std::int64_t> lineDelayMs_{100};
    std::atomic<platform::Hwnd> boundWindow_{0};
    std::shared_ptr<const ScriptText> lines_;
    std::atomic<std::uint64_t> linesGeneration_{0};
    VariableStore vars_;
    mutable std::mutex bindingMutex_;
    WorkBinding binding_;

    RunState run_;
    std::mutex threadMutex_;
    bool threadStarted_ = false;
    std::thread thread_;
};

}  // namespace dravnik::core
