// Starting and ending other programs: exec, execandwait and terminate. The
// command line is the script's own: it goes to the system's process
// creation as written, with no shell in between.
#include <string>

#include "actions/statements.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "platform/messages.h"

namespace dravnik::actions {

using core::Exec;

namespace {

// exec command-line: started shown; nothing is waited for or reported.
void ExecStatement(Exec& x) { x.script.Platform().processes->Exec(x.Param(-1), platform::sw::kShow); }

// What errorlevel says when the program could not be started at all (its
// exit code never exists).
constexpr std::int32_t kNotStarted = -1;

// execandwait command-line: errorlevel becomes the program's exit code. The
// wait does not look at the stop request: the script goes on only when the
// program has ended. Messages queued for this thread are dispatched meanwhile.
void ExecAndWait(Exec& x) {
    platform::ProcessService& processes = *x.script.Platform().processes;
    platform::StartOptions options;
    options.commandLine = x.Param(-1);
    options.show = platform::sw::kShowNormal;
    const auto started = processes.Start(options);
    if (!started) {
        x.script.errorlevel = kNotStarted;
        return;
    }
    for (;;) {
        const platform::WaitState state = processes.Wait(started->process, 50);
        if (state != platform::WaitState::Timeout) break;
        processes.PumpMessages();
    }
    x.script.errorlevel = static_cast<std::int32_t>(processes.ExitCode(started->process).value_or(
        static_cast<std::uint32_t>(kNotStarted)));
    processes.Close(started->process);
}

// Ended programs get this exit code.
constexpr std::uint32_t kTerminatedCode = 5;

// terminate text: ends the process of every visible top-level window whose
// title contains the text (in any case). An empty text matches nothing.
void Terminate(Exec& x) {
    const std::string part = core::Lower(x.Param(-1));
    if (part.empty()) return;
    platform::Platform& p = x.script.Platform();
    for (const platform::Hwnd w : p.windows->TopLevel()) {
        if (!p.windows->Visible(w)) continue;
        const std::string title = core::Lower(p.windows->Text(w, 255));
        if (title.empty() || title.find(part) == std::string::npos) continue;
        std::uint32_t pid = 0;
        p.windows->ThreadProcessId(w, &pid);
        if (!pid) continue;
        const platform::Handle h = p.processes->Open(pid, platform::access::kTerminate);
        if (!h) continue;
        p.processes->Terminate(h, kTerminatedCode);
        p.processes->Close(h);
    }
}

}  // namespace

void RegisterProcessStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Exec, ExecStatement);
    r.Register(core::Stmt::Execandwait, ExecAndWait);
    r.Register(core::Stmt::Terminate, Terminate);
}

}  // namespace dravnik::actions
