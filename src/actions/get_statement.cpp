// get: fetches a value from outside the script into variables. The words of
// a get line are taken as written; each form substitutes its own values by
// reading "calc " + text.
#include <array>
#include <string>
#include <vector>

#include "actions/clipboard_access.h"
#include "actions/statements.h"
#include "actions/variable_target.h"
#include "core/errors.h"
#include "core/lexer.h"
#include "core/point_colour.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/values.h"

namespace dravnik::actions {

using core::Exec;

namespace {

void BadTarget(Exec& x) { x.Error("(" + std::to_string(x.index) + std::string(core::Text(442))); }

// The rest of the line from word n, substituted as "calc " + text.
std::string CalcRest(Exec& x, int n) { return x.substitution.Param("calc " + core::Word(x.line, -n), -1); }

// Brackets, commas and full stops count as blanks for number and word.
std::string Blanked(std::string text) {
    for (char& c : text)
        if (c == '(' || c == ')' || c == ',' || c == '.' || c == '[' || c == ']') c = ' ';
    return text;
}

std::vector<std::string> WordsOf(const std::string& text) { return core::ArgumentWords(text); }
std::string WordAt(const std::vector<std::string>& w, std::size_t i) { return i < w.size() ? w[i] : std::string(); }

// mouse_pos x y [abs]: client coordinates of the work window unless abs.
void MousePos(Exec& x) {
    const std::string xs = x.Word(2);
    const std::string ys = x.Word(3);
    if (!IsReference(xs) || !IsReference(ys)) return BadTarget(x);
    platform::Platform& p = x.script.Platform();
    auto at = p.input->CursorPos();
    if (at && !core::EqualsNoCase(x.Word(4), "abs")) at = p.windows->ScreenToClient(x.script.Binding().window, *at);
    const platform::Point point = at.value_or(platform::Point{-1, -1});
    AssignReference(x, xs, point.x);
    AssignReference(x, ys, point.y);
}

// color var x y [handle] [abs]: an unsigned colour; a failed read stores
// 4294967295.
void Colour(Exec& x) {
    const std::string target = x.Word(2);
    if (!IsReference(target)) return BadTarget(x);
    const auto w = WordsOf(CalcRest(x, 3));
    const std::int32_t px = core::StrToInt(WordAt(w, 0));
    const std::int32_t py = core::StrToInt(WordAt(w, 1));
    const auto handle = core::ToInt(WordAt(w, 2));
    const bool abs = core::EqualsNoCase(WordAt(w, 2), "abs") || core::EqualsNoCase(WordAt(w, 3), "abs");
    const platform::Hwnd h = handle && *handle > 0 ? static_cast<platform::Hwnd>(*handle) : 0;
    const std::int64_t colour = core::ReadPointColour(x.script, px, py, h, abs, {});
    AssignReference(x, target, colour < 0 ? std::int64_t{4294967295} : colour);
}

// A word that may be hexadecimal without its "0x": two characters or more,
// the second no "x", the first "0" or a letter from A to F.
std::optional<std::int32_t> NumberOf(const std::string& word) {
    const char first = static_cast<char>(core::ToLower(word.empty() ? ' ' : word[0]));
    if (word.size() >= 2 && core::ToLower(word[1]) != 'x' && (first == '0' || (first >= 'a' && first <= 'f')))
        return core::ToInt("0x" + word);
    return core::ToInt(word);
}

// number value position text: the first integer among the words and its
// number; -1 and the word count when there is none.
void Number(Exec& x) {
    const std::string valueVar = x.Word(2);
    const std::string positionVar = x.Word(3);
    if (!IsReference(valueVar) || !IsReference(positionVar)) return BadTarget(x);
    const auto w = WordsOf(Blanked(CalcRest(x, 4)));
    std::int64_t value = -1;
    std::size_t position = w.size();
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (const auto n = NumberOf(w[i])) {
            value = *n;
            position = i + 1;
            break;
        }
    }
    AssignReference(x, valueVar, value);
    AssignReference(x, positionVar, static_cast<std::int64_t>(position));
}

// word $var n text: the n-th word after n; for a negative n the text from
// word |n| + 1 to the end; nothing for 0.
void WordForm(Exec& x) {
    const std::string target = x.Word(2);
    if (!IsReference(target, "$")) return BadTarget(x);
    const std::string text = Blanked(CalcRest(x, 3));
    const std::int32_t n = core::StrToInt(core::Word(text, 0));
    std::string result;
    if (n > 0) result = core::Word(text, n);
    else if (n < 0 && n > -100000) result = core::Word(text, n - 1);
    AssignReference(x, target, result);
}

void Clipboard(Exec& x) {
    const std::string target = x.Word(2);
    if (!IsReference(target, "$%")) return BadTarget(x);
    const std::string text = ReadClipboard(x.script).value_or(std::string());
    x.script.errorlevel = static_cast<std::int32_t>(text.size());
    if (target[0] == '$') {
        AssignReference(x, target, text);
        return;
    }
    const VariableTarget t = ParseTarget(target);
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) return BadTarget(x);
    core::ArrayRow row = WordsOf(x.substitution.Param("calc " + text, -1));
    row.emplace_back();
    store->SetArraySize(t.name, 0, 0)->Assign({std::move(row)});
}

// scripts %array: per tab its slot, file and state.
void Scripts(Exec& x) {
    const std::string target = x.Word(2);
    if (!IsReference(target, "%")) return BadTarget(x);
    const VariableTarget t = ParseTarget(target);
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, t, keep);
    if (!store || t.name.empty()) return BadTarget(x);
    std::vector<core::ArrayRow> rows;
    for (const core::TabInfo& tab : x.script.Host().Tabs()) {
        const auto s = x.script.Engine().Script(tab.slot);
        // The states are spelled as scripts have always compared them.
        const char* state = "stoped";
        if (s && !s->StopRequested()) state = s->IsPaused() ? "paused" : s->IsRunning() ? "runing" : "stoped";
        rows.push_back({std::to_string(tab.slot), tab.fileName, state});
    }
    store->SetArraySize(t.name, 0, 0)->Assign(std::move(rows));
}

// windowpos handle x y w h [code]: the window's rectangle; the code (0 for
// success) goes to errorlevel and to the seventh word when it is a variable.
void WindowPos(Exec& x) {
    static constexpr std::array<const char*, 5> kMessages{
        "", "'width' or 'height' not recognized", "'x' or 'y' not recognized", "windowpos false",
        "handle not recognized"};
    int code = 0;
    const auto given = core::ToInt(core::Word(x.substitution.Param("calc " + x.Word(2), -1), 0));
    platform::Rect rect{};
    if (!given) {
        code = 4;
    } else {
        const platform::Hwnd h = *given ? static_cast<platform::Hwnd>(*given) : x.script.LineWorkWindow.load();
        if (const auto r = x.script.Platform().windows->WindowRect(h)) rect = *r;
        else code = 3;
        if (IsReference(x.Word(3)) && IsReference(x.Word(4))) {
            AssignReference(x, x.Word(3), rect.left);
            AssignReference(x, x.Word(4), rect.top);
            if (IsReference(x.Word(5)) && IsReference(x.Word(6))) {
                AssignReference(x, x.Word(5), rect.Width());
                AssignReference(x, x.Word(6), rect.Height());
            } else if (!code) {
                code = 1;
            }
        } else if (!code) {
            code = 2;
        }
    }
    if (code > 0) x.script.Host().Log(x.script, kMessages[static_cast<std::size_t>(code)]);
    x.script.errorlevel = code;
    if (IsReference(x.Word(7))) AssignReference(x, x.Word(7), code);
}

// easyuo*name var: a value the EasyUO macro tool keeps in the registry.
void EasyUo(Exec& x) {
    const std::string target = x.Word(2);
    if (!IsReference(target)) return BadTarget(x);
    const std::string word = x.Word(1);
    const std::string name = core::Word(x.substitution.Param("calc " + word.substr(7, 32), -1), 0);
    const auto value = x.script.Platform().registry->ReadString(platform::RegistryRoot::CurrentUser,
                                                                "Software\\EasyUO", name);
    AssignReference(x, target, value.value_or(std::string()));
}

struct Form {
    const char* word;
    void (*handler)(Exec&);
};

constexpr std::array kForms{
    Form{"mouse_pos", MousePos}, Form{"color", Colour},         Form{"number", Number},
    Form{"word", WordForm},      Form{"clipboard", Clipboard},  Form{"scripts", Scripts},
    Form{"windowpos", WindowPos},
};

void Get(Exec& x) {
    const std::string form = core::Lower(x.Word(1));
    if (form.compare(0, 7, "easyuo*") == 0) return EasyUo(x);
    for (const Form& f : kForms)
        if (form == f.word) return f.handler(x);
    x.Error("(" + std::to_string(x.index) + std::string(core::Text(337)));
}

}  // namespace

void RegisterGetStatement(core::StatementRegistry& r) { r.Register(core::Stmt::Get, Get); }

}  // namespace dravnik::actions
