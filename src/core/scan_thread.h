// The script thread (`TScanThread`) of a slot and the engine that holds the
// slots. A TScanThread owns a script's lines, its variables, its run flags,
// its loop stacks and its binding to a work window; it runs the lines on a
// thread of its own (run_loop.cpp).
//
// Other threads (the main window, other scripts) write the run flags and read
// and write the variables of a slot while its thread runs; the flags are
// atomic, the store locks, the lines are replaced whole under a lock, and the
// work-window binding has its own lock so a process handle is never closed
// under a reader.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/profiles.h"
#include "core/host.h"
#include "core/key_repeaters.h"
#include "core/script_text.h"
#include "core/statements.h"
#include "core/variables.h"
#include "platform/platform.h"

namespace dravnik::actions {
class TRecorder;
}

namespace dravnik::core {

class ScriptEngine;
class ValueRegistry;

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
    // Creates the script of a slot. Its thread is created suspended: it
    // starts with the first Resume.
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

    // ---- run flags, written by other threads, read before every line
    std::atomic<bool> StopRequested{true};
    std::atomic<bool> Running{false};
    std::atomic<bool> Paused{false};
    std::atomic<bool> StepMode{false};
    std::atomic<bool> Displayed{false};
    // The script waits in its prompt dialog (stopping it closes the dialog).
    std::atomic<bool> PromptOpen{false};
    std::atomic<int> CurrentLine{0};
    // Set when the last message went to a message box: a failing statement
    // then stops the script.
    std::atomic<bool> StopOnError{true};
    // The script stopped because of an error (a failed statement under the
    // error policy, an exception, a syntax error), not by its own end.
    std::atomic<bool> StoppedByError{false};

    // ---- thread
    // The priority the thread gives itself when it starts (THREAD_PRIORITY_*
    // values; 0 normal): the main window's "New scripts priority".
    std::atomic<int> StartPriority{0};
    // Wakes the thread where it parked itself (stopped, not running or
    // paused). A resume that arrives while it is on its way to park is kept,
    // so the park returns at once.
    void Resume();
    bool IsSuspended() const;
    // Parks the calling thread, which must be this script's own, until
    // Resume (or Shutdown); false when shutting down.
    bool SuspendSelf();
    // Stops the script for good: sets the stop request, wakes and joins the
    // thread (removing a slot, shutdown).
    void Shutdown();

    // ---- run state
    std::atomic<std::uint32_t> TimerBase{0};
    std::uint32_t nextTimerDisplay = 0;
    std::atomic<int> ClientVersion{1};
    int postService = 0;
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
    void Bind(platform::Hwnd window);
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
    // Shows a message of this script and returns whether it went to a
    // message box (sets StopOnError).
    bool ShowMessage(std::string_view text);
    // Waits a delay in the format of wait: "" or "0" none, an integer in
    // milliseconds, or a number with the unit s, sec, m, min, h or hour.
    // Polls the stop request every millisecond. False when the text is no
    // delay (the script is then told to stop with message 425).
    bool WaitDelay(std::string_view delay);
    // Sleeps ms milliseconds in 1 ms steps; false when told to stop.
    bool Pause(std::uint32_t ms);

    // VariableListener: keeps the variables table of the shown script current.
    void VariableChanged(const std::string& displayName, const std::string& value, bool created) override;
    bool Listening() const override { return Displayed.load(std::memory_order_relaxed); }

    // Creates a procedure thread for `call`: not in the slot table, with its
    // caller's slot, name ("^" first) and binding.
    static std::shared_ptr<TScanThread> NewProcedure(TScanThread& caller);

private:
    friend class RunLoop;
    struct ProcedureTag {};
    TScanThread(ScriptEngine& engine, int slot, ProcedureTag);
    void Execute();
    // Stops the script after an exception in a statement and shows it.
    void Crash(int index, const std::string& exceptionText, const std::string& line);
    // Binds the parameters of a procedure thread from its arguments
    // (procedure_statements.cpp).
    void BindProcedureParameters();
    void ClearResume();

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

    mutable std::mutex parkMutex_;
    std::condition_variable parkCv_;
    bool started_ = false;
    bool suspended_ = false;
    std::atomic<bool> resumePending_{false};
    bool shuttingDown_ = false;
    std::thread thread_;
};

// Options of the main window that scripts read while they run.
class EngineOptions {
public:
    std::atomic<int> readErrorPolicy{0};                 // on a failed read of a character value: 1 stop, 2 pause, 4 inform
    std::atomic<bool> logColourErrors{true};            // "Error determining color"
    std::atomic<bool> logFileErrors{true};              // "File operation errors"
    std::atomic<bool> showScriptProcessing{true};       // the current line follows the script
    std::atomic<bool> showTimerVariable{true};          // the "timer" row
    std::atomic<bool> showRemainingWait{false};
    std::atomic<bool> stopOnUnknownCommand{true};       // pause with message 478
    std::atomic<bool> pauseOnClientClose{false};        // messages 476, 477
    std::atomic<bool> moveMouseBack{true};
    std::atomic<bool> moveMouseBeforeClick{false};
    std::atomic<bool> useNewClickMethod{false};
    std::atomic<bool> showAllWindows{false};
    std::atomic<int> screenshotQuality{75};             // JPEG quality of screenshots and printscreen, 1 to 100
    std::atomic<int> sendExDelay{0};
    std::atomic<int> mouseClickDelay{10};
    std::atomic<int> clientVersion{1};
    std::atomic<int> postService{0};

    std::string EmptyLinePause() const;
    void SetEmptyLinePause(std::string text);
    // The line-delay field of the main window (load_script restarts with it).
    std::string LineDelayField() const;
    void SetLineDelayField(std::string text);
    // The keyboard layout say types with, 8 hexadecimal digits (the national
    // layout read at start-up; the macro panel can change it).
    std::string SayLayout() const;
    void SetSayLayout(std::string name);
    // The wait texts of drag: after lifting an item and after entering its
    // amount (the format of wait).
    std::string DragLiftDelay() const;
    void SetDragLiftDelay(std::string text);
    std::string DragAmountDelay() const;
    void SetDragAmountDelay(std::string text);

private:
    mutable std::mutex mutex_;
    std::string emptyLinePause_ = "0";
    std::string lineDelayField_ = "100";
    std::string sayLayout_ = "00000409";
    std::string dragLiftDelay_ = "500";
    std::string dragAmountDelay_ = "500";
};

// The process-wide side of the engine: the platform, the host, the client
// profiles, the value functions, the statements and the table of the 100
// script slots.
class ScriptEngine {
public:
    static constexpr int kSlots = 100;
    static constexpr int kProceduresSlot = 99;

    ScriptEngine(platform::Platform& platform, ScriptHost& host, client::ClientProfiles& profiles);
    ~ScriptEngine();

    platform::Platform& Platform() const { return platform_; }
    ScriptHost& Host() const { return host_; }
    client::ClientProfiles& Profiles() const { return profiles_; }
    ValueRegistry& Values() const { return *values_; }
    StatementRegistry& Statements() { return statements_; }
    EngineOptions& Options() { return options_; }
    // The process's input journal (the macro statements replay through it);
    // whoever owns the engine sets it at start-up.
    actions::TRecorder* Recorder() const { return recorder_; }
    void SetRecorder(actions::TRecorder* recorder) { recorder_ = recorder; }

    // The script thread of a slot, or null while the slot has no tab.
    std::shared_ptr<TScanThread> Script(int slot) const;
    void SetScript(int slot, std::shared_ptr<TScanThread> script);
    // A new script for a slot, put into the table (replacing none).
    std::shared_ptr<TScanThread> CreateScript(int slot);
    // Stops and removes the script of a slot.
    void RemoveScript(int slot);
    // Moves a script to another slot (a renamed tab); the target must be
    // free. False when it is not, or there is nothing to move.
    bool MoveScript(int from, int to);
    // Stops every script and waits for their threads (shutdown).
    void ShutdownAll();

private:
    platform::Platform& platform_;
    ScriptHost& host_;
    client::ClientProfiles& profiles_;
    std::unique_ptr<ValueRegistry> values_;
    StatementRegistry statements_;
    EngineOptions options_;
    actions::TRecorder* recorder_ = nullptr;
    mutable std::mutex slotsMutex_;
    std::array<std::shared_ptr<TScanThread>, kSlots> slots_;
};

}  // namespace dravnik::core
