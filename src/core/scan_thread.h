// The script thread (`TScanThread`) of a slot and the engine that holds the
// slots. A TScanThread owns a script's lines, its variables, its run flags
// and its binding to a work window; the run loop that executes the lines
// lives in run_loop.cpp.
//
// Other threads (the main window, other scripts) write the run flags and read
// and write the variables of a slot while its thread runs; the flags are
// atomic, the store locks, and the work-window binding has its own lock so a
// process handle is never closed under a reader.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "client/profiles.h"
#include "core/host.h"
#include "core/variables.h"
#include "platform/platform.h"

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

class TScanThread : public VariableListener {
public:
    TScanThread(ScriptEngine& engine, int slot);
    ~TScanThread() override;
    TScanThread(const TScanThread&) = delete;
    TScanThread& operator=(const TScanThread&) = delete;

    ScriptEngine& Engine() const { return engine_; }
    platform::Platform& Platform() const;
    ScriptHost& Host() const;

    // The slot number; a tab can be renamed, so it may change.
    int Slot() const { return slot_.load(std::memory_order_relaxed); }
    void SetSlot(int slot) { slot_.store(slot, std::memory_order_relaxed); }
    // Name used in message titles and log lines.
    std::string ScriptName() const;
    void SetScriptName(std::string name);

    VariableStore& Vars() { return vars_; }
    const VariableStore& Vars() const { return vars_; }

    // Run flags, written by other threads, read before every line.
    std::atomic<bool> StopRequested{true};
    std::atomic<bool> Running{false};
    std::atomic<bool> Paused{false};
    std::atomic<bool> StepMode{false};
    std::atomic<bool> Displayed{false};
    std::atomic<int> CurrentLine{0};

    // Tick count the `timer` value counts from.
    std::atomic<std::uint32_t> TimerBase{0};
    // Client version index taken when the script starts (client profiles).
    std::atomic<int> ClientVersion{1};
    // Logging state of `set logging`.
    std::atomic<bool> Logging{false};
    std::atomic<std::uint16_t> LogMode{0};

    // The array delimiter of this run (set delimiter); own thread only.
    std::string delimiter;
    // Set once the read-error message was shown for the current line.
    bool readErrorShownThisLine = false;

    // Work window. Bind opens the window's process (closing the one held
    // before); Binding gives a copy.
    WorkBinding Binding() const;
    void Bind(platform::Hwnd window);
    void Unbind();
    // Reads or writes the bound client's memory under the binding lock;
    // returns the bytes transferred (a short count is a failure).
    std::size_t ReadClient(std::uint64_t address, void* buffer, std::size_t size) const;
    std::size_t WriteClient(std::uint64_t address, const void* data, std::size_t size) const;

    // The copy of the work window taken at the start of every line;
    // statements use it.
    std::atomic<platform::Hwnd> LineWorkWindow{0};

    // Read-error policy after a failed client read (stop, pause, inform once
    // per line), as the engine's options say.
    void ApplyReadErrorPolicy();

    // VariableListener: keeps the variables table of the shown script current.
    void VariableChanged(const std::string& displayName, const std::string& value, bool created) override;

private:
    ScriptEngine& engine_;
    std::atomic<int> slot_;
    mutable std::mutex nameMutex_;
    std::string scriptName_;
    VariableStore vars_;
    mutable std::mutex bindingMutex_;
    WorkBinding binding_;
};

// Options of the main window that the engine reads while scripts run.
struct EngineOptions {
    // On a failed read of a character value: 1 stop, 2 pause, 4 inform.
    std::atomic<int> readErrorPolicy{0};
    std::atomic<bool> logColourErrors{true};  // "Error determining color"
    std::atomic<bool> logFileErrors{true};    // "File operation errors"
};

// The process-wide side of the engine: the platform, the host, the client
// profiles, the value functions and the table of the 100 script slots.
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
    EngineOptions& Options() { return options_; }

    // The script thread of a slot, or null while the slot has no tab.
    std::shared_ptr<TScanThread> Script(int slot) const;
    void SetScript(int slot, std::shared_ptr<TScanThread> script);

private:
    platform::Platform& platform_;
    ScriptHost& host_;
    client::ClientProfiles& profiles_;
    std::unique_ptr<ValueRegistry> values_;
    EngineOptions options_;
    mutable std::mutex slotsMutex_;
    std::array<std::shared_ptr<TScanThread>, kSlots> slots_;
};

}  // namespace dravnik::core
