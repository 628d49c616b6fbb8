#include "core/values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "core/codepage.h"
#include "core/expression.h"
#include "core/lexer.h"
#include "core/script_engine.h"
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
    return call.substitution.Calc(call.argument);
}

std::vector<std::string> ArgumentWords(std::string_view substituted) {
    // Words 1 on of "exp " + the text: the text's own words.
    std::vector<std::string> words;
    for (const std::string_view w : SplitWords(substituted)) words.emplace_back(w);
    return words;
}

void LogFunctionMessage(ValueCall& call, std::string_view functionName, std::string_view text) {
    TScanThread& s = call.script;
    if (!s.Logging.load()) return;
    const std::string command = std::exchange(s.commandWord, std::string(functionName));
    s.Host().Log(s, Cp1251ToUtf8(text));
    s.commandWord = command;
}

std::vector<std::string> NumberWords(std::string_view substituted) {
    std::string protectedText(substituted);
    for (char& c : protectedText)
        if (c == ',') c = '_';
    std::vector<std::string> words = ArgumentWords(protectedText);
    for (std::string& w : words)
        for (char& c : w)
            if (c == '_') c = ',';
    return words;
}

std::optional<double> ReadReal(std::string_view text, char decimalSeparator) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') --end;
    std::string t(text.substr(i, end - i));
    if (t.empty()) return std::nullopt;
    // Only the system's separator counts; "." is no separator on a system
    // that writes commas.
    bool digits = false;
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    while (k < t.size() && IsDigit(t[k])) { ++k; digits = true; }
    if (k < t.size() && t[k] == decimalSeparator) {
        t[k] = '.';
        ++k;
        while (k < t.size() && IsDigit(t[k])) { ++k; digits = true; }
    }
    if (!digits) return std::nullopt;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        const std::size_t expDigits = e;
        while (e < t.size() && IsDigit(t[e])) ++e;
        if (e == expDigits) return std::nullopt;
        k = e;
    }
    if (k != t.size()) return std::nullopt;
    char* stop = nullptr;
    const double v = std::strtod(t.c_str(), &stop);
    if (stop != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string WriteReal(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string out = buffer;
    // 1E+20 is written 1E20, 1E-05 as 1E-5, as Delphi writes them.
    if (const std::size_t e = out.find('E'); e != std::string::npos) {
        std::string mantissa = out.substr(0, e);
        std::string exponent = out.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        out = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    if (const std::size_t dot = out.find('.'); dot != std::string::npos) out[dot] = decimalSeparator;
    if (out == "-0") out = "0";
    return out;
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
