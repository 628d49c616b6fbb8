// The settings file through the Win32 files service: the replacing write,
// and a save and a load of the whole file in code page 1251.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/platform_win.h"
#include "ui/settings_file.h"

namespace dravnik {
namespace {

class SettingsWin : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = Files().ProgramFolder() + "settings-test\\";
        ASSERT_TRUE(Files().CreateFolders(folder_));
        Clean();
    }
    void TearDown() override {
        Clean();
        Files().RemoveFolder(folder_);
    }
    void Clean() {
        if (const auto entries = Files().List(folder_)) {
            for (const auto& e : *entries) {
                Files().SetAttributes(folder_ + e.name, platform::fileattr::kNormal);
                Files().Delete(folder_ + e.name);
            }
        }
    }
    platform::FileService& Files() { return *platform_.Get().files; }
    std::size_t Entries() { return Files().List(folder_).value_or(std::vector<platform::DirEntry>{}).size(); }

    platform::win32::Win32Platform platform_;
    std::string folder_;
};

TEST_F(SettingsWin, AtomicWriteReplacesWholeOrNotAtAll) {
    auto& f = Files();
    const std::string file = folder_ + "dravnik.ini";
    ASSERT_TRUE(f.WriteAllAtomic(file, "first, the longer one"));
    ASSERT_TRUE(f.WriteAllAtomic(file, "second"));
    EXPECT_EQ(f.ReadAll(file).value_or(""), "second");
    EXPECT_EQ(Entries(), 1u) << "no temporary file left";

    EXPECT_FALSE(f.WriteAllAtomic(folder_ + "missing\\x.ini", "x"));
    EXPECT_EQ(f.LastError(), 3u) << "ERROR_PATH_NOT_FOUND";

    // A read-only settings file is not replaced, and nothing is left behind.
    ASSERT_TRUE(f.SetAttributes(file, platform::fileattr::kReadOnly));
    EXPECT_FALSE(f.WriteAllAtomic(file, "third"));
    EXPECT_EQ(f.LastError(), 5u) << "ERROR_ACCESS_DENIED";
    EXPECT_EQ(f.ReadAll(file).value_or(""), "second");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(SettingsWin, SaveAndLoadTheWholeFile) {
    const std::string path = ui::SettingsFilePath(folder_, "");
    ui::Settings s;
    s.dravnik.renameSelfTo = "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0";  // in code page 1251
    s.script.tabs = {{0, "Scripts\\\xF4\xE5\xF0\xEC\xE0.txt", "250"}};
    s.hotkeys.named[0] = {true, "F9", ui::hotkeymod::kCtrl};
    EXPECT_EQ(ui::SaveAllSettings(platform_.Get(), path, s, {true, false, ""}), ui::SaveStatus::Written);

    ui::Settings back;
    const ui::LoadResult r = ui::LoadSettingsFile(Files(), path, back);
    EXPECT_EQ(r.status, ui::LoadStatus::Loaded);
    EXPECT_TRUE(r.Clean());
    EXPECT_EQ(back.dravnik.renameSelfTo, s.dravnik.renameSelfTo);
    EXPECT_EQ(back.script.tabs, s.script.tabs);
    EXPECT_EQ(back.hotkeys.named[0], s.hotkeys.named[0]);
    EXPECT_EQ(ui::SaveAllSettings(platform_.Get(), path, back, {true, false, ""}), ui::SaveStatus::Unchanged);
}

}  // namespace
}  // namespace dravnik
