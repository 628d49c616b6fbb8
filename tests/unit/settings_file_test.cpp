// The settings file on disk: loading whatever is there, the moments it is
// written, and writes that never lose the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>

#include <unistd.h>

#include "platform/native/native_platform.h"
#include "ui/settings_file.h"

namespace dravnik::ui {
namespace {

// Files in memory, with failures on demand.
class MemoryFiles final : public platform::FileService {
public:
    // MemoryFiles keeps each file as a map entry keyed by the exact path string, so two spellings
    // of one path count as two different files.
    bool Exists(std::string_view p) override { return files.count(std::string(p)) > 0; }
    std::optional<std::string> ReadAll(std::string_view p) override {
        // failRead hides a file that is present, so a test can tell an unreadable file (Exists
        // still true) from a missing one.
        if (failRead) return std::nullopt;
        const auto it = files.find(std::string(p));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool Copy(std::string_view from, std::string_view to, bool failIfExists) override {
        // The copy fails when the source is absent, or when failIfExists is set and the target is
        // already there; otherwise it overwrites the target and leaves the source in place.
        if (!Exists(from) || (failIfExists && Exists(to))) return false;
        files[std::string(to)] = files[std::string(from)];
        return true;
    }
    bool WriteAllAtomic(std::string_view p, std::string_view data) override {
        // The counter is bumped before the failure check, so failed attempts count too, and writes
        // == 0 proves no write was tried at all.
        ++writes;
        // A failed write leaves the old entry untouched, which gives the all-or-nothing
        // replacement the tests below depend on.
        if (failWrite) return false;
        files[std::string(p)] = std::string(data);
        return true;
    }

    std::map<std::string, std::string> files;
    bool failRead = false;
    bool failWrite = false;
    int writes = 0;
};

class MemoryRegistry final : public platform::RegistryService {
public:
    bool WriteString(platform::RegistryRoot root, std::string_view key, std::string_view value,
                     std::string_view text) override {
        // Each value is stored under "HKLM\" or "HKCU\", then the key, "|" and the value name,
        // which is the form the ExePath lookup further down reads back.
        values[std::string(root == platform::RegistryRoot::LocalMachine ? "HKLM\\" : "HKCU\\") + std::string(key) +
               "|" + std::string(value)] = std::string(text);
        return true;
    }
    std::map<std::string, std::string> values;
};

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        // platform_ holds pointers to the fixture's own services, so every save in a test goes to
        // these in-memory maps.
        platform_.files = &files_;
        platform_.registry = &registry_;
    }

    const std::string path_ = "C:\\Dravnik\\dravnik.ini";
    MemoryFiles files_;
    MemoryRegistry registry_;
    platform::Platform platform_;
    // ready_ stands for a finished start-up: a false first field makes saves return Refused. The
    // third field is the client path written to the registry.
    const SaveContext ready_{true, false, "C:\\UO\\client.exe"};
};

TEST_F(SettingsFileTest, PathIsTheCommandLineFileOrTheProgramFolder) {
    // A trailing backslash on the folder is optional, and a non-empty second argument is returned
    // unchanged.
    EXPECT_EQ(SettingsFilePath("C:\\Dravnik\\", ""), "C:\\Dravnik\\dravnik.ini");
    EXPECT_EQ(SettingsFilePath("C:\\Dravnik", ""), "C:\\Dravnik\\dravnik.ini");
    EXPECT_EQ(SettingsFilePath("C:\\Dravnik\\", "other.ini"), "other.ini");
}

TEST_F(SettingsFileTest, AnyFileStartsWithSettingsAndSaysWhatWasWrong) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: no file
        LoadStatus status;
        bool clean;
    };
    // Only a missing file and a good file load clean. A truncated last line or junk around the
    // settings still loads SOT=3 but is reported.
    const Case cases[] = {
        {"first start", std::nullopt, LoadStatus::Missing, true},
        {"empty", "", LoadStatus::Empty, false},
        {"blanks", " \r\n\t\r\n", LoadStatus::Empty, false},
        {"text", "hello world\r\nsecond line", LoadStatus::NotSettings, false},
        {"binary", std::string("MZ\x90\0\3\0\0\0\4\0\0\0\xFF\xFF", 14), LoadStatus::NotSettings, false},
        {"truncated", "[Dravnik]\r\nSOT=3\r\nSOTLogW", LoadStatus::Loaded, false},
        {"settings among junk", std::string("\x01\x02\xFF garbage\r\n[Dravnik]\r\n\0\0\0\r\nSOT=3\r\n]]\r\n", 40),
         LoadStatus::Loaded, false},
        {"good", "[Dravnik]\r\nSOT=3\r\n", LoadStatus::Loaded, true},
    };
    for (const auto& c : cases) {
        files_.files.clear();
        if (c.content) files_.files[path_] = *c.content;
        Settings s;
        // The value 99 proves loading resets the settings: the result is 3 when SOT=3 is read, and
        // the default 31 in every other case.
        s.dravnik.stayOnTop = 99;  // whatever was there goes
        const LoadResult r = LoadSettingsFile(files_, path_, s);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.Clean(), c.clean) << c.name;
        // DescribeLoad returns empty text exactly when the load is clean, so any message means
        // there is something to tell the user.
        EXPECT_EQ(DescribeLoad(r, path_).empty(), c.clean) << c.name;
        EXPECT_EQ(s.dravnik.stayOnTop, c.status == LoadStatus::Loaded ? 3 : 31) << c.name;
    }

    files_.files[path_] = "[Dravnik]\r\nSOT=x\r\n";
    files_.failRead = true;
    Settings s;
    // With failRead set, a file that exists loads as Unreadable, not as Missing.
    EXPECT_EQ(LoadSettingsFile(files_, path_, s).status, LoadStatus::Unreadable);
    files_.failRead = false;
    // SOT=x is not a number, so it becomes one BadValue, and the message quotes its section, key
    // and raw text.
    const LoadResult bad = LoadSettingsFile(files_, path_, s);
    EXPECT_EQ(bad.badValues.size(), 1u);
    EXPECT_NE(DescribeLoad(bad, path_).find("[Dravnik] SOT=x"), std::string::npos);
}

TEST_F(SettingsFileTest, SaveIsRefusedUntilStartUpIsComplete) {
    Settings s;
    // A save before start-up is complete touches neither the file nor the registry.
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, {false, false, "C:\\UO\\client.exe"}), SaveStatus::Refused);
    EXPECT_TRUE(files_.files.empty());
    EXPECT_TRUE(registry_.values.empty());

    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::Written);
    EXPECT_EQ(registry_.values["HKLM\\Software\\Origin Worlds Online\\Ultima Online\\1.0|ExePath"],
              "C:\\UO\\client.exe");
    // InstCDPath is the folder of ExePath with its trailing backslash: "C:\UO\client.exe" gives
    // "C:\UO\".
    EXPECT_EQ(registry_.values["HKLM\\Software\\Origin Worlds Online\\Ultima Online\\1.0|InstCDPath"], "C:\\UO\\");
    // Saving the same again leaves the file alone.
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::Unchanged);
    // The second save produced the same text, so WriteAllAtomic was not called again.
    EXPECT_EQ(files_.writes, 1);

    // An empty client path does not wipe the game's own entry.
    registry_.values.clear();
    // The file text is the same and the empty client path skips the registry, so the save reports
    // Unchanged.
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, {true, false, ""}), SaveStatus::Unchanged);
    EXPECT_TRUE(registry_.values.empty());
}

TEST_F(SettingsFileTest, WritesKeepTheOldFileWhenTheyCannotFinish) {
    files_.files[path_] = "[Dravnik]\r\nSOT=3\r\nOther=kept\r\n";
    Settings s;
    s.dravnik.stayOnTop = 5;

    files_.failRead = true;
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::ReadFailed);
    // The failed read stops the save before it writes.
    EXPECT_EQ(files_.writes, 0) << "a file that cannot be read is not written over";
    files_.failRead = false;

    files_.failWrite = true;
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::WriteFailed);
    // Because failed writes are dropped, the old text survives byte for byte.
    EXPECT_EQ(files_.files[path_], "[Dravnik]\r\nSOT=3\r\nOther=kept\r\n");
    files_.failWrite = false;

    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::Written);
    const std::string head = "[Dravnik]\r\nSOT=5\r\nOther=kept\r\nSaveWinPosition=0\r\nSOTLogWindow=1\r\n";
    // SOT is updated in place, the unknown key Other=kept stays right after it, and the keys the
    // file lacked follow. rfind(head, 0) == 0 checks that the text starts with head.
    EXPECT_EQ(files_.files[path_].rfind(head, 0), 0u);
}

TEST_F(SettingsFileTest, SomeoneElsesFileIsKeptAsideBeforeTheFirstSave) {
    const std::string script = "left 120 300\r\nwait 100\r\n";
    files_.files[path_] = script;
    Settings s;
    EXPECT_EQ(LoadSettingsFile(files_, path_, s).status, LoadStatus::NotSettings);
    EXPECT_EQ(SaveAllSettings(platform_, path_, s, ready_), SaveStatus::Written);
    // The foreign text ends up in path + ".bak", while the settings file itself now starts with
    // [Dravnik].
    EXPECT_EQ(files_.files[path_ + ".bak"], script);
    EXPECT_EQ(files_.files[path_].rfind("[Dravnik]\r\n", 0), 0u);
}

TEST_F(SettingsFileTest, ExitWritesItsKeysAndTheFullSaveWhenAskedTo) {
    Settings s;
    s.lastScripts = {"a.txt"};
    s.dravnik.shownVersion = 23200;
    s.dravnik.stayOnTop = 7;

    // SaveOnExit off: only the exit keys.
    bool refused = true;
    EXPECT_EQ(SaveSettingsAtExit(platform_, path_, s, ready_, &refused), SaveStatus::Written);
    EXPECT_FALSE(refused);
    EXPECT_EQ(files_.files[path_],
              "[LastScripts]\r\nLine_0=a.txt\r\n\r\n[Script]\r\nCurrent_script=0\r\n\r\n"
              "[Dravnik]\r\nLanguage=99\r\nFl=23200\r\n\r\n");
    // With SaveOnExit off, the exit save leaves the registry untouched even though ready_ carries
    // a client path.
    EXPECT_TRUE(registry_.values.empty());

    // SaveOnExit on, but start-up never completed: the exit keys only, and word of the refusal.
    s.dravnik.saveOnExit = true;
    files_.files.clear();
    EXPECT_EQ(SaveSettingsAtExit(platform_, path_, s, {false, false, ""}, &refused), SaveStatus::Written);
    EXPECT_TRUE(refused);
    // On refusal, the [Script] section and Language are left out, leaving only the reopen list and
    // Fl.
    EXPECT_EQ(files_.files[path_], "[LastScripts]\r\nLine_0=a.txt\r\n\r\n[Dravnik]\r\nFl=23200\r\n\r\n");

    // SaveOnExit on: everything, in one write.
    files_.writes = 0;
    EXPECT_EQ(SaveSettingsAtExit(platform_, path_, s, ready_, &refused), SaveStatus::Written);
    EXPECT_FALSE(refused);
    // A single write holds both the exit keys and the full settings; reading the file back below
    // confirms both made it.
    EXPECT_EQ(files_.writes, 1);
    Settings back;
    ASSERT_EQ(LoadSettingsFile(files_, path_, back).status, LoadStatus::Loaded);
    EXPECT_EQ(back.dravnik.stayOnTop, 7);
    EXPECT_TRUE(back.dravnik.saveOnExit);
    EXPECT_EQ(back.lastScripts, s.lastScripts);
}

TEST_F(SettingsFileTest, TemplateAndMacrosAreWrittenOnTheirOwn) {
    files_.files[path_] = "[Dravnik]\r\nSOT=3\r\n";
    // Template lines are written quoted, so the leading spaces of "  wait 100" survive.
    EXPECT_EQ(SaveScriptTemplate(files_, path_, {"// new script", "  wait 100"}), SaveStatus::Written);
    std::array<MacroSettings, kMacroCount> macros;
    macros[0] = {"hi", false, "2S", {"hello", "", "bye"}};
    // A macro past the eleventh is written once it holds something.
    macros[15] = {"kept", true, "800", {}};
    EXPECT_EQ(SaveMacroMessages(files_, path_, macros), SaveStatus::Written);
    const std::string text = files_.files[path_];
    // The existing [Dravnik] section stays first, then the template, then the macros. Every
    // section ends with a blank line, and Enter=false is written as 0.
    EXPECT_EQ(text.rfind("[Dravnik]\r\nSOT=3\r\n\r\n[ScriptTemplate]\r\nline0=\"// new script\"\r\n"
                         "line1=\"  wait 100\"\r\n\r\n[Makros_1]\r\nName=hi\r\nEnter=0\r\nPause=2S\r\n"
                         "String_1=hello\r\nString_2=\r\nString_3=bye\r\n\r\n[Makros_2]\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("[Makros_11]"), std::string::npos);
    // Macro sections are numbered from 1, so macros[15] is [Makros_16]. Makros_1 to Makros_11 are
    // written even when empty, while the empty 12 to 15 are skipped.
    EXPECT_EQ(text.find("[Makros_12]"), std::string::npos);
    EXPECT_NE(text.find("[Makros_16]\r\nName=kept\r\n"), std::string::npos);

    std::array<MacroSettings, kMacroCount> back;
    LoadMacroMessages(files_, path_, back);
    EXPECT_EQ(back[0].lines[2], "bye");
    EXPECT_FALSE(back[0].enter);
    EXPECT_EQ(back[15].name, "kept");
    Settings s;
    LoadSettingsFile(files_, path_, s);
    // The template and macros are read back through their own loader and through LoadSettingsFile
    // alike.
    EXPECT_EQ(s.scriptTemplate, (std::vector<std::string>{"// new script", "  wait 100"}));
}

// The native files service behind the console runner and these tests.
TEST(NativeFilesAtomicWrite, ReplacesWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    // The folder is named after the process id, so runs in parallel do not share files.
    const fs::path dir = fs::temp_directory_path() / ("dravnik-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "dravnik.ini").string();
    platform::native::NativeFiles files;

    ASSERT_TRUE(files.WriteAllAtomic(file, "one"));
    ASSERT_TRUE(files.WriteAllAtomic(file, "two, longer"));
    EXPECT_EQ(files.ReadAll(file).value_or(""), "two, longer");
    EXPECT_TRUE(files.WriteAllAtomic(file, ""));
    // value_or("?") tells an empty file apart from a failed read; the directory count then shows
    // no temporary file remained.
    EXPECT_EQ(files.ReadAll(file).value_or("?"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";

    // A read-only file is left as it is.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(files.WriteAllAtomic(file, "three"));
    // The failed write reports its error code through LastError and leaves the empty content in
    // place.
    EXPECT_EQ(files.LastError(), 5u);
    EXPECT_EQ(files.ReadAll(file).value_or("?"), "");
    // Write permission is given back so remove_all can delete the folder at the end.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);

    EXPECT_FALSE(files.WriteAllAtomic((dir / "missing" / "x.ini").string(), "x"));
    // A missing parent folder fails the write and reports its own error code.
    EXPECT_EQ(files.LastError(), 2u);
    // A folder where the file should be: the rename fails, nothing is left behind.
    fs::create_directories(dir / "folder.ini" / "inside");
    EXPECT_FALSE(files.WriteAllAtomic((dir / "folder.ini").string(), "x"));
    // The folder now holds only dravnik.ini and folder.ini, so the failed rename left no temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace dravnik::ui
