#include "core/values.h"

#include <random>

#include "core/expression.h"
#include "core/lexer.h"
#include "core/scan_thread.h"
#include "core/substitution.h"
#include "core/text.h"

namespace dravnik::core {

ValueRegistry::ValueRegistry() : entries_(static_cast<std::size_t>(kReservedCount)) {}

void ValueRegistry::Register(Reserved word, ValueEntry entry) {
    entries_[static_cast<std::size_t>(word)] = std::move(entry);
}

const ValueEntry* ValueRegistry::Find(int index) const {
    if (index < 0 || index >= kReservedCount) return nullptr;
    const ValueEntry& e = entries_[static_cast<std::size_t>(index)];
    return e.handler ? &e : nullptr;
}

int ValueRegistry::AddFunction(std::string name, ValueEntry entry) {
    functions_.emplace_back(Lower(name), std::move(entry));
    return kReservedCount + static_cast<int>(functions_.size()) - 1;
}

void ValueRegistry::RemoveFunctions(std::string_view base) {
    const std::string prefix = Lower(base) + ".";
    std::erase_if(functions_, [&](const auto& f) { return f.first.compare(0, prefix.size(), prefix) == 0; });
}

int ValueRegistry::FindFunction(std::string_view lowerName) const {
    for (std::size_t i = 0; i < functions_.size(); ++i)
        if (functions_[i].first == lowerName) return kReservedCount + static_cast<int>(i);
    return -1;
}

std::string SubstitutedArgument(ValueCall& call) {
    return call.substitution.Param("calc " + std::string(call.argument), -1);
}

std::vector<std::string> ArgumentWords(std::string_view substituted) {
    const std::string line = "exp " + std::string(substituted);
    std::vector<std::string> words;
    for (int n = 1;; ++n) {
        std::string w(WordView(line, n));
        if (w.empty()) break;
        words.push_back(std::move(w));
    }
    return words;
}

namespace {

std::string Timer(ValueCall& call) {
    // Read once per call: every occurrence in one line sees the same time.
    const std::string key = "timer." + std::to_string(call.target.Slot());
    auto it = call.cache.values.find(key);
    if (it != call.cache.values.end()) return it->second;
    const std::uint32_t elapsed = call.target.Platform().time->Ticks() - call.target.TimerBase.load();
    return call.cache.values[key] = std::to_string(elapsed);
}

std::string Random(ValueCall& call) {
    const EvalResult r = Evaluate(SubstitutedArgument(call));
    const auto n = r.Ok() ? ToInt(r.text) : std::nullopt;
    if (!n || *n <= 0) return "-1";
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<std::int32_t>(0, *n - 1)(generator));
}

std::string Eval(ValueCall& call) {
    const std::string text = SubstitutedArgument(call);
    const EvalResult r = Evaluate(text);
    return r.Ok() ? r.text : text;
}

}  // namespace

void RegisterBasicValues(ValueRegistry& registry) {
    registry.Register(Reserved::Timer, {ValueForm::Plain, false, Timer});
    registry.Register(Reserved::Random, {ValueForm::Function, false, Random});
    registry.Register(Reserved::Eval, {ValueForm::Function, true, Eval});
}

}  // namespace dravnik::core
