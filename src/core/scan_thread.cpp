/*
 * Implements a script slot's thread object, its procedure copies and the engine that holds the
 * slots. A TScanThread keeps its text, names and line delay under one mutex, its client binding
 * under another and its park state under a third. The run loop takes the text as a shared
 * snapshot, which SetLines replaces whole while bumping a generation counter. The thread starts on
 * the first Resume; after that it parks in SuspendSelf until a later Resume or Shutdown. The
 * engine keeps one script per slot behind its own mutex and shuts a script down when SetScript
 * replaces or removes it.
 */
#include "core/scan_thread.h"

#include <algorithm>

#include "core/keywords.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

// ---------------------------------------------------------------- script

TScanThread::TScanThread(ScriptEngine& engine, int slot) : TScanThread(engine, slot, ProcedureTag{}) {}

// The working constructor; it takes ProcedureTag so that NewProcedure can build a procedure with
// the same slot and engine. The text starts as an empty snapshot, so Lines() never returns null.
TScanThread::TScanThread(ScriptEngine& engine, int slot, ProcedureTag)
    : engine_(engine), slot_(slot), scriptName_(std::to_string(slot)),
      lines_(std::make_shared<ScriptText>(std::vector<std::string>{})) {
    vars_.SetListener(this);
}

std::shared_ptr<TScanThread> TScanThread::NewProcedure(TScanThread& caller) {
    // Built with new rather than make_shared because it uses the ProcedureTag constructor.
    std::shared_ptr<TScanThread> p(new TScanThread(caller.engine_, caller.Slot(), ProcedureTag{}));
    p->isProcedure = true;
    // Each level of nesting adds one caret, so a procedure of script "3" is "^3" and that
    // procedure's own procedure is "^^3".
    p->SetScriptName("^" + caller.ScriptName());
    p->SetScriptFileName(caller.ScriptFileName());
    p->BindLike(caller);
    // rootScript always names the outermost script that is not a procedure: for a chain A, ^A,
    // ^^A, both procedures get A.
    p->rootScript = caller.isProcedure ? caller.rootScript : &caller;
    p->caller = &caller;
    return p;
}

TScanThread::~TScanThread() {
    // The thread is stopped and joined first, so Execute no longer touches this object while the
    // listener and the client handle go away.
    Shutdown();
    vars_.SetListener(nullptr);
    Unbind();
}

platform::Platform& TScanThread::Platform() const { return engine_.Platform(); }

ScriptHost& TScanThread::Host() const { return engine_.Host(); }

std::string TScanThread::ScriptName() const {
    std::lock_guard lock(textMutex_);
    return scriptName_;
}

void TScanThread::SetScriptName(std::string name) {
    std::lock_guard lock(textMutex_);
    scriptName_ = std::move(name);
}

std::string TScanThread::ScriptFileName() const {
    std::lock_guard lock(textMutex_);
    return scriptFileName_;
}

void TScanThread::SetScriptFileName(std::string name) {
    std::lock_guard lock(textMutex_);
    scriptFileName_ = std::move(name);
}

std::shared_ptr<const ScriptText> TScanThread::Lines() const {
    std::lock_guard lock(textMutex_);
    return lines_;
}

void TScanThread::SetLines(std::vector<std::string> lines) {
    SetLines(std::make_shared<const ScriptText>(std::move(lines)));
}

void TScanThread::SetLines(std::shared_ptr<const ScriptText> text) {
    std::lock_guard lock(textMutex_);
    // The generation goes up on every replacement, even when the same lines come back; the run
    // loop compares it at each line start and then rereads the snapshot.
    lines_ = std::move(text);
    linesGeneration_.fetch_add(1, std::memory_order_release);
}

std::string TScanThread::LineDelay() const {
    std::lock_guard lock(textMutex_);
    return lineDelay_;
}

void TScanThread::SetLineDelay(std::string delay) {
    std::lock_guard lock(textMutex_);
    // A short string of the original: at most 255 characters.
    if (delay.size() > 255) delay.resize(255);
    // The cached value is 0 for an empty delay, the parsed number clamped at 0 for a plain
    // integer, and -1 for anything else. For example, "1500" gives 1500, "-20" gives 0 and "2s"
    // gives -1.
    const auto ms = delay.empty() ? std::optional<std::int32_t>(0) : ToInt(delay);
    lineDelayMs_.store(ms ? std::max<std::int64_t>(*ms, 0) : -1, std::memory_order_relaxed);
    lineDelay_ = std::move(delay);
}

void TScanThread::WaitLineDelay() {
    const std::int64_t ms = lineDelayMs_.load(std::memory_order_relaxed);
    // Zero means no delay at all. A cached -1 sends the stored text to WaitDelay, which parses its
    // unit, so "2s" becomes 2000 ms there.
    if (ms == 0) return;
    WaitDelay(ms > 0 ? std::to_string(ms) : LineDelay());
}

// ---------------------------------------------------------------- thread

// The thread is created suspended: it starts running with its first resume.
void TScanThread::Resume() {
    std::lock_guard lock(parkMutex_);
    // The first call creates the thread, which runs Execute. After Shutdown no thread is ever
    // started.
    if (!started_) {
        if (shuttingDown_) return;
        started_ = true;
        thread_ = std::thread([this] {
            if (const int priority = StartPriority.load()) Platform().processes->SetCurrentThreadPriority(priority);
            Execute();
        });
        return;
    }
    // A later call leaves a pending resume. SuspendSelf consumes it, and it is kept even if it
    // arrives before the thread parks, so that park returns at once.
    resumePending_.store(true);
    // Counted as running from now on, not from when the thread gets the CPU.
    suspended_ = false;
    parkCv_.notify_all();
}

bool TScanThread::IsSuspended() const {
    std::lock_guard lock(parkMutex_);
    return !started_ || suspended_;
}

bool TScanThread::SuspendSelf() {
    std::unique_lock lock(parkMutex_);
    // A pending resume or a shutdown skips the wait entirely. Either way the pending resume is
    // cleared, so each resume releases one park. The result is false only when the thread must
    // leave Execute.
    if (!resumePending_.load() && !shuttingDown_) {
        suspended_ = true;
        parkCv_.notify_all();
        parkCv_.wait(lock, [this] { return resumePending_.load() || shuttingDown_; });
        suspended_ = false;
    }
    resumePending_.store(false);
    return !shuttingDown_;
}

// A resume that arrived before this line started is stale: the line reads
// the flags afresh.
void TScanThread::ClearResume() { resumePending_.store(false, std::memory_order_relaxed); }

void TScanThread::Shutdown() {
    {
        std::lock_guard lock(parkMutex_);
        // Set under the park lock and notified so that a parked SuspendSelf wakes up and returns
        // false.
        shuttingDown_ = true;
        parkCv_.notify_all();
    }
    StopRequested = true;
    Running = false;
    Paused = false;
    std::thread thread;
    {
        std::lock_guard lock(parkMutex_);
        // The thread object is taken out under the lock, so a second Shutdown finds nothing left
        // to join.
        thread = std::move(thread_);
    }
    if (thread.joinable()) {
        // A thread cannot join itself (std::thread::join throws in that case), so when Shutdown
        // runs on the script's own thread, the thread is detached instead.
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();
        else thread.join();
    }
}

// ---------------------------------------------------------------- binding

WorkBinding TScanThread::Binding() const {
    std::lock_guard lock(bindingMutex_);
    return binding_;
}

void TScanThread::Bind(platform::Hwnd window) {
    platform::Platform& p = Platform();
    WorkBinding next;
    next.window = window;
    next.threadId = p.windows->ThreadProcessId(window, &next.processId);
    // The process is opened only when the window reports an owner process. With a window of 0 the
    // binding keeps just the window.
    if (next.processId) next.process = p.processes->Open(next.processId, platform::access::kReadWrite, true);
    platform::Handle old;
    {
        std::lock_guard lock(bindingMutex_);
        old = binding_.process;
        binding_ = next;
    }
    // The old handle is closed only after the new binding is in place and outside the lock. A
    // ReadClient or WriteClient still holding the lock finishes with the old handle first.
    if (old) p.processes->Close(old);
    boundWindow_.store(window);
    LineWorkWindow.store(window);
}

void TScanThread::BindLike(const TScanThread& other) {
    const WorkBinding b = other.Binding();
    if (b.window) Bind(b.window);
    else Unbind();
}

void TScanThread::Unbind() {
    platform::Handle old;
    {
        std::lock_guard lock(bindingMutex_);
        old = binding_.process;
        binding_ = WorkBinding{};
    }
    if (old) Platform().processes->Close(old);
    boundWindow_.store(0);
    LineWorkWindow.store(0);
}

std::size_t TScanThread::ReadClient(std::uint64_t address, void* buffer, std::size_t size) const {
    std::lock_guard lock(bindingMutex_);
    // Nothing is read without a bound process or at address 0; the result is then 0 bytes, the
    // same as a failed read.
    if (!binding_.process || address == 0) return 0;
    return Platform().processes->Read(binding_.process, address, buffer, size);
}

std::size_t TScanThread::WriteClient(std::uint64_t address, const void* data, std::size_t size) const {
    std::lock_guard lock(bindingMutex_);
    if (!binding_.process || address == 0) return 0;
    return Platform().processes->Write(binding_.process, address, data, size);
}

// ---------------------------------------------------------------- run state

void TScanThread::Reset() {
    // Clears variables, loop and gosub stacks and stops key repeaters, so each pass of a script
    // starts from nothing.
    vars_.Clear();
    forStack.clear();
    repeatStack.clear();
    gosubStack.clear();
    keyRepeaters.StopAll();
    // A procedure thread is reset before its first line with its arguments
    // already given; TimerBase is 0 exactly then.
    if (TimerBase.load() != 0) procArgs.clear();
}

void TScanThread::ApplyReadErrorPolicy() {
    // Read as bits: 1 stops with the error mark, otherwise 2 pauses; bit 4 adds an error box at
    // most once per line, since the run loop clears readErrorShownThisLine at each line start. A
    // policy of 5 stops the script and shows the box.
    const int policy = engine_.Options().readErrorPolicy.load();
    if (policy & 1) {
        StoppedByError.store(true);
        StopRequested.store(true);
    } else if ((policy & 2) && !Paused.exchange(true) && Displayed.load()) {
        Host().ShowPausedState(*this);
    }
    if ((policy & 4) && !readErrorShownThisLine) {
        readErrorShownThisLine = true;
        // The client first, then this program in front of it with the box.
        Platform().windows->SetForeground(Binding().window);
        Platform().time->Sleep(1);
        Host().BringToFront();
        Host().ShowErrorBox(Text(456));
    }
}

bool TScanThread::ShowMessage(std::string_view text) {
    // The 255-character cut comes before "/n" becomes "\r\n", so the final text can be longer than
    // 255.
    std::string message(text.substr(0, 255));
    // "/n" in a message is a line break.
    for (std::size_t p; (p = message.find("/n")) != std::string::npos;) message.replace(p, 2, "\r\n");
    const bool box = Host().ShowMessage(*this, message);
    // StopOnError mirrors what the host reports for the message it showed.
    StopOnError.store(box);
    return box;
}

bool TScanThread::Pause(std::uint32_t ms) {
    platform::TimeService& time = *Platform().time;
    const std::uint32_t start = time.Ticks();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. A stop
    // request ends the wait early and returns false; otherwise the result is true.
    while (time.Ticks() - start < ms) {
        time.Sleep(1);
        if (StopRequested.load(std::memory_order_relaxed)) return false;
    }
    return true;
}

bool TScanThread::WaitDelay(std::string_view delay) {
    std::string d(delay);
    // An empty delay or "0" costs no time at all, not even a yield.
    if (d.empty() || d == "0") return true;
    std::int64_t ms;
    if (const auto n = ToInt(d)) {
        ms = *n;
    } else {
        // The last letter names the unit and goes with its unit word.
        const char last = ToLower(d.back());
        std::int64_t unit;
        std::size_t cut;
        const auto endsWith = [&](std::string_view w) {
            return d.size() >= w.size() && EqualsNoCase(std::string_view(d).substr(d.size() - w.size()), w);
        };
        // The last letter picks the unit and how many trailing characters to strip. "5s" strips
        // one character and gives 5 * 1000 = 5000 ms; "2m" gives 120000 ms. For a final 'c' the
        // last three characters are dropped before parsing.
        switch (last) {
            case 'c': unit = 1000; cut = 3; break;
            case 's': unit = 1000; cut = 1; break;
            case 'n': unit = 60000; cut = 3; break;
            case 'm': unit = 60000; cut = 1; break;
            case 'r': unit = 3600000; cut = 4; break;
            case 'h': unit = 3600000; cut = 1; break;
            default: unit = 0; cut = 0; break;
        }
        (void)endsWith;
        const auto rest = unit && d.size() >= cut ? ToInt(std::string_view(d).substr(0, d.size() - cut)) : std::nullopt;
        // An unknown unit, or a number that does not parse after stripping, stops the script with
        // the error mark. This is the only case that returns false.
        if (!rest) {
            ShowMessage(Text(425));
            StoppedByError.store(true);
            StopRequested.store(true);
            return false;
        }
        ms = *rest * unit;
    }
    if (ms <= 0) return true;
    // One millisecond is a single sleep with no polling or display.
    if (ms == 1) {
        Platform().time->Sleep(1);
        return true;
    }
    platform::TimeService& time = *Platform().time;
    // The countdown is shown only for waits over one second in the displayed slot when
    // showRemainingWait is set.
    const bool showLeft = ms > 1000 && Displayed.load() && showRemainingWait;
    const std::uint32_t start = time.Ticks();
    if (showLeft) Host().ShowRemainingWait(*this, static_cast<std::uint32_t>(ms));
    for (int polls = 0;; ++polls) {
        time.Sleep(1);
        const std::int64_t left = ms - static_cast<std::int64_t>(time.Ticks() - start);
        if (StopRequested.load(std::memory_order_relaxed) || left <= 0) break;
        // Every tenth poll, about every 10 ms, the countdown is refreshed while more than 150 ms
        // remain. A stop breaks the loop but still returns true.
        if (showLeft && polls % 10 == 0 && left > 150) Host().ShowRemainingWait(*this, static_cast<std::uint32_t>(left));
    }
    // The countdown is cleared by passing no value.
    if (showLeft) Host().ShowRemainingWait(*this, std::nullopt);
    return true;
}

void TScanThread::VariableChanged(const std::string& displayName, const std::string& value, bool) {
    if (Displayed.load(std::memory_order_relaxed)) Host().VariableChanged(*this, displayName, value);
}

// ---------------------------------------------------------------- options

std::string EngineOptions::EmptyLinePause() const {
    // These option strings can't be atomics, so each read returns a copy taken under the options
    // mutex.
    std::lock_guard lock(mutex_);
    return emptyLinePause_;
}

void EngineOptions::SetEmptyLinePause(std::string text) {
    std::lock_guard lock(mutex_);
    emptyLinePause_ = std::move(text);
}

std::string EngineOptions::LineDelayField() const {
    std::lock_guard lock(mutex_);
    return lineDelayField_;
}

void EngineOptions::SetLineDelayField(std::string text) {
    std::lock_guard lock(mutex_);
    lineDelayField_ = std::move(text);
}

std::string EngineOptions::SayLayout() const {
    std::lock_guard lock(mutex_);
    return sayLayout_;
}

void EngineOptions::SetSayLayout(std::string name) {
    std::lock_guard lock(mutex_);
    sayLayout_ = std::move(name);
}

std::string EngineOptions::DragLiftDelay() const {
    std::lock_guard lock(mutex_);
    return dragLiftDelay_;
}

void EngineOptions::SetDragLiftDelay(std::string text) {
    std::lock_guard lock(mutex_);
    dragLiftDelay_ = std::move(text);
}

std::string EngineOptions::DragAmountDelay() const {
    std::lock_guard lock(mutex_);
    return dragAmountDelay_;
}

void EngineOptions::SetDragAmountDelay(std::string text) {
    std::lock_guard lock(mutex_);
    dragAmountDelay_ = std::move(text);
}

// ---------------------------------------------------------------- engine

ScriptEngine::ScriptEngine(platform::Platform& platform, ScriptHost& host, client::ClientProfiles& profiles)
    : platform_(platform), host_(host), profiles_(profiles), values_(std::make_unique<ValueRegistry>()) {
    // Each registration adds a family of values or functions to the registry; the three calls that
    // follow fill the statement table.
    RegisterBasicValues(*values_);
    RegisterScriptValues(*values_);
    RegisterTimeValues(*values_);
    RegisterWindowValues(*values_);
    RegisterTextFunctions(*values_);
    RegisterNumberFunctions(*values_);
    RegisterColourFunctions(*values_);
    RegisterFileFunctions(*values_);
    RegisterCharacterValues(*values_);
    RegisterFlowStatements(statements_);
    RegisterProcedureStatements(statements_);
    RegisterScriptStatements(statements_);
}

ScriptEngine::~ScriptEngine() { ShutdownAll(); }

std::shared_ptr<TScanThread> ScriptEngine::Script(int slot) const {
    // Out-of-range slots give null rather than an error.
    if (slot < 0 || slot >= kSlots) return nullptr;
    std::lock_guard lock(slotsMutex_);
    return slots_[static_cast<std::size_t>(slot)];
}

void ScriptEngine::SetScript(int slot, std::shared_ptr<TScanThread> script) {
    if (slot < 0 || slot >= kSlots) return;
    std::shared_ptr<TScanThread> old;
    {
        std::lock_guard lock(slotsMutex_);
        old = std::exchange(slots_[static_cast<std::size_t>(slot)], std::move(script));
    }
    // The replaced script is shut down outside the slots lock, because Shutdown may block while
    // joining its thread.
    if (old) old->Shutdown();
}

std::shared_ptr<TScanThread> ScriptEngine::CreateScript(int slot) {
    auto script = std::make_shared<TScanThread>(*this, slot);
    SetScript(slot, script);
    return script;
}

void ScriptEngine::RemoveScript(int slot) { SetScript(slot, nullptr); }

bool ScriptEngine::MoveScript(int from, int to) {
    if (from < 0 || from >= kSlots || to < 0 || to >= kSlots || from == to) return false;
    std::shared_ptr<TScanThread> moved;
    {
        std::lock_guard lock(slotsMutex_);
        auto& source = slots_[static_cast<std::size_t>(from)];
        auto& target = slots_[static_cast<std::size_t>(to)];
        // A move fails when the source is empty or the target is taken; nothing is overwritten or
        // shut down.
        if (!source || target) return false;
        target = std::move(source);
        moved = target;
    }
    moved->SetSlot(to);
    // The script is renamed to its new slot number, which matches the name the constructor gives.
    moved->SetScriptName(std::to_string(to));
    return true;
}

void ScriptEngine::ShutdownAll() {
    std::array<std::shared_ptr<TScanThread>, kSlots> all;
    {
        std::lock_guard lock(slotsMutex_);
        all = slots_;
    }
    // Tell every script first, then wait: one blocked in a statement must
    // not hold up the others' stop.
    for (auto& s : all)
        if (s) s->StopRequested = true;
    for (auto& s : all)
        if (s) s->Shutdown();
    // The slots are emptied only after every script has been shut down, so no slot points at a
    // running thread meanwhile.
    std::lock_guard lock(slotsMutex_);
    slots_ = {};
}

}  // namespace dravnik::core
