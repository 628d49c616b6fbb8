// Procedures: `call` runs a procedure of the script (or of the file of
// procedures in slot 99) on a thread of its own and waits for it; `proc`
// met in the normal run is skipped; `end_proc` hands $result back to the
// caller as the string variable named like the procedure.
#include "core/codepage.h"
#include "core/errors.h"
#include "core/flow_rules.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/statements.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::core {

namespace {

// Array elements written %name[index] become their values in double quotes
// before the arguments are taken, so an element with blanks stays one.
std::string QuoteArrayElements(Substitution& s, const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '%' && i + 1 < line.size() && IsWordChar(line[i + 1])) {
            const std::size_t close = line.find(']', i);
            const std::size_t open = line.find('[', i);
            if (close != std::string::npos && open != std::string::npos && open < close) {
                out += '"' + s.Param("supvaronly " + line.substr(i, close + 1 - i), -1) + '"';
                i = close + 1;
                continue;
            }
        }
        out.push_back(line[i++]);
    }
    return out;
}

// The body of procedure `name` in a text: the lines after its first proc
// line up to and including the first end_proc.
ProcedureFound FindBody(const ScriptText& text, const std::string& name, std::vector<std::string>& body,
                        std::string& header) {
    const int line = FindProcedureLine(text, name);
    if (line < 0) return ProcedureFound::Missing;
    header = text.Line(line).text;
    return ProcedureBodyAt(text, line, &body);
}

void Call(Exec& x) {
    TScanThread& s = x.script;
    const std::string name = Lower(x.Param(1));
    auto procedure = TScanThread::NewProcedure(s);
    s.child = procedure.get();

    const std::string argumentsLine = QuoteArrayElements(x.substitution, x.line);
    for (int n = 2;; ++n) {
        int position = 0;
        std::string argument = x.substitution.Param(argumentsLine, n, &position);
        if (position == 0) break;
        procedure->procArgs.push_back(std::move(argument));
    }

    TScanThread& root = *procedure->rootScript;
    std::vector<std::string> body;
    std::string header;
    ProcedureFound found = FindBody(*root.Lines(), name, body, header);
    bool inProceduresFile = false;
    if (found == ProcedureFound::Missing) {
        inProceduresFile = true;
        if (auto procedures = s.Engine().Script(ScriptEngine::kProceduresSlot))
            found = FindBody(*procedures->Lines(), name, body, header);
    }
    const std::string problem = ProcedureProblem(found, name, inProceduresFile);
    if (!problem.empty()) {
        s.child = nullptr;
        procedure->Shutdown();
        x.Fatal(problem);
        return;
    }
    procedure->procHeader = header;
    procedure->procName = name;
    procedure->SetLines(std::move(body));
    procedure->SetLineDelay(root.LineDelay());
    procedure->Start();
    if (s.Logging.load()) s.Host().Log(s, "proc " + Cp1251ToUtf8(name) + " started");

    // Wait for the procedure's end, forwarding our own pause.
    platform::TimeService& time = *s.Platform().time;
    RunSignal& changes = s.Engine().RunChanges();
    while (!procedure->StopRequested() && !s.StopRequested()) {
        if (s.IsPaused()) {
            procedure->Pause();
            if (!s.SuspendSelf()) break;
            procedure->Resume();
            continue;
        }
        changes.WaitFor(time, kNoTimeLimit,
                        [&] { return procedure->StopRequested() || s.StopRequested() || s.IsPaused(); });
    }
    // The procedure may be parked (paused, or waiting to be started):
    // Shutdown wakes it and waits for its thread to end.
    s.child = nullptr;
    procedure->Shutdown();
}

void Proc(Exec& x) {
    const int end = x.text->Find(Search::EndOfProc, x.index);
    if (end < 0) {
        x.Fatal(ProcedureProblem(ProcedureFound::NoEnd, x.Word(1), false));
        return;
    }
    x.ContinueAfter(end);
}

void EndProc(Exec& x) {
    TScanThread& s = x.script;
    if (!s.isProcedure || !s.caller) return;
    const std::string result = s.Vars().String("result").value_or("");
    s.caller->Vars().SetString(s.procName, result);
    s.RequestStop();
}

}  // namespace

void TScanThread::BindProcedureParameters() {
    TScanThread& root = rootScript ? *rootScript : *this;
    for (int n = 2;; ++n) {
        int position = 0;
        const std::string word(WordView(procHeader, n, &position));
        if (position == 0) break;
        const std::size_t i = static_cast<std::size_t>(n - 2);
        const bool given = i < procArgs.size();
        const char sigil = word[0];
        const std::string name = word.size() > 1 ? word.substr(1) : std::string();
        if (name.empty() || (sigil != '#' && sigil != '$' && sigil != '%')) {
            StopWithError("(" + std::to_string(position) + Text(442));
            return;
        }
        if (sigil == '#') {
            const auto v = given ? ToInt64(procArgs[i]) : std::optional<std::int64_t>(0);
            vars_.SetNumeric(name, static_cast<std::int32_t>(static_cast<std::uint32_t>(v.value_or(0))));
        } else if (sigil == '$') {
            vars_.SetString(name, given ? procArgs[i] : std::string());
        } else {
            // %array or %array.N: that array of the root script or of slot N,
            // created there when missing; the rows are shared.
            std::string argument = given ? procArgs[i] : std::string();
            if (!argument.empty() && argument[0] == '%') argument.erase(0, 1);
            TScanThread* owner = &root;
            std::shared_ptr<TScanThread> keep;
            if (const std::size_t dot = argument.rfind('.'); dot != std::string::npos) {
                const int slot = ResolveSlotDesignator(*this, std::string_view(argument).substr(dot + 1));
                keep = slot >= 0 ? engine_.Script(slot) : nullptr;
                if (keep) owner = keep.get();
                argument.resize(dot);
            }
            if (argument.empty()) argument = name;
            vars_.ShareArray(name, owner->Vars().EnsureArray(argument));
        }
    }
}

void RegisterProcedureStatements(StatementRegistry& r) {
    r.Register(Stmt::Call, Call);
    r.Register(Stmt::Proc, Proc);
    r.Register(Stmt::EndProc, EndProc);
}

}  // namespace dravnik::core
