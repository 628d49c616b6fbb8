// Getting the user's attention: alarm plays a sound, hint shows a small
// floating window for four seconds.
#include <string>

#include "actions/statements.h"
#include "core/codepage.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::actions {

using core::Exec;

namespace {

// The line after its statement word and one separator.
std::string RawRest(const std::string& line) {
    int position = 0;
    const std::string_view w = core::WordView(line, 0, &position);
    if (position == 0) return {};
    const std::size_t after = static_cast<std::size_t>(position - 1) + w.size() + 1;
    return after < line.size() ? line.substr(after) : std::string();
}

// alarm [file]: the file, or the program's own sound when there is none or
// it cannot be played. Waits until the sound has played.
void Alarm(Exec& x) {
    platform::SoundService& sound = *x.script.Platform().sound;
    const std::string file = core::Trim(x.Param(-1));
    if (!file.empty() && sound.PlayFile(file)) return;
    sound.PlayAlert();
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

// hint text, or hint (size colour left top right bottom (text)).
void Hint(Exec& x) {
    const std::string rest = core::Trim(RawRest(x.line));
    core::HintRequest hint;
    std::string text = rest;
    bool grouped = false;
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
        const std::string inner = rest.substr(1, rest.size() - 2);
        // The last balanced group holds the text.
        const std::size_t close = inner.rfind(')');
        if (close != std::string::npos) {
            int depth = 0;
            std::size_t open = std::string::npos;
            for (std::size_t i = close + 1; i-- > 0;) {
                if (inner[i] == ')') ++depth;
                else if (inner[i] == '(' && --depth == 0) {
                    open = i;
                    break;
                }
            }
            if (open != std::string::npos) {
                grouped = true;
                text = inner.substr(open + 1, close - open - 1);
                const std::string numbers = "calc " + inner.substr(0, open);
                int* fields[] = {&hint.fontSize, &hint.fontColour, &hint.left, &hint.top, &hint.right, &hint.bottom};
                for (int i = 0; i < 6; ++i)
                    *fields[i] = core::ToInt(x.substitution.Param(numbers, i + 1)).value_or(-1);
            }
        }
    }
    hint.text = x.substitution.Param("calc " + (grouped ? core::Trim(text) : text), -1);
    ReplaceAll(hint.text, "/n", "\n");
    ReplaceAll(hint.text, "|", "\n");
    hint.text = core::Cp1251ToUtf8(hint.text);
    x.script.Host().ShowScriptHint(x.script, hint);
}

}  // namespace

void RegisterAlertStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Alarm, Alarm);
    r.Register(core::Stmt::Hint, Hint);
}

}  // namespace dravnik::actions
