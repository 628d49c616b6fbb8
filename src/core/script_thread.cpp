/*
 * Implements one script's worker thread. Text, names and line delay sit under `textMutex_`, while
 * `run_` drives starting, pausing, stopping and waiting, and is given the engine's `RunChanges`
 * signal. The OS thread is created lazily on the first `Start` or `Wake` and joined in `Shutdown`.
 * The bound window and process handle sit under `bindingMutex_`, so client reads and writes never
 * use a handle while it is swapped. A procedure runs as a further thread object with the caller's
 * slot and file name and its own process handle.
 */
#include "core/script_thread.h"

#include <algorithm>

#include "core/flow_rules.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::core {

// ---------------------------------------------------------------- script

TScanThread::TScanThread(ScriptEngine& engine, int slot) : TScanThread(engine, slot, ProcedureTag{}) {}

// Begins with an empty text, so `Lines()` always has an object to return.
TScanThread::TScanThread(ScriptEngine& engine, int slot, ProcedureTag)
    : engine_(engine), slot_(slot), scriptName_(std::to_string(slot)),
      lines_(std::make_shared<ScriptText>(std::vector<std::string>{})), run_(&engine.RunChanges()) {
    // Variable changes come back through `VariableChanged`, and the destructor removes the
    // listener again.
    vars_.SetListener(this);
}

// Caller "3" gives the procedure "^3". `rootScript` always points at the first non-procedure
// script, however deeply procedures nest.
std::shared_ptr<TScanThread> TScanThread::NewProcedure(TScanThread& caller) {
    std::shared_ptr<TScanThread> p(new TScanThread(caller.engine_, caller.Slot(), ProcedureTag{}));
    p->isProcedure = true;
    p->SetScriptName("^" + caller.ScriptName());
    p->SetScriptFileName(caller.ScriptFileName());
    p->BindLike(caller);
    p->rootScript = caller.isProcedure ? caller.rootScript : &caller;
    p->caller = &caller;
    return p;
}

// The thread is stopped first, so that it no longer touches the variables or the handle when they
// are released.
TScanThread::~TScanThread() {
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

// Each replacement bumps the generation counter, so readers can tell that the text has changed.
void TScanThread::SetLines(std::shared_ptr<const ScriptText> text) {
    std::lock_guard lock(textMutex_);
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
    // Empty text means 0 ms, and a number is clamped at 0, so "-5" gives 0. Text that is not a
    // number stores -1.
    const auto ms = delay.empty() ? std::optional<std::int32_t>(0) : ToInt(delay);
    lineDelayMs_.store(ms ? std::max<std::int64_t>(*ms, 0) : -1, std::memory_order_relaxed);
    lineDelay_ = std::move(delay);
}

void TScanThread::WaitLineDelay() {
    const std::int64_t ms = lineDelayMs_.load(std::memory_order_relaxed);
    // A zero delay returns without taking `textMutex_`.
    if (ms == 0) return;
    // At -1 the raw text goes to `WaitDelay`, which parses it and stops the script when it cannot.
    WaitDelay(ms > 0 ? std::to_string(ms) : LineDelay());
}

// ---------------------------------------------------------------- thread

void TScanThread::StartThreadOnce() {
    // Under the thread lock: Shutdown takes the thread under it, so a thread
    // is either never started or always joined.
    std::lock_guard lock(threadMutex_);
    // A thread is started at most once and never after shutdown has begun.
    if (threadStarted_ || run_.ShuttingDown()) return;
    threadStarted_ = true;
    run_.ThreadStarting();
    thread_ = std::thread([this] {
        // A priority of 0 leaves the thread's priority as it is.
        if (const int priority = StartPriority.load()) Platform().processes->SetCurrentThreadPriority(priority);
        Execute();
    });
}

void TScanThread::Wake() {
    run_.Wake();
    StartThreadOnce();
}

void TScanThread::Shutdown() {
    // The run state is shut down first, so the thread leaves its waits and the join can return.
    run_.Shutdown();
    std::thread thread;
    {
        std::lock_guard lock(threadMutex_);
        thread = std::move(thread_);
    }
    if (thread.joinable()) {
        // Joining from the thread itself is not allowed for `std::thread`, so that case detaches
        // instead.
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();
        else thread.join();
    }
}

// ---------------------------------------------------------------- run state

void TScanThread::Start(bool stepping) {
    run_.Start(stepping);
    StartThreadOnce();
}

void TScanThread::RequestStop() {
    // A script waiting in its prompt dialog is told through the dialog.
    if (run_.RequestStop()) Host().CancelPrompt(*this);
}

void TScanThread::StopWithError(std::string_view message) {
    ShowMessage(message);
    run_.StopWithError();
}

void TScanThread::StopWithError(int message) { StopWithError(Text(message)); }

void TScanThread::StopWithError() { run_.StopWithError(); }

// Stops only when the host showed the message. Otherwise it returns false and leaves the run state
// as it was.
bool TScanThread::ReportError(std::string_view message) {
    if (!ShowMessage(message)) return false;
    run_.StopWithError();
    return true;
}

bool TScanThread::Pause() { return run_.Pause(); }

void TScanThread::PauseAndShow() {
    // The pause is shown only when it actually took effect and the script is displayed.
    if (run_.Pause() && Displayed()) Host().ShowPausedState(*this);
}

bool TScanThread::Resume() { return run_.Resume(); }

void TScanThread::Step() { run_.Step(); }

// ---------------------------------------------------------------- binding

WorkBinding TScanThread::Binding() const {
    std::lock_guard lock(bindingMutex_);
    return binding_;
}

void TScanThread::Bind(platform::Hwnd window, bool inheritable) {
    platform::Platform& p = Platform();
    WorkBinding next;
    next.window = window;
    // A process is opened only when the window yields a non-zero process id.
    next.threadId = p.windows->ThreadProcessId(window, &next.processId);
    if (next.processId) next.process = p.processes->Open(next.processId, platform::access::kReadWrite, inheritable);
    platform::Handle old;
    {
        std::lock_guard lock(bindingMutex_);
        // Swapped under the lock and closed after it, so a read holding the lock uses either the
        // old handle before the swap or the new one.
        old = binding_.process;
        binding_ = next;
    }
    if (old) p.processes->Close(old);
    // Atomic copies of the window, readable without `bindingMutex_`.
    boundWindow_.store(window);
    LineWorkWindow.store(window);
}

void TScanThread::BindLike(const TScanThread& other) {
    const WorkBinding b = other.Binding();
    // Opens its own process handle instead of sharing the other's, so each thread closes only its
    // own.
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
    // Without a process, or with address 0, nothing is read and 0 bytes are reported.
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
    // Empties the variables and the for, repeat and gosub stacks, and stops key repeaters, so a
    // restart begins with no leftover state.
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
    // Bit 1 stops the script, otherwise bit 2 pauses it, and bit 4 independently shows the box, at
    // most once per line. For example, policy 5 stops the script and shows the box.
    const int policy = engine_.Options().readErrorPolicy.load();
    if (policy & 1) StopWithError();
    else if (policy & 2) PauseAndShow();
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
    return Host().ShowMessage(*this, MessageAsShown(text));
}

// Returns false only when the wait ended because of a stop.
bool TScanThread::Sleep(std::uint32_t ms) { return run_.WaitFor(*Platform().time, ms) != WaitEnd::Stopped; }

bool TScanThread::WaitDelay(std::string_view delay) {
    const std::optional<std::int64_t> parsed = DelayMilliseconds(delay);
    if (!parsed) {
        StopWithError(425);
        return false;
    }
    const std::int64_t ms = *parsed;
    if (ms <= 0) return true;
    // A 1 ms delay is a plain sleep that a stop does not interrupt.
    if (ms == 1) {
        Platform().time->Sleep(1);
        return true;
    }
    platform::TimeService& time = *Platform().time;
    const std::uint32_t start = time.Ticks();
    // Longer than the clock can count: until a stop.
    const std::uint32_t limit = ms >= kNoTimeLimit ? kNoTimeLimit - 1 : static_cast<std::uint32_t>(ms);
    // The countdown appears only for waits over a second, in a displayed script, with
    // `showRemainingWait` set.
    const bool showLeft = ms > 1000 && Displayed() && showRemainingWait;
    if (!showLeft) {
        run_.WaitFor(time, start, limit, [] { return false; });
        return true;
    }
    // The panel counts down in steps of about ten milliseconds while more
    // than 150 remain.
    constexpr std::uint32_t kShowEvery = 10;
    Host().ShowRemainingWait(*this, limit);
    for (;;) {
        const std::uint32_t elapsed = time.Ticks() - start;
        // `step` is an elapsed-time target. With limit 2000, at 0 elapsed it is 10, and at 1860
        // elapsed only 140 remain, so it jumps to the full limit.
        const std::uint32_t step = limit - elapsed > 150 ? std::min(limit, elapsed + kShowEvery) : limit;
        if (run_.WaitFor(time, start, step, [] { return false; }) == WaitEnd::Stopped) break;
        const std::uint32_t now = time.Ticks() - start;
        if (now >= limit) break;
        if (limit - now > 150) Host().ShowRemainingWait(*this, limit - now);
    }
    // `nullopt` clears the countdown panel.
    Host().ShowRemainingWait(*this, std::nullopt);
    return true;
}

// Only a displayed script forwards variable changes to the host.
void TScanThread::VariableChanged(const std::string& displayName, const std::string& value, bool) {
    if (Displayed()) Host().VariableChanged(*this, displayName, value);
}

}  // namespace dravnik::core
