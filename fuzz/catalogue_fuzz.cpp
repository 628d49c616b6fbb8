// Catalogue files are edited by translators in whatever editor they have:
// any bytes must parse to texts of numbers 1 to 500 plus reported bad lines,
// and the texts kept must write back as lines that read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik::core;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const Catalogue read = ParseCatalogue(source);

    std::size_t lines = 1;
    for (const char c : source) lines += c == '\n';
    int previous = 0;
    for (const CatalogueError& e : read.errors) {
        if (e.line < 1 || static_cast<std::size_t>(e.line) > lines || e.line < previous || e.message.empty())
            __builtin_trap();
        previous = e.line;
    }
    if (read.texts.size() + read.errors.size() > lines) __builtin_trap();

    std::string written;
    for (const auto& [n, text] : read.texts) {
        if (n < kFirstTextNumber || n > kLastTextNumber) __builtin_trap();
        written += std::to_string(n) + " " + QuoteCatalogueText(text) + "\n";
    }
    const Catalogue again = ParseCatalogue(written);
    if (!again.errors.empty() || again.texts != read.texts) __builtin_trap();
    return 0;
}
