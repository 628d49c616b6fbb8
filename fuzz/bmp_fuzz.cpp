// Bitmap files come from users (findimage patterns); any bytes must give a
// picture or an error, never a read past the data or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dravnik::platform::Image24 image;
    std::string error;
    if (dravnik::platform::DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), image, &error)) {
        // A decoded picture re-encodes to the same pixels.
        dravnik::platform::Image24 again;
        if (!dravnik::platform::DecodeBmp(dravnik::platform::EncodeBmp(image), again) || again.Bits() != image.Bits())
            __builtin_trap();
    }
    return 0;
}
