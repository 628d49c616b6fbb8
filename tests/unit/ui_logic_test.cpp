// The window-free rules of the user interface: log line forms and memo
// trimming, the log file's limit and rotation, the command line, prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/texts.h"
#include "ui/command_line.h"
#include "ui/log_file.h"
#include "ui/log_format.h"
#include "ui/prompt_items.h"

namespace dravnik::ui {
namespace {

TEST(LogLines, PartsLeftOutByTheFlags) {
    LogLineParts p{"12:00:05", "3", "farm.txt", 17, "msg", 0, "hello"};
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0, "12:00:05 3 (farm.txt, 17): msg - hello"},
        {logmode::kNoTime, "3 (farm.txt, 17): msg - hello"},
        {logmode::kNoNumber, "12:00:05  (farm.txt, 17): msg - hello"},
        {logmode::kNoScript, "12:00:05 3 (17): msg - hello"},
        {logmode::kNoLine, "12:00:05 3 (farm.txt): msg - hello"},
        {logmode::kNoScript | logmode::kNoLine, "12:00:05 3: msg - hello"},
        {logmode::kNoTime | logmode::kNoLine, "3 (farm.txt): msg - hello"},
        {logmode::kCompact, "msg - hello"},
    };
    for (const auto& [flags, expected] : cases) {
        p.flags = flags;
        EXPECT_EQ(ComposeLogLine(p), expected) << flags;
    }
    p.flags = 0;
    p.commandWord.clear();
    EXPECT_EQ(ComposeLogLine(p), "12:00:05 3 (farm.txt, 17): hello");
    p.text.clear();
    EXPECT_EQ(ComposeLogLine(p), "");
    EXPECT_EQ(ComposeNoticeLine("09:01:02", "Plugin loaded: a.dll. 2 functions found"),
              "09:01:02 : Plugin loaded: a.dll. 2 functions found");
}

TEST(LogLines, MemoKeepsItsNewerHalfPastTheLimit) {
    std::string text;
    for (int i = 0; i < kMemoLineLimit; ++i) text += "line " + std::to_string(i) + "\r\n";
    std::string same = text;
    EXPECT_FALSE(TrimMemo(same, kMemoLineLimit));
    EXPECT_EQ(same, text);
    text += "line 1024\r\n";
    ASSERT_TRUE(TrimMemo(text, kMemoLineLimit + 1));
    // The cut falls on a line start, about half way.
    EXPECT_EQ(text.rfind("line ", 0), 0u);
    EXPECT_NE(text.find("line 1024"), std::string::npos);
    EXPECT_EQ(text.find("line 100\r\n"), std::string::npos);
    EXPECT_GT(text.size(), 0u);
}

// Files in memory, with failures on demand.
class MemoryFiles : public platform::FileService {
public:
    bool Exists(std::string_view p) override { return files.count(std::string(p)) > 0; }
    bool Delete(std::string_view p) override { return files.erase(std::string(p)) > 0; }
    bool Rename(std::string_view from, std::string_view to) override {
        auto it = files.find(std::string(from));
        if (it == files.end() || files.count(std::string(to))) return false;
        files[std::string(to)] = it->second;
        files.erase(it);
        return true;
    }
    bool WriteAll(std::string_view p, std::string_view data, bool append) override {
        if (readOnly.count(std::string(p))) return false;
        std::string& f = files[std::string(p)];
        if (!append) f.clear();
        f += data;
        return true;
    }
    std::optional<std::string> ReadAll(std::string_view p) override {
        auto it = files.find(std::string(p));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool WriteAllAtomic(std::string_view p, std::string_view data) override { return WriteAll(p, data, false); }
    std::optional<std::uint64_t> Size(std::string_view p) override {
        auto it = files.find(std::string(p));
        if (it == files.end()) return std::nullopt;
        return it->second.size();
    }
    std::map<std::string, std::string> files;
    std::map<std::string, bool> readOnly;
};

TEST(LogFileTest, AppendsLinesAndRotatesPastTheLimitAtATrim) {
    MemoryFiles files;
    files.files["d.log.bak"] = "old generation";
    LogFile log(files, "d.log");
    const std::string line(1000, 'x');
    for (int i = 0; i < 1100; ++i) ASSERT_EQ(log.Write(line, false, 1), LogFile::Result::Written);
    EXPECT_GT(files.files["d.log"].size(), 1024u * 1024u) << "only a trim checks the size";
    ASSERT_EQ(log.Write(line, true, 1), LogFile::Result::Written);
    EXPECT_EQ(files.files["d.log"], kUtf8Mark) << "a new file starts with its mark";
    EXPECT_EQ(files.files["d.log.bak"].size(), 3u + 1101u * 1002u) << "the old backup was replaced";
    // No limit: never rotated.
    ASSERT_EQ(log.Write("a", true, 0), LogFile::Result::Written);
    EXPECT_EQ(files.files["d.log"], std::string(kUtf8Mark) + "a\r\n");
}

// Lines are UTF-8 (German and Ukrainian letters alike); a log of an earlier
// version, in code page 1251 without the mark, is converted before the first
// line of the run is added, so no file mixes two encodings.
TEST(LogFileTest, UtfEightWithItsMarkAndAnOlderLogConvertedFirst) {
    const std::string mark(kUtf8Mark);
    const std::string line = "12:00:00 0 (a.txt, 1): msg - Größe ї ў";
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    };
    const Case cases[] = {
        {"new", std::nullopt, mark + line + "\r\n"},
        {"empty", std::string(), mark + line + "\r\n"},
        {"marked", mark + "old\r\n", mark + "old\r\n" + line + "\r\n"},
        {"ascii", std::string("old\r\n"), mark + "old\r\n" + line + "\r\n"},
        {"cp1251", std::string("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"), mark + "Привет\r\n" + line + "\r\n"},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        if (c.before) files.files["d.log"] = *c.before;
        LogFile log(files, "d.log");
        ASSERT_EQ(log.Write(line, false, 0), LogFile::Result::Written) << c.name;
        EXPECT_EQ(files.files["d.log"], c.after) << c.name;
        ASSERT_EQ(log.Write("x", false, 0), LogFile::Result::Written) << c.name;
        EXPECT_EQ(files.files["d.log"], c.after + "x\r\n") << c.name << ": converted once";
    }
}

TEST(LogFileTest, FirstFailureStopsFileLogging) {
    MemoryFiles files;
    files.readOnly["d.log"] = true;
    LogFile log(files, "d.log");
    EXPECT_EQ(log.Write("a", false, 0), LogFile::Result::Failed);
    EXPECT_EQ(log.Write("b", false, 0), LogFile::Result::Off);
    files.readOnly.clear();
    EXPECT_EQ(log.Write("c", false, 0), LogFile::Result::Off) << "until the program restarts";
    LogFile closed(files, "e.log");
    closed.Close();
    EXPECT_EQ(closed.Write("x", false, 0), LogFile::Result::Off);
    EXPECT_FALSE(files.Exists("e.log"));
}

TEST(CommandLineTest, SwitchesAndErrors) {
    const CommandLine c = ParseCommandLine(
        {"/cC:\\UO\\client.exe", "/ID:\\my.ini", "/r5", "/r150", "/rx", "/sa.txt", "/Sb.txt", "junk", "/q1"});
    EXPECT_EQ(c.clientPath, "C:\\UO\\client.exe");
    EXPECT_EQ(c.settingsFile, "D:\\my.ini");
    EXPECT_EQ(c.runSlots, std::vector<int>{5});
    EXPECT_EQ(c.scripts, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(c.errors, (std::vector<BadParameter>{{8, "junk"}, {9, "/q1"}}));
    // Told in the language in force; the built-in text is Russian.
    core::SetLanguageBase(core::kEnglish);
    EXPECT_EQ(CommandLineError(c.errors[0]), "Error in command line parameters (8):\r\njunk");
    core::SetLanguageBase(core::kNoLanguage);
    EXPECT_EQ(CommandLineError({3, "\xFF\xE1"}), "Ошибка в параметрах командной строки (3):\r\nяб");
}

TEST(PromptItemsTest, LabelsOptionsAndAnswers) {
    const PromptLayout layout = LayoutPrompt("\xA2!Pick one\xA1 \xA2" "a\xA1 \xA2!note\xA1 \xA2" "b\xA1 ");
    EXPECT_EQ(layout.caption, "Pick one");
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_FALSE(layout.items[0].label);
    EXPECT_TRUE(layout.items[1].label);
    EXPECT_EQ(layout.items[1].text, "note");
    EXPECT_EQ(layout.Checkables(), 2);
    EXPECT_EQ(EncodeCheckBoxes({true, false, true}), "1 0 1 ");
    EXPECT_EQ(EncodeOption(2), "2");
    EXPECT_EQ(EncodeOption(0), "0");
    EXPECT_EQ(SplitPromptItems("\xA2unterminated"), std::vector<std::string>{"unterminated"});
    EXPECT_TRUE(SplitPromptItems("plain text").empty());
}

}  // namespace
}  // namespace dravnik::ui

#include "ui/script_files.h"

namespace dravnik::ui {
namespace {

TEST(ScriptFiles, NumberOfANewSlot) {
    const std::pair<std::vector<int>, int> cases[] = {
        {{0}, 1}, {{0, 1, 99}, 2}, {{99}, 0}, {{5, 3}, 4}, {{}, 0}, {{0, 98}, 99},
    };
    for (const auto& [tabs, expected] : cases) EXPECT_EQ(NextSlotNumber(tabs), expected);
}

TEST(ScriptFiles, DelayCarriedInTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"farm.500.txt", "500"}, {"farm.txt", "150"}, {"farm.x.txt", "100"},
        {"C:\\a.b\\farm.txt", "150"}, {"Scripts\\mine.25.scr", "25"}, {"..txt", "100"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(DelayFromFileName(name, "150"), expected) << name;
}

TEST(ScriptFiles, PathsAndTheReopenList) {
    EXPECT_EQ(AbsoluteScriptPath("Scripts\\a.txt", "C:\\Dr\\"), "C:\\Dr\\Scripts\\a.txt");
    EXPECT_EQ(AbsoluteScriptPath("D:\\x.txt", "C:\\Dr\\"), "D:\\x.txt");
    EXPECT_EQ(AbsoluteScriptPath("\\\\server\\x.txt", "C:\\Dr\\"), "\\\\server\\x.txt");
    EXPECT_EQ(RelativeToProgram("c:\\dr\\Scripts\\a.txt", "C:\\Dr\\"), "Scripts\\a.txt");
    EXPECT_EQ(RelativeToProgram("D:\\a.txt", "C:\\Dr\\"), "D:\\a.txt");

    std::vector<std::string> list;
    for (int i = 0; i < 11; ++i) AddToReopenList(list, "f" + std::to_string(i) + ".txt", "C:\\Dr\\");
    ASSERT_EQ(list.size(), kReopenCount);
    EXPECT_EQ(list.front(), "f10.txt");
    EXPECT_EQ(list.back(), "f1.txt") << "the eleventh drops the oldest";
    AddToReopenList(list, "F5.TXT", "C:\\Dr\\");
    EXPECT_EQ(list.front(), "F5.TXT");
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const std::string& s) { return s == "f5.txt"; }), 0);
    EXPECT_EQ(list.size(), kReopenCount);
}

TEST(ScriptFiles, PlainAndRichText) {
    EXPECT_EQ(ScriptFileLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ScriptFileLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(ScriptFileLines("").empty());
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20 left 10 20\\par\r\n"
        "msg \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\{x\\}\\par\r\n"
        "{\\*\\generator Msftedit;}end_script\\par\r\n}";
    EXPECT_EQ(ScriptFileLines(rtf),
              (std::vector<std::string>{"left 10 20", "msg \xCF\xF0\xE8\xE2\xE5\xF2 {x}", "end_script"}));
}

}  // namespace
}  // namespace dravnik::ui
