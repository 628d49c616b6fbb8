// The process-wide side of the engine (`ScriptEngine`): the platform, the
// host, the client profiles, the value functions, the statements, the options
// scripts read and the table of the 100 script slots.
//
// An engine on its own knows no statements and no values: programs and tests
// get a ready one, with every family, the input journal and the plugin host,
// from actions::MakeEngine (actions/engine_setup.h).
#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "client/profiles.h"
#include "core/engine_options.h"
#include "core/host.h"
#include "core/script_thread.h"
#include "core/run_state.h"
#include "core/statements.h"
#include "core/target_watch.h"
#include "platform/platform.h"

namespace dravnik::actions {
class TRecorder;
}

namespace dravnik::core {

class ValueRegistry;

class ScriptEngine {
public:
    static constexpr int kSlots = 100;
    static constexpr int kProceduresSlot = 99;

    // The recorder is the process's input journal, which the macro statements
    // replay through; it must outlive the engine.
    ScriptEngine(platform::Platform& platform, ScriptHost& host, client::ClientProfiles& profiles,
                 actions::TRecorder* recorder);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    platform::Platform& Platform() const { return platform_; }
    ScriptHost& Host() const { return host_; }
    client::ClientProfiles& Profiles() const { return profiles_; }
    ValueRegistry& Values() const { return *values_; }
    StatementRegistry& Statements() { return statements_; }
    const StatementRegistry& Statements() const { return statements_; }
    EngineOptions& Options() { return options_; }
    actions::TRecorder* Recorder() const { return recorder_; }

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

    // Told of every change of every script's run state: what waits for
    // another script (call, start_script ... wait) blocks on.
    RunSignal& RunChanges() { return runChanges_; }
    // The watch that waitfortarget waits through.
    TargetWatch& TargetCursorWatch() { return *targetWatch_; }

private:
    platform::Platform& platform_;
    ScriptHost& host_;
    client::ClientProfiles& profiles_;
    actions::TRecorder* recorder_;
    std::unique_ptr<ValueRegistry> values_;
    StatementRegistry statements_;
    EngineOptions options_;
    // Before the slots: the scripts tell it of their changes until they go.
    RunSignal runChanges_;
    std::unique_ptr<TargetWatch> targetWatch_;
    mutable std::mutex slotsMutex_;
    std::array<std::shared_ptr<TScanThread>, kSlots> slots_;
};

}  // namespace dravnik::core
