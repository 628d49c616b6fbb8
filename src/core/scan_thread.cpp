#include "core/scan_thread.h"

#include "core/texts.h"
#include "core/values.h"

namespace dravnik::core {

// ---------------------------------------------------------------- script

TScanThread::TScanThread(ScriptEngine& engine, int slot)
    : engine_(engine), slot_(slot), scriptName_(std::to_string(slot)) {
    vars_.SetListener(this);
}

TScanThread::~TScanThread() {
    vars_.SetListener(nullptr);
    Unbind();
}

platform::Platform& TScanThread::Platform() const { return engine_.Platform(); }

ScriptHost& TScanThread::Host() const { return engine_.Host(); }

std::string TScanThread::ScriptName() const {
    std::lock_guard lock(nameMutex_);
    return scriptName_;
}

void TScanThread::SetScriptName(std::string name) {
    std::lock_guard lock(nameMutex_);
    scriptName_ = std::move(name);
}

WorkBinding TScanThread::Binding() const {
    std::lock_guard lock(bindingMutex_);
    return binding_;
}

void TScanThread::Bind(platform::Hwnd window) {
    platform::Platform& p = Platform();
    WorkBinding next;
    next.window = window;
    next.threadId = p.windows->ThreadProcessId(window, &next.processId);
    if (next.processId) next.process = p.processes->Open(next.processId, platform::access::kReadWrite, true);
    platform::Handle old;
    {
        std::lock_guard lock(bindingMutex_);
        old = binding_.process;
        binding_ = next;
    }
    if (old) p.processes->Close(old);
    LineWorkWindow.store(window);
}

void TScanThread::Unbind() {
    platform::Handle old;
    {
        std::lock_guard lock(bindingMutex_);
        old = binding_.process;
        binding_ = WorkBinding{};
    }
    if (old) Platform().processes->Close(old);
}

std::size_t TScanThread::ReadClient(std::uint64_t address, void* buffer, std::size_t size) const {
    std::lock_guard lock(bindingMutex_);
    if (!binding_.process || address == 0) return 0;
    return Platform().processes->Read(binding_.process, address, buffer, size);
}

std::size_t TScanThread::WriteClient(std::uint64_t address, const void* data, std::size_t size) const {
    std::lock_guard lock(bindingMutex_);
    if (!binding_.process || address == 0) return 0;
    return Platform().processes->Write(binding_.process, address, data, size);
}

void TScanThread::ApplyReadErrorPolicy() {
    const int policy = engine_.Options().readErrorPolicy.load();
    if (policy & 1) {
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

void TScanThread::VariableChanged(const std::string& displayName, const std::string& value, bool) {
    if (Displayed.load(std::memory_order_relaxed)) Host().VariableChanged(*this, displayName, value);
}

// ---------------------------------------------------------------- engine

ScriptEngine::ScriptEngine(platform::Platform& platform, ScriptHost& host, client::ClientProfiles& profiles)
    : platform_(platform), host_(host), profiles_(profiles), values_(std::make_unique<ValueRegistry>()) {
    RegisterBasicValues(*values_);
}

ScriptEngine::~ScriptEngine() = default;

std::shared_ptr<TScanThread> ScriptEngine::Script(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    std::lock_guard lock(slotsMutex_);
    return slots_[static_cast<std::size_t>(slot)];
}

void ScriptEngine::SetScript(int slot, std::shared_ptr<TScanThread> script) {
    if (slot < 0 || slot >= kSlots) return;
    std::lock_guard lock(slotsMutex_);
    slots_[static_cast<std::size_t>(slot)] = std::move(script);
}

}  // namespace dravnik::core
