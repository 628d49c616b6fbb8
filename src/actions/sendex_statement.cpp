// sendex keys: synthesized keyboard input for whatever window has the
// focus, from a key string: @ ^ ~ hold Alt, Ctrl or Shift for the next key,
// {name} is a key of the key name table, any other character the key that
// types it.
#include <cstdint>
#include <string>

#include "actions/key_input.h"
#include "actions/key_names.h"
#include "actions/statements.h"
#include "core/script_engine.h"
#include "platform/messages.h"

namespace dravnik::actions {

using core::Exec;
namespace vk = platform::vk;

namespace {

// Shift goes down with its own scan code, as the keyboard sends it.
constexpr std::uint16_t kShiftScan = 42;

class KeyPresser {
public:
    explicit KeyPresser(platform::Platform& p) : input_(*p.input), time_(*p.time) {}

    void Modifier(std::uint8_t key, bool down) {
        const std::uint16_t scan = key == vk::kShift ? kShiftScan
                                                     : static_cast<std::uint16_t>(input_.MapKey(key, kMapVkToScan));
        input_.KeyEvent(key, scan, down, false);
    }

    // A key with the modifiers of its shift state around it.
    void Press(std::uint16_t keyCode, bool extended) {
        const auto key = static_cast<std::uint8_t>(keyCode & 0xFF);
        const auto scan = static_cast<std::uint16_t>(input_.MapKey(key, kMapVkToScan));
        if (keyCode & kWithShift) Modifier(vk::kShift, true);
        if (keyCode & kWithCtrl) Modifier(vk::kControl, true);
        if (keyCode & kWithAlt) Modifier(vk::kMenu, true);
        input_.KeyEvent(key, scan, true, extended);
        time_.Sleep(1);
        input_.KeyEvent(key, scan, false, extended);
        if (keyCode & kWithShift) Modifier(vk::kShift, false);
        if (keyCode & kWithCtrl) Modifier(vk::kControl, false);
        if (keyCode & kWithAlt) Modifier(vk::kMenu, false);
    }

private:
    platform::InputService& input_;
    platform::TimeService& time_;
};

// Blanks inside the braces make a key name a word of its own while values
// are substituted; they go again afterwards.
std::string SpaceBraces(std::string_view line) {
    std::string out;
    for (const char c : line) {
        if (c == '}') out += ' ';
        out += c;
        if (c == '{') out += ' ';
    }
    return out;
}

std::string UnspaceBraces(std::string_view keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == ' ' && i + 1 < keys.size() && keys[i + 1] == '}') continue;
        out += keys[i];
        if (keys[i] == '{' && i + 1 < keys.size() && keys[i + 1] == ' ') ++i;
    }
    return out;
}

void Sendex(Exec& x) {
    core::TScanThread& script = x.script;
    platform::Platform& p = script.Platform();
    platform::InputService& input = *p.input;
    p.time->Sleep(1);
    const std::string keys = UnspaceBraces(x.substitution.Param(SpaceBraces(x.line), -1));
    if (keys.empty()) {
        // Nothing to send: every modifier an earlier key string left down goes up.
        ReleaseTypingModifiers(input, kWithShift | kWithCtrl | kWithAlt);
        return;
    }

    KeyPresser presser(p);
    LayoutSwitcher layouts(input);
    const int delay = script.sendExDelay;
    bool alt = false, ctrl = false, shift = false;  // held for the next key
    const auto releaseMarked = [&] {
        if (alt) presser.Modifier(vk::kMenu, false);
        if (ctrl) presser.Modifier(vk::kControl, false);
        if (shift) presser.Modifier(vk::kShift, false);
        alt = ctrl = shift = false;
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        std::uint16_t keyCode;
        if (c == '@' || c == '^' || c == '~') {
            const std::uint8_t modifier = c == '@' ? vk::kMenu : c == '^' ? vk::kControl : vk::kShift;
            presser.Modifier(modifier, true);
            (c == '@' ? alt : c == '^' ? ctrl : shift) = true;
            continue;
        }
        if (c == '{') {
            // "Invalid token" (an unknown name, or a "{" that no "}" closes):
            // the rest of the string is not sent, and what @ ^ ~ pressed
            // stays down until a sendex without keys.
            const std::size_t close = keys.find('}', i + 1);
            if (close == std::string::npos) return;
            const int entry = FindKeyName(std::string_view(keys).substr(i + 1, close - i - 1));
            if (entry < 0) return;
            keyCode = KeyNames()[static_cast<std::size_t>(entry)].code;
            i = close;
        } else {
            const std::optional<std::uint16_t> key = layouts.KeyFor(c);
            if (!key) {
                // No layout has a key for it: nothing is pressed, but the
                // modifiers held for it go up, as after any key.
                releaseMarked();
                if (script.StopRequested()) return;
                continue;
            }
            keyCode = *key;
        }
        presser.Press(keyCode, shift);
        releaseMarked();
        if (delay > 0) script.Sleep(static_cast<std::uint32_t>(delay));
        if (script.StopRequested()) return;
    }
}

}  // namespace

void RegisterSendexStatement(core::StatementRegistry& r) { r.Register(core::Stmt::Sendex, Sendex); }

}  // namespace dravnik::actions
