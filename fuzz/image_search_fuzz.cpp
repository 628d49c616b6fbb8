// findimage's way from a bitmap file to hits: any bytes decode to a
// picture or an error, a picture becomes a pattern or nothing, and the
// search of a scene made from the picture itself gives, with every kernel
// the processor has, exactly the hits of the plain search.
//
// The first three bytes choose the accuracy, the tolerance and where the
// picture lies in the scene; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/image_search.h"
#include "actions/image_search_kernels.h"
#include "tests/unit/image_search_reference.h"

namespace {

using dravnik::platform::Image24;

constexpr std::int64_t kComparedPixels = 24 * 24;  // the plain search is slow beyond this

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int accuracy = data[0] % 112;       // a few above 100 too
    const int tolerance = data[1] % 3 == 0 ? -1 : data[1] % 64;
    const int shift = data[2];
    const std::string_view file(reinterpret_cast<const char*>(data + 3), size - 3);

    Image24 bitmap;
    if (!dravnik::platform::DecodeBmp(file, bitmap)) return 0;
    if (static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height() > dravnik::actions::ImagePattern::kMaxPixels)
        return 0;
    const auto pattern = dravnik::actions::ImagePattern::FromBitmap(bitmap);
    if (!pattern || static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height() > kComparedPixels) return 0;

    // The picture twice, once cut by the scene's edge, on a background of
    // its own pixels shifted, so that anchors and near misses abound.
    Image24 scene(70, 30);
    for (int y = 0; y < scene.Height(); ++y)
        for (int x = 0; x < scene.Width(); ++x)
            scene.Set(x, y, bitmap.At((x + shift) % bitmap.Width(), (y * 7 + shift) % bitmap.Height()));
    scene.Blit(bitmap, 0, 0, shift % 40, (shift / 40) % 10, bitmap.Width(), bitmap.Height());
    scene.Blit(bitmap, 0, 0, 70 - bitmap.Width() / 2, 30 - bitmap.Height() / 2, bitmap.Width(), bitmap.Height());

    const dravnik::platform::Rect area{-2, -2, 72, 32};
    const auto expected =
        dravnik::test::ReferenceFindImage(scene, {}, area, bitmap, accuracy, tolerance, data[0] % 4);
    for (const auto* kernel : dravnik::actions::search_kernels::Available()) {
        dravnik::actions::ForceSearchKernel(kernel->name);
        std::vector<dravnik::actions::ImageHit> hits;
        dravnik::actions::FindImage({&scene, {}}, area, *pattern, {accuracy, tolerance},
                                    {static_cast<std::size_t>(data[0] % 4), nullptr}, hits);
        if (hits.size() != expected.size()) __builtin_trap();
        for (std::size_t i = 0; i < hits.size(); ++i)
            if (hits[i].topLeft != expected[i].topLeft || hits[i].matches != expected[i].matches) __builtin_trap();
    }
    dravnik::actions::ForceSearchKernel(nullptr);
    return 0;
}
