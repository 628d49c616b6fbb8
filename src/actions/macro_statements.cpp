// The macro statements: macro_load reads a macro file into the input
// journal, macro_play replays the journal, macro_send replays a key string.
// The replaying statements wait until the replay is over.
#include <string>

#include "actions/recorder.h"
#include "actions/statements.h"
#include "core/errors.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::actions {

using core::Exec;

namespace {

// The log line of a replay the user cancelled with Ctrl+Esc or Ctrl+Alt+Del.
constexpr char kReplayInterrupted[] = "Воспроизведение прервано.";

// How often the waiting script looks at its stop request and its messages.
constexpr std::uint32_t kWaitSliceMs = 10;

// Recorder failures are exceptions of the statement: the script stops with
// them, as with any exception.
[[noreturn]] void Raise(const std::string& text) { throw core::ScriptError("Exception", text); }

TRecorder& RecorderOf(Exec& x) {
    TRecorder* recorder = x.script.Engine().Recorder();
    if (!recorder) Raise(kNotReadyToPlay);
    return *recorder;
}

// Plays the journal and waits, handling the thread's messages, until the
// replay is over. A script told to stop ends its replay with it.
void PlayAndWait(Exec& x, TRecorder& recorder) {
    const RecorderResult started = recorder.Play();
    if (!started.Ok()) Raise(started.error);
    platform::ProcessService& processes = *x.script.Platform().processes;
    ReplayEnd end = ReplayEnd::Running;
    while ((end = recorder.WaitReplay(started.replay, kWaitSliceMs)) == ReplayEnd::Running) {
        if (x.script.StopRequested()) {
            recorder.Stop();
            return;
        }
        processes.PumpMessages();
    }
    if (end == ReplayEnd::Cancelled) x.script.Host().LogNotice(kReplayInterrupted);
}

// macro_load file: a name without a back-slash lies in the program's folder.
// A file that cannot be read, or a bad line in it, shows "Error"; the script
// goes on either way.
void MacroLoad(Exec& x) {
    TRecorder& recorder = RecorderOf(x);
    std::string file = x.Param(-1);
    if (file.find('\\') == std::string::npos) file = x.script.Platform().files->ProgramFolder() + file;
    if (!recorder.LoadMacroFile(file).Ok()) x.script.Host().ShowErrorBox("Error");
}

// macro_play [repeat] [speed]: repeat 1 and speed 100 unless given.
void MacroPlay(Exec& x) {
    TRecorder& recorder = RecorderOf(x);
    recorder.SetRepeat(core::ToInt(x.Param(1)).value_or(1));
    recorder.SetSpeed(core::ToInt(x.Param(2)).value_or(TRecorder::kDefaultSpeed));
    PlayAndWait(x, recorder);
}

// macro_send keys: the key string replayed once at the recorded pace.
void MacroSend(Exec& x) {
    TRecorder& recorder = RecorderOf(x);
    x.script.Sleep(1);
    // A bad key name keeps the keys before it; they are played all the same.
    recorder.BuildFromKeyString(x.Param(-1));
    recorder.SetRepeat(1);
    recorder.SetSpeed(TRecorder::kDefaultSpeed);
    PlayAndWait(x, recorder);
}

}  // namespace

void RegisterMacroStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::MacroLoad, MacroLoad);
    r.Register(core::Stmt::MacroPlay, MacroPlay);
    r.Register(core::Stmt::MacroSend, MacroSend);
}

}  // namespace dravnik::actions
