// Plugin libraries on the fake platform: a "library" is a table of lambdas
// with the plugins' own signatures, and the records they return live in the
// test, readable through the fake only where the test says so.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "actions/plugin_interface.h"
#include "actions/plugins.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::actions {
namespace {

using test::FakeFault;
using test::FakeLibraries;

// What an InitPlugin hands out: names, the pointer table and the record.
struct PluginImage {
    // A deque keeps each element at its address as more names are pushed. That keeps the c_str
    // pointers already marked readable and placed in the table valid.
    std::deque<std::string> names;
    // Holds pointers into names, in the order offered. Its data() is the function list the record
    // hands to the loader.
    std::vector<char*> table;
    // The record returned by Init: the name count and the table. The failure cases spoil it after
    // Offer builds it.
    tInitStruct init{};
    tInitStruct* returned = nullptr;  // what InitPlugin returns
    // When set, Init records its arguments and then raises a fault instead of returning the
    // record.
    bool crashes = false;
    std::int32_t app = 0;
    double version = 0;
    double* keptVersion = nullptr;  // the pointer InitPlugin got
};

// One entry per Echo call. The strings are copied out of the call's buffer, so they can be checked
// after the call ends.
struct SeenCall {
    std::string param;
    std::string orig;
    std::uint32_t window;
    std::uint32_t pid;
};

class Plugins;
// The plugin entry points are static and have the plugins' own signatures, so they carry no
// context. They reach the running fixture through this pointer, which is valid only between SetUp
// and TearDown.
Plugins* gTest = nullptr;

class Plugins : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        // Set before anything can call a plugin procedure.
        gTest = this;
        // Notices and messages are compared with English text, so the language base is fixed for
        // each test.
        core::SetLanguageBase(core::kEnglish);
        s0 = AddScript(0);
    }
    void TearDown() override {
        // Must come before gTest is cleared, because unloading calls DonePlugin procedures that
        // write through gTest.
        manager.Unload();
        core::SetLanguageBase(core::kNoLanguage);
        gTest = nullptr;
    }

    // Names offered by image n, readable through the fake.
    PluginImage& Offer(int n, std::vector<std::string> names) {
        // Offer appends to the slot, so offering twice without clearing the slot adds to the
        // earlier names. The failure cases reset the slot first.
        PluginImage& image = images[n];
        for (std::string& name : names) {
            image.names.push_back(std::move(name));
            // The size plus one makes the terminating zero readable, so the loader can find the
            // end of each name through the fake.
            platform.libraries.Readable(image.names.back().c_str(), image.names.back().size() + 1);
        }
        // The table is built only after all names are pushed, so every pointer refers to its final
        // deque element.
        for (std::string& name : image.names) image.table.push_back(name.data());
        // For example, two offered names give the record {2, table}. The failure cases change the
        // count or the table to break this pairing.
        image.init = {static_cast<std::uint32_t>(image.table.size()), image.table.data()};
        image.returned = &image.init;
        // The table and the record are made readable through the fake by exact byte ranges. A
        // count larger than the table therefore reaches memory the fake does not allow.
        platform.libraries.Readable(image.table.data(), image.table.size() * sizeof(char*));
        platform.libraries.Readable(&image.init, sizeof image.init);
        return image;
    }

    template <int N>
    static tInitStruct* DRAVNIK_PLUGIN_CALL Init(std::int32_t app, std::int32_t, double* version) {
        PluginImage& image = gTest->images[N];
        image.app = app;
        image.version = *version;
        image.keptVersion = version;
        if (image.crashes) throw FakeFault{{0xC0000005, 0x10001000, "Bad.dll", 0, 0}};
        return image.returned;
    }

    // The listing grows with each call and replaces the folder's whole content, so files are
    // listed in the order they are added. The library is registered under the folder-qualified
    // path that the loader asks for.
    void AddFile(std::string file, FakeLibraries::Exports exports) {
        listing.push_back({file, platform::fileattr::kArchive, 0, {}});
        platform.files.folders["Plugins"] = listing;
        platform.libraries.Add("Plugins\\" + file, std::move(exports));
    }

    void Load() {
        // 0x1234 is the app value that the first loading test expects InitPlugin to receive. Each
        // notice line is collected in order.
        manager.Load("Plugins", 0x1234, [this](std::string_view t) { notices.emplace_back(t); });
    }

    // The engine's registered function words, in the order Functions() yields them.
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (const auto& f : engine.Values().Functions()) out.push_back(f.first);
        return out;
    }

    // Substitutes one line as script s0 would and returns its n-th parameter.
    std::string Param(const std::string& line, int n = 1) { return core::Substitution(*s0).Param(line, n); }

    std::vector<SeenCall> Seen() {
        // Echo may run on script threads, so the list is copied under the lock.
        std::lock_guard lock(mutex);
        return seen;
    }

    // The record is written under the lock, then the result is "<param|orig>", bounded by the
    // Result buffer. The return value of 1 is the same as every other procedure here.
    static std::uint8_t DRAVNIK_PLUGIN_CALL Echo(tParamStruct* ps) {
        {
            std::lock_guard lock(gTest->mutex);
            gTest->seen.push_back({ps->ParamString, ps->ParamStringOrig, ps->WindowHandle, ps->WindowPID});
        }
        std::snprintf(ps->Result, sizeof ps->Result, "<%s|%s>", ps->ParamString, ps->ParamStringOrig);
        return 1;
    }
    static std::uint8_t DRAVNIK_PLUGIN_CALL Table(tParamStruct* ps) {
        // Holds a tab, a "/n" and a CR LF. The SetArray test shows tabs splitting cells while "/n"
        // and CR LF each start a row: {a,b}, {c,d}, {e}.
        std::strcpy(ps->Result, "a\tb/nc\td\r\ne");
        return 1;
    }
    static std::uint8_t DRAVNIK_PLUGIN_CALL Garbage(tParamStruct* ps) {
        // Fills the whole buffer with no terminating zero, to test the loader's read limit.
        std::memset(ps->Result, 'x', sizeof ps->Result);
        return 1;
    }
    static std::uint8_t DRAVNIK_PLUGIN_CALL Crash(tParamStruct*) {
        // The test expects this fault as an access-violation message naming address 0x10001234 in
        // MyPlug.dll and a write of address 0.
        throw FakeFault{{0xC0000005, 0x10001234, "MyPlug.dll", 1, 0}};
    }
    static std::uint8_t DRAVNIK_PLUGIN_CALL DivideByZero(tParamStruct*) {
        // The test expects this fault to read as "EDivByZero Division by zero".
        throw FakeFault{{0xC0000094, 0x10001234, "MyPlug.dll", 0, 0}};
    }
    // Reads the version through the pointer InitPlugin kept.
    static std::uint8_t DRAVNIK_PLUGIN_CALL KeptVersion(tParamStruct* ps) {
        // Only image 0's kept pointer is read, so this works only when MyPlug.dll, in slot 0,
        // exports it.
        std::snprintf(ps->Result, sizeof ps->Result, "%g", *gTest->images[0].keptVersion);
        return 1;
    }
    // Each procedure gives a fixed one-letter result, so the test can tell which library's export
    // was called. The comma expression returns 1 after the copy.
    static std::uint8_t DRAVNIK_PLUGIN_CALL A(tParamStruct* ps) { return std::strcpy(ps->Result, "A"), 1; }
    static std::uint8_t DRAVNIK_PLUGIN_CALL B(tParamStruct* ps) { return std::strcpy(ps->Result, "B"), 1; }
    // DonePlugin: notes how many libraries were still loaded.
    static void DRAVNIK_PLUGIN_CALL Done() { gTest->doneWhileOpen.push_back(gTest->platform.libraries.Open()); }
    // Lets the unloading test check that a faulting DonePlugin does not stop the remaining
    // libraries from being freed.
    static void DRAVNIK_PLUGIN_CALL DoneCrashes() { throw FakeFault{{0xC0000005, 0, "", 0, 0}}; }

    // MyPlug.dll offering Function1 (Echo) and Function2 (Table) unless
    // told otherwise.
    void AddMyPlug(std::vector<std::string> names = {"Function1", "Function2"}) {
        Offer(0, std::move(names));
        AddFile("MyPlug.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<0>)},
                               {"Function1", FakeLibraries::Proc(&Echo)},
                               {"Function2", FakeLibraries::Proc(&Table)},
                               {"Crash", FakeLibraries::Proc(&Crash)},
                               {"Divide", FakeLibraries::Proc(&DivideByZero)},
                               {"Garbage", FakeLibraries::Proc(&Garbage)},
                               {"Version", FakeLibraries::Proc(&KeptVersion)},
                               {"DonePlugin", FakeLibraries::Proc(&Done)}});
    }

    // Built from the fixture's engine and platform, which exist before this member because they
    // come from a base class.
    PluginManager manager{engine.Values(), platform.Get()};
    std::shared_ptr<core::TScanThread> s0;
    // One slot for each of Init<0> to Init<3>.
    PluginImage images[4];
    std::vector<platform::DirEntry> listing;
    std::vector<std::string> notices;
    std::vector<int> doneWhileOpen;
    // Guards seen, which Echo fills from whichever thread makes the call.
    std::mutex mutex;
    std::vector<SeenCall> seen;
};

// Pointers print with all digits of their width.
std::string Hex(std::uintptr_t v) {
    char buffer[24];
    // The number is zero-padded to two hex digits per pointer byte, in upper case. For example,
    // 0x10001234 prints as 0000000010001234 with 8-byte pointers and as 10001234 with 4-byte
    // pointers.
    std::snprintf(buffer, sizeof buffer, "%0*" PRIXPTR, static_cast<int>(2 * sizeof(void*)), v);
    return buffer;
}

// ---------------------------------------------------------------- loading

TEST_F(Plugins, EachNameBecomesAWordFromTheLastNameOn) {
    // Each offered name becomes the word "base.name" in lower case. Words and the library's
    // function list both come out in reverse offer order, with Function2 first. The version handed
    // to InitPlugin is 2.19.
    AddMyPlug();
    Load();
    EXPECT_EQ(notices, std::vector<std::string>{"Plugin loaded: MyPlug.dll. 2 functions found"});
    EXPECT_EQ(Words(), (std::vector<std::string>{"myplug.function2", "myplug.function1"}));
    EXPECT_EQ(images[0].app, 0x1234);
    EXPECT_EQ(images[0].version, 2.19);
    ASSERT_EQ(manager.Libraries().size(), 1u);
    EXPECT_EQ(manager.Libraries()[0].fileName, "MyPlug.dll");
    EXPECT_EQ(manager.Libraries()[0].base, "MyPlug");
    EXPECT_EQ(manager.Libraries()[0].functions, (std::vector<std::string>{"Function2", "Function1"}));
}

TEST_F(Plugins, OnlyFilesEndingInDllAreLoaded) {
    AddMyPlug();
    Offer(1, {"F"});
    // Both the suffix check and the export lookup are tested here. The upper-case ".DLL" is
    // loaded, and the InitPlugin export is found under a leading underscore.
    AddFile("Other.v2.DLL", {{"_InitPlugin", FakeLibraries::Proc(&Init<1>)}, {"F", FakeLibraries::Proc(&A)}});
    // These names are added to the fake as files but never loaded: a different extension, text
    // after ".dll", or no base at all.
    for (const char* ignored : {"readme.txt", "old.dll.bak", "x.dllx", "dll"}) AddFile(ignored, {});
    listing.push_back({"Missing.dll", 0, 0, {}});  // listed, but cannot be loaded
    platform.files.folders["Plugins"] = listing;
    // Missing.dll is listed in the folder but not registered in the fake, so its load fails. It
    // gets a notice but no load event.
    Load();
    EXPECT_EQ(platform.libraries.Events(),
              (std::vector<std::string>{"load Plugins\\MyPlug.dll", "load Plugins\\Other.v2.DLL"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"Plugin loaded: MyPlug.dll. 2 functions found",
                                                 "Plugin loaded: Other.v2.DLL. 1 functions found",
                                                 "Error loading plugin: Missing.dll. Load failed."}));
    // The base ends at the first full stop.
    EXPECT_EQ(Words().back(), "other.f");
}

TEST_F(Plugins, TheProgramsPluginsAreInItsPluginsFolder) {
    // LoadProgramPlugins looks in the program folder's Plugins subfolder, so this folder is the
    // one that gets the listing.
    platform.files.programFolder = "C:\\Dravnik\\";
    Offer(0, {"Function1"});
    listing.push_back({"MyPlug.dll", platform::fileattr::kArchive, 0, {}});
    platform.files.folders["C:\\Dravnik\\Plugins"] = listing;
    platform.libraries.Add("C:\\Dravnik\\Plugins\\MyPlug.dll",
                           {{"InitPlugin", FakeLibraries::Proc(&Init<0>)}, {"Function1", FakeLibraries::Proc(&A)}});
    manager.LoadProgramPlugins(0, [this](std::string_view t) { notices.emplace_back(t); });
    EXPECT_EQ(notices, std::vector<std::string>{"Plugin loaded: MyPlug.dll. 1 functions found"});
    EXPECT_EQ(Param("msg myplug.function1()"), "A");
}

TEST_F(Plugins, NoFolderLoadsNothing) {
    // The fake has no Plugins folder, so there is nothing to list, nothing is loaded and no notice
    // is written.
    Load();
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(manager.Libraries().empty());
}

// Every way a library can fail to offer functions: it is freed, nothing of
// it stays registered, and the line gives the reason.
TEST_F(Plugins, LibrariesThatOfferNothingAreFreedAndLogged) {
    // spoil is optional and breaks the offered image. exportsInit false leaves InitPlugin out of
    // the exports entirely.
    struct Case {
        const char* name;
        std::function<void(PluginImage&)> spoil;
        bool exportsInit;
        const char* notice;
    };
    // Four bytes with no zero, made readable for exactly those bytes. A reader looking for the end
    // of this name runs into memory the fake forbids.
    static const char unterminated[4] = {'a', 'b', 'c', 'd'};
    const Case cases[] = {
        {"no InitPlugin", nullptr, false, "Error loading plugin: Bad.dll. 'InitPlugin' not found."},
        {"InitPlugin crashes", [](PluginImage& i) { i.crashes = true; }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
        {"no record", [](PluginImage& i) { i.returned = nullptr; }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
        {"no functions", [](PluginImage& i) { i.init.FunctionCount = 0; }, true, "Error loading plugin: Bad.dll. "},
        {"huge count, no table", [](PluginImage& i) { i.init = {0xFFFFFFFF, nullptr}; }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
        {"huge count, short table", [](PluginImage& i) { i.init.FunctionCount = 0x7FFFFFFF; }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
        {"a null name", [](PluginImage& i) { i.table[0] = nullptr; }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
        {"a name without an end", [](PluginImage& i) { i.table[1] = const_cast<char*>(unterminated); }, true,
         "Error loading plugin: Bad.dll. Call 'InitPlugin' failed."},
    };
    platform.libraries.Readable(unterminated, sizeof unterminated);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the slot so that the previous case's spoiling and names do not carry over, since
        // Offer appends.
        images[2] = {};
        PluginImage& image = Offer(2, {"F", "G"});
        if (c.spoil) c.spoil(image);
        // Only Bad.dll is listed for each case. AddFile adds it back and registers its exports
        // again.
        listing.clear();
        FakeLibraries::Exports exports{{"F", FakeLibraries::Proc(&A)}};
        // Init<2> writes to the slot that Offer(2) just built.
        if (c.exportsInit) exports["InitPlugin"] = FakeLibraries::Proc(&Init<2>);
        AddFile("Bad.dll", exports);
        notices.clear();
        Load();
        // The "no functions" case's notice ends after "Bad.dll. " with an empty reason.
        EXPECT_EQ(notices, std::vector<std::string>{c.notice});
        EXPECT_TRUE(Words().empty());
        EXPECT_TRUE(manager.Libraries().empty());
        // Zero open libraries means the failed library was freed and not just left unregistered.
        EXPECT_EQ(platform.libraries.Open(), 0);
    }
}

// Two libraries offering the same name get separate words, because the base is part of each word.
// Each word calls its own library's export, giving A and then B.
TEST_F(Plugins, SameFunctionInTwoFilesMakesTwoWords) {
    Offer(0, {"Function1"});
    Offer(1, {"Function1"});
    AddFile("First.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<0>)}, {"Function1", FakeLibraries::Proc(&A)}});
    AddFile("Second.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<1>)}, {"Function1", FakeLibraries::Proc(&B)}});
    Load();
    EXPECT_EQ(Words(), (std::vector<std::string>{"first.function1", "second.function1"}));
    EXPECT_EQ(Param("msg (first.function1())second.function1()"), "(A)B");
}

// The menu runs from the last library loaded to the first. Inside a library, items keep the offer
// order, unlike Words. The insert text keeps the base's original case.
TEST_F(Plugins, MenuShowsTheLastLibraryFirstAndFunctionsInTheirOrder) {
    AddMyPlug();
    Offer(1, {"F"});
    AddFile("Other.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<1>)}, {"F", FakeLibraries::Proc(&A)}});
    Load();
    const auto menu = manager.Menu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, "Other");
    EXPECT_EQ(menu[1].caption, "MyPlug");
    ASSERT_EQ(menu[1].items.size(), 2u);
    EXPECT_EQ(menu[1].items[0].caption, "Function1 ()");
    EXPECT_EQ(menu[1].items[0].insertText, "MyPlug.Function1 ()");
    EXPECT_EQ(menu[1].items[1].caption, "Function2 ()");
}

// ---------------------------------------------------------------- calls

TEST_F(Plugins, CallsGetTheirArgumentsSubstitutedAndAsWritten) {
    AddMyPlug();
    Load();
    test::FakeWindow window;
    window.className = "Ultima Online";
    window.processId = 77;
    const platform::Hwnd client = platform.windows.Add(window);
    // The script is bound to a window whose process id is 77. Each call must pass this window
    // handle and pid to the plugin.
    s0->Bind(client);
    s0->LineWorkWindow = client;
    s0->Vars().SetString("v", "x");
    s0->Vars().SetNumeric("i", 4);

    struct Case {
        const char* line;
        int n;
        const char* param;
        const char* orig;
    };
    const Case cases[] = {
        {"msg myplug.function1($v)", 1, "x", "$v"},
        {"msg MyPlug.Function1(abc)", 1, "abc", "abc"},
        // Blanks around the arguments go; the whole text is one argument.
        {"msg myplug.function1(  #i and $v  )", -1, "4 and x", "#i and $v"},
        // Without parentheses the call has no arguments.
        {"msg myplug.function1", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line must make exactly one plugin call, counted from the number of calls before it.
        const std::size_t before = Seen().size();
        Param(c.line, c.n);
        const auto calls = Seen();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().param, c.param);
        EXPECT_EQ(calls.back().orig, c.orig);
        EXPECT_EQ(calls.back().window, client);
        EXPECT_EQ(calls.back().pid, 77u);
    }
    // The result replaces the call where it was written; the rest of the
    // word is substituted as always (the variable pass comes after).
    EXPECT_EQ(Param("msg a(myplug.function1(abc))b"), "a(<abc|abc>)b");
    // Echo returns "<x|$v>", and the variable pass that follows turns the $v in the result into x.
    EXPECT_EQ(Param("msg myplug.function1($v)"), "<x|x>");
    // A longer name is no call.
    EXPECT_EQ(Param("msg myplug.function12(abc)"), "myplug.function12(abc)");
    // Conditions get the result as one quoted text.
    EXPECT_EQ(Param("supoponly myplug.function1(a b) = 1", -1), "\"<a b|a b>\" = 1");
}

TEST_F(Plugins, ResultsKeepTabsAndRowMarksAndStopAtTheReadLimit) {
    AddMyPlug({"Function2", "Garbage"});
    Load();
    EXPECT_EQ(Param("msg myplug.function2()"), "a\tb/nc\td\r\ne");
    // No zero in the whole result buffer: at most 32762 characters count.
    EXPECT_EQ(Param("msg myplug.garbage"), std::string(32762, 'x'));
}

// A plugin may keep the Version pointer and read it in later calls.
TEST_F(Plugins, TheVersionStaysReadableWhileTheLibraryIsLoaded) {
    AddMyPlug({"Version", "Function1"});
    Load();
    // Long arguments make the calls use larger buffers. The version must stay at the address that
    // InitPlugin kept.
    for (int i = 0; i < 3; ++i) Param("msg myplug.function1(" + std::string(300, 'x') + ")");
    EXPECT_EQ(Param("msg myplug.version()"), "2.19");
}

TEST_F(Plugins, SetArraySplitsAResultIntoRowsAndCells) {
    AddMyPlug();
    Load();
    // pause_script lets the test read the arrays while the script is held. The wait below needs
    // the script to be both paused and suspended.
    Start(*s0, {"set %a myplug.function2(x)", "set %b myplug.function2x|y/", "pause_script", "end_script"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    const auto a = s0->Vars().Array("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Rows(), (std::vector<core::ArrayRow>{{"a", "b"}, {"c", "d"}, {"e"}}));
    // A longer word is no call of the plugin: the cell form takes it.
    const auto b = s0->Vars().Array("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Rows(), (std::vector<core::ArrayRow>{{"myplug.function2x", "y"}}));
    // The script is stopped explicitly so that it does not outlive the test's fixture.
    s0->RequestStop();
    EXPECT_TRUE(WaitEnded(*s0));
}

// A plugin that crashes stops the script that called it with the run loop's
// exception message; other scripts go on.
TEST_F(Plugins, ACrashStopsOnlyTheCallingScript) {
    AddMyPlug({"Crash", "Divide", "Nowhere"});
    Load();
    auto s1 = AddScript(1);
    // A second script keeps counting. It must be running before the crashes and still counting
    // after them.
    Start(*s1, {"set #n #n + 1"});
    ASSERT_TRUE(WaitUntil([&] { return s1->Vars().Numeric("n").value_or(0) > 10; }));

    struct Case {
        const char* line;
        std::string text;
    };
    const Case cases[] = {
        {"msg myplug.crash()", "EAccessViolation Access violation at address " + Hex(0x10001234) +
                                   " in module 'MyPlug.dll'. Write of address " + Hex(0)},
        {"msg myplug.divide()", "EDivByZero Division by zero"},
        // Named by the plugin but not exported: as a call to address 0.
        {"msg myplug.nowhere()", "EAccessViolation Access violation at address " + Hex(0) + ". Read of address " +
                                     Hex(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = host.Messages().size();
        // The long wait keeps s0 alive unless the fault stops it. An ended script therefore means
        // it was stopped by the error.
        Start(*s0, {c.line, "wait 1000000"});
        ASSERT_TRUE(WaitUntil([&] { return host.Messages().size() > before && WaitEnded(*s0, 0); }));
        // The expected message joins the script number, a language text, the fault's own text, CR
        // LF and the line that called the plugin.
        EXPECT_EQ(host.Messages().back(), "0: (0" + core::Text(479) + c.text + "\r\n" + c.line);
        EXPECT_TRUE(s0->StoppedByError());
    }
    EXPECT_TRUE(s1->IsRunning());
    const std::int32_t n = s1->Vars().Numeric("n").value_or(0);
    // The count must rise past the value read after the crashes, which shows the other script was
    // never stopped.
    EXPECT_TRUE(WaitUntil([&] { return s1->Vars().Numeric("n").value_or(0) > n; }));
    s1->RequestStop();
    EXPECT_TRUE(WaitEnded(*s1));
}

TEST_F(Plugins, EveryCallHasARecordOfItsOwn) {
    AddMyPlug();
    Load();
    auto s1 = AddScript(1);
    // Each worker uses its own substitution for 300 calls with its own argument. If two calls ever
    // shared one record, the argument and result would mix "zero" with "one".
    auto calls = [this](std::shared_ptr<core::TScanThread> s, const std::string& arg) {
        core::Substitution sub(*s);
        int wrong = 0;
        for (int i = 0; i < 300; ++i)
            if (sub.Param("msg myplug.function1(" + arg + ")", 1) != "<" + arg + "|" + arg + ">") ++wrong;
        return wrong;
    };
    int wrong0 = 0;
    int wrong1 = 0;
    std::thread t0([&] { wrong0 = calls(s0, "zero"); });
    std::thread t1([&] { wrong1 = calls(s1, "one"); });
    t0.join();
    t1.join();
    EXPECT_EQ(wrong0, 0);
    EXPECT_EQ(wrong1, 0);
}

// ---------------------------------------------------------------- unloading

TEST_F(Plugins, UnloadCallsDonePluginBeforeFreeingInLoadOrder) {
    AddMyPlug();
    Offer(1, {"F"});
    AddFile("Under.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<1>)},
                          {"F", FakeLibraries::Proc(&A)},
                          {"_DonePlugin", FakeLibraries::Proc(&Done)}});
    Offer(2, {"G"});
    AddFile("Failing.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<2>)},
                            {"G", FakeLibraries::Proc(&B)},
                            {"DonePlugin", FakeLibraries::Proc(&DoneCrashes)}});
    Offer(3, {"H"});
    AddFile("NoDone.dll", {{"InitPlugin", FakeLibraries::Proc(&Init<3>)}, {"H", FakeLibraries::Proc(&B)}});
    Load();
    ASSERT_EQ(manager.Libraries().size(), 4u);

    manager.Unload();
    // MyPlug's DonePlugin sees all 4 libraries open and Under's sees 3. So each library's
    // DonePlugin runs just before that library is freed, in load order. Failing's DonePlugin
    // faults and NoDone has none.
    EXPECT_EQ(doneWhileOpen, (std::vector<int>{4, 3}));
    const auto events = platform.libraries.Events();
    // The first four events are the loads, so only the frees are compared here. All four are
    // freed, including the library whose DonePlugin faulted.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 4, events.end()),
              (std::vector<std::string>{"free Plugins\\MyPlug.dll", "free Plugins\\Under.dll",
                                        "free Plugins\\Failing.dll", "free Plugins\\NoDone.dll"}));
    EXPECT_TRUE(Words().empty());
    EXPECT_TRUE(manager.Libraries().empty());
    // With the library gone, the line is left exactly as written.
    EXPECT_EQ(Param("msg myplug.function1(abc)"), "myplug.function1(abc)");
}

TEST_F(Plugins, LoadingAgainUnloadsFirst) {
    AddMyPlug();
    Load();
    Load();
    // The second Load first unloads the single library, whose DonePlugin runs once with one
    // library open. The words are not doubled and only one library is open.
    EXPECT_EQ(doneWhileOpen, std::vector<int>{1});
    EXPECT_EQ(Words(), (std::vector<std::string>{"myplug.function2", "myplug.function1"}));
    EXPECT_EQ(platform.libraries.Open(), 1);
}

TEST(PluginSample, IsTheSourceOfAPlugin) {
    // The sample source must mention each entry point, the parameter record, the result limit and
    // the original-text field.
    const std::string_view text = PluginManager::SampleText();
    for (const char* part : {"InitPlugin", "DonePlugin", "tParamStruct", "32762", "ParamStringOrig"})
        EXPECT_NE(text.find(part), std::string_view::npos) << part;
}

}  // namespace
}  // namespace dravnik::actions
