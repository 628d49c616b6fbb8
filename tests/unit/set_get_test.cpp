// set on reserved words and the forms of get, run as script lines against
// the fake platform.
#include <gtest/gtest.h>

#include <cstring>

#include "client/profiles.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class SetGet : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        SetLanguageBase(kEnglish);
        s0 = engine.CreateScript(0);
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Bob",
                                       .rect = {100, 50, 740, 530}, .clientOrigin = {104, 80},
                                       .client = {0, 0, 632, 446}, .processId = 77});
        s0->Bind(client);
    }

    void TearDown() override { SetLanguageBase(kNoLanguage); }

    // Runs the lines, then parks the script paused so that its variables
    // can be read; the next run stops it first (which empties them).
    void Run(std::vector<std::string> lines, TScanThread* s = nullptr) {
        if (!s) s = s0.get();
        if (s->IsRunning()) {
            s->RequestStop();
            ASSERT_TRUE(WaitEnded(*s));
        }
        lines.emplace_back("pause_script");
        lines.emplace_back("end_script");  // parks before this line
        Start(*s, std::move(lines));
        ASSERT_TRUE(WaitParked(*s));
    }
    std::int32_t Num(const char* name) { return s0->Vars().Numeric(name).value_or(-999); }
    std::string Str(const char* name) { return s0->Vars().String(name).value_or("<none>"); }
    std::string Cell(const char* name, int r, int c) {
        const auto a = s0->Vars().Array(name);
        return a ? a->Get(r, c) : "<none>";
    }

    std::shared_ptr<TScanThread> s0;
    platform::Hwnd client = 0;
};

// ---------------------------------------------------------------- set

TEST_F(SetGet, TimerRestartsForThisScriptOrASlot) {
    auto s3 = engine.CreateScript(3);
    s0->TimerBase = 0;
    s3->TimerBase = 0;
    platform.time.ticks = 50000;
    Run({"set timer"});
    EXPECT_GE(s0->TimerBase.load(), 50000u);
    EXPECT_EQ(s3->TimerBase.load(), 0u);
    Run({"set timer.3"});
    EXPECT_GE(s3->TimerBase.load(), 50000u);
}

TEST_F(SetGet, WindowPosMovesAndSizesOrPlacesInTheZOrder) {
    Run({"set windowpos 0 0 800 600"});
    EXPECT_EQ(platform.windows.WindowRect(client), (platform::Rect{0, 0, 800, 600}));
    // Negative size: moved only.
    Run({"set windowpos 10 10 -1 2"});
    EXPECT_EQ(platform.windows.WindowRect(client), (platform::Rect{10, 10, 810, 610}));
}

TEST_F(SetGet, WorkWindowRebindsTheScript) {
    const auto other = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Ann",
                                             .rect = {0, 0, 100, 100}, .clientOrigin = {}, .client = {},
                                             .processId = 88});
    Run({"set workwindow " + std::to_string(other)});
    EXPECT_EQ(s0->Binding().window, other);
    EXPECT_EQ(s0->Binding().processId, 88u);
    Run({"set workwindow abc"}); // not an integer (an expression error, reported)
    EXPECT_EQ(s0->Binding().window, other);
}

TEST_F(SetGet, LineDelayDelimiterMonitorClipboard) {
    Run({"set linedelay 50", "set delimiter ', '", "set monitor 2", "set clipboard hello there"});
    EXPECT_EQ(s0->LineDelay(), "50");
    EXPECT_TRUE(s0->LineDelaySetByScript.load());
    EXPECT_EQ(s0->delimiter, ", ");
    EXPECT_EQ(s0->monitor, 2);
    EXPECT_EQ(platform.clipboard.text, "hello there");
    EXPECT_EQ(s0->errorlevel.load(), 11);
    Run({"set %a 1|2|3/", "set $s %a [1]"});
    EXPECT_EQ(Str("s"), "1, 2, 3");
}

TEST_F(SetGet, SizeResizesAnArray) {
    Run({"set %a 1|2/3|4/", "set size (%a 3 4)", "set $s %a [2 1]", "set size (%b 2)", "set size (%a 1)"});
    ASSERT_NE(s0->Vars().Array("a"), nullptr);
    EXPECT_EQ(Str("s"), "3");
    EXPECT_EQ(s0->Vars().Array("b")->Size(), (std::pair<int, int>{2, 0}));
    EXPECT_EQ(s0->Vars().Array("a")->Size(), (std::pair<int, int>{1, 4})) << "rows only keep the width";
    Run({"set logging on", "set size %a 1 2", "set size ($s 2)"});
    const auto logs = host.Logs();
    ASSERT_GE(logs.size(), 2u);
    EXPECT_NE(logs[logs.size() - 2].find("sintax error"), std::string::npos);
    EXPECT_NE(logs.back().find("array name not recognized"), std::string::npos);
}

TEST_F(SetGet, EasyUoValuesGoThroughTheRegistry) {
    Run({"set easyuo*Health 42", "get easyuo*health $h"});
    EXPECT_EQ(platform.registry.values["HKCU|Software\\EasyUO|Health"], "42");
    // Registry value names ignore case on Windows; the fake does not, so
    // read back what was written.
    platform.registry.values["HKCU|Software\\EasyUO|health"] = "42";
    Run({"get easyuo*health $h"});
    EXPECT_EQ(Str("h"), "42");
}

TEST_F(SetGet, UnknownTargetsAreErrors) {
    Run({"set nosuchword 5"});
    const auto m = host.Messages();
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.back().find("Can't define variable name"), std::string::npos) << m.back();
}

// ---------------------------------------------------------------- client writes

class SetClient : public SetGet {
protected:
    static constexpr std::uint32_t kPid = 77;
    static constexpr int kVersion = 20;  // a build with nearly every row
    void SetUp() override {
        SetGet::SetUp();
        engine.Options().clientVersion = kVersion;
        // A process can be opened once it has memory.
        platform.processes.Map(kPid, 0x1000, {0});
        s0->Bind(client);
    }
    std::uint32_t Address(client::Row row, int version = kVersion) const { return profiles.Address(row, version); }
    template <typename T>
    T Read(std::uint64_t address) {
        T value{};
        auto h = platform.processes.Open(kPid, platform::access::kReadWrite, false);
        platform.processes.Read(h, address, &value, sizeof value);
        platform.processes.Close(h);
        return value;
    }
    // Backs a row's address with zeroed memory.
    void Back(client::Row row, std::size_t bytes = 8, int version = kVersion) {
        platform.processes.Map(kPid, Address(row, version), std::vector<std::uint8_t>(bytes));
    }
};

class TableHost : public test::RecordingHost {
public:
    std::optional<std::uint32_t> TableRecordId(bool lastTarget, int record) override {
        if (record == 2) return lastTarget ? 0x2222 : 0x1111;
        return std::nullopt;
    }
};

TEST_F(SetClient, PlainValuesAtTheirRows) {
    for (auto row : {client::Row::LastTargetXYZ, client::Row::LastSkill,
                     client::Row::LastSpell, client::Row::AlwaysRun, client::Row::Fontcolor, client::Row::LastOb})
        Back(row);
    ASSERT_NE(Address(client::Row::LastSpell), 0u);
    Run({"set lasttargetx 1000", "set lasttargety 2000", "set lasttargetz -5", "set lastskill 21",
         "set lastspell 4", "set arun 256", "set fontcolor 2200", "set lastobjectid 0400A1B2"});
    EXPECT_EQ(Read<std::uint16_t>(Address(client::Row::LastTargetXYZ)), 1000);
    EXPECT_EQ(Read<std::uint16_t>(Address(client::Row::LastTargetXYZ) + 2), 2000);
    EXPECT_EQ(Read<std::int16_t>(Address(client::Row::LastTargetXYZ) + 4), -5);
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastSkill)), 21u);
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastSpell)), 4u + Address(client::Row::LastSpellStartNum));
    EXPECT_EQ(Read<std::uint8_t>(Address(client::Row::AlwaysRun)), 0) << "only the low byte counts";
    EXPECT_EQ(Read<std::uint16_t>(Address(client::Row::Fontcolor)), 2200 - 2 * 1057);
    // A leading zero makes the id hexadecimal.
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastOb)), 0x0400A1B2u);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(SetClient, CharDirIsWrittenWhereTheBuildTakesIt) {
    constexpr int kWithCharDirWrite = 7;
    engine.Options().clientVersion = kWithCharDirWrite;
    Back(client::Row::CharDirWrite, 4, kWithCharDirWrite);
    Run({"set chardir 3"});
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::CharDirWrite, kWithCharDirWrite)), 3u);
    // A build without the row writes nothing and says nothing.
    engine.Options().clientVersion = kVersion;
    Run({"set chardir 5"});
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::CharDirWrite, kWithCharDirWrite)), 3u);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(SetClient, WarSetsTheWordAndTheFlagOfThePlayerObject) {
    constexpr std::uint32_t kObject = 0x00900000;
    Back(client::Row::War, 4);
    platform.processes.Put<std::uint32_t>(kPid, Address(client::Row::War), kObject);
    platform.processes.Map(kPid, kObject, std::vector<std::uint8_t>(400));
    platform.processes.Put<std::uint32_t>(kPid, kObject + 156, 0x81);
    Run({"set war 1"});
    EXPECT_EQ(Read<std::uint32_t>(kObject + 340), 1u);
    EXPECT_EQ(Read<std::uint32_t>(kObject + 156), 0xC1u);
    Run({"set war 0"});
    EXPECT_EQ(Read<std::uint32_t>(kObject + 340), 0u);
    EXPECT_EQ(Read<std::uint32_t>(kObject + 156), 0x81u);
}

TEST_F(SetClient, RecordNumbersStandForTheIdsOfThePanelsTables) {
    TableHost tables;
    actions::ReadyEngine otherEngine(platform.Get(), tables, profiles);
    ScriptEngine& other = otherEngine.Scripts();
    other.Options().clientVersion = kVersion;
    auto s = other.CreateScript(1);
    s->Bind(client);
    Back(client::Row::LastOb);
    Back(client::Row::LastTar);
    Run({"set lastobject 2", "set lasttarget 2", "set lastobject 600"}, s.get());
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastTar)), 0x2222u);
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastOb)), 600u) << "above 550 is an id";
    Run({"set lastobject 7"}, s.get());
    EXPECT_EQ(Read<std::uint32_t>(Address(client::Row::LastOb)), 600u);
    const auto m = tables.Messages();
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.back().find("Record with define number (7) not found"), std::string::npos) << m.back();
    other.ShutdownAll();
}

// ---------------------------------------------------------------- get

TEST_F(SetGet, GetNumber) {
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"get number #v #p hp 45 of 50", {45, 2}},
        {"get number #v #p abc", {2748, 1}},       // hexadecimal without 0x
        {"get number #v #p no digits", {-1, 2}},
        {"get number #v #p (12,5)", {12, 1}},
    };
    for (const auto& [line, expected] : cases) {
        Run({line});
        EXPECT_EQ(Num("v"), expected.first) << line;
        EXPECT_EQ(Num("p"), expected.second) << line;
    }
}

TEST_F(SetGet, GetWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"get word $w 2 one two three", "two"},
        {"get word $w -1 one two three", "two three"},
        {"get word $w -2 one two three", "three"},
        {"get word $w 0 x", ""},
        {"get word $w 1 a.b", "a"},
    };
    for (const auto& [line, expected] : cases) {
        Run({line});
        EXPECT_EQ(Str("w"), expected) << line;
    }
}

TEST_F(SetGet, GetMousePos) {
    platform.input.SetCursorPos({150, 100});
    Run({"get mouse_pos #x #y", "get mouse_pos #ax $ay abs"});
    EXPECT_EQ(Num("x"), 46);
    EXPECT_EQ(Num("y"), 20);
    EXPECT_EQ(Num("ax"), 150);
    EXPECT_EQ(Str("ay"), "100");
}

TEST_F(SetGet, GetColourTriesTheWindowsImageForBlack) {
    platform.screen.screen.Set(114, 100, 0xFFFFFF);
    Run({"get color #c 10 20"});
    EXPECT_EQ(Num("c"), 0xFFFFFF);
    platform.screen.screen.Set(114, 100, 0);
    platform::Image24 image(640, 480);
    image.Set(14, 50, 0x00AA00);
    platform.screen.windowImages[client] = image;
    Run({"get color $c 10 20"});
    EXPECT_EQ(Str("c"), std::to_string(0x00AA00));
    // Nothing to read anywhere: the unsigned form of -1.
    platform.screen.windowImages.clear();
    Run({"get color $c 10 20"});
    EXPECT_EQ(Str("c"), "4294967295");
}

TEST_F(SetGet, GetClipboard) {
    platform.clipboard.SetText("a b");
    platform.clipboard.busyReads = 3;
    Run({"get clipboard %c", "get clipboard $t"});
    EXPECT_EQ(Cell("c", 1, 1), "a");
    EXPECT_EQ(Cell("c", 1, 2), "b");
    EXPECT_EQ(s0->Vars().Array("c")->Size(), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(Str("t"), "a b");
    EXPECT_EQ(s0->errorlevel.load(), 3);
}

TEST_F(SetGet, GetWindowPos) {
    Run({"get windowpos 0 #x #y #w #h #e"});
    EXPECT_EQ(Num("x"), 100);
    EXPECT_EQ(Num("y"), 50);
    EXPECT_EQ(Num("w"), 640);
    EXPECT_EQ(Num("h"), 480);
    EXPECT_EQ(Num("e"), 0);
    Run({"set logging on", "get windowpos 0 x y"});
    EXPECT_EQ(s0->errorlevel.load(), 2);
    EXPECT_NE(host.Logs().back().find("'x' or 'y' not recognized"), std::string::npos);
    Run({"get windowpos 12345 #x #y #w #h #e"});
    EXPECT_EQ(Num("e"), 3);
    Run({"get windowpos zz #x #y #w #h #e"});
    EXPECT_EQ(Num("e"), 4);
}

class TabsHost : public test::RecordingHost {
public:
    std::vector<TabInfo> Tabs() override { return {{0, "main.txt"}, {4, "heal.txt"}}; }
};

TEST_F(SetGet, GetScriptsListsTabsWithTheirState) {
    TabsHost tabs;
    actions::ReadyEngine otherEngine(platform.Get(), tabs, profiles);
    ScriptEngine& other = otherEngine.Scripts();
    auto s = other.CreateScript(0);
    auto s4 = other.CreateScript(4);
    s4->StartOnCallingThread();
    s4->Pause();
    Run({"get scripts %s"}, s.get());
    const auto a = s->Vars().Array("s");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Rows(), (std::vector<ArrayRow>{{"0", "main.txt", "runing"}, {"4", "heal.txt", "paused"}}));
    other.ShutdownAll();
}

TEST_F(SetGet, GetWrongFormsAndTargets) {
    Run({"get nosuch #a"});
    Run({"get word #w 1 a"});
    const auto m = host.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NE(m[0].find("Can't define operation"), std::string::npos) << m[0];
    EXPECT_NE(m[1].find("Can't define variable name"), std::string::npos) << m[1];
}

}  // namespace
}  // namespace dravnik::core
