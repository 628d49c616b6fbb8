// Array files come from users and other programs; any bytes, read with any
// window of lines and fields, must give rows or nothing, never a crash or a
// runaway allocation. Rows read with the whole window come back unchanged
// from the file written for them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "actions/array_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dravnik::actions;
    if (size < 4) return 0;
    ArrayFileRead options;
    options.row = 1 + data[0] % 64;
    options.column = 1 + data[1] % 16;
    options.firstLine = 1 + (data[2] & 7);
    options.firstField = 1 + ((data[2] >> 3) & 7);
    if (data[3] & 0x80) options.lines = data[3] & 15;
    if (data[3] & 0x40) options.fields = (data[3] >> 4) & 3;
    const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

    std::vector<dravnik::core::ArrayRow> rows;
    const int last = ReadArrayFile(text, options, rows);
    // The rows written exist; with no line read the count is row - 1.
    if (last < options.row - 1 || (last >= options.row && static_cast<std::size_t>(last) > rows.size()))
        __builtin_trap();
    if (options.lines && last > options.row - 1 + *options.lines) __builtin_trap();

    std::vector<dravnik::core::ArrayRow> all;
    const int count = ReadArrayFile(text, {}, all);
    all.resize(static_cast<std::size_t>(count));
    std::vector<dravnik::core::ArrayRow> again;
    const int countAgain = ReadArrayFile(WriteArrayFile(all, {}), {}, again);
    again.resize(static_cast<std::size_t>(countAgain));
    if (again != all) __builtin_trap();
    return 0;
}
