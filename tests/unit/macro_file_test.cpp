// Macro files: the message names, writing, and reading back what was
// written, what older files hold, and what no macro file should hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actions/macro_file.h"

namespace dravnik::actions {
namespace {

using platform::JournalEvent;

TEST(MacroFile, NameTableHasItsNamesAndValues) {
    const auto names = MacroMessageNames();
    ASSERT_EQ(names.size(), 181u);
    std::set<std::string_view> seen;
    for (const auto& n : names) EXPECT_TRUE(seen.insert(n.name).second) << n.name;
    // A few fixed points of the order: the first, the input messages, the last.
    EXPECT_EQ(names.front().name, "NULL");
    EXPECT_EQ(names[88].name, "KEYDOWN");
    EXPECT_EQ(names[88].message, 256u);
    EXPECT_EQ(names.back().name, "HANDHELDLAST");
    EXPECT_EQ(names.back().message, 863u);

    EXPECT_EQ(MessageNameOf(513), "LBUTTONDOWN");
    EXPECT_EQ(MessageNameOf(32768), "APP");
    EXPECT_EQ(MessageNameOf(4), "");  // no name: written as a number
    EXPECT_EQ(MessageByName("lButtonDown"), 513u);
    EXPECT_EQ(MessageByName("DDE_FIRST"), 992u);
    EXPECT_FALSE(MessageByName("WM_KEYDOWN"));
    EXPECT_FALSE(MessageByName(""));
}

TEST(MacroFile, WritesOneLinePerEventWithNamesOrNumbers) {
    const std::vector<JournalEvent> events = {
        {256, 7745, 30, 0, 0},                    // A pressed, built from a key string
        {513, 640, 480, 1250, 0x20010},           // a recorded click keeps its window
        {4, 1, 2, 3, 4},                          // no name
        {522, 4294967196u, 0xFF880064u, 99, 0},  // wheel left of the primary screen
    };
    EXPECT_EQ(WriteMacroText(events),
              "KEYDOWN 7745 30 0 0\r\n"
              "LBUTTONDOWN 640 480 1250 131088\r\n"
              "4 1 2 3 4\r\n"
              "MOUSEWHEEL 4294967196 4287103076 99 0\r\n");
    EXPECT_EQ(WriteMacroText({}), "");
}

TEST(MacroFile, WhatWasWrittenReadsBackByteForByte) {
    std::vector<JournalEvent> events;
    for (std::uint32_t i = 0; i < 300; ++i)
        events.push_back({i * 7 % 1100, i * 4294967u, 0xFFFFFFFFu - i, i * 15, 0});
    const std::string text = WriteMacroText(events);
    std::vector<JournalEvent> read;
    ASSERT_TRUE(ReadMacroText(text, read).Ok());
    EXPECT_EQ(read, events);
    EXPECT_EQ(WriteMacroText(read), text);
}

TEST(MacroFile, ReadingAcceptsWhatOlderFilesHold) {
    struct Case {
        const char* line;
        JournalEvent event;
    };
    const Case cases[] = {
        {"513 10 20 30 0", {513, 10, 20, 30, 0}},
        {"lbuttondown 10 20 30 0", {513, 10, 20, 30, 0}},
        {"KEYDOWN 7745 30 0 555", {256, 7745, 30, 0, 0}},  // the window is gone: 0
        {"FOO 1 2 3 4", {0, 1, 2, 3, 0}},                  // unknown name
        {"KEYUP x 2 0x10 4", {257, 0, 2, 0, 0}},           // fields that are no numbers
        {"KEYUP 4294967296 2 3 4", {257, 0, 2, 3, 0}},     // beyond 32 bits
        {"KEYUP +5 -0 3", {257, 5, 0, 3, 0}},              // signs; missing fields
        {"  MOUSEMOVE\t1   2 3 4 5 6", {512, 1, 2, 3, 0}},  // blanks, extra fields
        {"MOUSEMOVE", {512, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<JournalEvent> read;
        EXPECT_TRUE(ReadMacroText(c.line, read).Ok()) << c.line;
        ASSERT_EQ(read.size(), 1u) << c.line;
        EXPECT_EQ(read[0], c.event) << c.line;
    }
}

TEST(MacroFile, LineEndsOfEveryKindAndEmptyLines) {
    // Every line is an event: an empty or blank one is a NULL event. The
    // last line needs no line end, and a final line end starts no line.
    std::vector<JournalEvent> read;
    ASSERT_TRUE(ReadMacroText("1 0 0 0 0\n2 0 0 0 0\r3 0 0 0 0\r\n\r\n   \r\n4 0 0 0 0", read).Ok());
    EXPECT_EQ(read, (std::vector<JournalEvent>{{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {}, {},
                                               {4, 0, 0, 0, 0}}));
    read.clear();
    ASSERT_TRUE(ReadMacroText("KEYUP 1 2 3 0\r\n", read).Ok());
    EXPECT_EQ(read.size(), 1u);
    read.clear();
    ASSERT_TRUE(ReadMacroText("", read).Ok());
    EXPECT_TRUE(read.empty());
}

TEST(MacroFile, BadLinesLoadAndSaveBackInTheirWrittenForm) {
    // A hand-edited file: what loads is what saving writes, byte for byte,
    // and that loads again as the same events.
    const std::string edited =
        "lbuttondown 10 20 30 555\r\n"
        "FOO 1 2 3 4\r\n"
        "\r\n"
        "KEYUP x 0x10 +7\n"
        "  MOUSEMOVE\t1   2 3 4 5 6\r"
        "4 1 2 3 4\r\n"
        "wm_keydown 1 2 3 4";
    std::vector<JournalEvent> read;
    ASSERT_TRUE(ReadMacroText(edited, read).Ok());
    const std::string saved = WriteMacroText(read);
    EXPECT_EQ(saved,
              "LBUTTONDOWN 10 20 30 0\r\n"
              "NULL 1 2 3 0\r\n"
              "NULL 0 0 0 0\r\n"
              "KEYUP 0 0 7 0\r\n"
              "MOUSEMOVE 1 2 3 0\r\n"
              "4 1 2 3 0\r\n"
              "NULL 1 2 3 0\r\n");
    std::vector<JournalEvent> again;
    ASSERT_TRUE(ReadMacroText(saved, again).Ok());
    EXPECT_EQ(again, read);
}

TEST(MacroFile, ANegativeFieldStopsTheLoadKeepingTheLinesBefore) {
    for (const char* bad : {"-1 0 0 0 0", "KEYDOWN 0 -30 0 0", "KEYDOWN 0 0 0 -1", "KEYDOWN -99999999999 0 0 0"}) {
        std::vector<JournalEvent> read;
        const std::string text = std::string("KEYDOWN 1 2 3 0\r\nKEYUP 1 2 4 0\r\n") + bad + "\r\nKEYDOWN 9 9 9 0\r\n";
        const MacroReadResult r = ReadMacroText(text, read);
        EXPECT_EQ(r.status, MacroReadStatus::NegativeField) << bad;
        EXPECT_EQ(r.line, 2u) << bad;
        EXPECT_EQ(read.size(), 2u) << bad;
    }
}

TEST(MacroFile, HostileTextIsReadWithoutHarm) {
    // Binary: every byte value, NULs and lone line ends among them.
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
    std::vector<JournalEvent> read;
    const MacroReadResult r = ReadMacroText(binary, read);
    EXPECT_TRUE(r.Ok() || r.status == MacroReadStatus::NegativeField);

    // One enormous line of digits is a field that is no number.
    read.clear();
    ASSERT_TRUE(ReadMacroText("KEYDOWN " + std::string(1 << 20, '9') + " 1", read).Ok());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (JournalEvent{256, 0, 1, 0, 0}));

    // A huge name is no name.
    read.clear();
    ASSERT_TRUE(ReadMacroText(std::string(100000, 'K'), read).Ok());
    EXPECT_EQ(read[0].message, 0u);
}

TEST(MacroFile, TooManyEventsStopTheLoadAtTheLimit) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "0\n";
    std::vector<JournalEvent> read;
    const MacroReadResult r = ReadMacroText(text, read, 6);
    EXPECT_EQ(r.status, MacroReadStatus::TooManyEvents);
    EXPECT_EQ(r.line, 6u);
    EXPECT_EQ(read.size(), 6u);
}

}  // namespace
}  // namespace dravnik::actions
