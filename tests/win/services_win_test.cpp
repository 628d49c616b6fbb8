// The Win32 services that need no client window: files, registry,
// clipboard, image files, time and text conversion.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = platform_.Get().files->ProgramFolder() + "services-test\\";
        ASSERT_TRUE(platform_.Get().files->CreateFolders(folder_ + "a\\b"));
    }
    void TearDown() override {
        auto& f = *platform_.Get().files;
        for (const char* name : {"a\\b\\x.txt", "a\\b\\y.txt", "a\\b\\z.txt", "copy.txt", "pic.jpg", "pic.bmp"}) {
            f.SetAttributes(folder_ + name, platform::fileattr::kNormal);
            f.Delete(folder_ + name);
        }
        f.RemoveFolder(folder_ + "a\\b");
        f.RemoveFolder(folder_ + "a");
        f.RemoveFolder(folder_);
    }

    platform::win32::Win32Platform platform_;
    std::string folder_;
};

TEST_F(Services, FileOperationsReportTheSystemErrorCodes) {
    auto& f = *platform_.Get().files;
    const std::string x = folder_ + "a\\b\\x.txt";
    ASSERT_TRUE(f.WriteAll(x, "one\r\n", false));
    ASSERT_TRUE(f.WriteAll(x, "two\r\n", true));
    EXPECT_EQ(f.ReadAll(x).value_or("<fail>"), "one\r\ntwo\r\n");
    EXPECT_TRUE(f.Exists(x));

    EXPECT_TRUE(f.Copy(x, folder_ + "copy.txt", true));
    EXPECT_EQ(f.LastError(), 0u);
    EXPECT_FALSE(f.Copy(x, folder_ + "copy.txt", true));
    EXPECT_EQ(f.LastError(), 80u) << "ERROR_FILE_EXISTS";

    EXPECT_FALSE(f.Delete(folder_ + "missing.txt"));
    EXPECT_EQ(f.LastError(), 2u) << "ERROR_FILE_NOT_FOUND";
    EXPECT_FALSE(f.ReadAll(folder_ + "missing.txt"));
    EXPECT_FALSE(f.ErrorText(2).empty());

    ASSERT_TRUE(f.SetAttributes(x, platform::fileattr::kReadOnly | platform::fileattr::kHidden));
    const auto attributes = f.Attributes(x);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(*attributes & (platform::fileattr::kReadOnly | platform::fileattr::kHidden),
              platform::fileattr::kReadOnly | platform::fileattr::kHidden);
    ASSERT_TRUE(f.SetAttributes(x, platform::fileattr::kNormal));

    platform::LocalTime when{2012, 11, 16, 14, 30, 15, 0, 0};
    ASSERT_TRUE(f.SetModified(x, when));
    const auto modified = f.Modified(x);
    ASSERT_TRUE(modified);
    EXPECT_EQ(std::tie(modified->year, modified->month, modified->day, modified->hour, modified->minute,
                       modified->second),
              std::tie(when.year, when.month, when.day, when.hour, when.minute, when.second));

    EXPECT_TRUE(f.Rename(x, folder_ + "a\\b\\y.txt"));
    const auto listing = f.List(folder_ + "a\\b");
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->size(), 1u);
    EXPECT_EQ(listing->front().name, "y.txt");
    EXPECT_EQ(listing->front().size, 10u);
    EXPECT_FALSE(f.List(folder_ + "nowhere"));
}

TEST_F(Services, TextsTravelAsCodePage1251) {
    // "Привет" in code page 1251.
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";
    EXPECT_EQ(platform::win32::Widen(privet), L"\u041F\u0440\u0438\u0432\u0435\u0442");
    EXPECT_EQ(platform::win32::Narrow(platform::win32::Widen(privet)), privet);

    auto& f = *platform_.Get().files;
    const std::string named = folder_ + "a\\b\\" + privet.substr(0, 3) + ".txt";
    ASSERT_TRUE(f.WriteAll(named, privet, false));
    EXPECT_EQ(f.ReadAll(named).value_or(""), privet);
    const auto listing = f.List(folder_ + "a\\b");
    ASSERT_TRUE(listing && !listing->empty());
    EXPECT_EQ(listing->front().name, privet.substr(0, 3) + ".txt");
    f.Delete(named);
}

TEST_F(Services, RegistryValuesRoundTrip) {
    auto& r = *platform_.Get().registry;
    const char* key = "Software\\DravnikTests";
    ASSERT_TRUE(r.WriteString(platform::RegistryRoot::CurrentUser, key, "answer", "forty two"));
    EXPECT_EQ(r.ReadString(platform::RegistryRoot::CurrentUser, key, "answer").value_or(""), "forty two");
    EXPECT_FALSE(r.ReadString(platform::RegistryRoot::CurrentUser, key, "missing"));
    EXPECT_FALSE(r.ReadString(platform::RegistryRoot::CurrentUser, "Software\\NoSuchKey", "x"));
}

TEST_F(Services, ClipboardRoundTrip) {
    auto& c = *platform_.Get().clipboard;
    ASSERT_TRUE(c.SetText("a b"));
    std::string text;
    EXPECT_EQ(c.GetText(text), platform::ClipboardRead::Ok);
    EXPECT_EQ(text, "a b");
}

TEST_F(Services, ImagesSaveAsJpegAndLoadBack) {
    platform::Image24 image(64, 32, platform::Rgb(200, 30, 30));
    image.FillRect({32, 0, 64, 32}, platform::Rgb(30, 30, 200));
    auto& s = *platform_.Get().screen;
    ASSERT_TRUE(s.SaveJpeg(folder_ + "pic.jpg", image, 90));
    platform::Image24 back;
    ASSERT_TRUE(s.LoadImageFile(folder_ + "pic.jpg", back));
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 32);
    auto similar = [](platform::Colour a, platform::Colour b) {
        auto d = [](int x, int y) { return x > y ? x - y : y - x; };
        return d(platform::RedOf(a), platform::RedOf(b)) < 16 && d(platform::GreenOf(a), platform::GreenOf(b)) < 16 &&
               d(platform::BlueOf(a), platform::BlueOf(b)) < 16;
    };
    EXPECT_TRUE(similar(back.At(8, 8), platform::Rgb(200, 30, 30)));
    EXPECT_TRUE(similar(back.At(56, 24), platform::Rgb(30, 30, 200)));

    // Our own BMP writer produces files the system loads pixel for pixel.
    ASSERT_TRUE(platform_.Get().files->WriteAll(folder_ + "pic.bmp", platform::EncodeBmp(image), false));
    ASSERT_TRUE(s.LoadImageFile(folder_ + "pic.bmp", back));
    EXPECT_EQ(back.At(8, 8), platform::Rgb(200, 30, 30));
    EXPECT_EQ(back.At(56, 24), platform::Rgb(30, 30, 200));
    EXPECT_FALSE(s.LoadImageFile(folder_ + "missing.bmp", back));
}

TEST_F(Services, TimeAndLocale) {
    auto& t = *platform_.Get().time;
    const std::uint32_t before = t.Ticks();
    t.Sleep(20);
    EXPECT_GE(t.Ticks() - before, 15u);
    const platform::LocalTime now = t.Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_FALSE(t.LongTimeText(now).empty());
    const auto parsed = t.ParseDateTime(t.ShortDateText({2012, 11, 16, 0, 0, 0, 0, 0}) + " 10:20:30");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::tie(parsed->year, parsed->month, parsed->day, parsed->hour, parsed->minute, parsed->second),
              std::make_tuple(2012, 11, 16, 10, 20, 30));
    EXPECT_FALSE(t.ParseDateTime("not a date"));
}

}  // namespace
}  // namespace dravnik
