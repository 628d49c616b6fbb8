// Plugins as real DLLs under Windows: the sample plugin, WinTest.dll and the
// broken plugins are built by the project into bin/plugin-tests/Plugins,
// loaded from there, called from scripts running on their own threads, and
// unloaded. A plugin that fails to load is freed and logged; a plugin that
// crashes in a call stops only the script that called it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "actions/engine_setup.h"
#include "actions/plugins.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/texts.h"
#include "core/values.h"
#include "platform/win32/platform_win.h"

namespace dravnik {
namespace {

// Collects each message a script shows as "slot: text", under a mutex because every script runs on
// its own thread; the crash test matches the "0: " prefix this adds for slot 0.
class MessageHost : public core::ScriptHost {
public:
    bool ShowMessage(core::TScanThread& script, std::string_view text) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::to_string(script.Slot()) + ": " + std::string(text));
        return true;
    }
    // Returns a copy taken under the lock, so the test can read it while scripts keep appending.
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

// Polls pred about every millisecond until it holds; returns false once the deadline (10 s by
// default) has passed without it holding.
template <typename Pred>
bool WaitUntil(Pred pred, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Reads the counter that the test plugins' DonePlugin functions increment; SetUp removes it, so
// before any DonePlugin has run the test expects it to read "".
std::string DoneCount() {
    char text[16] = "";
    GetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", text, sizeof text);
    return text;
}

class PluginsWin : public ::testing::Test {
protected:
    // Both stray files are written before Load so that the loader meets them in the folder:
    // readme.txt gives no notice, and NotALibrary.dll gives "Load failed".
    void SetUp() override {
        core::SetLanguageBase(core::kEnglish);
        folder = platform.Get().files->ProgramFolder() + "plugin-tests\\Plugins";
        // Not a library: never loaded.
        std::ofstream(folder + "\\readme.txt") << "not a plugin\n";
        // Named like one, but no library: loading fails.
        std::ofstream(folder + "\\NotALibrary.dll") << "not a plugin either\n";
        // Removed before Load, so the counter counts only calls made after this point, including
        // any DonePlugin that runs while a broken plugin is being rejected.
        SetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", nullptr);
        // Each notice of the loader is kept in notices, which the first test compares after
        // sorting.
        manager.Load(folder, 0, [this](std::string_view t) { notices.emplace_back(t); });
    }
    // Scripts are shut down before the libraries are unloaded, so no script is still running when
    // its plugin code is freed; Unload also runs here after the test that already unloaded.
    void TearDown() override {
        engine.ShutdownAll();
        manager.Unload();
        core::SetLanguageBase(core::kNoLanguage);
    }

    std::shared_ptr<core::TScanThread> Script(int slot) {
        auto s = engine.CreateScript(slot);
        s->StartOnCallingThread();
        return s;
    }
    static void Start(core::TScanThread& s, std::vector<std::string> lines) {
        s.SetLines(std::move(lines));
        s.SetLineDelay("0");
        s.Start();
    }
    // A script that stopped on a plugin fault is both not running and suspended; the crash test
    // waits for this state.
    static bool Ended(core::TScanThread& s) { return !s.IsRunning() && s.IsSuspended(); }

    platform::win32::Win32Platform platform;
    client::ClientProfiles profiles;
    MessageHost host;
    // engine and manager are references into ready, so they must stay declared after it.
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    core::ScriptEngine& engine = ready.Scripts();
    actions::PluginManager& manager = ready.Plugins();
    std::string folder;
    std::vector<std::string> notices;
};

// Sorted because the order in which the folder is listed is not fixed; readme.txt adds nothing,
// and Empty.dll's line ends with an empty reason after ". ".
TEST_F(PluginsWin, LoadsEveryLibraryOfThePluginsFolder) {
    std::sort(notices.begin(), notices.end());
    EXPECT_EQ(notices, (std::vector<std::string>{"Error loading plugin: BadNames.dll. Call 'InitPlugin' failed.",
                                                 "Error loading plugin: BadRecord.dll. Call 'InitPlugin' failed.",
                                                 "Error loading plugin: Empty.dll. ",
                                                 "Error loading plugin: InitCrash.dll. Call 'InitPlugin' failed.",
                                                 "Error loading plugin: NoInit.dll. 'InitPlugin' not found.",
                                                 "Error loading plugin: NotALibrary.dll. Load failed.",
                                                 "Plugin loaded: Sample.dll. 4 functions found",
                                                 "Plugin loaded: Underscore.dll. 1 functions found",
                                                 "Plugin loaded: WinTest.dll. 8 functions found"}));
    std::vector<std::string> words;
    for (const auto& f : engine.Values().Functions()) words.push_back(f.first);
    for (const char* word : {"sample.echo", "sample.written", "sample.window", "sample.table", "wintest.echo",
                             "wintest.crash", "wintest.overflow", "wintest.divide", "wintest.handled",
                             "wintest.garbage", "wintest.version", "wintest.missing", "underscore.function"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    // 13 = 4 from Sample.dll + 8 from WinTest.dll (Missing counts although it is not exported) + 1
    // from Underscore.dll; the rejected plugins add none.
    EXPECT_EQ(words.size(), 13u);
    // The libraries that failed are not kept loaded.
    for (const wchar_t* name : {L"BadNames.dll", L"BadRecord.dll", L"Empty.dll", L"InitCrash.dll", L"NoInit.dll"})
        EXPECT_EQ(GetModuleHandleW(name), nullptr);
}

TEST_F(PluginsWin, ScriptsCallThePluginsFunctions) {
    auto s0 = Script(0);
    s0->Vars().SetString("v", "x");
    core::Substitution sub(*s0);
    EXPECT_EQ(sub.Param("msg sample.echo($v)", 1), "x");
    EXPECT_EQ(sub.Param("msg sample.written(abc)", 1), "abc");
    EXPECT_EQ(sub.Param("msg sample.window()", -1), "0 0");
    EXPECT_EQ(sub.Param("msg wintest.echo(abc def)", -1), "abc def|abc def|0|0");
    // A fault the system handles for the plugin stays the plugin's business.
    EXPECT_EQ(sub.Param("msg wintest.handled()", -1), "handled 0");
    EXPECT_EQ(sub.Param("msg underscore.function(#i)", -1), "function(#i)");
    // No zero in the whole result buffer: at most 32762 characters count.
    EXPECT_EQ(sub.Param("msg wintest.garbage", 1), std::string(32762, 'x'));
    // The version stays where InitPlugin was told it is.
    EXPECT_EQ(sub.Param("msg wintest.version()", 1), "2.19");

    // Run on the script's own thread; pause_script holds it, so its variables can be read while it
    // waits.
    Start(*s0, {"set %t sample.table(first)", "set $w sample.echo(abc def)", "pause_script", "end_script"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    const auto table = s0->Vars().Array("t");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Rows(), (std::vector<core::ArrayRow>{{"first", "b"}, {"c", "d"}}));
    EXPECT_EQ(s0->Vars().String("w").value_or(""), "abc def");
    // None of the calls above failed, so no message was shown.
    EXPECT_TRUE(host.Messages().empty());
}

// s1 keeps incrementing #n on its own thread while s0 crashes again and again; s1 must still be
// counting afterwards.
TEST_F(PluginsWin, ACrashingPluginStopsOnlyTheScriptThatCalledIt) {
    auto s1 = Script(1);
    Start(*s1, {"set #n #n + 1"});
    // Waiting for n > 10 makes sure s1 is really running before the first crash.
    ASSERT_TRUE(WaitUntil([&] { return s1->Vars().Numeric("n").value_or(0) > 10; }));
    auto s0 = Script(0);

    struct Case {
        const char* line;
        std::string starts;
        std::string ends;
    };
    // Addresses are written with two hex digits per pointer byte: 16 zeros on 64-bit, 8 on 32-bit.
    const Case cases[] = {
        {"set $r wintest.crash(x)", "EAccessViolation Access violation at address ",
         " in module 'WinTest.dll'. Write of address " + std::string(2 * sizeof(void*), '0')},
        {"set $r wintest.divide()", "EDivByZero Division by zero", ""},
        // Named by the plugin but not exported: as a call to address 0.
        {"set $r wintest.missing()",
         "EAccessViolation Access violation at address " + std::string(2 * sizeof(void*), '0') + ". Read",
         " of address " + std::string(2 * sizeof(void*), '0')},
        // Twice: the stack's guard page must be back after the first.
        {"set $r wintest.overflow()", "EStackOverflow Stack overflow", ""},
        {"set $r wintest.overflow()", "EStackOverflow Stack overflow", ""},
    };
    // s0 is reused for each case; "wait 1000000" after the line keeps the script busy, so it can
    // only end in time through the plugin's fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = host.Messages().size();
        Start(*s0, {c.line, "wait 1000000"});
        // Both conditions are needed: a new message and s0 having stopped.
        ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() > before && Ended(*s0); }));
        const std::string message = host.Messages().back();
        // The message starts with the slot, "(0", text 479 and the exception, and ends with the
        // failing line after CR LF; the address in the middle varies, so only head and tail are
        // compared.
        const std::string head = "0: (0" + core::Text(479) + c.starts;
        const std::string tail = c.ends + "\r\n" + c.line;
        EXPECT_EQ(message.compare(0, head.size(), head), 0) << message;
        ASSERT_GE(message.size(), tail.size());
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail) << message;
        EXPECT_TRUE(s0->StoppedByError());
    }
    // n is read after all the cases; it must grow again, which shows that s1 survived every crash.
    const std::int32_t n = s1->Vars().Numeric("n").value_or(0);
    EXPECT_TRUE(WaitUntil([&] { return s1->Vars().Numeric("n").value_or(0) > n; }));
    EXPECT_TRUE(s1->IsRunning());
}

TEST_F(PluginsWin, UnloadCallsDonePluginAndFreesTheLibraries) {
    const std::wstring wintest = L"WinTest.dll";
    EXPECT_NE(GetModuleHandleW(wintest.c_str()), nullptr);
    // No DonePlugin has run before Unload.
    EXPECT_EQ(DoneCount(), "");
    manager.Unload();
    // WinTest.dll and Underscore.dll; Empty.dll was freed at once, without.
    EXPECT_EQ(DoneCount(), "2");
    EXPECT_EQ(GetModuleHandleW(wintest.c_str()), nullptr);
    // Unloading also removes every plugin function from the script values.
    EXPECT_TRUE(engine.Values().Functions().empty());
}

// The guard itself: faults in code of our own, and reads of memory a
// plugin may hand out.
TEST(LibrariesWin, GuardedCallsComeBackWithTheFault) {
    // Guarded runs the function with its argument and returns a description of the fault when it
    // faults, and nothing when it returns normally.
    platform::win32::Win32Libraries libraries;
    const auto fault = libraries.Guarded(
        [](void*) {
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
        },
        nullptr);
    ASSERT_TRUE(fault);
    // 0xC0000005 is the Windows access violation code; an access value of 1 marks a write, as in
    // the Windows exception record.
    EXPECT_EQ(fault->code, 0xC0000005u);
    EXPECT_EQ(fault->access, 1u);
    EXPECT_EQ(fault->target, 0u);
    // The faulting lambda lives in the test executable itself, so the module must be the file-name
    // part of its path, after the last backslash.
    wchar_t path[MAX_PATH];
    const std::wstring exe(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    EXPECT_EQ(fault->module, std::string(exe.begin() + static_cast<std::ptrdiff_t>(exe.rfind(L'\\') + 1), exe.end()));

    int ran = 0;
    // A normal return gives no fault, and the function ran exactly once with the argument it was
    // passed.
    EXPECT_FALSE(libraries.Guarded([](void* p) { ++*static_cast<int*>(p); }, &ran));
    EXPECT_EQ(ran, 1);

    const char text[] = "name";
    char copy[sizeof text] = {};
    EXPECT_TRUE(libraries.ReadOwn(text, copy, sizeof text));
    EXPECT_STREQ(copy, "name");
    // ReadOwn reports a null or low address as false instead of faulting.
    EXPECT_FALSE(libraries.ReadOwn(nullptr, copy, 1));
    EXPECT_FALSE(libraries.ReadOwn(reinterpret_cast<const void*>(std::uintptr_t{16}), copy, 1));
}

}  // namespace
}  // namespace dravnik
