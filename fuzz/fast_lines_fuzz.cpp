// Differential: wherever a line has a fast form that decides, the full way
// must give the same (a condition's value, an assignment's result), and the
// fast form must decline wherever the full way fails.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/condition.h"
#include "core/errors.h"
#include "core/expression.h"
#include "core/fast_lines.h"
#include "core/lexer.h"
#include "core/text.h"
#include "fuzz/script_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik::core;
    if (size < 8 || size > 512) return 0;
    auto& world = dravnik::fuzz::ScriptWorld::Get();
    TScanThread& s = *world.s0;
    s.StartOnCallingThread();
    std::int32_t a, b;
    std::memcpy(&a, data, 4);
    std::memcpy(&b, data + 4, 4);
    s.Vars().SetNumeric("a", a);
    s.Vars().SetNumeric("b", b);
    const std::string line(reinterpret_cast<const char*>(data) + 8, size - 8);
    const int statement = LookupStatement(StatementWord(line));
    const auto fast = AnalyseFastLine(line, statement);
    if (!fast) return 0;
    Substitution sub(s);
    if (fast->condition) {
        const auto value = TryFastCondition(*fast->condition, s.Vars());
        if (!value) return 0;
        bool full;
        try {
            full = Condition(sub, line);
        } catch (const ScriptError&) {
            __builtin_trap();  // the fast form decided where the full way fails
        }
        if (s.StopRequested() || full != *value) __builtin_trap();
    }
    if (fast->assign) {
        s.Vars().SetNumeric("x", 7);
        const auto before = s.Vars().NumericByKey(fast->assign->target);
        if (!TryFastAssign(*fast->assign, s.Vars())) return 0;
        const std::int32_t got = s.Vars().Numeric(fast->assign->target).value_or(0);
        // Run the full way on the values as they were (the target may be
        // one of the operands).
        s.Vars().SetNumeric("a", a);
        s.Vars().SetNumeric("b", b);
        s.Vars().SetNumeric("x", 7);
        if (before) s.Vars().SetNumericByKey(fast->assign->target, *before);
        const EvalResult r = Evaluate(sub.Param(line, -2));
        const auto v = r.Ok() ? ToInt64(r.text) : std::nullopt;
        if (!v || static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)) != got) __builtin_trap();
    }
    return 0;
}
