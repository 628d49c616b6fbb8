/*
 * Evaluates a script's condition line to true or false. Condition first lets Substitution replace
 * operators and values and rewrites && and || as and and or. It then reduces the innermost
 * unquoted parenthesised group to " 1 " or " 0 " again and again, and evaluates what is left as
 * one chain. ChainEvaluator turns a chain into result digits alternating with operator letters and
 * folds them left to right, with no precedence. ShapeOfCondition repeats the grouping without
 * reading values, to find unbalanced quotes and parentheses.
 */
#include "core/condition.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::core {

namespace {

constexpr std::string_view kSyntaxError = "Syntax error (Exp1)";

bool IsLogical(std::string_view w) { return w == "and" || w == "or" || w == "xor" || w == "&&" || w == "||"; }

bool IsComparison(char c) { return c == '!' || c == '<' || c == '=' || c == '>'; }

// Whether position i of the text lies inside a double-quoted stretch.
std::vector<bool> QuotedMap(const std::string& text) {
    // Quote characters themselves stay false. In a "(b)" the parentheses are marked, so a ( or )
    // inside a quoted text is not read as grouping.
    std::vector<bool> quoted(text.size(), false);
    bool in = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            in = !in;
            continue;
        }
        quoted[i] = in;
    }
    return quoted;
}

// "&" and "|" separate words, so "&&" and "||" could never be met as the
// operators they are meant to be; they read as and and or.
std::string SpellOutSignOperators(const std::string& text) {
    const std::vector<bool> quoted = QuotedMap(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both characters must lie outside quotes. The operator is padded with blanks, so a&&b
        // becomes three words.
        if (!quoted[i] && i + 1 < text.size() && !quoted[i + 1]) {
            if (text[i] == '&' && text[i + 1] == '&') {
                out += " and ";
                ++i;
                continue;
            }
            if (text[i] == '|' && text[i + 1] == '|') {
                out += " or ";
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

class ChainEvaluator {
public:
    explicit ChainEvaluator(Substitution& s) : s_(s), script_(s.Script()) {}

    // Steps of one chain (no parentheses left in it). False with `failed`
    // set after a syntax error.
    bool Evaluate(std::string text, bool& failed) {
        // Word 0 is the command word ("exp" for a group) and word 1 the first operand. After each
        // clause the text restarts at the logical word, which takes word 0's place, so word 2 is
        // again the next operator.
        LowerInPlace(text);
        std::string acc;
        for (;;) {
            text = ReplaceTextReferences(text);
            std::string w2 = Word(text, 2);
            if (w2.empty()) {
                std::erase(text, '"');
                w2 = Word(text, 2);
            }
            // An operand followed by a logical word, such as the 1 or 0 left by a reduced group,
            // is taken as it stands, together with the operator's first letter: a, o, x, & or |.
            if (IsLogical(w2)) {
                acc += s_.Param(text, 1);
                acc.push_back(w2.front());
                text = Word(text, -2);
                continue;
            }
            if (w2.empty()) {
                acc += s_.Param(text, 1);
                break;
            }
            int used = 0;
            // A word 2 starting with !, <, = or > makes a three-word comparison; anything else is
            // read as a pixel colour clause.
            const bool result = IsComparison(w2.front()) ? Compare(text, used) : ColourClause(text, used);
            acc.push_back(result ? '1' : '0');
            text = WordsFrom(text, used + 1);
            const std::string next = Word(text, 0);
            if (next.empty()) break;
            // The first letter of any next word is stored before the check, so a stray word
            // reaches Accumulate. For "exp 1 = 1 2", acc becomes "12", and the unknown operator 2
            // raises the syntax error.
            acc.push_back(next.front());
            if (!IsLogical(next)) break;
        }
        return Accumulate(acc, failed);
    }

private:
    // Arrays with an index and string variables become their values in
    // double quotes, so a value with blanks stays one word. Numeric
    // variables come with the words.
    std::string ReplaceTextReferences(const std::string& text) {
        if (text.find_first_of("$%") == std::string::npos) return text;
        std::string out;
        bool quoted = false;
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '"') quoted = !quoted;
            // An unquoted array reference runs from % up to the first ] and becomes the value
            // Substitution gives for it, in double quotes.
            if (!quoted && c == '%' && i + 1 < text.size() && IsWordChar(text[i + 1])) {
                const std::size_t close = text.find(']', i);
                if (close != std::string::npos) {
                    const std::string ref = text.substr(i, close + 1 - i);
                    out += '"' + s_.Param("supvaronly " + ref, -1) + '"';
                    i = close + 1;
                    continue;
                }
            }
            if (!quoted && c == '$' && i + 1 < text.size() && IsWordChar(text[i + 1])) {
                std::size_t end = i + 1;
                while (end < text.size() && IsWordChar(text[end]) && text[end] != '(' && text[end] != ')') ++end;
                const std::string ref = text.substr(i, end - i);
                const std::string value = s_.Param("supvaronly " + ref, -1);
                // When Substitution hands the reference back unchanged, it stays bare. Any other
                // value is quoted so its blanks do not split it into words.
                out += value == ref ? ref : '"' + value + '"';
                i = end;
                continue;
            }
            out.push_back(c);
            ++i;
        }
        return out;
    }

    static std::string WordsFrom(const std::string& text, int first) {
        std::string out;
        for (int n = first;; ++n) {
            const std::string_view w = WordView(text, n);
            if (w.empty()) break;
            if (!out.empty()) out.push_back(' ');
            out.append(w);
        }
        return out;
    }

    bool Compare(const std::string& text, int& used) {
        used = 3;
        const std::string a = s_.Param(text, 1);
        const std::string op = Word(text, 2);
        const std::string b = s_.Param(text, 3);
        // An operand that still starts with % after substitution throws ConvertError.
        for (const std::string* operand : {&a, &b})
            if (!operand->empty() && operand->front() == '%') throw ConvertError(*operand);
        const auto ia = ToInt(a);
        const auto ib = ToInt(b);
        // Two integers compare as numbers, and any operator not listed means not equal. So 10 < 9
        // is false here, though as texts "10" sorts before "9".
        if (ia && ib) {
            if (op == "<") return *ia < *ib;
            if (op == ">") return *ia > *ib;
            if (op == "<=") return *ia <= *ib;
            if (op == ">=") return *ia >= *ib;
            if (op == "=" || op == "==") return *ia == *ib;
            return *ia != *ib;
        }
        const std::string la = Lower(a);
        const std::string lb = Lower(b);
        // Byte order: compare as unsigned characters.
        const auto less = [](const std::string& x, const std::string& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
        };
        if (op == "<") return less(la, lb);
        if (op == ">") return less(lb, la);
        // For texts, with case ignored, <= means a contains b and >= means b contains a: "sword of
        // fire" <= "fire" is true.
        if (op == "<=") return la.find(lb) != std::string::npos;
        if (op == ">=") return lb.find(la) != std::string::npos;
        if (op == "=" || op == "==") return la == lb;
        return la != lb;
    }

    // x y c, x y c1 c2 (a range), or x y c abs.
    bool ColourClause(std::string text, int& used) {
        // x and y are relative to the client area of the script's work window, unless word 4 is
        // abs, which takes them as a screen point.
        std::erase(text, '"');
        const std::int32_t x = StrToInt(s_.Param(text, 1));
        const std::int32_t y = StrToInt(s_.Param(text, 2));
        const std::string w4 = Lower(s_.Param(text, 4));
        platform::Platform& p = script_.Platform();
        if (w4 == "abs") {
            used = 4;
            return ReadPixel({x, y}) == StrToInt(s_.Param(text, 3));
        }
        const auto screen = p.windows->ClientToScreen(script_.LineWorkWindow.load(), {x, y});
        // A point that cannot be translated or read gives -1, which fails the range test below.
        const std::int64_t colour = screen ? ReadPixel(*screen) : -1;
        // With no fourth word, or a logical one, the clause is a three-word test for one exact
        // colour.
        if (w4.empty() || IsLogical(w4)) {
            used = 3;
            return colour == StrToInt(s_.Param(text, 3));
        }
        used = 4;
        const auto c1 = static_cast<platform::Colour>(StrToInt(s_.Param(text, 3)));
        const auto c2 = static_cast<platform::Colour>(StrToInt(s_.Param(text, 4)));
        if (colour < 0) return false;
        const auto c = static_cast<platform::Colour>(colour);
        auto within = [c](platform::Colour lo, platform::Colour hi) {
            return platform::RedOf(lo) <= platform::RedOf(c) && platform::RedOf(c) <= platform::RedOf(hi) &&
                   platform::GreenOf(lo) <= platform::GreenOf(c) && platform::GreenOf(c) <= platform::GreenOf(hi) &&
                   platform::BlueOf(lo) <= platform::BlueOf(c) && platform::BlueOf(c) <= platform::BlueOf(hi);
        };
        // The bounds may come in either order, but one order must hold for all three channels.
        // Bounds with red 10 and 20 accept red 15 only if green and blue also fit the same way
        // round.
        return within(c1, c2) || within(c2, c1);
    }

    // The colour at a screen point, -1 when it cannot be read.
    std::int64_t ReadPixel(platform::Point screen) {
        const auto colour = script_.Platform().screen->Pixel(screen);
        // The log line is written only when both the script's logging and the engine's
        // colour-error option are on.
        if (!colour) {
            if (script_.Logging.load() && script_.Engine().Options().logColourErrors.load())
                script_.Host().Log(script_, "pixel not found");
            return -1;
        }
        return *colour;
    }

    // Folds left to right without precedence. An acc of 1a0o1 (1 and 0 or 1) runs e through 1, 0,
    // 1 to true, while 1 or 0 and 0 ends false. A trailing operator with no value after it reads
    // that value as false.
    bool Accumulate(const std::string& acc, bool& failed) {
        bool e = !acc.empty() && acc[0] == '1';
        for (std::size_t i = 0; i + 1 < acc.size(); i += 2) {
            const char op = acc[i + 1];
            const bool value = i + 2 < acc.size() && acc[i + 2] == '1';
            if (op == 'a' || op == '&') e = e && value;
            else if (op == 'o' || op == '|') e = e || value;
            else if (op == 'x') e = e != value;
            else {
                script_.Host().ShowErrorBox(kSyntaxError);
                script_.StopWithError();
                failed = true;
                return false;
            }
        }
        return e;
    }

    Substitution& s_;
    TScanThread& script_;
};

}  // namespace

std::optional<ConditionGroup> NextConditionGroup(const std::string& text) {
    // Parentheses inside quoted texts (a message read from the client) are
    // text, not groups.
    const std::vector<bool> quoted = QuotedMap(text);
    std::size_t close = std::string::npos;
    // Returns none when no unquoted ) exists, and an open of npos for a ) with no ( before it. A (
    // without any ) is not caught here.
    for (std::size_t i = 0; i < text.size() && close == std::string::npos; ++i)
        if (text[i] == ')' && !quoted[i]) close = i;
    if (close == std::string::npos) return std::nullopt;
    std::size_t open = std::string::npos;
    for (std::size_t i = close; i-- > 0;)
        if (text[i] == '(' && !quoted[i]) {
            open = i;
            break;
        }
    return ConditionGroup{open, close};
}

bool Condition(Substitution& substitution, std::string_view line) {
    TScanThread& script = substitution.Script();
    // A stop requested while substituting ends the condition as false.
    std::string text = substitution.Param("supoponly " + std::string(line), -1);
    if (script.StopRequested()) return false;
    text = SpellOutSignOperators(text);

    ChainEvaluator chain(substitution);
    // Groups, innermost first: the first ")" and the nearest "(" before it.
    while (const auto group = NextConditionGroup(text)) {
        // A ) with no ( shows message text 465 and stops the script.
        if (group->open == std::string::npos) {
            script.Host().ShowErrorBox(Text(465));
            script.StopWithError();
            return false;
        }
        bool failed = false;
        // The group's inside gets "exp " as its word 0, as Evaluate expects. The blank-padded
        // result keeps it a separate word in the rest.
        const bool value = chain.Evaluate("exp " + text.substr(group->open + 1, group->close - group->open - 1), failed);
        if (failed) return false;
        text.replace(group->open, group->close - group->open + 1, value ? " 1 " : " 0 ");
    }
    bool failed = false;
    // Any ( left without a ) is still in the text evaluated here.
    return chain.Evaluate(text, failed);
}

ConditionShape ShapeOfCondition(std::string_view line) {
    ConditionShape shape;
    // What the pre-pass of Condition leaves of a line that names no value.
    std::string text = SpellOutSignOperators(std::string(WordView("supoponly " + std::string(line), -1)));
    shape.oddQuotes = std::count(text.begin(), text.end(), '"') % 2 == 1;
    // Groups become " 1 " without any value being read, so only the structure is checked.
    while (const auto group = NextConditionGroup(text)) {
        if (group->open == std::string::npos) {
            shape.closeWithoutOpen = true;
            return shape;
        }
        text.replace(group->open, group->close - group->open + 1, " 1 ");
    }
    const std::vector<bool> quoted = QuotedMap(text);
    // Any unquoted ( that survives the group removal has no ).
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '(' && !quoted[i]) shape.openWithoutClose = true;
    return shape;
}

}  // namespace dravnik::core
