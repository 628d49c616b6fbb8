// Parameter extraction with value substitution (`Param`): statements never
// parse raw lines; they ask for word n of a line and get it with reserved
// words, value functions, plugin functions, variables and array elements
// replaced by their values.
//
// The statement word of the line selects the rules: its row in the keyword
// table says which words are taken as written (ParamRule: "get" takes every
// word as written; set, for, readmem and writemem take word 1 as written;
// words 5 and beyond are taken as written except for drag, call, save_array
// and load_array; exec, macro_load and terminate substitute reserved words
// only where they are written as #name, and nothing but reserved words in
// word 1). Internal statement words select modes: "calc" (no restriction),
// "exp" (a placeholder), "supoponly" (reserved words only, text values
// quoted, for conditions) and "supvaronly" (variables and arrays only).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/keywords.h"

namespace dravnik::core {

class TScanThread;
class ValueRegistry;
struct CallCache;

class Substitution {
public:
    explicit Substitution(TScanThread& script) : script_(script) {}

    // Word n of the line (n as for Word: > 0 a word, 0 the statement word,
    // < 0 the rest of the line) with its values substituted. `position`
    // receives the word's 1-based position in the line.
    std::string Param(std::string_view line, int n, int* position = nullptr);
    // A text fragment substituted as a whole: Param of "calc " + text, rest
    // of the line, without building that line.
    std::string Calc(std::string_view text);

    TScanThread& Script() const { return script_; }

private:
    // Param's work once the word and its rule are known.
    std::string Substitute(std::string_view raw, int n, ParamRule rule);
    // A word that is one variable reference and nothing else (#name,
    // $name) gets its value straight from the store, when that gives what
    // the passes would; false when the passes must run.
    bool SingleVariable(std::string_view raw, int n, ParamRule rule, std::string& out);
    void ReservedPass(std::string& word, bool conditionMode, bool hashPrefixed, CallCache& cache);
    void VariablePass(std::string& word);
    void ArrayPass(std::string& word);

    // The words of the line Param was last asked about, and the rule its
    // statement word selects: a statement asks for several words of its
    // line in turn, and each would otherwise be found from the start.
    struct LineWords {
        std::string text;
        std::vector<std::string_view> words;  // into text
        ParamRule rule = ParamRule::Full;
        bool valid = false;
    };
    const LineWords& WordsOf(std::string_view line);

    TScanThread& script_;
    int depth_ = 0;  // nesting of value functions substituting their own arguments
    LineWords last_;
};

// Param's last touch for a parameter word (n > 0): a number written with a
// leading zero is hexadecimal (0100 means 256), so it gets "0x" in front.
void MarkHexadecimal(std::string& word);

// Whether Param gives word n of the line exactly as the splitter does, by
// the rule of the line's statement word.
bool TakenAsWritten(std::string_view line, int n);
// Whether the substitution would put a value into a word: it refers to a
// variable or an array, or names a reserved word or a function (of the
// keyword table or a plugin) where the reserved-word pass looks for one.
// A word for which this is false comes out of Param as FinishWord leaves it.
bool TakesValues(std::string_view word, const ValueRegistry& values);
// The reserved-word part of that: a reserved word or function where the
// reserved-word pass looks for one.
bool NamesValues(std::string_view word, const ValueRegistry& values);
// Param's last touches of a substituted word: a quoted word loses its
// quotes, and word n > 0 gets MarkHexadecimal.
void FinishWord(std::string& word, int n);

// The slot a slot designator names: a number, #v (the numeric variable v of
// the script, created with 0 when missing) or $v (the number in the string
// variable v); -1 when it names none.
int ResolveSlotDesignator(TScanThread& script, std::string_view designator);

}  // namespace dravnik::core
