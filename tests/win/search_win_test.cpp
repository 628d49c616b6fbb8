// findcolor and findimage against the simulated client with the real Win32
// platform: the colours and the picture it paints are found through each
// source (the screen, one screenshot, the window's own image), in client
// coordinates and with abs on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using core::ArrayRow;

class SearchWithSim : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        ready_ = std::make_unique<actions::ReadyEngine>(platform_.Get(), host_, profiles_);
        engine_ = &ready_->Scripts();
        script_ = engine_->CreateScript(0);
        script_->Bind(sim_.Hwnd());
        script_->LineWorkWindow = sim_.Hwnd();
        script_->StartOnCallingThread();
        ASSERT_TRUE(sim_.Activate());
        SendMessageW(sim_.Window(), sim::kMsgRepaint, 0, 0);
        origin_ = sim_.ToScreen(0, 0);
    }
    void TearDown() override {
        if (engine_) engine_->ShutdownAll();
        if (!picture_.empty()) std::remove(picture_.c_str());
    }

    std::string Value(const std::string& call) { return core::Substitution(*script_).Param("calc " + call, -1); }
    std::vector<ArrayRow> Rows(const char* name) {
        const auto a = script_->Vars().Array(name);
        return a ? a->Rows() : std::vector<ArrayRow>{};
    }
    static ArrayRow Row(long x, long y) { return {std::to_string(x), std::to_string(y)}; }
    static ArrayRow Row(long x, long y, long r, long b) {
        return {std::to_string(x), std::to_string(y), std::to_string(r), std::to_string(b)};
    }

    // The simulator's picture as a bitmap file in the temporary folder.
    std::string PictureFile() {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        picture_ = std::string(folder) + "dravnik_search_picture.bmp";
        platform::Image24 p(sim::kPictureSize, sim::kPictureSize);
        for (int y = 0; y < sim::kPictureSize; ++y)
            for (int x = 0; x < sim::kPictureSize; ++x) p.Set(x, y, sim::PicturePixel(x, y));
        EXPECT_TRUE(platform_.Get().files->WriteAll(picture_, platform::EncodeBmp(p), false));
        return picture_;
    }

    test::SimClient sim_;
    platform::win32::Win32Platform platform_;
    core::ScriptHost host_;
    client::ClientProfiles profiles_;
    std::unique_ptr<actions::ReadyEngine> ready_;
    core::ScriptEngine* engine_ = nullptr;
    std::shared_ptr<core::TScanThread> script_;
    POINT origin_{};
    std::string picture_;
};

// The red field covers client (10, 10) to (59, 59).
TEST_F(SearchWithSim, FindColorOnTheScreenAndInAScreenshot) {
    for (const char* type : {"1", "2"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Value(std::string("findcolor (0 0 100 100 255 %p ") + type + ")"), "2500");
        const auto rows = Rows("p");
        ASSERT_EQ(rows.size(), 2500u);
        EXPECT_EQ(rows.front(), Row(10, 10));
        EXPECT_EQ(rows.back(), Row(59, 59));
        // With abs the rectangle is on the screen too.
        const std::string onScreen = std::to_string(origin_.x) + " " + std::to_string(origin_.y) + " " +
                                     std::to_string(origin_.x + 100) + " " + std::to_string(origin_.y + 100);
        EXPECT_EQ(Value("findcolor (" + onScreen + " 2 5 255 %p " + type + " 3 abs)"), "3");
        EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{Row(origin_.x + 10, origin_.y + 10),
                                                    Row(origin_.x + 12, origin_.y + 10),
                                                    Row(origin_.x + 14, origin_.y + 10)}));
    }
    // Red with no blue: the red field, not the picture's magenta border.
    EXPECT_EQ(Value("findcolor (0 0 639 479 (R(250-255) G(0-5) B(0-5)) %p 2)"), "2500");
    EXPECT_EQ(Value("findcolor (0 0 639 479 (R(250-255) G(0-5)) %p 2)"), "2560");
    // 127 each, widened by deviation 2 (5 either side), takes the grey field of 128.
    EXPECT_EQ(Value("findcolor (300 0 370 70 (8355711) %p 1 0 2)"), "2500");
}

TEST_F(SearchWithSim, FindColorInTheWindowsOwnImage) {
    const auto frame = platform_.Get().windows->WindowRect(sim_.Hwnd());
    ASSERT_TRUE(frame);
    const long dx = origin_.x - frame->left;
    const long dy = origin_.y - frame->top;
    const std::string handle = std::to_string(sim_.Hwnd());
    // The rectangle is in the window's own coordinates, frame included.
    const std::string rect = std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(dx + 100) + " " +
                             std::to_string(dy + 100);
    EXPECT_EQ(Value("findcolor (" + rect + " 255 %p " + handle + " 2)"), "2");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{Row(10, 10), Row(11, 10)}));
    EXPECT_EQ(Value("findcolor (" + rect + " 255 %p " + handle + " 1 abs)"), "1");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{Row(origin_.x + 10, origin_.y + 10)}));
}

TEST_F(SearchWithSim, FindImageThroughEverySource) {
    const std::string file = PictureFile();
    const std::string handle = std::to_string(sim_.Hwnd());
    const auto frame = platform_.Get().windows->WindowRect(sim_.Hwnd());
    ASSERT_TRUE(frame);
    const long dx = origin_.x - frame->left;
    const long dy = origin_.y - frame->top;
    const std::string inWindow = std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(dx + 639) + " " +
                                 std::to_string(dy + 479);
    const std::string onScreen = std::to_string(origin_.x) + " " + std::to_string(origin_.y) + " " +
                                 std::to_string(origin_.x + 639) + " " + std::to_string(origin_.y + 479);
    // Type, rectangle without abs, rectangle with abs (a window handle
    // takes its own coordinates either way).
    const std::string sources[][3] = {
        {"1", "0 0 639 479", onScreen}, {"2", "0 0 639 479", onScreen}, {handle, inWindow, inWindow}};
    for (const auto& [type, rect, absRect] : sources) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Value("findimage (" + rect + " (" + file + ") %i " + type + ")"), "100");
        EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{Row(sim::kPictureLeft, sim::kPictureTop, sim::kPictureLeft + 16,
                                                        sim::kPictureTop + 16)}));
        EXPECT_EQ(Value("findimage (" + absRect + " (" + file + ") %i " + type + " 100 1 0 abs)"), "100");
        const long x = origin_.x + sim::kPictureLeft;
        const long y = origin_.y + sim::kPictureTop;
        EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{Row(x, y, x + 16, y + 16)}));
    }
    // Only the screen itself (type 1) reads the picture beyond a rectangle
    // that holds just its first points.
    const std::string corner = std::to_string(sim::kPictureLeft) + " " + std::to_string(sim::kPictureTop) + " " +
                               std::to_string(sim::kPictureLeft + 2) + " " + std::to_string(sim::kPictureTop + 2);
    EXPECT_EQ(Value("findimage (" + corner + " (" + file + ") %i 1 100)"), "100");
    EXPECT_EQ(Value("findimage (" + corner + " (" + file + ") %i 2 100)"), "0");
    // Missing files give -4.
    EXPECT_EQ(Value("findimage (0 0 639 479 (" + file + ".missing) %i)"), "-4");
}

}  // namespace
}  // namespace dravnik
