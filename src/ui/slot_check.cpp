/*
 * Runs the core script checker over a slot's text and turns its findings into per-line notes and a
 * start confirmation. CheckOptionsOf maps the settings into checker options, and CheckLines checks
 * the lines against the engine's statements, values and, when one is loaded, the procedures slot.
 * NotesOf merges the findings per line. StartQuestion asks the user only when a finding halts the
 * script, and it remembers an accepted text by hash per slot in accepted_, so an unchanged text is
 * not asked about again.
 */
#include "ui/slot_check.h"

#include <algorithm>

#include "ui/settings.h"

namespace dravnik::ui {

namespace {

// Stops and Pauses both count as halting; GoesOn and Silent do not.
bool Halts(const core::Finding& f) { return f.severity == core::Severity::Stops || f.severity == core::Severity::Pauses; }

NoteKind KindOf(core::Severity s) {
    switch (s) {
        case core::Severity::Stops:
        case core::Severity::Pauses: return NoteKind::Halts;
        case core::Severity::GoesOn: return NoteKind::GoesOn;
        case core::Severity::Silent: return NoteKind::Silent;
    }
    // Reached only for a value outside the four enumerators.
    return NoteKind::Silent;
}

std::size_t HashOf(const std::vector<std::string>& lines) {
    std::size_t h = lines.size();
    // The result is order-sensitive and is only compared with the hash stored for the same slot.
    for (const std::string& l : lines) h = h * 1000003u ^ std::hash<std::string>{}(l);
    return h;
}

}  // namespace

core::CheckOptions CheckOptionsOf(const Settings& settings, const std::string& lineDelay) {
    core::CheckOptions o;
    // Messages count as stopping the script only when they go to a message box.
    o.messagesStop = MessageOutputOf(settings.dravnik.outputMessagesTo) == MessageOutput::MessageBox;
    o.stopOnUnknownCommand = settings.dravnik.stopUnknownCommand;
    o.lineDelay = lineDelay;
    o.emptyLinePause = settings.script.emptyLineDelay;
    return o;
}

std::vector<core::Finding> CheckLines(const core::ScriptEngine& engine, std::vector<std::string> lines,
                                      const core::CheckOptions& options) {
    const core::ScriptText text(std::move(lines), false);
    const auto procedures = engine.Script(core::ScriptEngine::kProceduresSlot);
    // The shared_ptr is held here because CheckScript receives only a raw pointer, and the
    // procedure text must outlive that call. It is null when the procedures slot has no script.
    const std::shared_ptr<const core::ScriptText> procedureLines = procedures ? procedures->Lines() : nullptr;
    return core::CheckScript(text, {engine.Statements(), engine.Values(), procedureLines.get()}, options);
}

std::vector<LineNote> NotesOf(const std::vector<core::Finding>& findings) {
    std::vector<LineNote> notes;
    for (const core::Finding& f : findings) {
        // Negative lines are clamped to 0. Only consecutive findings for the same line merge, so a
        // line that reappears after another line starts a second note.
        const auto line = static_cast<std::size_t>(std::max(f.line, 0));
        if (notes.empty() || notes.back().line != line) {
            notes.push_back({line, KindOf(f.severity), f.message});
            continue;
        }
        LineNote& n = notes.back();
        // The merged note keeps the lower of the two kinds in NoteKind's order, and its messages
        // are joined with CRLF.
        n.kind = std::min(n.kind, KindOf(f.severity));
        n.text += "\r\n" + f.message;
    }
    return notes;
}

std::string StartQuestion::Question(const std::vector<core::Finding>& findings) {
    constexpr std::size_t kListed = 10;
    std::string q = std::string(kQuestionHead) + "\r\n\r\n";
    std::size_t listed = 0, halting = 0;
    for (const core::Finding& f : findings) {
        if (!Halts(f)) continue;
        ++halting;
        // At most ten halting findings are listed; with 13, ten lines are followed by
        // kQuestionMore and "3".
        if (listed == kListed) continue;
        ++listed;
        q += std::to_string(f.line) + ": " + f.message + "\r\n";
    }
    if (halting > listed) q += kQuestionMore + std::to_string(halting - listed) + "\r\n";
    return q + "\r\n" + kQuestionTail;
}

bool StartQuestion::MayStart(int slot, const std::vector<std::string>& lines,
                             const std::vector<core::Finding>& findings, const Confirm& confirm) {
    // With no halting finding the slot starts without a question, and nothing is stored.
    if (std::none_of(findings.begin(), findings.end(), Halts)) return true;
    const std::size_t text = HashOf(lines);
    if (const auto it = accepted_.find(slot); it != accepted_.end() && it->second == text) return true;
    // A declined question stores nothing, so the user is asked again next time. An accepted one
    // replaces the slot's earlier hash.
    if (!confirm(Question(findings))) return false;
    accepted_[slot] = text;
    return true;
}

}  // namespace dravnik::ui
