// findcolor and findimage with any argument text a script can hold: every
// call yields a value (a count, an accuracy or a negative code), never a
// crash, and never more hits than the searched picture has pixels.
//
// The screen is kept small so that a search over all of it stays quick;
// the work window, a window image and a bitmap file are there to be found
// (#w holds the window's handle, p.bmp is in the program's folder).
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/engine_fixture.h"

namespace {

using dravnik::platform::Image24;
using dravnik::platform::Rgb;

class SearchWorld : public dravnik::test::EngineFixture {
public:
    static SearchWorld& Get() {
        static SearchWorld world;
        return world;
    }

    std::shared_ptr<dravnik::core::TScanThread> s0;
    static constexpr int kPixels = 64 * 48;

private:
    SearchWorld() {
        s0 = AddScript(0);
        Image24& screen = platform.screen.screen;
        screen.Reset(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                screen.Set(x, y, Rgb(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                     static_cast<std::uint8_t>((x ^ y) & 1 ? 255 : 0)));
        const auto w = platform.windows.Add({.className = "Ultima Online", .text = "UO", .rect = {4, 2, 44, 32},
                                             .clientOrigin = {7, 12}, .client = {0, 0, 34, 18}, .processId = 1});
        s0->Bind(w);
        s0->LineWorkWindow = w;
        Image24 own(40, 30, Rgb(255, 0, 0));
        own.Blit(screen, 4, 2, 0, 0, 20, 20);
        platform.screen.windowImages[w] = own;
        s0->Vars().SetNumeric("w", static_cast<std::int32_t>(w));
        s0->Vars().SetNumeric("i", 3);
        s0->Vars().SetString("s", "R(0-100) G(5)");

        Image24 picture(6, 5, Rgb(255, 0, 255));
        picture.Blit(screen, 10, 10, 1, 1, 4, 3);
        const std::string path = platform.files.programFolder + "p.bmp";
        platform.files.files[path] = {};
        platform.files.contents[path] = dravnik::platform::EncodeBmp(picture);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;
    auto& world = SearchWorld::Get();
    const std::string args(reinterpret_cast<const char*>(data), size);
    for (const char* function : {"findcolor (", "findimage ("}) {
        dravnik::core::Substitution(*world.s0).Param(std::string("calc ") + function + args + ")", -1);
        const auto found = world.s0->Vars().Array("p");
        if (found && found->Rows().size() > SearchWorld::kPixels) __builtin_trap();
    }
    return 0;
}
