// Telling the user: msg shows a message through the chosen output; log and
// set logging write to and control the log.
#include "actions/message_statements.h"

#include "actions/statements.h"
#include "core/codepage.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::actions {

using core::Exec;

namespace {

// The line after its statement word and one separator, inner spacing kept.
std::string AfterStatementWord(const std::string& line) {
    int position = 0;
    const std::string_view w = core::WordView(line, 0, &position);
    if (position == 0) return {};
    const std::size_t after = static_cast<std::size_t>(position - 1) + w.size() + 1;
    return after < line.size() ? line.substr(after) : std::string();
}

// Substitutes a text as a whole, keeping what comes before its first word
// (blanks, brackets, punctuation), which the rest-of-line form would drop.
std::string SubstituteKeepingLead(Exec& x, const std::string& text) {
    int position = 0;
    core::WordView(text, 0, &position);
    if (position == 0) return text;
    const std::size_t lead = static_cast<std::size_t>(position - 1);
    return text.substr(0, lead) + x.substitution.Param("calc " + text.substr(lead), -1);
}

void Msg(Exec& x) { x.script.ShowMessage(core::Cp1251ToUtf8(SubstituteKeepingLead(x, AfterStatementWord(x.line)))); }

void Log(Exec& x) {
    // "log text" runs as "set logging text".
    const std::string rest = x.line.substr(std::min(x.line.size(), x.line.find_first_not_of(" \t") + 3));
    x.Redispatch("set logging" + rest);
}

}  // namespace

void SetLogging(Exec& x) {
    core::TScanThread& s = x.script;
    const std::string word = core::Lower(x.Word(2));
    if (word == "off") {
        s.Logging = false;
        s.logCommands = false;
    } else if (word == "on") {
        s.Logging = true;
    } else if (word == "commands") {
        s.logCommands = true;
    } else if (word == "clear" || word == "clear_current") {
        s.Host().ClearLog(s, word == "clear_current");
    } else if (word == "save" || word == "save_current") {
        s.Host().SaveLog(s, word == "save_current", x.Param(-3));
    } else if (word == "open") {
        const auto left = core::ToInt(x.Param(3));
        const auto top = core::ToInt(x.Param(4));
        const auto width = core::ToInt(x.Param(5));
        const auto height = core::ToInt(x.Param(6));
        const bool place = left && top;
        const bool size = width && height;
        s.Host().OpenLogWindow(s, place ? *left : -1, place ? *top : -1, size ? *width : 279, size ? *height : 332);
    } else if (word == "close") {
        s.Host().CloseLogWindow();
    } else if (word == "mode") {
        const std::string flags = core::Lower(core::Word(x.line, -3));
        std::uint16_t mode = 0;
        if (flags.find("notime") != std::string::npos) mode |= 1;
        if (flags.find("nonumber") != std::string::npos) mode |= 2;
        if (flags.find("noscript") != std::string::npos) mode |= 4;
        if (flags.find("noline") != std::string::npos) mode |= 8;
        if (flags.find("compact") != std::string::npos) mode |= 15;
        s.LogMode = mode;
    } else {
        // Anything else is a line to write, whatever Logging says.
        const std::size_t at = core::Lower(x.line).find("logging");
        std::string text = at == std::string::npos ? std::string() : x.line.substr(at + 7);
        if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
        s.Host().Log(s, core::Cp1251ToUtf8(SubstituteKeepingLead(x, text)));
    }
}

void RegisterMessageStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Msg, Msg);
    r.Register(core::Stmt::Log, Log);
}

}  // namespace dravnik::actions
