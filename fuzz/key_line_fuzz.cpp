// Key lines and key strings come straight from scripts: whatever follows
// send, post, send217, send_up, say or sendex must end as keys, text or a
// silently dropped key string, never a crash, a hang or a key left held by
// a repeater. The first byte picks the statement, the rest is its line.
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "core/errors.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "fuzz/script_fuzz.h"

namespace {

// Numbers are delays, and the fake clock ticks one millisecond per poll: a
// long run of digits would only make the fuzzer slow, not find anything.
bool HasLongNumber(std::string_view text) {
    std::size_t run = 0;
    for (const char c : text) {
        run = std::isxdigit(static_cast<unsigned char>(c)) || c == '$' || c == 'x' || c == 'X' ? run + 1 : 0;
        if (run > 3) return true;
    }
    return false;
}

// A number can also come from a value ("send F1 timer" waits as long as
// the timer says). Such a wait is what the script asked for, so a watchdog
// stops the script after half a second of real time, as the user would;
// only a loop that ignores the stop then runs into libFuzzer's timeout.
using Clock = std::chrono::steady_clock;
std::atomic<Clock::rep> deadline{0};

void StartWatchdog(dravnik::core::TScanThread& script) {
    static const bool started = [&script] {
        std::thread([&script] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const Clock::rep d = deadline.load();
                if (d != 0 && Clock::now().time_since_epoch().count() > d) script.RequestStop();
            }
        }).detach();
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik;
    if (size < 1 || size > 1024) return 0;
    static constexpr const char* kWords[] = {"send", "post", "send217", "send_up", "say", "sendex"};
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (HasLongNumber(rest)) return 0;
    const std::string line = std::string(kWords[data[0] % std::size(kWords)]) + " " + std::string(rest);

    auto& world = fuzz::ScriptWorld::Get();
    core::TScanThread& script = *world.s0;
    StartWatchdog(script);
    deadline = (Clock::now() + std::chrono::milliseconds(500)).time_since_epoch().count();
    script.StartOnCallingThread();
    script.Bind(world.platform.windows.Find("Ultima Online", nullptr));
    const std::string word = core::StatementWord(line);
    const core::StatementHandler handler = world.engine.Statements().Find(core::LookupStatement(word));
    if (!handler) __builtin_trap();
    core::Substitution substitution(script);
    int index = 0;
    core::Exec x{script, substitution, nullptr, line, index};
    script.commandWord = word;
    try {
        handler(x);
    } catch (const core::ScriptError&) {
    }
    deadline = 0;
    // Only send_down holds keys.
    if (script.keyRepeaters.Held() != 0) __builtin_trap();
    // Every layout switched for text is switched back.
    if (world.platform.input.activeLayout != 0) __builtin_trap();
    world.platform.windows.ClearMessages();
    world.platform.input.ClearEvents();
    world.host.messages.clear();
    world.host.errorBoxes.clear();
    return 0;
}
