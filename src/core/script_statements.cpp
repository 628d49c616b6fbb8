// Scripts managing scripts: pause_script, resume_script, stop_script,
// start_script and load_script act on the run flags of other slots (or
// their own), and load_script on the tabs of the main window.
#include <thread>

#include "core/codepage.h"
#include "core/errors.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/statements.h"
#include "core/text.h"

namespace dravnik::core {

namespace {

// The client window class that a started script binds to when it has none.
constexpr char kClientClass[] = "Ultima Online";

struct Targets {
    std::vector<std::shared_ptr<TScanThread>> scripts;
    bool self = false;    // no target word: the calling script
    std::string word;     // the target as the statement took it
};

std::string FileNameOnly(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The line substituted as a whole, then taken apart again.
std::string Resubstituted(Exec& x) {
    return StatementWord(x.line) + " " + x.Param(-1);
}

// Resolves word 1: empty (only when allowed), all, allex, a slot number, or
// the first slot whose script file name equals the text.
Targets Resolve(Exec& x, const std::string& line, bool allowSelf, bool lowerCaseNames) {
    Targets t;
    t.word = Word(line, 1);
    ScriptEngine& engine = x.script.Engine();
    if (t.word.empty() && allowSelf) {
        t.self = true;
        return t;
    }
    if (lowerCaseNames) t.word = Lower(t.word);
    const std::string& w = t.word;
    const bool all = EqualsNoCase(w, "all");
    const bool allex = allowSelf && EqualsNoCase(w, "allex");
    if (all || allex) {
        for (int slot = 0; slot < ScriptEngine::kSlots; ++slot) {
            auto s = engine.Script(slot);
            if (s && !(allex && s.get() == &x.script)) t.scripts.push_back(s);
        }
        return t;
    }
    if (const auto n = ToInt(w)) {
        if (auto s = engine.Script(*n)) t.scripts.push_back(s);
        return t;
    }
    for (int slot = 0; slot < ScriptEngine::kSlots; ++slot) {
        auto s = engine.Script(slot);
        if (s && FileNameOnly(s->ScriptFileName()) == w) {
            t.scripts.push_back(s);
            return t;
        }
    }
    return t;
}

bool ReportMissing(Exec& x, const Targets& t) {
    if (!t.self && t.scripts.empty()) {
        x.script.Host().Log(x.script, "'" + Cp1251ToUtf8(t.word) + "' not found.");
        return true;
    }
    return false;
}

void PauseScript(Exec& x) {
    const Targets t = Resolve(x, Resubstituted(x), true, true);
    if (ReportMissing(x, t)) return;
    if (t.self) {
        x.script.PauseAndShow();
        return;
    }
    for (const auto& s : t.scripts)
        if (s->IsRunning()) s->PauseAndShow();
}

void ResumeScript(Exec& x) {
    const Targets t = Resolve(x, Resubstituted(x), false, false);
    if (ReportMissing(x, t)) return;
    for (const auto& s : t.scripts) {
        if (!s->IsPaused()) continue;
        s->Resume();
        if (s->Displayed()) s->Host().RefreshRunButtons(*s);
    }
}

void StopOne(TScanThread& s) {
    s.RequestStop();
    if (s.Displayed()) s.Host().RefreshRunButtons(s);
}

void StopScript(Exec& x) {
    const Targets t = Resolve(x, Resubstituted(x), true, true);
    if (ReportMissing(x, t)) return;
    if (t.self) {
        StopOne(x.script);
        return;
    }
    try {
        for (const auto& s : t.scripts) StopOne(*s);
    } catch (...) {
        x.script.Host().ShowHint("Ошибка остановки", 3000);
    }
}

// Starts a script from its first line with an empty store: makes it park,
// waits until it has, then clears its flags and wakes it. False when the
// calling script was told to stop while waiting.
bool StartOne(Exec& x, TScanThread& target) {
    if (&target == &x.script) {
        // Starting itself: it starts over from its first line.
        target.Reset();
        target.TimerBase = target.Platform().time->Ticks();
        x.JumpTo(0);
        return true;
    }
    // A running or paused script is stopped first, so that it parks.
    if (!target.IsSuspended() || target.IsPaused()) target.RequestStop();
    x.script.Engine().RunChanges().WaitFor(*x.script.Platform().time, kNoTimeLimit,
                                            [&] { return target.IsSuspended() || x.script.StopRequested(); });
    // A script told to stop meanwhile starts nothing more.
    if (x.script.StopRequested() || !target.IsSuspended()) return false;
    if (!target.Binding().window) {
        const platform::Hwnd client = target.Platform().windows->Find(kClientClass, nullptr);
        if (client) target.Bind(client);
    }
    target.Start();
    if (target.Displayed()) target.Host().RefreshRunButtons(target);
    return true;
}

void WaitUntilEnded(Exec& x, TScanThread& target) {
    x.script.Engine().RunChanges().WaitFor(*x.script.Platform().time, kNoTimeLimit,
                                            [&] { return !target.IsRunning() || x.script.StopRequested(); });
}

void StartScript(Exec& x) {
    const std::string line = Resubstituted(x);
    const Targets t = Resolve(x, line, false, false);
    if (ReportMissing(x, t)) return;
    auto& target = *t.scripts.front();
    if (!StartOne(x, target)) return;
    if (EqualsNoCase(Word(line, 2), "wait") && &target != &x.script) WaitUntilEnded(x, target);
}

void LoadScript(Exec& x) {
    const std::string line = Resubstituted(x);
    const std::string slotText = Word(line, 1);
    std::string file = Word(line, -2);
    // A bare file name lies in the Scripts folder of the program.
    if (file.find_first_of("\\/:") == std::string::npos)
        file = x.script.Platform().files->ProgramFolder() + "Scripts\\" + file;

    ScriptEngine& engine = x.script.Engine();
    const auto slot = ToInt(slotText);
    std::shared_ptr<TScanThread> target = slot ? engine.Script(*slot) : nullptr;
    const bool wasRunning = target && target->IsRunning();
    const bool self = target.get() == &x.script;
    if (wasRunning && !self) StopOne(*target);
    if (!x.script.Host().LoadScript(x.script, slotText, file)) throw ConvertError(slotText);
    if (!wasRunning) return;
    if (self) {
        // The calling script reloads itself: it starts over with the new
        // lines and the delay of the main window's field.
        x.script.Vars().Clear();
        x.script.SetLineDelay(engine.Options().LineDelayField());
        x.JumpTo(0);
        return;
    }
    if (auto reloaded = slot ? engine.Script(*slot) : nullptr) StartOne(x, *reloaded);
}

}  // namespace

void RegisterScriptStatements(StatementRegistry& r) {
    r.Register(Stmt::PauseScript, PauseScript);
    r.Register(Stmt::ResumeScript, ResumeScript);
    r.Register(Stmt::StopScript, StopScript);
    r.Register(Stmt::StartScript, StartScript);
    r.Register(Stmt::LoadScript, LoadScript);
}

}  // namespace dravnik::core
