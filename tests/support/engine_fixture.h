// An engine on the fake platform with a recording host, and scripts in
// slots, for tests of the language.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/values.h"
#include "support/fake_platform.h"

namespace dravnik::test {

// Records what the engine asks of its surroundings.
class RecordingHost : public core::ScriptHost {
public:
    bool ShowMessage(core::TScanThread& script, std::string_view text) override {
        std::lock_guard lock(mutex_);
        messages.push_back(std::to_string(script.Slot()) + ": " + std::string(text));
        return messagesStop;
    }
    void ShowCurrentLine(core::TScanThread&, int line) override {
        std::lock_guard lock(mutex_);
        currentLines.push_back(line);
    }
    void ShowTimer(core::TScanThread&, std::uint32_t) override { ++timerShown; }
    void PassCompleted(core::TScanThread&) override { ++passes; }
    std::vector<std::string> Logs() {
        std::lock_guard lock(mutex_);
        return logs;
    }
    std::vector<int> PausedShown() {
        std::lock_guard lock(mutex_);
        return pausedShown;
    }
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex_);
        return messages;
    }
    std::vector<std::string> messages;
    std::vector<int> currentLines;
    std::atomic<int> timerShown{0};
    std::atomic<int> passes{0};
    bool messagesStop = true;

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
    void LogNotice(std::string_view text) override {
        std::lock_guard lock(mutex_);
        notices.emplace_back(text);
    }
    std::vector<std::string> Notices() {
        std::lock_guard lock(mutex_);
        return notices;
    }
    std::vector<std::string> notices;
    void FlashMainWindow() override { ++mainWindowFlashes; }
    void ShowHint(std::string_view text, std::uint32_t) override {
        std::lock_guard lock(mutex_);
        hints.emplace_back(text);
    }
    std::vector<std::string> hints;
    std::atomic<int> mainWindowFlashes{0};

    std::vector<std::string> errorBoxes;
    std::vector<int> pausedShown;
    std::vector<std::string> logs;
    int broughtToFront = 0;

private:
    std::mutex mutex_;
};

class EngineFixture {
public:
    // A script in a slot, bound to nothing, marked as running with its thread
    // parked, for statements the test runs itself (a script that was told
    // to stop substitutes no variables).
    std::shared_ptr<core::TScanThread> AddScript(int slot) {
        auto script = std::make_shared<core::TScanThread>(engine, slot);
        script->StartOnCallingThread();
        engine.SetScript(slot, script);
        return script;
    }

    // Starts a slot's script from its first line, as the start button does.
    static void Start(core::TScanThread& s, std::vector<std::string> lines, std::string delay = "0") {
        s.SetLines(std::move(lines));
        s.SetLineDelay(std::move(delay));
        s.Start();
    }

    // Waits (real time) until the condition holds; false after ms.
    template <typename Pred>
    static bool WaitUntil(Pred pred, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Ended: not running and parked.
    static bool WaitEnded(core::TScanThread& s, int ms = 5000) {
        return WaitUntil([&] { return !s.IsRunning() && s.IsSuspended(); }, ms);
    }
    // Paused (by itself or the test) and parked, or ended.
    static bool WaitParked(core::TScanThread& s, int ms = 5000) {
        return WaitUntil([&] { return (s.IsPaused() || !s.IsRunning()) && s.IsSuspended(); }, ms);
    }

    // Registers a plain value word that yields a fixed text.
    void SetValue(core::Reserved word, std::string value, bool text = false) {
        engine.Values().Register(word, {core::ValueForm::Plain, text,
                                        [value](core::ValueCall&) { return value; }});
    }

    FakePlatform platform;
    RecordingHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    core::ScriptEngine& engine = ready.Scripts();
    actions::TRecorder& recorder = ready.Recorder();
};

}  // namespace dravnik::test
