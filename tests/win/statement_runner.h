// An engine on the real Win32 platform with one script, running single
// statement lines on the calling thread, for the Windows tests of the
// action statements.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "platform/win32/platform_win.h"

namespace dravnik::test {

// Keeps the messages a script shows and the lines it logs.
class MessageHost : public core::ScriptHost {
public:
    bool ShowMessage(core::TScanThread&, std::string_view text) override {
        messages.emplace_back(text);
        return true;
    }
    void Log(core::TScanThread&, std::string_view text) override { logs.emplace_back(text); }
    std::vector<std::string> messages;
    std::vector<std::string> logs;
};

class StatementRunner {
public:
    explicit StatementRunner(platform::win32::Win32Platform& platform)
        : platform_(platform), ready_(platform.Get(), host, profiles_) {
        script = engine_.CreateScript(0);
        script->StartOnCallingThread();
    }
    ~StatementRunner() { engine_.ShutdownAll(); }
    StatementRunner(const StatementRunner&) = delete;
    StatementRunner& operator=(const StatementRunner&) = delete;

    // Runs one line as the run loop would, on this thread.
    void Line(const std::string& line) {
        const std::string word = core::StatementWord(line);
        const core::StatementHandler handler = engine_.Statements().Find(core::LookupStatement(word));
        if (!handler) throw std::logic_error("no statement " + word);
        core::Substitution substitution(*script);
        int index = 0;
        core::Exec x{*script, substitution, nullptr, line, index};
        script->commandWord = word;
        handler(x);
    }

    core::ScriptEngine& Engine() { return engine_; }
    platform::Platform& P() { return platform_.Get(); }

    MessageHost host;
    std::shared_ptr<core::TScanThread> script;

private:
    platform::win32::Win32Platform& platform_;
    client::ClientProfiles profiles_;
    actions::ReadyEngine ready_;
    core::ScriptEngine& engine_ = ready_.Scripts();
};

}  // namespace dravnik::test
