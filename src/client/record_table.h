// The last-object and last-target tables of the Char Parameters window:
// numbered records (1 to 550) of an id and a comment, which scripts name by
// number in `set lastobjectid` / `set lasttargetid`. A table always has a
// row; an empty one has an empty number.
//
// The same three comma lists are the table file (".tbl", three lines) and
// the settings keys LastObjectNum / LastObject / LastObjectDesc.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::client {

struct TableRecord {
    std::string number;
    std::string id;  // as shown: decimal, or hexadecimal with a leading "0"
    std::string comment;
    friend bool operator==(const TableRecord&, const TableRecord&) = default;
};

inline constexpr int kMaxRecordNumber = 550;

class RecordTable {
public:
    RecordTable() : rows_(1) {}

    const std::vector<TableRecord>& Rows() const { return rows_; }
    std::vector<TableRecord>& Rows() { return rows_; }
    // True when the only row is the empty one.
    bool Empty() const;

    // A new record numbered after the last one (1 in an empty table);
    // nothing past 550. The row it went to, or nothing.
    std::optional<int> Add();
    // Removes a row; the last one is only emptied.
    void Delete(int row);
    void Clear() { rows_.assign(1, TableRecord{}); }

    // The id of the record with this number.
    std::optional<std::uint32_t> IdOfRecord(int number) const;
    // Every id written again in the display form.
    void ShowIds(bool hex);

    // The three comma lists ("1,2," / "0400A1B2,1234," / "bank,horse,").
    struct Lists {
        std::string numbers, ids, comments;
    };
    Lists ToLists() const;
    // Rebuilt from the lists, field by field: an empty number stays empty,
    // others are written in decimal; ids in the display form; a record
    // whose number or id does not convert is left out.
    static RecordTable FromLists(const Lists& lists, bool hex);

    // The file: the three lists as lines ending in CR LF.
    std::string FileText() const;
    static RecordTable FromFileText(std::string_view text, bool hex);

private:
    std::vector<TableRecord> rows_;
};

}  // namespace dravnik::client
