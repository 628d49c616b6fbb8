// set: assigns a #, $ or % variable, or acts on a reserved word.
#include "actions/message_statements.h"
#include "actions/statements.h"
#include "core/errors.h"
#include "core/expression.h"
#include "core/keywords.h"
#include "core/scan_thread.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::actions {

using core::Exec;

namespace {

struct Target {
    std::string word;        // as written, without a part from "("
    std::string name;        // lower-case, without sigil and slot suffix
    std::string designator;  // slot suffix, empty when none
    bool hasSuffix = false;
};

Target ParseTarget(std::string word) {
    Target t;
    if (const std::size_t paren = word.find('('); paren != std::string::npos) word.resize(paren);
    t.word = word;
    std::string body = word.size() > 1 && (word[0] == '#' || word[0] == '$' || word[0] == '%') ? word.substr(1) : word;
    if (const std::size_t dot = body.find('.'); dot != std::string::npos) {
        t.designator = body.substr(dot + 1);
        t.hasSuffix = true;
        body.resize(dot);
    }
    t.name = core::Lower(body);
    return t;
}

// The store a target writes to: the script's own or the slot's of a suffix.
core::VariableStore* StoreFor(Exec& x, const Target& t, std::shared_ptr<core::TScanThread>& keep) {
    if (!t.hasSuffix) return &x.script.Vars();
    const int slot = core::ResolveSlotDesignator(x.script, t.designator);
    keep = slot >= 0 ? x.script.Engine().Script(slot) : nullptr;
    return keep ? &keep->Vars() : nullptr;
}

void SetNumeric(Exec& x, const Target& t) {
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) {
        x.Error("(" + std::to_string(x.index) + core::Text(442));
        return;
    }
    store->EnsureNumeric(t.name);
    const core::EvalResult r = core::Evaluate(x.Param(-2));
    if (x.script.StopRequested.load()) return;
    if (!r.Ok()) {
        x.Error(core::EvalErrorReport(x.index, r));
        return;
    }
    // The value is read as a 64-bit integer and its low 32 bits are kept;
    // another slot's variable takes only values that fit.
    const auto v = core::ToInt64(r.text);
    if (!v || (keep && keep.get() != &x.script && (*v < INT32_MIN || *v > INT32_MAX))) throw core::ConvertError(r.text);
    store->SetNumeric(t.name, static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
    if (x.script.logCommands) x.script.Host().Log(x.script, t.word + " = " + r.text);
}

void SetString(Exec& x, const Target& t) {
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) {
        x.Error("(" + std::to_string(x.index) + core::Text(442));
        return;
    }
    store->EnsureString(t.name);
    const std::string value = x.Param(-2);
    store->SetString(t.name, value);
    if (x.script.logCommands) x.script.Host().Log(x.script, t.word + " = " + value);
}

void Set(Exec& x) {
    const Target t = ParseTarget(x.Param(1));
    x.script.setTarget = t.word;
    struct ClearTarget {
        core::TScanThread& s;
        ~ClearTarget() { s.setTarget.clear(); }
    } clear{x.script};
    if (!t.word.empty() && t.word[0] == '#' && t.word.size() > 1) return SetNumeric(x, t);
    if (!t.word.empty() && t.word[0] == '$' && t.word.size() > 1) return SetString(x, t);
    switch (static_cast<core::Reserved>(core::LookupReserved(t.name))) {
        case core::Reserved::Logging: return SetLogging(x);
        default: break;
    }
    x.Error("(" + std::to_string(x.index) + core::Text(442));
}

}  // namespace

void RegisterSetStatement(core::StatementRegistry& r) { r.Register(core::Stmt::Set, Set); }

}  // namespace dravnik::actions
