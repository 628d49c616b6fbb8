#include "app/console_host.h"

#include <iostream>

#include "core/codepage.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::app {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        std::size_t end = i;
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = i + 1;
    }
    if (start < text.size()) {
        std::string_view last = text.substr(start);
        if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
        lines.emplace_back(last);
    }
    return lines;
}

void ConsoleHost::Write(std::FILE* stream, std::string_view text) {
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

bool ConsoleHost::ShowMessage(core::TScanThread& script, std::string_view text) {
    Write(err_, "[" + script.ScriptName() + "] " + std::string(text));
    return messagesStop_;
}

void ConsoleHost::ShowErrorBox(std::string_view text) { Write(err_, "[error] " + std::string(text)); }

void ConsoleHost::Log(core::TScanThread&, std::string_view text) { Write(out_, text); }

void ConsoleHost::LogNotice(std::string_view text) { Write(out_, text); }

void ConsoleHost::ShowHint(std::string_view text, std::uint32_t) { Write(err_, "[hint] " + std::string(text)); }

void ConsoleHost::ShowScriptHint(core::TScanThread&, const core::HintRequest& hint) {
    Write(err_, "[hint] " + hint.text);
}

void ConsoleHost::PassCompleted(core::TScanThread& script) {
    if (script.isProcedure || script.Slot() != 0 || passLimit_ <= 0) return;
    if (++passes_ >= passLimit_) script.RequestStop();
}

std::optional<std::string> ConsoleHost::Prompt(core::TScanThread&, std::string_view items, core::PromptKind, int) {
    // The items are the script's own text.
    Write(err_, "[prompt] " + core::Cp1251ToUtf8(items));
    std::string answer;
    if (!std::getline(std::cin, answer)) return std::string();
    return core::Utf8ToCp1251(answer);
}

bool ConsoleHost::LoadInto(int slot, std::string_view file, std::string* error) {
    if (!engine_) return false;
    const auto data = platform_.files->ReadAll(file);
    if (!data) {
        if (error) *error = "cannot read " + core::Cp1251ToUtf8(file);
        return false;
    }
    auto script = engine_->Script(slot);
    if (!script) script = engine_->CreateScript(slot);
    script->SetLines(SplitLines(*data));
    script->SetScriptFileName(std::string(file));
    script->SetLineDelay(engine_->Options().LineDelayField());
    return true;
}

bool ConsoleHost::LoadScript(core::TScanThread&, std::string_view slotText, std::string_view file) {
    const auto slot = core::ToInt(slotText);
    if (!slot || *slot < 0 || *slot >= core::ScriptEngine::kSlots) return false;
    std::string error;
    if (!LoadInto(*slot, file, &error)) Write(err_, "[load_script] " + error);
    return true;
}

std::vector<core::TabInfo> ConsoleHost::Tabs() {
    std::vector<core::TabInfo> tabs;
    if (!engine_) return tabs;
    for (int slot = 0; slot < core::ScriptEngine::kSlots; ++slot) {
        if (auto s = engine_->Script(slot)) {
            const std::string path = s->ScriptFileName();
            const std::size_t sep = path.find_last_of("\\/");
            tabs.push_back({slot, sep == std::string::npos ? path : path.substr(sep + 1)});
        }
    }
    return tabs;
}

}  // namespace dravnik::app
