#include "core/substitution.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

// Nested value functions (random (eval (random (...)))) substitute their
// arguments recursively; past this depth an argument is taken as written.
constexpr int kMaxDepth = 64;
// A word never grows beyond this by expanding string variables (whose values
// may name further variables); the expansion stops there.
constexpr std::size_t kMaxExpandedWord = 1 << 20;
// Substitutions of reserved words in one word; only a plugin that keeps
// returning its own call could come near.
constexpr int kMaxReservedSubstitutions = 10000;

// The words whose rule is not Full: the statements as their rows say, and
// the internal words callers put in place of a statement word. "exp" only
// holds the place of one and takes the full rule.
struct WordRule {
    std::string_view word;
    ParamRule rule;
};
constexpr WordRule kInternalWords[] = {
    {"calc", ParamRule::AllWords},
    {"supoponly", ParamRule::ReservedOnly},
    {"supvaronly", ParamRule::VariablesOnly},
};

constexpr std::size_t kRuledStatements = static_cast<std::size_t>(std::count_if(
    kStatementRows.begin(), kStatementRows.end(), [](const StatementRow& s) { return s.params != ParamRule::Full; }));

constexpr std::array<WordRule, kRuledStatements + std::size(kInternalWords)> MakeRuledWords() {
    std::array<WordRule, kRuledStatements + std::size(kInternalWords)> words{};
    std::size_t n = 0;
    for (const StatementRow& s : kStatementRows)
        if (s.params != ParamRule::Full) words[n++] = {s.word, s.params};
    for (const WordRule& w : kInternalWords) words[n++] = w;
    return words;
}
constexpr auto kRuledWords = MakeRuledWords();

constexpr bool InternalWordsAreNoStatements() {
    for (const WordRule& w : kInternalWords)
        for (const StatementRow& s : kStatementRows)
            if (w.word == s.word) return false;
    return true;
}
static_assert(InternalWordsAreNoStatements());

// Statement words compare without regard to case ("SupOpOnly" selects the
// same mode as "supoponly"). A handful of words, mostly of other lengths
// than the word asked for: a walk that compares lengths first beats hashing.
ParamRule RuleOf(std::string_view command) {
    for (const WordRule& w : kRuledWords)
        if (w.word.size() == command.size() && EqualsNoCase(command, w.word)) return w.rule;
    return ParamRule::Full;
}

// Whether Param takes word n as written under a statement word's rule.
bool AsWrittenBy(ParamRule rule, int n) {
    if (rule == ParamRule::AsWritten) return true;
    if (n == 1 && rule == ParamRule::TargetAsWritten) return true;
    const bool farWords =
        rule == ParamRule::AllWords || rule == ParamRule::ReservedOnly || rule == ParamRule::VariablesOnly;
    return !farWords && (n >= 5 || n <= -5);
}

// Characters of a reserved word's name: word characters except the
// parentheses and the full stop, which end a name.
bool IsNameChar(char c) { return IsWordChar(c) && c != '(' && c != ')' && c != '.'; }

// A variable or array name ends at a character that is no word character,
// at a parenthesis and at the sigil of a following reference; after a full
// stop one sigil may start a slot suffix that is itself a variable (#hp.#n).
// It ends at an operator too, so that #a+1 reads #a and then +1, as scripts
// write their expressions.
struct Reference {
    std::string name;        // lower-case, without sigil and suffix
    std::string designator;  // slot suffix, empty when there is none
    bool hasSuffix = false;
    std::size_t end = 0;     // one past the reference
};

bool EndsName(char c) {
    switch (c) {
        case '(': case ')': case '#': case '$': case '%':
        case '+': case '-': case '*': case '/': case '=': case '<': case '>': case '!':
            return true;
        default:
            return !IsWordChar(c);
    }
}

Reference CollectReference(const std::string& word, std::size_t start) {
    std::size_t j = start;
    bool sigilAllowed = false;
    while (j < word.size()) {
        const char c = word[j];
        if (sigilAllowed && (c == '#' || c == '$')) {
            sigilAllowed = false;
            ++j;
            continue;
        }
        if (EndsName(c)) break;
        sigilAllowed = c == '.';
        ++j;
    }
    Reference ref;
    ref.end = j;
    const std::string_view text(word.data() + start, j - start);
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        ref.name = Lower(text);
    } else {
        ref.name = Lower(text.substr(0, dot));
        ref.designator = std::string(text.substr(dot + 1));
        ref.hasSuffix = true;
    }
    return ref;
}

// The script a reference or value reaches: its own, or the slot of a suffix.
// Null when the suffix names no existing script.
std::shared_ptr<TScanThread> Reach(TScanThread& script, bool hasSuffix, std::string_view designator,
                                   std::shared_ptr<TScanThread>& keep) {
    if (!hasSuffix) return nullptr;
    const int slot = ResolveSlotDesignator(script, designator);
    keep = slot < 0 ? nullptr : script.Engine().Script(slot);
    return keep;
}

// Reads row r of an array as one text. The script's own row keeps one
// delimiter between every pair of neighbours; a row read from another slot
// puts it only once the text built so far is not empty, so leading empty
// elements leave no delimiter behind.
std::string JoinRow(const ArrayRow& row, const std::string& delimiter, bool otherSlot) {
    std::string out;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (otherSlot) {
            if (!out.empty()) out += delimiter;
        } else if (i > 0) {
            out += delimiter;
        }
        out += row[i];
    }
    return out;
}

// Row and column from an index text: only digits count; signs and operators
// are skipped.
std::int64_t ReadDigits(std::string_view text, std::size_t& i, bool& found) {
    while (i < text.size() && !IsDigit(text[i])) ++i;
    found = i < text.size();
    std::int64_t v = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (v < (std::int64_t{1} << 40)) v = v * 10 + (text[i] - '0');
        ++i;
    }
    return v;
}

struct Candidate {
    int index = -1;  // reserved word, or kReservedCount + plugin function
    std::size_t start = 0;
    std::size_t end = 0;
};

// The next occurrence to substitute, in the order a search of each reserved
// word in turn over the whole word would meet it: by word, then from the
// left, not before `resume` for the word last substituted. Only a whole name
// qualifies: a name right after a word character, or followed by one, is
// part of a longer name, and a name inside a quoted stretch is skipped.
Candidate NextCandidate(const std::string& word, const std::string& lower, int lastIndex, std::size_t resume,
                        bool hashPrefixed, const ValueRegistry& registry) {
    Candidate best;
    const bool hasQuote = word.find('"') != std::string::npos;
    std::size_t quotesBefore = 0;
    std::size_t counted = 0;
    auto consider = [&](int index, std::size_t s, std::size_t e) {
        if (index < lastIndex || (index == lastIndex && s < resume)) return;
        if (best.index >= 0 && (index > best.index || (index == best.index && s >= best.start))) return;
        if (hasQuote) {
            for (; counted < s; ++counted) quotesBefore += word[counted] == '"';
            if (quotesBefore % 2 == 1) return;
        }
        best = {index, s, e};
    };
    const auto& functions = registry.Functions();
    for (std::size_t s = 0; s < lower.size();) {
        if (!IsNameChar(lower[s])) {
            ++s;
            continue;
        }
        std::size_t e = s;
        while (e < lower.size() && IsNameChar(lower[e])) ++e;
        std::string_view name(lower.data() + s, e - s);
        std::size_t nameStart = s;
        bool eligible = true;
        if (hashPrefixed) {
            eligible = name.size() > 1 && name.front() == '#';
            name.remove_prefix(1);
        }
        if (eligible) {
            const int index = LookupReservedLower(name);
            if (index >= 0) consider(index, nameStart, e);
            // Plugin names carry a full stop, so they span several runs.
            for (std::size_t f = 0; f < functions.size(); ++f) {
                const std::string& fn = functions[f].first;
                const std::size_t at = nameStart + (hashPrefixed ? 1 : 0);
                if (lower.compare(at, fn.size(), fn) != 0) continue;
                const std::size_t after = at + fn.size();
                if (after < lower.size() && IsNameChar(lower[after])) continue;
                consider(kReservedCount + static_cast<int>(f), nameStart, after);
            }
        }
        s = e;
    }
    return best;
}

// Finds the argument after a value function's name: separators before the
// opening character are skipped, the closing one is found by counting
// nesting, and an unclosed opening takes the rest of the word.
bool FindArgument(const std::string& word, std::size_t from, char open, char close, std::size_t& argStart,
                  std::size_t& argEnd, std::size_t& callEnd) {
    std::size_t q = from;
    while (q < word.size() && !IsWordChar(word[q]) && word[q] != '"' && word[q] != open) ++q;
    if (q >= word.size() || word[q] != open) return false;
    int depth = 0;
    std::size_t k = q;
    for (; k < word.size(); ++k) {
        if (word[k] == open) ++depth;
        else if (word[k] == close && --depth == 0) break;
    }
    argStart = q + 1;
    if (k >= word.size()) {
        argEnd = callEnd = word.size();
    } else {
        argEnd = k;
        callEnd = k + 1;
    }
    return true;
}

}  // namespace

int ResolveSlotDesignator(TScanThread& script, std::string_view designator) {
    int slot = -1;
    if (auto n = ToInt(designator)) {
        slot = *n;
    } else if (designator.size() >= 2 && designator[0] == '#') {
        const std::string name(designator.substr(1));
        script.Vars().EnsureNumeric(name);
        slot = script.Vars().Numeric(name).value_or(0);
    } else if (designator.size() >= 2 && designator[0] == '$') {
        slot = ToInt(script.Vars().String(designator.substr(1)).value_or("")).value_or(-1);
    }
    return slot >= 0 && slot < ScriptEngine::kSlots ? slot : -1;
}

const Substitution::LineWords& Substitution::WordsOf(std::string_view line) {
    if (last_.valid && line == last_.text) return last_;
    // A line read while the last one is still being asked about (the
    // argument of a value function, a condition's pieces) takes the place.
    last_.valid = false;
    last_.text.assign(line);
    SplitWords(last_.text, last_.words);
    last_.rule = last_.words.empty() ? ParamRule::Full : RuleOf(last_.words[0]);
    last_.valid = true;
    return last_;
}

std::string Substitution::Param(std::string_view line, int n, int* position) {
    const LineWords& l = WordsOf(line);
    // Word n (n >= 0), or the rest of the line from word -n.
    const std::size_t index = static_cast<std::size_t>(n < 0 ? -n : n);
    std::string_view raw;
    int pos = 0;
    if (index < l.words.size()) {
        const std::size_t start = static_cast<std::size_t>(l.words[index].data() - l.text.data());
        raw = n < 0 ? std::string_view(l.text).substr(start) : l.words[index];
        pos = static_cast<int>(start) + 1;
    }
    if (position) *position = pos;
    if (n == 0) return Lower(raw);
    // Substitute reads the word before anything it calls may ask about
    // another line.
    return Substitute(raw, n, l.rule);
}

std::string Substitution::Calc(std::string_view text) {
    // The rest of "calc " + text from word 1: from the first character that
    // can start a word.
    std::size_t start = 0;
    while (start < text.size() && text[start] != '"' && !IsWordChar(text[start])) ++start;
    return Substitute(text.substr(start), -1, ParamRule::AllWords);
}

bool Substitution::SingleVariable(std::string_view raw, int n, ParamRule rule, std::string& out) {
    // exec, macro_load and terminate read #name as a reserved word; a
    // condition's pass leaves variables alone.
    if (rule == ParamRule::HashNames || rule == ParamRule::ReservedOnly) return false;
    if (raw.size() < 2 || raw.size() > VariableStore::kMaxName + 1 || (raw[0] != '#' && raw[0] != '$')) return false;
    // The whole rest must be the name: no suffix, no operator, no second
    // reference, no group. (The sigil and the name run together, so the
    // reserved-word pass finds no name in the word.)
    for (std::size_t i = 1; i < raw.size(); ++i)
        if (EndsName(raw[i]) || raw[i] == '.') return false;
    if (script_.StopRequested()) return false;  // the passes end early then
    thread_local std::string key;
    key.assign(raw.data() + 1, raw.size() - 1);
    LowerInPlace(key);
    VariableStore& store = script_.Vars();
    if (raw[0] == '#') {
        const auto v = store.NumericByKey(key);
        if (!v) return false;
        out = std::to_string(*v);
        return true;
    }
    // A string's value is scanned again for references, and quotes and a
    // leading zero have their meaning: only a plain value is taken as it is.
    const bool plain = store.ReadStringByKey(key, [&](std::string_view value) {
        if (value.find_first_of("#$%\"") != std::string_view::npos) return false;
        out.assign(value);
        return true;
    });
    if (!plain) return false;
    if (n > 0) MarkHexadecimal(out);
    return true;
}

std::string Substitution::Substitute(std::string_view raw, int n, ParamRule rule) {
    if (AsWrittenBy(rule, n)) return std::string(raw);

    std::string word;
    if (SingleVariable(raw, n, rule, word)) return word;
    word.assign(raw);
    if (word.empty() || depth_ >= kMaxDepth) return word;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);

    const bool conditionMode = rule == ParamRule::ReservedOnly;
    const bool hashPrefixed = rule == ParamRule::HashNames;
    if (rule != ParamRule::VariablesOnly) {
        CallCache cache;
        ReservedPass(word, conditionMode, hashPrefixed, cache);
    }
    if (conditionMode) return word;
    if (!(hashPrefixed && (n == 1 || n == -1))) {
        VariablePass(word);
        ArrayPass(word);
    }

    FinishWord(word, n);
    return word;
}

// A quoted word loses its quotes; a number written with a leading zero is
// hexadecimal (0100 means 256), except in the rest-of-line form.
void FinishWord(std::string& word, int n) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"' && word.find('"', 1) == word.size() - 1)
        word = word.substr(1, word.size() - 2);
    if (n > 0) MarkHexadecimal(word);
}

bool TakenAsWritten(std::string_view line, int n) { return n != 0 && AsWrittenBy(RuleOf(WordView(line, 0)), n); }

bool TakesValues(std::string_view word, const ValueRegistry& values) {
    for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if ((word[i] == '#' || word[i] == '$' || word[i] == '%') && IsWordChar(word[i + 1])) return true;
    return NamesValues(word, values);
}

bool NamesValues(std::string_view word, const ValueRegistry& values) {
    // As the reserved-word pass: a word without a letter names none.
    if (std::none_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }))
        return false;
    const std::string w(word);
    return NextCandidate(w, Lower(w), -1, 0, false, values).index >= 0;
}

void MarkHexadecimal(std::string& word) {
    if (word.size() >= 2 && word[0] == '0' && word[1] != 'x' && word[1] != 'X') word.insert(0, "0x");
}

void Substitution::ReservedPass(std::string& word, bool conditionMode, bool hashPrefixed, CallCache& cache) {
    const ValueRegistry& registry = script_.Engine().Values();
    // Names of reserved words are lower-case ASCII; a word without a letter
    // has none (plugin names start with a letter of their file name too).
    if (std::none_of(word.begin(), word.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        }))
        return;

    int lastIndex = -1;
    std::size_t resume = 0;
    std::string lower = Lower(word);
    for (int round = 0; round < kMaxReservedSubstitutions; ++round) {
        const Candidate c = NextCandidate(word, lower, lastIndex, resume, hashPrefixed, registry);
        if (c.index < 0) break;
        lastIndex = c.index;
        resume = c.end;  // unless substituted below

        const ValueEntry* entry =
            c.index < kReservedCount ? registry.Find(c.index)
                                     : &registry.Functions()[static_cast<std::size_t>(c.index - kReservedCount)].second;
        if (!entry || !entry->handler) continue;  // words without a value of their own stay as written

        // A full stop after the name starts a slot suffix: the value comes
        // from that slot's script.
        std::size_t cursor = c.end;
        std::shared_ptr<TScanThread> keep;
        TScanThread* target = &script_;
        bool suffix = false;
        if (cursor < word.size() && word[cursor] == '.') {
            std::size_t d = cursor + 1;
            if (d < word.size() && (word[d] == '#' || word[d] == '$')) ++d;
            while (d < word.size() && IsNameChar(word[d])) ++d;
            const std::string_view designator(word.data() + cursor + 1, d - cursor - 1);
            if (!Reach(script_, true, designator, keep)) continue;  // no such script: left as written
            target = keep.get();
            suffix = true;
            cursor = d;
        }

        std::size_t callEnd = cursor;
        std::string_view argument;
        std::string argumentText;
        if (entry->form != ValueForm::Plain) {
            std::size_t argStart = 0;
            std::size_t argEnd = 0;
            const char open = entry->form == ValueForm::Bracket ? '[' : '(';
            const char close = entry->form == ValueForm::Bracket ? ']' : ')';
            if (FindArgument(word, cursor, open, close, argStart, argEnd, callEnd)) {
                argumentText = word.substr(argStart, argEnd - argStart);
                argument = argumentText;
            } else if (entry->form != ValueForm::Call) {
                continue;  // stays as its name
            }
        }

        ValueCall call{script_, *target, suffix, argument, conditionMode, cache, *this};
        std::string value = entry->handler(call);
        if (conditionMode && entry->text) value = '"' + value + '"';
        word.replace(c.start, callEnd - c.start, value);
        lower = Lower(word);
        resume = c.start + value.size();

        if (cache.readFailed) {
            cache.readFailed = false;
            script_.ApplyReadErrorPolicy();
        }
    }
}

void Substitution::VariablePass(std::string& word) {
    if (word.find_first_of("#$") == std::string::npos) return;
    // String values are scanned again where they are inserted, so a value
    // may name further variables. A value that comes back to a variable
    // whose expansion is still being scanned would never end: such a
    // reference is left as written.
    struct Expansion {
        const VariableStore* store;
        std::string name;
        std::size_t end;
    };
    std::vector<Expansion> open;
    bool quoted = false;
    std::size_t i = 0;
    while (i < word.size()) {
        if (script_.StopRequested()) return;
        while (!open.empty() && i >= open.back().end) open.pop_back();
        const char c = word[i];
        if (c == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || (c != '#' && c != '$') || i + 1 >= word.size() || !IsWordChar(word[i + 1])) {
            ++i;
            continue;
        }
        const Reference ref = CollectReference(word, i + 1);
        if (ref.name.empty()) {
            ++i;
            continue;
        }
        std::shared_ptr<TScanThread> keep;
        VariableStore* store = &script_.Vars();
        if (ref.hasSuffix) {
            if (!Reach(script_, true, ref.designator, keep)) {
                i = ref.end;
                continue;
            }
            store = &keep->Vars();
        }
        std::string value;
        bool found;
        if (c == '#') {
            const auto v = store->Numeric(ref.name);
            found = v.has_value();
            if (found) value = std::to_string(*v);
        } else {
            const auto v = store->String(ref.name);
            found = v.has_value();
            if (found) value = *v;
            const bool recursive = std::any_of(open.begin(), open.end(), [&](const Expansion& e) {
                return e.store == store && e.name == ref.name;
            });
            if (found && (recursive || word.size() - (ref.end - i) + value.size() > kMaxExpandedWord)) {
                i = ref.end;
                continue;
            }
        }
        if (!found) {
            i = ref.end;
            continue;
        }
        const std::ptrdiff_t delta =
            static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(ref.end - i);
        word.replace(i, ref.end - i, value);
        for (Expansion& e : open) e.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.end) + delta);
        if (c == '#') {
            i += 1;  // a number holds no reference
        } else {
            open.push_back({store, ref.name, i + value.size()});
        }
    }
}

void Substitution::ArrayPass(std::string& word) {
    if (word.find('%') == std::string::npos) return;
    // From the right, so that an index that is itself an element
    // (%a [%b [1] 2]) is replaced first.
    bool quoted = false;
    for (std::size_t k = word.size(); k-- > 0;) {
        const char c = word[k];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted || c != '%' || k + 1 >= word.size() || !IsWordChar(word[k + 1])) continue;
        const Reference ref = CollectReference(word, k + 1);
        if (ref.name.empty()) continue;
        const std::size_t bracket = word.find(']', ref.end);
        if (bracket == std::string::npos) continue;
        const std::string_view index(word.data() + ref.end, bracket - ref.end);

        std::size_t p = 0;
        bool hasRow = false;
        bool hasColumn = false;
        const std::int64_t row = ReadDigits(index, p, hasRow);
        const std::int64_t column = ReadDigits(index, p, hasColumn);

        std::shared_ptr<TScanThread> keep;
        VariableStore* store = &script_.Vars();
        bool otherSlot = false;
        if (ref.hasSuffix) {
            if (Reach(script_, true, ref.designator, keep)) {
                store = &keep->Vars();
                otherSlot = keep.get() != &script_;
            } else {
                store = nullptr;
            }
        }
        std::string value;
        if (const auto array = store ? store->Array(ref.name) : nullptr) {
            if (hasColumn) value = array->Get(row, column);
            else if (const auto r = array->GetRow(row)) value = JoinRow(*r, script_.delimiter, otherSlot);
        }
        word.replace(k, bracket + 1 - k, value);
    }
}

}  // namespace dravnik::core
