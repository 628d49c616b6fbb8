/*
 * Keeps the fixed table of script slots under `slotsMutex_`, and each lookup copies the
 * `shared_ptr` out under that lock. Stopping a replaced or removed script always happens after the
 * lock is released, because `Shutdown` joins a thread that may itself be waiting to look up a
 * slot. The destructor stops every script before it releases the target watch.
 */
#include "core/script_engine.h"

#include "core/values.h"

namespace dravnik::core {

ScriptEngine::ScriptEngine(platform::Platform& platform, ScriptHost& host, client::ClientProfiles& profiles,
                           actions::TRecorder* recorder)
    : platform_(platform), host_(host), profiles_(profiles), recorder_(recorder),
      values_(std::make_unique<ValueRegistry>()), targetWatch_(std::make_unique<TargetWatch>(platform)) {}

ScriptEngine::~ScriptEngine() {
    // Joins every script thread first, so that no thread still uses the engine's members while
    // they are destroyed.
    ShutdownAll();
    // No script waits in it any more.
    targetWatch_.reset();
}

std::shared_ptr<TScanThread> ScriptEngine::Script(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    std::lock_guard lock(slotsMutex_);
    return slots_[static_cast<std::size_t>(slot)];
}

void ScriptEngine::SetScript(int slot, std::shared_ptr<TScanThread> script) {
    if (slot < 0 || slot >= kSlots) return;
    std::shared_ptr<TScanThread> old;
    {
        std::lock_guard lock(slotsMutex_);
        // Only the swap happens under the lock. The old script is shut down at the next step,
        // outside the lock, so that a thread being joined can still take `slotsMutex_`.
        old = std::exchange(slots_[static_cast<std::size_t>(slot)], std::move(script));
    }
    if (old) old->Shutdown();
}

std::shared_ptr<TScanThread> ScriptEngine::CreateScript(int slot) {
    // `SetScript` shuts down any script already in the slot.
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
        // Refuses when the source slot is empty or the target slot is taken, and leaves both slots
        // unchanged.
        if (!source || target) return false;
        target = std::move(source);
        moved = target;
    }
    // Renumbering happens outside the lock, and the name becomes the slot's number: a move to 7
    // names the script "7".
    moved->SetSlot(to);
    moved->SetScriptName(std::to_string(to));
    return true;
}

void ScriptEngine::ShutdownAll() {
    // Works from a snapshot, so no script is stopped while the lock is held.
    std::array<std::shared_ptr<TScanThread>, kSlots> all;
    {
        std::lock_guard lock(slotsMutex_);
        all = slots_;
    }
    // Tell every script first, then wait: one blocked in a statement must
    // not hold up the others' stop.
    for (auto& s : all)
        if (s) s->BeginShutdown();
    for (auto& s : all)
        if (s) s->Shutdown();
    std::lock_guard lock(slotsMutex_);
    slots_ = {};
}

}  // namespace dravnik::core
