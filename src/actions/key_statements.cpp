// The keyboard statements that press keys and type text in the work window
// with window messages: send (posted keys, sent text), send_down and send_up
// (a key held and repeated by a key-repeat thread), send217 (sent keys with
// their character), post (keys and text through the window manager's own
// post service) and say (characters in the say layout). Characters go out
// as UTF-16 (DeliverCharacter); keys and scan codes as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/key_input.h"
#include "actions/key_names.h"
#include "actions/statements.h"
#include "core/lexer.h"
#include "core/script_check.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/texts.h"
#include "platform/messages.h"

namespace dravnik::actions {

using core::Exec;
namespace wm = platform::wm;

namespace {

enum class KeyAction {
    Press,            // send: posted
    PressBeforeText,  // send, in a line that goes on with text: sent
    Hold,
    Release,
    Press217,
    DirectPress,
};

// A procedure holds its keys in its top-level script: they then outlive the
// procedure's thread, a send_up of the caller finds them, and they end when
// that script stops.
core::KeyRepeaters& HeldKeys(core::TScanThread& script) {
    return script.isProcedure && script.rootScript ? script.rootScript->keyRepeaters : script.keyRepeaters;
}

// The character a window's own translation makes of a posted key-down
// without modifiers held: the layout's character of the key (Enter 13, Tab
// 9, "5"); none for a key code with a shift state in its high byte (the key
// of a capital), which is no virtual key, nor for a dead key.
char16_t KeyCharacter(platform::InputService& input, std::uint16_t key) {
    if (key > 0xFF) return 0;
    const std::uint32_t character = input.MapKey(key, kMapVkToChar);
    if (character & 0x80000000u) return 0;
    return static_cast<char16_t>(character & 0xFFFFu);
}

// One key of the line, by its entry in the key name table; `next` is the
// word after it (send_down's duration).
void PressKey(Exec& x, KeyAction action, int entry, const std::string& next) {
    core::TScanThread& script = x.script;
    platform::Platform& p = script.Platform();
    platform::InputService& input = *p.input;
    platform::WindowService& windows = *p.windows;
    const platform::Hwnd w = script.LineWorkWindow.load();
    const std::uint16_t key = MessageKeyCode(input, entry);
    switch (action) {
        case KeyAction::Press:
            windows.Post(w, wm::kKeyDown, key, KeyDownLParam(input, key));
            windows.Post(w, wm::kKeyUp, key, KeyUpLParam(input, key));
            break;
        case KeyAction::PressBeforeText: {
            // The messages of the posted key, sent, with the character the
            // window's own translation of the posted key-down would have made
            // (a sent key-down is never translated).
            windows.Send(w, wm::kKeyDown, key, KeyDownLParam(input, key));
            const char16_t character = KeyCharacter(input, key);
            if (character != 0) DeliverCharacter(windows, Delivery::Send, w, character, KeyUpLParam(input, key));
            windows.Send(w, wm::kKeyUp, key, KeyUpLParam(input, key));
            break;
        }
        case KeyAction::DirectPress:
            windows.DirectPost(w, wm::kKeyDown, key, KeyDownLParam(input, key));
            windows.DirectPost(w, wm::kKeyUp, key, KeyUpLParam(input, key));
            break;
        case KeyAction::Hold: {
            windows.Post(w, wm::kKeyDown, key, KeyDownLParam(input, key));
            const std::int32_t duration = core::ToInt(next).value_or(0);
            const platform::LParam repeat = AsLParam(ScanBits(input, key) + 3);
            if (HeldKeys(script).Start(p, w, key, repeat, duration) == 0)
                script.Host().Log(script, "exceeded the number of keystrokes");
            break;
        }
        case KeyAction::Release:
            // The repeater posts the key-up itself.
            HeldKeys(script).Stop(key);
            break;
        case KeyAction::Press217: {
            // The table's own code, sent, with the character the key makes.
            const std::uint16_t code = KeyNames()[static_cast<std::size_t>(entry)].code;
            windows.Send(w, wm::kKeyDown, code, KeyDownLParam(input, code));
            const auto character = static_cast<char16_t>(input.MapKey(code, kMapVkToChar) & 0xFFFFu);
            if (character != 0) DeliverCharacter(windows, Delivery::Send, w, character, KeyUpLParam(input, code));
            windows.Send(w, wm::kKeyUp, code, KeyUpLParam(input, code));
            break;
        }
    }
}

// The keys of a send line and what follows them.
struct KeyLinePlan {
    struct Key {
        int entry;         // in the key name table
        std::string next;  // the word after it
    };
    std::vector<Key> keys;
    std::optional<std::int32_t> delay;  // one key and a number: the wait after the key
    std::string text;                   // from the first word that is no key name on
};

// Key names, each written plain or in braces, are keys one after the other;
// the first word that is no key name starts text that runs to the end of
// the line. A line of one key and a number waits that many milliseconds
// after the key.
KeyLinePlan PlanKeyLine(std::string line) {
    KeyLinePlan plan;
    const bool thirdWord = !core::WordView(line, 3).empty();
    std::string key = core::Lower(core::WordView(line, 1));
    while (!key.empty()) {
        if (key.size() > 2 && key.front() == '{' && key.back() == '}') key = key.substr(1, key.size() - 2);
        const int entry = FindKeyName(key);
        if (entry < 0) {
            plan.text = core::Word(line, -1);
            break;
        }
        plan.keys.push_back({entry, core::Word(line, 2)});
        if (!thirdWord) {
            const std::optional<std::int32_t> delay = core::ToInt(core::WordView(line, 2));
            if (delay && *delay >= 0) {
                plan.delay = *delay;
                break;
            }
        }
        // The key just taken becomes the line's first word.
        line = core::Word(line, -1);
        key = core::Lower(core::WordView(line, 1));
    }
    return plan;
}

// send and its kin: the keys of the line, then its text typed.
void KeyLine(Exec& x, KeyAction action) {
    core::TScanThread& script = x.script;
    const bool direct = action == KeyAction::DirectPress;
    std::string text = x.Param(-1);
    // "{...}" around the whole text goes, unless it holds more keys in braces.
    if (!direct && text.size() >= 2 && text.front() == '{' && text.back() == '}' &&
        text.find('{', 1) == std::string::npos)
        text = text.substr(1, text.size() - 2);
    // The text already has its values: the words are taken as they stand.
    const KeyLinePlan plan = PlanKeyLine((direct ? "post " : "send ") + text);
    // A line is typed in the order it is written. Sent text is handled at
    // once, while posted keys wait in the window's queue, so the keys of a
    // send line that goes on with text are sent as well. (post posts both,
    // send217 and say send everything; a held key repeats on its own.)
    const KeyAction keys = action == KeyAction::Press && !plan.text.empty() ? KeyAction::PressBeforeText : action;
    for (const KeyLinePlan::Key& k : plan.keys) PressKey(x, keys, k.entry, k.next);
    if (plan.delay) {
        script.WaitDelay(std::to_string(*plan.delay));
        return;
    }
    if (!plan.text.empty())
        TypeText(script.Platform(), direct ? Delivery::DirectPost : Delivery::Send, script.LineWorkWindow.load(),
                 plan.text);
}

void Send(Exec& x) { KeyLine(x, KeyAction::Press); }
void SendDown(Exec& x) { KeyLine(x, KeyAction::Hold); }
void SendUp(Exec& x) { KeyLine(x, KeyAction::Release); }
void Send217(Exec& x) { KeyLine(x, KeyAction::Press217); }
void Post(Exec& x) { KeyLine(x, KeyAction::DirectPress); }

// say text: the characters of the text and Enter, typed in the say layout.
void Say(Exec& x) {
    core::TScanThread& script = x.script;
    platform::Platform& p = script.Platform();
    platform::InputService& input = *p.input;
    const platform::Hwnd w = script.LineWorkWindow.load();
    const std::string text = x.Param(-1);
    const std::string layout = script.Engine().Options().SayLayout();
    const bool switched = !core::EqualsNoCase(input.LayoutName(), layout);
    if (switched) input.LoadLayout(layout, true);
    for (const char c : text) {
        // The scan code of the upper-case character taken as a virtual key.
        const auto asKey = static_cast<unsigned char>(core::ToUpper(c));
        const std::uint32_t scan = (input.MapKey(asKey, kMapVkToScan) & 0xFFu) << 16;
        DeliverCharacter(*p.windows, Delivery::Send, w, c, AsLParam(scan | 0xC0000001u));
    }
    DeliverCharacter(*p.windows, Delivery::Send, w, char16_t{platform::vk::kReturn}, 0);
    if (switched) input.LoadLayout("00000409", true);
}

// post_up, post_down, sendex_up and sendex_down are words of the keyword
// table without an action: they are treated as unrecognised words.
void Unrecognised(Exec& x) { x.script.ReportUnknownCommand(); }

}  // namespace

void RegisterKeyStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Send, Send);
    r.Register(core::Stmt::SendDown, SendDown);
    r.Register(core::Stmt::SendUp, SendUp);
    r.Register(core::Stmt::Send217, Send217);
    r.Register(core::Stmt::Post, Post);
    r.Register(core::Stmt::Say, Say);
    r.Register(core::Stmt::PostUp, Unrecognised);
    r.Register(core::Stmt::PostDown, Unrecognised);
    r.Register(core::Stmt::SendexUp, Unrecognised);
    r.Register(core::Stmt::SendexDown, Unrecognised);
    for (const core::Stmt s : {core::Stmt::PostUp, core::Stmt::PostDown, core::Stmt::SendexUp, core::Stmt::SendexDown})
        r.RegisterCheck(s, core::CheckUnknownWord);
}

}  // namespace dravnik::actions
