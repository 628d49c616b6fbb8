// The settings file format: forgiving reading of hand-edited and damaged
// files, and writing back that keeps what the program does not know.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/ini_file.h"

namespace dravnik::ui {
namespace {

// Sections and their key lines as one line of text: "[A]k=v;x=y [B]".
std::string Dump(const IniFile& ini) {
    std::string out;
    for (const auto& name : ini.SectionNames()) {
        if (!out.empty()) out += " ";
        out += "[" + name + "]";
        bool first = true;
        for (const auto& [k, v] : ini.Entries(name)) {
            out += (first ? "" : ";") + k + "=" + v;
            first = false;
        }
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string input;
    const char* sections;  // Dump of the result
    std::size_t junk;
};

TEST(IniFile, ReadsWhatPeopleWrite) {
    const ParseCase cases[] = {
        {"crlf", "[A]\r\nk=v\r\nx=y\r\n", "[A]k=v;x=y", 0},
        {"lf", "[A]\nk=v\nx=y\n", "[A]k=v;x=y", 0},
        {"cr", "[A]\rk=v\rx=y", "[A]k=v;x=y", 0},
        {"mixed and blank lines", "\n\n[A]\r\n\r\nk=v\r\r\nx=y\n\r\n", "[A]k=v;x=y", 0},
        {"blanks and tabs around everything", "  [ A ]  \n\t k \t= \t v w \t\n", "[A]k=v w", 0},
        {"control characters trimmed", "\x01[A]\x02\nk=v\x1f\n", "[A]k=v", 0},
        {"value with =", "[A]\nk=a=b\n", "[A]k=a=b", 0},
        {"empty value", "[A]\nk=\n", "[A]k=", 0},
        {"empty key is junk", "[A]\n=v\n", "[A]", 1},
        {"line without = is junk", "[A]\njust words\nk=v\n", "[A]k=v", 1},
        {"comment is not junk", "[A]\n; note=x\nk=v\n", "[A]k=v", 0},
        {"lines before any section", "hello\nk=v\n[A]\n", "[A]", 2},
        {"unclosed header", "[A\nk=v\n", "", 2},
        {"empty section name", "[]\nk=v\n", "[]k=v", 0},
        {"repeated section carries on", "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", "[A]x=1;z=3 [B]y=2", 0},
        {"repeated key kept", "[A]\nk=1\nK=2\n", "[A]k=1;K=2", 0},
        {"truncated last line", "[A]\nk=v\nSOT=3", "[A]k=v;SOT=3", 0},
        {"truncated header", "[A]\nk=v\n[Dra", "[A]k=v", 1},
        {"utf-8 bom", "\xEF\xBB\xBF[A]\nk=\xD0\x9F\xD1\x80\xD0\xB8\n", "[A]k=\xCF\xF0\xE8", 0},
        {"utf-16le bom", std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0\x1F\x04", 16), "[A]k=\xCF", 0},
        {"utf-16be bom", std::string("\xFE\xFF\0[\0A\0]\0\n\0k\0=\x04\x1F", 16), "[A]k=\xCF", 0},
        {"code page 1251 as it is", "[\xC0]\n\xEA=\xEB\n", "[\xC0]\xEA=\xEB", 0},
        {"empty", "", "", 0},
    };
    for (const auto& c : cases) {
        IniReport report;
        const IniFile ini = IniFile::Parse(c.input, &report);
        EXPECT_EQ(Dump(ini), c.sections) << c.name;
        EXPECT_EQ(report.junkLines, c.junk) << c.name;
    }
}

TEST(IniFile, NamesCompareWithoutCaseAndTheFirstKeyCounts) {
    IniReport report;
    IniFile ini = IniFile::Parse("[Dravnik]\nSOT=1\nsot=2\n[\xC0\xE1]\n\xC2=x\n", &report);
    EXPECT_EQ(report.repeatedKeys, 1u);
    EXPECT_EQ(ini.Get("DRAVNIK", "Sot").value_or("?"), "1");
    EXPECT_EQ(ini.Get("\xE0\xC1", "\xE2").value_or("?"), "x") << "Cyrillic letters fold too";
    EXPECT_FALSE(ini.Get("Dravnik", "Top"));
    EXPECT_FALSE(ini.Get("Nowhere", "SOT"));

    // Writing goes to the line that is read, in its own spelling.
    ini.Set("dravnik", "SOT", "5");
    EXPECT_EQ(ini.Get("Dravnik", "SOT").value_or("?"), "5");
    EXPECT_EQ(ini.Text(), "[Dravnik]\r\nSOT=5\r\nsot=2\r\n\r\n[\xC0\xE1]\r\n\xC2=x\r\n\r\n");
}

TEST(IniFile, WritingBackKeepsWhatItDoesNotKnow) {
    const std::string original =
        "; settings of a friend\r\n"
        "[Dravnik]\r\n"
        "SOT=31\r\n"
        "; the next one came from a newer version\r\n"
        "FutureKey=abc\r\n"
        "stray words\r\n"
        "Top=-1\r\n"
        "\r\n"
        "[Plugin.MyPlugin]\r\n"
        "Path=C:\\p.dll\r\n"
        "\r\n";
    IniFile ini = IniFile::Parse(original);
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.Text(), original) << "a file in the written form comes back byte for byte";

    ini.Set("Dravnik", "Top", "-1");
    EXPECT_FALSE(ini.Modified()) << "the same value changes nothing";
    ini.Set("Dravnik", "Top", "12");
    ini.Set("Dravnik", "Left", "7");
    ini.Set("Client", "Number", "3");
    EXPECT_TRUE(ini.Modified());
    EXPECT_EQ(ini.Text(),
              "; settings of a friend\r\n"
              "[Dravnik]\r\n"
              "SOT=31\r\n"
              "; the next one came from a newer version\r\n"
              "FutureKey=abc\r\n"
              "stray words\r\n"
              "Top=12\r\n"
              "Left=7\r\n"
              "\r\n"
              "[Plugin.MyPlugin]\r\n"
              "Path=C:\\p.dll\r\n"
              "\r\n"
              "[Client]\r\n"
              "Number=3\r\n"
              "\r\n");
}

TEST(IniFile, ValuesStayOneLine) {
    IniFile ini;
    ini.Set("A", "k", "one\r\ntwo\nthree");
    ini.Set("A", "next", "x");
    const IniFile back = IniFile::Parse(ini.Text());
    EXPECT_EQ(back.Get("A", "k").value_or("?"), "one  two three");
    EXPECT_EQ(back.Get("A", "next").value_or("?"), "x");
}

TEST(IniFile, ReplacingKeysKeepsTheirPlace) {
    IniFile ini = IniFile::Parse("[S]\na=1\nL1=x\nb=2\nL2=y\nc=3\n[T]\n");
    auto isL = [](std::string_view k) { return !k.empty() && k[0] == 'L'; };
    ini.ClearModified();
    ini.ReplaceKeys("S", isL, {{"L1", "x"}, {"L2", "y"}});
    EXPECT_EQ(Dump(ini), "[S]a=1;L1=x;L2=y;b=2;c=3 [T]");
    EXPECT_TRUE(ini.Modified()) << "the keys moved";
    ini.ClearModified();
    ini.ReplaceKeys("S", isL, {{"L1", "x"}, {"L2", "y"}});
    EXPECT_FALSE(ini.Modified()) << "the same keys in the same place";
    ini.ReplaceKeys("S", isL, {{"L5", "z"}});
    EXPECT_EQ(Dump(ini), "[S]a=1;L5=z;b=2;c=3 [T]");
    ini.ReplaceKeys("S", isL, {});
    EXPECT_EQ(Dump(ini), "[S]a=1;b=2;c=3 [T]");
    ini.ReplaceKeys("T", isL, {{"L0", "n"}});
    ini.ReplaceKeys("U", isL, {{"L0", "m"}});
    EXPECT_EQ(Dump(ini), "[S]a=1;b=2;c=3 [T]L0=n [U]L0=m");

    ini.ReplaceSection("S", {{"line0", "\"a\""}});
    ini.Erase("U", "l0");
    ini.EraseSection("t");
    EXPECT_EQ(Dump(ini), "[S]line0=\"a\" [U]");
}

TEST(IniFile, DamagedFilesNeverFail) {
    // Binary junk, with NUL bytes and every line ending there is.
    std::mt19937 random(7);
    std::string junk(64 * 1024, '\0');
    for (char& c : junk) c = static_cast<char>(random() & 0xFF);
    IniReport report;
    IniFile ini = IniFile::Parse(junk, &report);
    EXPECT_TRUE(report.nulBytes);
    EXPECT_EQ(IniFile::Parse(ini.Text()).Text(), ini.Text()) << "what was kept writes back the same";

    // Huge lines: a value of 2 MB and a junk line of 2 MB.
    const std::string big(2 << 20, 'x');
    ini = IniFile::Parse("[A]\nk=" + big + "\n" + big + "\nafter=1\n", &report);
    EXPECT_EQ(ini.Get("A", "k")->size(), big.size());
    EXPECT_EQ(ini.Get("A", "after").value_or("?"), "1");
    EXPECT_EQ(report.junkLines, 1u);

    // Many keys in one section: repeats are found without a quadratic search.
    std::string many = "[A]\n";
    for (int i = 0; i < 20000; ++i) many += "k" + std::to_string(i % 1000) + "=v\n";
    ini = IniFile::Parse(many, &report);
    EXPECT_EQ(report.keys, 20000u);
    EXPECT_EQ(report.repeatedKeys, 19000u);

    // Many sections: found by name, not by a search through all of them.
    std::string sections;
    for (int i = 0; i < 20000; ++i) sections += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    ini = IniFile::Parse(sections, &report);
    EXPECT_EQ(report.sections, 20000u);
    EXPECT_EQ(ini.Get("S19999", "K").value_or("?"), "19999");
}

}  // namespace
}  // namespace dravnik::ui
