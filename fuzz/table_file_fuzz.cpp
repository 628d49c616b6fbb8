// Table files (".tbl") are the player's own or another program's: any bytes
// must give a table with at least one row, never a crash. The table read
// comes back unchanged from the file written for it, its records can be
// added, looked up, shown in either form and deleted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/record_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using dravnik::client::RecordTable;
    if (size < 1) return 0;
    const bool hex = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    RecordTable table = RecordTable::FromFileText(text, hex);
    if (table.Rows().empty()) __builtin_trap();
    const RecordTable again = RecordTable::FromFileText(table.FileText(), hex);
    if (again.Rows() != table.Rows()) __builtin_trap();

    for (int number : {0, 1, 2, 550}) (void)table.IdOfRecord(number);
    table.ShowIds(!hex);
    if (const auto row = table.Add()) {
        if (static_cast<std::size_t>(*row) >= table.Rows().size()) __builtin_trap();
        table.Delete(*row);
    }
    while (table.Rows().size() > 1) table.Delete(static_cast<int>(table.Rows().size()) - 1);
    table.Delete(0);
    if (!table.Empty()) __builtin_trap();
    return 0;
}
