// Text functions: positions and pieces of texts, lengths, case and character
// classes, character codes, hexadecimal, and the search of an array.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

using Arguments = std::vector<std::string>;

std::string WordAt(const Arguments& a, std::size_t i) { return i < a.size() ? a[i] : std::string(); }
Arguments Words(ValueCall& c) { return ArgumentWords(SubstitutedArgument(c)); }
std::string Substitute(ValueCall& c, std::string_view text) {
    return c.substitution.Calc(text);
}

// Argument i as an integer, `absent` when it is not given; nothing when it
// is given but is no integer.
std::optional<std::int64_t> IntAt(const Arguments& a, std::size_t i, std::int64_t absent) {
    if (i >= a.size()) return absent;
    const auto v = ToInt(a[i]);
    return v ? std::optional<std::int64_t>(*v) : std::nullopt;
}

// The text inside the bracket at `open` and the position after the one
// that closes it, nesting counted. A bracket never closed takes the rest of
// the text, as the substitution reads an unclosed argument.
struct Group {
    std::string_view inner;
    std::size_t after;
};

Group Bracketed(std::string_view text, std::size_t open) {
    const char o = text[open];
    const char c = o == '(' ? ')' : ']';
    int depth = 0;
    for (std::size_t k = open; k < text.size(); ++k) {
        if (text[k] == o) ++depth;
        else if (text[k] == c && --depth == 0) return {text.substr(open + 1, k - open - 1), k + 1};
    }
    return {text.substr(open + 1), text.size()};
}

// The first '(' after `from` with nothing but separators before it, or npos.
std::size_t OpeningAfter(std::string_view text, std::size_t from) {
    while (from < text.size() && !IsWordChar(text[from]) && text[from] != '"') ++from;
    return from < text.size() && text[from] == '(' ? from : std::string_view::npos;
}

// Whether a word ends with the name of a value function, whose argument in
// parentheses then belongs to it even after a blank, as the substitution
// finds it.
bool EndsWithFunctionName(std::string_view word, const ValueRegistry& values) {
    std::size_t s = word.size();
    while (s > 0 && IsWordChar(word[s - 1]) && word[s - 1] != '(' && word[s - 1] != ')' && word[s - 1] != '.') --s;
    const ValueEntry* entry = values.Find(LookupReservedLower(Lower(word.substr(s))));
    if (entry && entry->form == ValueForm::Function) return true;
    return values.FindFunction(Lower(word)) >= 0;  // plugin names carry a full stop
}

// The next argument word taken as written: [begin, end) in text, or nothing
// when no word is left. An array element (%a [i j]) keeps its index and a
// nested call its argument, so either stays one argument whatever
// separators it holds.
std::optional<std::pair<std::size_t, std::size_t>> WrittenWord(std::string_view text, const ValueRegistry& values) {
    // Word 1 of "exp " + text: the text's first word.
    int position = 0;
    const std::string_view word = WordView(text, 0, &position);
    if (word.empty()) return std::nullopt;
    const std::size_t begin = static_cast<std::size_t>(position) - 1;
    std::size_t end = begin + word.size();
    if (word.front() == '"') return std::pair{begin, end};
    if (word.front() == '%') {
        std::size_t k = end;
        while (k < text.size() && IsBlank(text[k])) ++k;
        if (k < text.size() && text[k] == '[') end = Bracketed(text, k).after;
        return std::pair{begin, end};
    }
    int depth = 0;
    std::size_t k = begin;
    for (; k < text.size() && (k < end || depth > 0); ++k) {
        if (text[k] == '(') ++depth;
        else if (text[k] == ')' && depth > 0) --depth;
    }
    end = k;
    if (EndsWithFunctionName(text.substr(begin, end - begin), values))
        if (const std::size_t open = OpeningAfter(text, end); open != std::string_view::npos)
            end = Bracketed(text, open).after;
    return std::pair{begin, end};
}

// posex, copy, delete and insert: words 1 and 2 taken as written and
// substituted one by one, so that a variable or an element holding
// separators stays one argument; the rest substituted together.
Arguments WrittenArguments(ValueCall& c) {
    const ValueRegistry& values = c.script.Engine().Values();
    std::string_view rest = c.argument;
    Arguments args;
    for (int i = 0; i < 2; ++i) {
        const auto span = WrittenWord(rest, values);
        if (!span) return args;
        args.push_back(Substitute(c, rest.substr(span->first, span->second - span->first)));
        rest.remove_prefix(span->second);
    }
    for (std::string& w : ArgumentWords(Substitute(c, rest))) args.push_back(std::move(w));
    return args;
}

// The array a reference names, sigil removed: a, or a.S for the array a of
// slot S's script; null when there is none.
std::shared_ptr<ArrayValue> NamedArray(TScanThread& script, std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return script.Vars().Array(name);
    const int slot = ResolveSlotDesignator(script, name.substr(dot + 1));
    const auto other = slot < 0 ? nullptr : script.Engine().Script(slot);
    return other ? other->Vars().Array(name.substr(0, dot)) : nullptr;
}

// ---------------------------------------------------------------- pieces

// Positions are 1-based, as scripts count them; out-of-range positions are
// clamped the way the Delphi string routines clamp them.
std::string Posex(ValueCall& c) {
    const Arguments a = WrittenArguments(c);
    const auto offset = IntAt(a, 2, 1);
    if (!offset) return "-1";
    const std::string sub = WordAt(a, 0);
    const std::string text = WordAt(a, 1);
    if (sub.empty() || *offset < 1 || *offset > static_cast<std::int64_t>(text.size())) return "0";
    const std::size_t at = text.find(sub, static_cast<std::size_t>(*offset - 1));
    return at == std::string::npos ? "0" : std::to_string(at + 1);
}

std::string Copy(ValueCall& c) {
    const Arguments a = WrittenArguments(c);
    const auto from = IntAt(a, 1, 1);
    const auto count = IntAt(a, 2, 0);
    if (!from || !count) return "-1";
    const std::string text = WordAt(a, 0);
    const std::int64_t start = std::max<std::int64_t>(*from, 1) - 1;
    if (*count <= 0 || start >= static_cast<std::int64_t>(text.size())) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(*count));
}

std::string Delete(ValueCall& c) {
    const Arguments a = WrittenArguments(c);
    const auto from = IntAt(a, 1, 1);
    const auto count = IntAt(a, 2, 0);
    if (!from || !count) return "-1";
    std::string text = WordAt(a, 0);
    if (*from < 1 || *from > static_cast<std::int64_t>(text.size()) || *count <= 0) return text;
    return text.erase(static_cast<std::size_t>(*from - 1), static_cast<std::size_t>(*count));
}

std::string Insert(ValueCall& c) {
    const Arguments a = WrittenArguments(c);
    const auto index = IntAt(a, 2, 1);
    if (!index) return "-1";
    std::string text = WordAt(a, 1);
    const std::int64_t at = std::clamp<std::int64_t>(*index - 1, 0, static_cast<std::int64_t>(text.size()));
    return text.insert(static_cast<std::size_t>(at), WordAt(a, 0));
}

// %a counts rows, %a [r] the columns of row r, %a [r c] the characters of an
// element; anything else is the length of its substituted text.
std::string Size(ValueCall& c) {
    const std::string line = "exp " + std::string(c.argument);
    int position = 0;
    const std::string_view ref = WordView(line, 1, &position);
    if (ref.size() < 2 || ref[0] != '%') return std::to_string(SubstitutedArgument(c).size());

    const auto array = NamedArray(c.script, ref.substr(1));
    std::size_t k = static_cast<std::size_t>(position) - 1 + ref.size();
    while (k < line.size() && IsBlank(line[k])) ++k;
    Arguments index;
    if (k < line.size() && line[k] == '[') {
        index = ArgumentWords(Substitute(c, Bracketed(line, k).inner));
    }
    if (!array) return "0";
    const std::int64_t row = ToInt(WordAt(index, 0)).value_or(0);
    if (index.empty()) return std::to_string(array->Size().first);
    if (index.size() == 1) return std::to_string(array->GetRow(row).value_or(ArrayRow{}).size());
    return std::to_string(array->Get(row, ToInt(index[1]).value_or(0)).size());
}

// ---------------------------------------------------------------- texts

std::string StringReplace(ValueCall& c) {
    const Arguments a = Words(c);
    const std::string text = WordAt(a, 0);
    const std::string old = WordAt(a, 1);
    const std::string with = WordAt(a, 2);
    const bool all = a.size() > 3;
    if (old.empty()) return text;
    const std::string upperText = Upper(text);
    const std::string upperOld = Upper(old);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = upperText.find(upperOld, from)) != std::string::npos;) {
        out.append(text, from, at - from).append(with);
        from = at + old.size();
        if (!all) break;
    }
    return out.append(text, from);
}

// Occurrences may overlap: aa occurs twice in aaa.
std::string StringCount(ValueCall& c) {
    const Arguments a = Words(c);
    const std::string sub = WordAt(a, 0);
    const std::string text = WordAt(a, 1);
    int count = 0;
    if (!sub.empty())
        for (std::size_t at = text.find(sub); at != std::string::npos; at = text.find(sub, at + 1)) ++count;
    return std::to_string(count);
}

std::string StringLower(ValueCall& c) { return Lower(SubstitutedArgument(c)); }
std::string StringUpper(ValueCall& c) { return Upper(SubstitutedArgument(c)); }

std::string StringLetters(ValueCall& c) {
    std::string text = SubstitutedArgument(c);
    std::erase_if(text, IsDigit);
    return text;
}

std::string StringDigits(ValueCall& c) {
    std::string text = SubstitutedArgument(c);
    std::erase_if(text, [](char ch) { return !IsDigit(ch); });
    return text;
}

std::string Ltrim(ValueCall& c) { return TrimLeft(SubstitutedArgument(c)); }
std::string Rtrim(ValueCall& c) { return TrimRight(SubstitutedArgument(c)); }
std::string TrimBoth(ValueCall& c) { return Trim(SubstitutedArgument(c)); }

// ---------------------------------------------------------------- codes

std::string Chr(ValueCall& c) {
    const auto n = ToInt(Trim(SubstitutedArgument(c)));
    return n ? std::string(1, static_cast<char>(*n & 0xFF)) : std::string();
}

std::string Ord(ValueCall& c) {
    const std::string text = SubstitutedArgument(c);
    return text.empty() ? "0" : std::to_string(static_cast<unsigned char>(text[0]));
}

// Read as StrToInt reads "0x..." hexadecimal: all 32 bits, so ffffffff is -1.
std::string Hex2Dec(ValueCall& c) {
    std::string text = Trim(SubstitutedArgument(c));
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) text.insert(0, "0x");
    const auto v = ToInt(text);
    if (!v) {
        LogFunctionMessage(c, "hex2dec", "Convert error");
        return "-1";
    }
    return std::to_string(*v);
}

std::string Dec2Hex(ValueCall& c) {
    const auto v = ToInt(Trim(SubstitutedArgument(c)));
    if (!v) {
        LogFunctionMessage(c, "dec2hex", "Convert error");
        return "-1";
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(*v)));
    return text;
}

// ---------------------------------------------------------------- indexof

struct Search {
    std::string value;
    bool inside = false;         // noabs: the value may lie inside an element
    bool caseSensitive = false;  // case
    std::int64_t firstRow = 1;
    std::int64_t lastRow = 0;    // 0: the array's last row
    std::int64_t wanted = 0;     // matches to find, 0 all; negative: from the last row
};

std::int64_t WantedCount(const Search& s) { return s.wanted < 0 ? -s.wanted : s.wanted; }

// Options after the value: noabs, then case, then up to three integers
// (first row, last row, wanted number; two are first row and wanted number;
// one the wanted number). Nothing when a word fits none of these.
std::optional<Search> ReadSearch(const Arguments& w, std::string value, bool numericTarget) {
    Search s;
    s.value = std::move(value);
    s.wanted = numericTarget ? 1 : 0;
    std::size_t i = 0;
    if (i < w.size() && EqualsNoCase(w[i], "noabs")) {
        s.inside = true;
        ++i;
    }
    if (i < w.size() && EqualsNoCase(w[i], "case")) {
        s.caseSensitive = true;
        ++i;
    }
    std::vector<std::int64_t> n;
    for (; i < w.size(); ++i) {
        const auto v = ToInt(w[i]);
        if (!v || n.size() == 3) return std::nullopt;
        n.push_back(*v);
    }
    switch (n.size()) {
        case 3: s.firstRow = n[0]; s.lastRow = n[1]; s.wanted = n[2]; break;
        case 2: s.firstRow = n[0]; s.wanted = n[1]; break;
        case 1: s.wanted = n[0]; break;
        default: break;
    }
    // A numeric variable takes one row: "all" means the first match.
    if (numericTarget && s.wanted == 0) s.wanted = 1;
    return s;
}

// Every match as row|column/, column by column and in each column row by
// row, until the wanted number is found. `lastMatchRow` receives the row
// of the last match collected.
int Matches(const std::vector<ArrayRow>& rows, const Search& s, std::string& out, std::int64_t& lastMatchRow) {
    const std::int64_t count = static_cast<std::int64_t>(rows.size());
    const std::int64_t first = std::max<std::int64_t>(s.firstRow, 1);
    const std::int64_t last = s.lastRow <= 0 || s.lastRow > count ? count : s.lastRow;
    const std::int64_t limit = WantedCount(s);
    std::size_t columns = 0;
    for (const ArrayRow& r : rows) columns = std::max(columns, r.size());
    const std::string key = s.caseSensitive ? s.value : Upper(s.value);
    int found = 0;
    for (std::size_t col = 0; col < columns; ++col) {
        for (std::int64_t k = 0; k <= last - first; ++k) {
            const std::int64_t r = s.wanted < 0 ? last - k : first + k;
            const ArrayRow& row = rows[static_cast<std::size_t>(r - 1)];
            if (col >= row.size()) continue;
            const std::string element = s.caseSensitive ? row[col] : Upper(row[col]);
            const bool match = s.inside ? !key.empty() && element.find(key) != std::string::npos : element == key;
            if (!match) continue;
            out += std::to_string(r) + "|" + std::to_string(col + 1) + "/";
            lastMatchRow = r;
            if (++found == limit) return found;
        }
    }
    return found;
}

std::string IndexOf(ValueCall& c) {
    const std::string_view arg = c.argument;
    const std::string line = "exp " + std::string(arg);
    int position = 0;
    const std::string_view ref = WordView(line, 1, &position);
    if (ref.size() < 2 || ref[0] != '%') return "-1";
    const std::size_t open = OpeningAfter(line, static_cast<std::size_t>(position) - 1 + ref.size());
    if (open == std::string::npos) return "-1";
    const Group value = Bracketed(line, open);

    const std::string& target = c.script.setTarget;
    const bool numericTarget = !target.empty() && target[0] == '#';
    const auto search = ReadSearch(ArgumentWords(Substitute(c, std::string_view(line).substr(value.after))),
                                   Substitute(c, value.inner), numericTarget);
    if (!search) return "-1";
    const auto array = NamedArray(c.script, ref.substr(1));
    std::string out;
    std::int64_t row = -1;
    const int found = array ? Matches(array->Rows(), *search, out, row) : 0;
    if (!numericTarget) return out;
    return found == WantedCount(*search) ? std::to_string(row) : "-1";
}

struct TextFunction {
    Reserved word;
    std::string (*handler)(ValueCall&);
    bool text;  // quoted in conditions
};

constexpr TextFunction kFunctions[] = {
    {Reserved::Posex, Posex, true},
    {Reserved::Copy, Copy, true},
    {Reserved::Delete, Delete, true},
    {Reserved::Insert, Insert, true},
    {Reserved::Size, Size, false},
    {Reserved::StringReplace, StringReplace, false},
    {Reserved::StringCount, StringCount, false},
    {Reserved::StringLower, StringLower, false},
    {Reserved::StringUpper, StringUpper, false},
    {Reserved::StringLetters, StringLetters, false},
    {Reserved::StringDigits, StringDigits, false},
    {Reserved::Chr, Chr, false},
    {Reserved::Ord, Ord, false},
    {Reserved::Ltrim, Ltrim, true},
    {Reserved::Rtrim, Rtrim, true},
    {Reserved::Trim, TrimBoth, true},
    {Reserved::Hex2dec, Hex2Dec, false},
    {Reserved::Dec2hex, Dec2Hex, false},
    {Reserved::Indexof, IndexOf, true},
};

}  // namespace

void RegisterTextFunctions(ValueRegistry& registry) {
    for (const TextFunction& f : kFunctions) registry.Register(f.word, {ValueForm::Function, f.text, f.handler});
}

}  // namespace dravnik::core
