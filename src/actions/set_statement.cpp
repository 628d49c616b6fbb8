// set: assigns a #, $ or % variable, or acts on a reserved word.
#include <array>
#include <vector>

#include "actions/message_statements.h"
#include "actions/set_targets.h"
#include "actions/statements.h"
#include "actions/variable_target.h"
#include "core/codepage.h"
#include "core/errors.h"
#include "core/expression.h"
#include "core/fast_lines.h"
#include "core/flow_rules.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_check.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::actions {

using core::Exec;

namespace {

using Target = VariableTarget;

void SetNumeric(Exec& x, const Target& t) {
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) {
        x.Error(core::NumberedMessage(x.index, 442));
        return;
    }
    store->EnsureNumeric(t.name);
    const core::EvalResult r = core::Evaluate(x.Param(-2));
    if (x.script.StopRequested()) return;
    if (!r.Ok()) {
        x.Error(core::EvalErrorReport(x.index, r));
        return;
    }
    // The value is read as a 64-bit integer and its low 32 bits are kept;
    // another slot's variable takes only values that fit.
    const auto v = core::ToInt64(r.text);
    if (!v || (keep && keep.get() != &x.script && (*v < INT32_MIN || *v > INT32_MAX))) throw core::ConvertError(r.text);
    store->SetNumeric(t.name, static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
    if (x.script.logCommands) x.script.Host().Log(x.script, core::Cp1251ToUtf8(t.word + " = " + r.text));
}

void SetString(Exec& x, const Target& t) {
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) {
        x.Error(core::NumberedMessage(x.index, 442));
        return;
    }
    store->EnsureString(t.name);
    const std::string value = x.Param(-2);
    store->SetString(t.name, value);
    if (x.script.logCommands) x.script.Host().Log(x.script, core::Cp1251ToUtf8(t.word + " = " + value));
}

// Splits a text into rows at row ends and into cells at cell ends.
std::vector<core::ArrayRow> SplitTable(const std::string& text, const std::string& rowEnd, char cellEnd) {
    std::vector<core::ArrayRow> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(rowEnd, start);
        if (end == std::string::npos) end = text.size();
        core::ArrayRow row;
        const std::string line = text.substr(start, end - start);
        std::size_t c = 0;
        for (std::size_t k; (k = line.find(cellEnd, c)) != std::string::npos; c = k + 1) row.push_back(line.substr(c, k - c));
        if (c < line.size() || row.empty()) row.push_back(line.substr(c));
        rows.push_back(std::move(row));
        start = end + rowEnd.size();
    }
    return rows;
}

// A plugin's result with every row end made a line feed: "/n", and the line
// breaks a plugin may write itself (CR LF, CR, LF), as a string list reads
// them.
std::string PluginRows(std::string_view result) {
    std::string out;
    out.reserve(result.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        const char c = result[i];
        const char next = i + 1 < result.size() ? result[i + 1] : '\0';
        if ((c == '/' && next == 'n') || (c == '\r' && next == '\n')) {
            out += '\n';
            ++i;
        } else {
            out += c == '\r' ? '\n' : c;
        }
    }
    return out;
}

void SetArray(Exec& x, const Target& t) {
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) {
        x.Error(core::NumberedMessage(x.index, 442));
        return;
    }
    const std::string word2 = core::Lower(x.Word(2));
    const core::ValueRegistry& values = x.script.Engine().Values();

    // A plugin function: its result, "/n" between rows and tabs between cells.
    // Word 2 starts with the whole name: myplug.function12 is no call of
    // myplug.function1.
    for (const auto& [name, entry] : values.Functions()) {
        if (word2.compare(0, name.size(), name) != 0) continue;
        if (const char next = word2.size() > name.size() ? word2[name.size()] : ' ';
            core::IsWordChar(next) && next != '(' && next != ')' && next != '.')
            continue;
        store->SetArraySize(t.name, 0, 0)->Assign(SplitTable(PluginRows(x.Param(-2)), "\n", '\t'));
        return;
    }
    // prompt: the words of the answer in row 1.
    if (word2.compare(0, 6, "prompt") == 0) {
        const std::string answer = x.Param(-2);
        core::ArrayRow row;
        for (int n = 1;; ++n) {
            std::string w = core::Word("exp " + answer, n);
            if (w.empty()) break;
            row.push_back(std::move(w));
        }
        store->SetArraySize(t.name, 0, 0)->Assign({std::move(row)});
        return;
    }
    // [row column] value: one cell.
    const std::size_t close = x.line.find(']');
    const std::string head = close == std::string::npos ? x.line : x.line.substr(0, close);
    if (const auto row = core::ToInt(x.substitution.Param(head, 2)); row && close != std::string::npos) {
        const std::int32_t column = core::ToInt(x.substitution.Param(head, 3)).value_or(1);
        std::string text = x.line.substr(close + 1);
        if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
        std::string value = x.substitution.Calc(text);
        const core::EvalResult r = core::Evaluate(value);
        if (r.Ok()) value = r.text;
        if (*row >= 1 && column >= 1) store->EnsureArraySize(t.name, *row, column)->Set(*row, column, value);
        if (x.script.logCommands)
            x.script.Host().Log(x.script, core::Cp1251ToUtf8("%" + t.name + " [ " + std::to_string(*row) + " " +
                                                             std::to_string(column) + " ]" + " = " + value));
        return;
    }
    // %source: a copy, or with an index one row of it as a column.
    if (word2.size() > 1 && word2[0] == '%') {
        const Target source = ParseTarget(core::Word(x.line, 2));
        std::shared_ptr<core::TScanThread> keepSource;
        core::VariableStore* from = StoreFor(x, source, keepSource);
        const auto array = from ? from->Array(source.name) : nullptr;
        int position = 0;
        const std::string_view w2 = core::WordView(x.line, 2, &position);
        const std::size_t after = static_cast<std::size_t>(position - 1) + w2.size();
        const std::size_t bracket = x.line.find_first_not_of(" \t", after);
        std::vector<core::ArrayRow> rows;
        if (bracket != std::string::npos && x.line[bracket] == '[') {
            const std::size_t end = x.line.find(']', bracket);
            const auto n = core::ToInt(x.substitution.Calc(std::string_view(x.line).substr(
                bracket + 1, (end == std::string::npos ? x.line.size() : end) - bracket - 1)));
            if (array && n) {
                if (const auto source_row = array->GetRow(*n))
                    for (const std::string& cell : *source_row) rows.push_back({cell});
            }
        } else if (array) {
            rows = array->Rows();
        }
        store->SetArraySize(t.name, 0, 0)->Assign(std::move(rows));
        return;
    }
    // 1|2|3/4|5|6: "/" ends a row, "|" a cell.
    std::string text = x.Param(-2);
    if (text.empty() || text.back() != '/') text.push_back('/');
    auto rows = SplitTable(text, "/", '|');
    store->SetArraySize(t.name, 0, 0)->Assign(std::move(rows));
}

// The words that can be assigned, from every family's table.
const SetTargetEntry* FindTarget(core::Reserved word) {
    static const auto table = [] {
        std::array<const SetTargetEntry*, core::kReservedCount> t{};
        for (auto* family : {&ScriptSetTargets, &ClientSetTargets})
            for (const SetTargetEntry& e : (*family)()) t[static_cast<std::size_t>(e.word)] = &e;
        return t;
    }();
    const auto i = static_cast<std::size_t>(word);
    return i < table.size() ? table[i] : nullptr;
}

void SetReserved(Exec& x, const Target& t, const SetTargetEntry& entry) {
    SetCall call{x, t, x.Param(-2)};
    if (entry.value != SetValue::Substituted) {
        std::string& v = call.value;
        if (entry.value == SetValue::EvaluatedHex && v.size() > 1 && v[0] == '0' && v[1] != 'x' && v[1] != 'X')
            v.insert(0, "0x");
        const core::EvalResult r = core::Evaluate(v);
        if (x.script.StopRequested()) return;
        if (!r.Ok()) {
            x.Error(core::EvalErrorReport(x.index, r));
            return;
        }
        v = r.text;
    }
    entry.handler(call);
}

// A value of the EasyUO macro tool, kept in the registry as text.
void SetEasyUo(Exec& x, const Target& t) {
    const std::string name = t.word.size() > 7 ? t.word.substr(7, 32) : std::string();
    x.script.Platform().registry->WriteString(platform::RegistryRoot::CurrentUser, "Software\\EasyUO", name,
                                              x.Param(-2));
}

// What set does with its target word.
enum class SetKind { Numeric, String, Array, EasyUo, Logging, Reserved, None };

SetKind KindOf(const Target& t, const SetTargetEntry** entry) {
    if (!t.word.empty() && t.word[0] == '#' && t.word.size() > 1) return SetKind::Numeric;
    if (!t.word.empty() && t.word[0] == '$' && t.word.size() > 1) return SetKind::String;
    if (!t.word.empty() && t.word[0] == '%' && t.word.size() > 1) return SetKind::Array;
    if (t.name.compare(0, 7, "easyuo*") == 0) return SetKind::EasyUo;
    const int word = core::LookupReserved(t.name);
    if (word == static_cast<int>(core::Reserved::Logging)) return SetKind::Logging;
    *entry = word > 0 ? FindTarget(static_cast<core::Reserved>(word)) : nullptr;
    return *entry ? SetKind::Reserved : SetKind::None;
}

void Set(Exec& x) {
    if (const core::FastLine* f = x.Fast(); f && f->assign && !x.script.logCommands &&
                                            core::TryFastAssign(*f->assign, x.script.Vars()))
        return;
    const Target t = ParseTarget(x.Param(1));
    x.script.setTarget = t.word;
    struct ClearTarget {
        core::TScanThread& s;
        ~ClearTarget() { s.setTarget.clear(); }
    } clear{x.script};
    const SetTargetEntry* entry = nullptr;
    switch (KindOf(t, &entry)) {
        case SetKind::Numeric: return SetNumeric(x, t);
        case SetKind::String: return SetString(x, t);
        case SetKind::Array: return SetArray(x, t);
        case SetKind::EasyUo: return SetEasyUo(x, t);
        case SetKind::Logging: return SetLogging(x);
        case SetKind::Reserved: return SetReserved(x, t, *entry);
        case SetKind::None: break;
    }
    x.Error(core::NumberedMessage(x.index, 442));
}

// What Set would report, from the words that need no value of the run: a
// target it cannot assign, and an expression the evaluator refuses.
void CheckSet(core::LineCheck& c) {
    const Target t = ParseTarget(c.Word(1));  // the target, as written
    const SetTargetEntry* entry = nullptr;
    const SetKind kind = KindOf(t, &entry);
    const bool variable = kind == SetKind::Numeric || kind == SetKind::String || kind == SetKind::Array;
    if (kind == SetKind::None || (variable && t.name.empty())) return c.Error(442, core::NumberedMessage(c.index, 442));
    // Another slot's variables exist only when that slot does.
    if (variable && t.hasSuffix) return;
    if (kind != SetKind::Numeric && !(kind == SetKind::Reserved && entry->value != SetValue::Substituted)) return;
    std::optional<std::string> value = c.Literal(-2);
    if (!value) return;
    if (kind == SetKind::Reserved && entry->value == SetValue::EvaluatedHex && value->size() > 1 &&
        (*value)[0] == '0' && (*value)[1] != 'x' && (*value)[1] != 'X')
        value->insert(0, "0x");
    const core::EvalResult r = core::Evaluate(*value);
    if (!r.Ok()) return c.Error(0, core::EvalErrorReport(c.index, r));
    if (kind == SetKind::Numeric && !core::ToInt64(r.text)) c.Crash(core::ConvertError(r.text));
}

}  // namespace

void RegisterSetStatement(core::StatementRegistry& r) {
    r.Register(core::Stmt::Set, Set);
    r.RegisterCheck(core::Stmt::Set, CheckSet);
}

}  // namespace dravnik::actions
