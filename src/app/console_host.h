// The host of the console runner: messages to the error stream, log lines
// to the output stream, both UTF-8 as the engine hands them over; script
// files loaded straight into slots.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "core/host.h"
#include "platform/platform.h"

namespace dravnik::core {
class ScriptEngine;
}

namespace dravnik::app {

// Lines of a script file (code page 1251, CR LF or LF line ends).
std::vector<std::string> SplitLines(std::string_view text);

class ConsoleHost : public core::ScriptHost {
public:
    ConsoleHost(platform::Platform& platform, std::FILE* out, std::FILE* err) : platform_(platform), out_(out), err_(err) {}
    void SetEngine(core::ScriptEngine* engine) { engine_ = engine; }

    // Messages stop a failing script as a message box does, unless told
    // otherwise (as with messages going to the hint or the log).
    void SetMessagesStop(bool stop) { messagesStop_ = stop; }
    // The script of slot 0 is stopped after this many passes (0: no limit).
    void SetPassLimit(int passes) { passLimit_ = passes; }

    bool ShowMessage(core::TScanThread& script, std::string_view text) override;
    void ShowErrorBox(std::string_view text) override;
    void Log(core::TScanThread& script, std::string_view text) override;
    void LogNotice(std::string_view text) override;
    void ShowHint(std::string_view text, std::uint32_t ms) override;
    void ShowScriptHint(core::TScanThread& script, const core::HintRequest& hint) override;
    void PassCompleted(core::TScanThread& script) override;
    std::optional<std::string> Prompt(core::TScanThread& script, std::string_view items, core::PromptKind kind,
                                      int number) override;
    bool LoadScript(core::TScanThread& caller, std::string_view slotText, std::string_view file) override;
    std::vector<core::TabInfo> Tabs() override;
    std::string ActiveScriptCaption() override { return "0"; }

    // Reads a script file into a slot's script, creating it when needed.
    bool LoadInto(int slot, std::string_view file, std::string* error = nullptr);
    // A line of the runner's own to the output stream, in the form messages
    // take there.
    void Print(std::string_view text) { Write(out_, text); }

private:
    void Write(std::FILE* stream, std::string_view text);

    platform::Platform& platform_;
    core::ScriptEngine* engine_ = nullptr;
    std::FILE* out_;
    std::FILE* err_;
    std::mutex mutex_;
    bool messagesStop_ = true;
    int passLimit_ = 0;
    std::atomic<int> passes_{0};
};

}  // namespace dravnik::app
