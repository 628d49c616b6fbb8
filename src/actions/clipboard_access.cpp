#include "actions/clipboard_access.h"

#include "core/script_engine.h"

namespace dravnik::actions {

namespace {
constexpr int kAttempts = 250;
}

std::optional<std::string> ReadClipboard(core::TScanThread& script) {
    platform::Platform& p = script.Platform();
    std::string text;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        switch (p.clipboard->GetText(text)) {
            case platform::ClipboardRead::Ok: return text;
            case platform::ClipboardRead::NoText: return std::string();
            case platform::ClipboardRead::Busy: break;
        }
        // Another program holds the clipboard: try again in a moment.
        if (!script.Sleep(1)) return std::nullopt;
    }
    return std::nullopt;
}

bool WriteClipboard(core::TScanThread& script, std::string_view text) {
    platform::Platform& p = script.Platform();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (p.clipboard->SetText(text)) return true;
        if (!script.Sleep(1)) return false;
    }
    return false;
}

}  // namespace dravnik::actions
