// A script engine ready to run scripts (`ReadyEngine`): every statement and
// value family registered, the process's input journal that the macro
// statements replay through, and the plugin host. dravnik.exe, the console
// runner and the tests all make their engine this way, so none of them can
// miss a family or a service.
//
//   actions::ReadyEngine ready(platform, host, profiles);
//   core::ScriptEngine& engine = ready.Scripts();
//   ready.Plugins().LoadProgramPlugins(appWindow, log);  // the program, at start-up
//
// The host and the profiles must outlive it. Destroying it stops every
// script and waits for it, unloads the plugins (no script can be inside one
// any more), and only then frees the engine and the journal.
#pragma once

#include "actions/plugins.h"
#include "actions/recorder.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "platform/platform.h"

namespace dravnik::actions {

class ReadyEngine {
public:
    ReadyEngine(platform::Platform& platform, core::ScriptHost& host, client::ClientProfiles& profiles);
    ~ReadyEngine();
    ReadyEngine(const ReadyEngine&) = delete;
    ReadyEngine& operator=(const ReadyEngine&) = delete;

    core::ScriptEngine& Scripts() { return engine_; }
    TRecorder& Recorder() { return recorder_; }
    PluginManager& Plugins() { return plugins_; }

private:
    // In this order: the journal outlives the scripts that replay through
    // it, and the plugins' words go before the engine does.
    TRecorder recorder_;
    core::ScriptEngine engine_;
    PluginManager plugins_;
};

}  // namespace dravnik::actions
