// An engine on the fake platform with a recording host, and scripts in
// slots, for tests of the language.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/profiles.h"
#include "core/host.h"
#include "core/scan_thread.h"
#include "core/substitution.h"
#include "core/values.h"
#include "support/fake_platform.h"

namespace dravnik::test {

// Records what the engine asks of its surroundings.
class RecordingHost : public core::ScriptHost {
public:
    void ShowErrorBox(std::string_view text) override {
        std::lock_guard lock(mutex_);
        errorBoxes.emplace_back(text);
    }
    void ShowPausedState(core::TScanThread& script) override {
        std::lock_guard lock(mutex_);
        pausedShown.push_back(script.Slot());
    }
    void Log(core::TScanThread& script, std::string_view text) override {
        std::lock_guard lock(mutex_);
        logs.push_back(std::to_string(script.Slot()) + ": " + std::string(text));
    }
    void BringToFront() override { ++broughtToFront; }

    std::vector<std::string> errorBoxes;
    std::vector<int> pausedShown;
    std::vector<std::string> logs;
    int broughtToFront = 0;

private:
    std::mutex mutex_;
};

class EngineFixture {
public:
    EngineFixture() : engine(platform.Get(), host, profiles) {}

    // A script in a slot, bound to nothing, marked as running (a script that
    // was told to stop substitutes no variables).
    std::shared_ptr<core::TScanThread> AddScript(int slot) {
        auto script = std::make_shared<core::TScanThread>(engine, slot);
        script->StopRequested = false;
        script->Running = true;
        engine.SetScript(slot, script);
        return script;
    }

    // Registers a plain value word that yields a fixed text.
    void SetValue(core::Reserved word, std::string value, bool text = false) {
        engine.Values().Register(word, {core::ValueForm::Plain, text,
                                        [value](core::ValueCall&) { return value; }});
    }

    FakePlatform platform;
    RecordingHost host;
    client::ClientProfiles profiles;
    core::ScriptEngine engine;
};

}  // namespace dravnik::test
