// The native engine as dravnik-run sets it up, for the benchmarks that run
// or check scripts.
#pragma once

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "platform/native/native_platform.h"

namespace dravnik::bench {

struct EngineWorld {
    platform::native::NativePlatform platform;
    core::ScriptHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    core::ScriptEngine& engine = ready.Scripts();
};

}  // namespace dravnik::bench
