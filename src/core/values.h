// Values of reserved words: the registry that the substitution pass asks
// for the value of a reserved word or value function, and the call each
// handler receives. Families of values register themselves here (value
// files under core/ and client/); plugin functions are appended after the
// keyword table's reserved words.
#pragma once

#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/keywords.h"

namespace dravnik::core {

class TScanThread;
class Substitution;

// How a value word takes its argument.
enum class ValueForm {
    Plain,     // no argument: hits, timer
    Function,  // an argument in parentheses: random (10); without "(" the name stays in the text
    Bracket,   // an index in square brackets: skills [Magery]
    Call,      // an argument in parentheses when one follows, else an empty one: plugin functions
};

// One substitution call's memory: values read from the client once per call.
struct CallCache {
    std::map<std::string, std::string> values;
    bool readFailed = false;  // a client read returned fewer bytes than asked
};

struct ValueCall {
    TScanThread& script;        // the script whose line is substituted
    TScanThread& target;        // the script of a slot suffix (hits.2), else script
    bool hasSlotSuffix;
    std::string_view argument;  // the text inside the parentheses or brackets, as written
    bool conditionMode;         // substituting for a condition ("supoponly")
    CallCache& cache;
    Substitution& substitution; // for handlers that substitute their own arguments
};

using ValueHandler = std::function<std::string(ValueCall&)>;

struct ValueEntry {
    ValueForm form = ValueForm::Plain;
    bool text = false;       // a text result: quoted in conditions
    ValueHandler handler;
};

class ValueRegistry {
public:
    ValueRegistry();

    void Register(Reserved word, ValueEntry entry);
    // The entry of a reserved word, or null when it yields no value of its
    // own (the words only set and get give meaning to, and free positions).
    const ValueEntry* Find(int index) const;

    // Plugin functions, named base + "." + function (lower-case), in
    // registration order after the keyword table's reserved words.
    int AddFunction(std::string name, ValueEntry entry);
    void RemoveFunctions(std::string_view base);
    // Index (kReservedCount + position) of a plugin function name, or -1.
    int FindFunction(std::string_view lowerName) const;
    const std::vector<std::pair<std::string, ValueEntry>>& Functions() const { return functions_; }

private:
    std::vector<ValueEntry> entries_;  // by reserved index
    std::vector<std::pair<std::string, ValueEntry>> functions_;
};

// Argument helpers shared by the value functions.
// The argument substituted as a whole (Param of "calc " + argument, rest of
// the line).
std::string SubstitutedArgument(ValueCall& call);
// Words of a substituted argument, split as a line "exp " + text without
// further substitution (quoted words keep their quotes).
std::vector<std::string> ArgumentWords(std::string_view substituted);

// Registers the values that need nothing but the engine: timer, random, eval.
void RegisterBasicValues(ValueRegistry& registry);

// A log line of a value function, written only while the script's logging
// is on, with the function's name where a log line names the statement. The
// text is the engine's (code page 1251: a value, a system error text).
void LogFunctionMessage(ValueCall& call, std::string_view functionName, std::string_view text);

// The value function's argument for functions with several numbers: commas
// of real numbers written with a decimal comma survive the split (each
// comma becomes "_" while splitting and is restored in every word).
std::vector<std::string> NumberWords(std::string_view substituted);

// Real numbers as scripts write them: the system's decimal separator.
std::optional<double> ReadReal(std::string_view text, char decimalSeparator);
std::string WriteReal(double value, char decimalSeparator);

}  // namespace dravnik::core
