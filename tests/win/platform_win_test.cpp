// The Win32 platform layer against the running simulated client: what the
// engine sends arrives where it should, and what it reads is what the
// client holds.
#include <gtest/gtest.h>

#include "client/profiles.h"
#include "platform/messages.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using platform::PackPoint;
using platform::Rgb;

class PlatformWithSim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform_ = new platform::win32::Win32Platform(); }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        sim_.ClearInput();
    }

    platform::Platform& P() { return platform_->Get(); }

    static platform::win32::Win32Platform* platform_;
    test::SimClient sim_;
};

platform::win32::Win32Platform* PlatformWithSim::platform_ = nullptr;

TEST_F(PlatformWithSim, FindsTheClientWindowByClass) {
    EXPECT_EQ(P().windows->Find("Ultima Online", nullptr), sim_.Hwnd());
    EXPECT_EQ(P().windows->ClassName(sim_.Hwnd()), "Ultima Online");
    EXPECT_EQ(P().windows->Text(sim_.Hwnd()), "Ultima Online - Bob (Dravnik Sim)");
    std::uint32_t pid = 0;
    EXPECT_NE(P().windows->ThreadProcessId(sim_.Hwnd(), &pid), 0u);
    EXPECT_EQ(pid, sim_.ProcessId());
}

struct PostCase {
    const char* name;
    bool direct;
};

class PostedClick : public PlatformWithSim, public ::testing::WithParamInterface<PostCase> {};

TEST_P(PostedClick, ArrivesWithTheClientPoint) {
    auto post = [&](std::uint32_t msg, platform::WParam wp, platform::LParam lp) {
        return GetParam().direct ? P().windows->DirectPost(sim_.Hwnd(), msg, wp, lp)
                                 : P().windows->Post(sim_.Hwnd(), msg, wp, lp);
    };
    ASSERT_TRUE(post(platform::wm::kLButtonDown, platform::mk::kLButton, PackPoint(100, 200)));
    ASSERT_TRUE(post(platform::wm::kLButtonUp, 0, PackPoint(100, 200)));
    ASSERT_TRUE(sim_.WaitForRecords(platform::wm::kLButtonUp, 1));

    const auto downs = sim_.Records(platform::wm::kLButtonDown);
    const auto ups = sim_.Records(platform::wm::kLButtonUp);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].wParam, platform::mk::kLButton);
    EXPECT_EQ(platform::UnpackPoint(downs[0].lParam), (platform::Point{100, 200}));
    EXPECT_EQ(ups[0].wParam, 0u);
    EXPECT_EQ(platform::UnpackPoint(ups[0].lParam), (platform::Point{100, 200}));
    EXPECT_LE(downs[0].time, ups[0].time);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, PostedClick,
                         ::testing::Values(PostCase{"post", false}, PostCase{"direct", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlatformWithSim, DirectPostUsesTheWindowManagerService) {
    EXPECT_TRUE(platform_->Windows().HasDirectPost());
}

TEST_F(PlatformWithSim, NegativeClientPointsArriveAsSigned16BitHalves) {
    ASSERT_TRUE(P().windows->Post(sim_.Hwnd(), platform::wm::kMouseMove, 0, PackPoint(-5, -20)));
    ASSERT_TRUE(sim_.WaitForRecords(platform::wm::kMouseMove, 1));
    bool seen = false;
    for (const auto& r : sim_.Records(platform::wm::kMouseMove))
        seen = seen || platform::UnpackPoint(r.lParam) == platform::Point{-5, -20};
    EXPECT_TRUE(seen);
}

TEST_F(PlatformWithSim, SynthesizedKeysReachTheFocusedClientInOrder) {
    ASSERT_TRUE(sim_.Activate());
    sim_.ClearInput();
    const std::uint16_t scan = static_cast<std::uint16_t>(P().input->MapKey('Q', 0));
    ASSERT_TRUE(P().input->KeyEvent('Q', scan, true, false));
    ASSERT_TRUE(P().input->KeyEvent('Q', scan, false, false));
    ASSERT_TRUE(P().input->KeyEvent(platform::vk::kReturn, 0, true, false));
    ASSERT_TRUE(P().input->KeyEvent(platform::vk::kReturn, 0, false, false));
    ASSERT_TRUE(sim_.WaitForRecords(platform::wm::kKeyUp, 2));

    std::vector<std::uint32_t> keys;
    for (const auto& r : sim_.Records())
        if (r.message == platform::wm::kKeyDown || r.message == platform::wm::kKeyUp) keys.push_back(r.wParam);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{'Q', 'Q', platform::vk::kReturn, platform::vk::kReturn}));
    const auto down = sim_.Records(platform::wm::kKeyDown).front();
    EXPECT_EQ((down.lParam >> 16) & 0xFF, scan) << "scan code in bits 16 to 23";
}

TEST_F(PlatformWithSim, SynthesizedClickLandsAtTheCursor) {
    ASSERT_TRUE(sim_.Activate());
    const POINT at = sim_.ToScreen(120, 90);
    ASSERT_TRUE(P().input->SetCursorPos({at.x, at.y}));
    sim_.ClearInput();
    ASSERT_TRUE(P().input->MouseButtonEvent(platform::MouseButton::Left, true));
    ASSERT_TRUE(P().input->MouseButtonEvent(platform::MouseButton::Left, false));
    ASSERT_TRUE(sim_.WaitForRecords(platform::wm::kLButtonUp, 1));
    const auto down = sim_.Records(platform::wm::kLButtonDown);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(platform::UnpackPoint(down[0].lParam), (platform::Point{120, 90}));
    const auto pos = P().input->CursorPos();
    ASSERT_TRUE(pos);
    EXPECT_EQ(*pos, (platform::Point{at.x, at.y}));
}

TEST_F(PlatformWithSim, ReadsAndWritesClientMemoryAtProfileAddresses) {
    client::ClientProfiles profiles;
    constexpr int kVersion = 7;  // 3.0.0g
    sim::CharacterState state = sim_.Capture();
    state.lastSkill = 31;
    state.lastTarget = 0x0BADF00D;
    ASSERT_TRUE(sim_.Apply(kVersion, state)) << sim_.Problem();

    const platform::Handle process = P().processes->Open(sim_.ProcessId(), platform::access::kReadWrite);
    ASSERT_NE(process, 0u);

    std::uint32_t value = 0;
    const std::uint32_t skillAddress = profiles.Address(client::Row::LastSkill, kVersion);
    EXPECT_EQ(P().processes->Read(process, skillAddress, &value, 4), 4u);
    EXPECT_EQ(value, 31u);
    EXPECT_EQ(P().processes->Read(process, profiles.Address(client::Row::LastTar, kVersion), &value, 4), 4u);
    EXPECT_EQ(value, 0x0BADF00Du);

    const std::uint32_t written = 46;
    EXPECT_EQ(P().processes->Write(process, skillAddress, &written, 4), 4u);
    EXPECT_EQ(sim_.Capture().lastSkill, 46u);

    // The pointer chain of the character block is the client's own.
    std::uint32_t characterPointer = 0;
    EXPECT_EQ(P().processes->Read(process, profiles.Address(client::Row::CP, kVersion), &characterPointer, 4), 4u);
    EXPECT_NE(characterPointer, 0u);

    // Nothing lives at address 0 or in unmapped memory: reads fail, they do
    // not crash.
    EXPECT_EQ(P().processes->Read(process, 0, &value, 4), 0u);
    EXPECT_EQ(P().processes->Read(process, 0x1000, &value, 4), 0u);
    P().processes->Close(process);
}

TEST_F(PlatformWithSim, ReadsThePaintedColourAtClientPoints) {
    ASSERT_TRUE(sim_.Activate());
    SendMessageW(sim_.Window(), sim::kMsgRepaint, 0, 0);
    for (const sim::Field& f : sim::kFields) {
        const auto screen = P().windows->ClientToScreen(sim_.Hwnd(), {f.rect.left + 5, f.rect.top + 5});
        ASSERT_TRUE(screen);
        EXPECT_EQ(P().screen->Pixel(*screen), f.colour) << "field at " << f.rect.left;
    }
    const auto inPicture = P().windows->ClientToScreen(sim_.Hwnd(), {sim::kPictureLeft + 3, sim::kPictureTop + 7});
    ASSERT_TRUE(inPicture);
    EXPECT_EQ(P().screen->Pixel(*inPicture), sim::PicturePixel(3, 7));
}

bool HasPictureAt(const platform::Image24& image, int left, int top) {
    for (int y = 0; y < sim::kPictureSize; ++y)
        for (int x = 0; x < sim::kPictureSize; ++x)
            if (image.At(left + x, top + y) != sim::PicturePixel(x, y)) return false;
    return true;
}

TEST_F(PlatformWithSim, WindowCaptureContainsThePicture) {
    platform::Image24 image;
    ASSERT_NE(P().screen->CaptureWindow(sim_.Hwnd(), image), platform::WindowImage::None);
    const auto frame = P().windows->WindowRect(sim_.Hwnd());
    const auto origin = P().windows->ClientToScreen(sim_.Hwnd(), {0, 0});
    ASSERT_TRUE(frame && origin);
    EXPECT_EQ(image.Width(), frame->Width());
    EXPECT_EQ(image.Height(), frame->Height());
    const int dx = origin->x - frame->left;
    const int dy = origin->y - frame->top;
    EXPECT_TRUE(HasPictureAt(image, dx + sim::kPictureLeft, dy + sim::kPictureTop));
    EXPECT_EQ(image.At(dx + 20, dy + 20), Rgb(255, 0, 0));
}

TEST_F(PlatformWithSim, ScreenCaptureOfTheClientAreaContainsThePicture) {
    ASSERT_TRUE(sim_.Activate());
    SendMessageW(sim_.Window(), sim::kMsgRepaint, 0, 0);
    const POINT origin = sim_.ToScreen(0, 0);
    platform::Image24 image;
    ASSERT_TRUE(P().screen->CaptureScreen({origin.x, origin.y, origin.x + sim::kClientWidth,
                                           origin.y + sim::kClientHeight},
                                          image));
    EXPECT_TRUE(HasPictureAt(image, sim::kPictureLeft, sim::kPictureTop));
    EXPECT_EQ(image.At(sim::kClientWidth - 1, sim::kClientHeight - 1), sim::kBackground);
}

}  // namespace
}  // namespace dravnik
