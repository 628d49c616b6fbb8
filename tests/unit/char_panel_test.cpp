// The Char Parameters window's texts, its record tables and the two offset
// searches of the Custom Client window, over a client memory of bytes.
#include "client/char_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/offset_search.h"
#include "client/record_table.h"

namespace dravnik {
namespace {

using client::Row;

// Client memory as a sparse map from address to byte. Only bytes placed by Put, Put16, Put32 or
// Write exist, so a read that reaches an unplaced address stops short there; this is how the tests
// make a row unreadable.
class ByteMemory final : public client::ClientMemory {
public:
    void Put(std::uint64_t at, const std::vector<std::uint8_t>& bytes) {
        // Later puts overwrite earlier ones byte by byte, so a test can change one value and read
        // again.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes_[at + i] = bytes[i];
    }
    // Stores the value little-endian, low byte first: 0x400A1B2 becomes B2 A1 00 04 at at..at+3.
    void Put32(std::uint64_t at, std::uint32_t v) {
        Put(at, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 24)});
    }
    void Put16(std::uint64_t at, std::uint16_t v) {
        Put(at, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
    }
    // Returns how many bytes were copied before the first missing address. A 4-byte read where
    // only two bytes exist returns 2, and the reader under test must treat that short count as a
    // failed read.
    std::size_t Read(std::uint64_t address, void* buffer, std::size_t size) override {
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < size; ++i) {
            const auto it = bytes_.find(address + i);
            if (it == bytes_.end()) return i;
            out[i] = it->second;
        }
        return size;
    }
    // Unlike Read, this creates any byte it touches and always reports the full size, so a write
    // here cannot fall short.
    std::size_t Write(std::uint64_t address, const void* data, std::size_t size) override {
        const auto* in = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) bytes_[address + i] = in[i];
        return size;
    }

private:
    std::map<std::uint64_t, std::uint8_t> bytes_;
};

// ---------------------------------------------------------------- skills

TEST(CharPanel, SkillValuesHaveTheirPointBeforeTheLastDigit) {
    // Each value is in tenths, so the point goes before the last digit. A negative value keeps no
    // zero before the point: 5 gives "0.5" but -5 gives "-.5".
    const std::pair<std::int64_t, const char*> cases[] = {
        {5, "0.5"}, {1000, "100.0"}, {-5, "-.5"}, {0, "0.0"}, {123, "12.3"}, {-1000, "-100.0"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(client::SkillValueText(v), text) << v;
}

TEST(CharPanel, SkillRowsNameDiscordanceFromKindFourAndSortByName) {
    std::array<std::int16_t, client::kSkillCount> values{};
    // Row i holds i*10, so its text is i followed by ".0"; row 25 gives "25.0". The sorted check
    // below uses this to recover each row's index from its value.
    for (int i = 0; i < client::kSkillCount; ++i) values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 10);
    // Kind 2, unsorted: the rows stay in index order, one per skill.
    const auto plain = client::SkillRows(values, 2, false);
    ASSERT_EQ(plain.size(), 58u);
    EXPECT_EQ(plain[15].name, "Enticement");
    EXPECT_EQ(plain[25].value, "25.0");
    EXPECT_EQ(client::SkillRows(values, 4, false)[15].name, "Discordance");
    // Strictly increasing names under kind 6 also show that no two rows share a name after
    // sorting.
    const auto sorted = client::SkillRows(values, 6, true);
    EXPECT_EQ(sorted.front().name, "Alchemy");
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(sorted[i - 1].name, sorted[i].name);
    // A row keeps its index and value when it moves.
    for (const auto& row : sorted) EXPECT_EQ(row.value, client::SkillValueText(row.index * 10)) << row.name;
}

// ---------------------------------------------------------------- character lines

client::CharacterBlock NewBlock() {
    // Eighty zero bytes in the new layout. s16 writes the low byte first, so any field left unset
    // reads as 0.
    std::vector<std::uint8_t> b(80, 0);
    auto s16 = [&](std::size_t at, int v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // A single 'B' followed by zeros gives a one-letter name.
    b[0] = 'B';
    s16(32, 40);  // str
    s16(34, 41);  // dex
    s16(36, 25);  // int
    s16(38, 50);  // hits
    s16(40, 60);  // hitsmax
    // Offsets 42 and 44 are paired as "70/80" with dex on the third line.
    s16(42, 70);
    s16(44, 80);
    s16(46, 30);  // mana
    s16(48, 30);  // manamax
    // Only the low two bytes of the four-byte gold at 52 are set. The zero bytes above them make
    // it read as 1234.
    s16(52, 1234);
    // Offsets 60 and 66..72 reappear joined as "1.3.4.5.6", and the single bytes at 64 and 65
    // reappear as "2/5".
    s16(60, 1);
    b[64] = 2;
    b[65] = 5;
    s16(66, 3);
    s16(68, 4);
    s16(70, 5);
    s16(72, 6);
    // The lines show 78 and 76 as "11-19", and 74 after the "2/5".
    s16(74, 777);
    s16(76, 19);
    s16(78, 11);
    return client::DecodeBlock(client::BlockLayout::New, b);
}

TEST(CharPanel, CharacterLinesOfBothLayoutsAndOfAFailedRead) {
    // With neither a block nor a weight, all six lines read "error".
    EXPECT_EQ(client::CharacterLines(std::nullopt, std::nullopt), std::vector<std::string>(6, "error"));
    // Eight lines for the new layout. Each stat/max pair carries a third value after " - ", and
    // these are followed by gold, the weight pair, the dotted values, the dash pair, and finally
    // the slash pair with 777.
    const std::vector<std::string> fresh{"50/60 - 40", "30/30 - 25", "70/80 - 41", "1234", "100/300", "1.3.4.5.6",
                                         "11-19",      "2/5     777"};
    EXPECT_EQ(client::CharacterLines(NewBlock(), client::Weight{100, 300}), fresh);
    // A missing weight spoils only its own line; the lines taken from the block are unaffected.
    EXPECT_EQ(client::CharacterLines(NewBlock(), std::nullopt)[4], "error");

    // The old layout yields six lines. Its weight line "88/70" comes from the block itself, with
    // no Weight passed.
    std::vector<std::uint8_t> old(60, 0);
    old[0] = 'A';
    old[38] = 9;   // hits
    old[40] = 10;  // str
    old[42] = 11;  // stam
    old[44] = 12;  // dex
    old[46] = 13;  // mana
    old[48] = 14;  // int
    old[52] = 99;  // gold
    old[56] = 7;   // armor
    old[58] = 88;  // weight
    const std::vector<std::string> lines{"9/10", "13/14", "11/12", "99", "88/70", "7"};
    EXPECT_EQ(client::CharacterLines(client::DecodeBlock(client::BlockLayout::Old, old), std::nullopt), lines);
}

// ---------------------------------------------------------------- caption

TEST(CharPanel, CaptionCarriesTheChosenValuesAndIsRebuiltNotAppended) {
    // lines[0] and lines[1] are the texts that the h. and m. boxes show.
    const auto lines = client::CharacterLines(NewBlock(), client::Weight{100, 300});
    client::DrinkTimer drink;
    // The decoration goes after the closing ")" behind a "   -   " separator, one box per chosen
    // flag.
    const std::string first = client::DecoratedCaption("Ultima Online - Bob (Server)",
                                                       client::showstat::kHits | client::showstat::kMana, lines, "1",
                                                       "2", drink);
    EXPECT_EQ(first, "Ultima Online - Bob (Server)   -   h.50/60 - 40   m.30/30 - 25");
    // Feeding the decorated caption back gives the same text. The old decoration after ")" is
    // dropped before the new one is added, so a caption rebuilt on every refresh does not grow.
    EXPECT_EQ(client::DecoratedCaption(first, client::showstat::kHits | client::showstat::kMana, lines, "1", "2", drink),
              first);
    // Every box, in the caption's order; a caption without ")" is cut
    // before its old decoration.
    EXPECT_EQ(client::DecoratedCaption("UO   -   h.1", 0x7F, lines, "1500", "1600", drink),
              "UO   -   h.50/60 - 40   m.30/30 - 25   s.70/80 - 41     a.1.3.4.5.6   w.100/300   g.1234     1500  1600");
    // Empty extra texts add nothing, and only the gold box is chosen here.
    EXPECT_EQ(client::DecoratedCaption("Plain", client::showstat::kGold, lines, "", "", drink), "Plain   -   g.1234");
}

TEST(CharPanel, DrinkMessageCountsOncePerDrink) {
    const std::string drinkText = "You put the empty bottle in your pack.";
    client::DrinkTimer t;
    // An ordinary message passes through unchanged, and the countdown stays idle at -1.
    EXPECT_EQ(t.Step("Hello", 18), "Hello");
    EXPECT_EQ(t.Countdown(), -1);
    // The drink message starts the countdown at 4 and is itself returned unchanged the first time.
    EXPECT_EQ(t.Step(drinkText, 2), drinkText);
    EXPECT_EQ(t.Countdown(), 4);
    // The same last message again and again: counted once, shown lowered.
    std::vector<std::string> parts;
    for (int i = 0; i < 7; ++i) {
        // Returning the repeated text lowered marks it as already counted, so later steps do not
        // restart the countdown.
        EXPECT_EQ(t.Step(drinkText, 2), "you put the empty bottle in your pack.");
        // Tick gives the countdown text padded to five characters, and an empty string once it has
        // run out.
        parts.push_back(t.Tick());
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"    2", "    1", "    1", "    0", "    0", "", ""}));
    // Another message after the countdown ran out, then a second drink.
    t.Step("You see: a bottle", 2);
    // This text differs from drinkText yet restarts the countdown at 4, so the drink check is not
    // an exact comparison with that sentence.
    EXPECT_EQ(t.Step("You put the empty bottless in your pack.", 2), "You put the empty bottless in your pack.");
    EXPECT_EQ(t.Countdown(), 4);
}

// ---------------------------------------------------------------- values grid

TEST(CharPanel, ValueRowsFormatEveryKindOfValue) {
    ByteMemory m;
    client::ClientProfiles profiles;
    const int v = 20;  // 7.0.6.3, spells counted from 1
    // Each row's address for build v comes from the profiles, so the values land wherever that
    // build keeps them.
    auto at = [&](Row r) { return profiles.Address(r, v); };
    // The Coords address holds y, with z four bytes below and x four bytes above. That is why the
    // grid starts "1000", "2000", "-5".
    m.Put32(at(Row::Coords) - 4, static_cast<std::uint32_t>(-5));
    m.Put32(at(Row::Coords), 2000);
    m.Put32(at(Row::Coords) + 4, 1000);
    m.Put(at(Row::CharDir), {3});
    // An id shows unsigned in decimal (67150258) and, in hex mode, with a leading 0 ("0400A1B2"),
    // the form ParseId reads back as hex.
    m.Put32(at(Row::LastOb), 0x400A1B2);
    m.Put32(at(Row::LastObjectType), 0xE75);
    // With the top bit set the id still shows unsigned, 2684354561. In hex the leading 0 makes
    // nine digits, "0A0000001".
    m.Put32(at(Row::LastTar), 0xA0000001);
    m.Put16(at(Row::LastTargetXYZ), 100);
    m.Put16(at(Row::LastTargetXYZ) + 2, 200);
    // The target's z is a signed 16-bit value, so 0xFFF9 shows as -7.
    m.Put16(at(Row::LastTargetXYZ) + 4, static_cast<std::uint16_t>(-7));
    m.Put32(at(Row::LastTargetKind), 9);
    m.Put32(at(Row::LastSkill), 25);
    // Under this build's numbering a raw 1 is slot 0, shown as "0 (Clumsy)".
    m.Put32(at(Row::LastSpell), 1);
    m.Put32(at(Row::LastStaticType), 0x1F);
    // LastLiftedID left unreadable.
    const client::CharacterReader reader(m, profiles, v);
    // The fifteen grid rows in order. The unreadable LastLiftedID gives "error" at index 11
    // without disturbing its neighbours.
    const std::array<std::string, 15> dec{"1000", "2000", "-5", "3 (SE)", "67150258", "3701", "2684354561", "100",
                                          "200", "-7", "9 (unknown)", "error", "25 (Magery)", "0 (Clumsy)", "31"};
    EXPECT_EQ(client::ValueRows(reader, false), dec);
    const auto hex = client::ValueRows(reader, true);
    EXPECT_EQ(hex[4], "0400A1B2");
    EXPECT_EQ(hex[5], "0E75");
    EXPECT_EQ(hex[6], "0A0000001");
    EXPECT_EQ(hex[14], "001F");

    // Direction 8 has no compass name and shows "-". Target kind 2 is named Ground, skill 58 lies
    // past the named skills 0..57, and spell 0 becomes slot -1.
    m.Put(at(Row::CharDir), {8});
    m.Put32(at(Row::LastSkill), 58);
    m.Put32(at(Row::LastSpell), 0);
    m.Put32(at(Row::LastTargetKind), 2);
    const auto odd = client::ValueRows(reader, false);
    EXPECT_EQ(odd[3], "8 (-)");
    EXPECT_EQ(odd[10], "2 (Ground)");
    EXPECT_EQ(odd[12], "58 (unknown)");
    EXPECT_EQ(odd[13], "-1 (unknown)");

    // A build without the rows reads "error" everywhere.
    const client::CharacterReader none(m, profiles, 1);
    std::array<std::string, 15> errors;
    errors.fill("error");
    EXPECT_EQ(client::ValueRows(none, false), errors);
}

// ---------------------------------------------------------------- record tables

TEST(RecordTable, AddNumbersAfterTheLastRecordUpTo550) {
    // Add appends a row numbered one past the last record and returns its index. It adds nothing
    // once that number would pass 550.
    client::RecordTable t;
    EXPECT_TRUE(t.Empty());
    EXPECT_EQ(t.Add(), 0);
    EXPECT_EQ(t.Rows()[0].number, "1");
    EXPECT_EQ(t.Add(), 1);
    EXPECT_EQ(t.Rows()[1].number, "2");
    // Rows() is writable, so the test can renumber records as a loaded file might.
    t.Rows()[1].number = "549";
    EXPECT_EQ(t.Add(), 2);
    EXPECT_EQ(t.Rows()[2].number, "550");
    EXPECT_EQ(t.Add(), std::nullopt);
    // An unparsable number is passed over: 549 in the row before it yields 550 again for the new
    // row.
    t.Rows()[2].number = "x";
    EXPECT_EQ(t.Add(), 3);
    EXPECT_EQ(t.Rows()[3].number, "550");
    // A table file may end on any number: the largest one adds nothing
    // rather than overflowing.
    t.Rows()[3].number = "9223372036854775807";
    EXPECT_EQ(t.Add(), std::nullopt);
    EXPECT_EQ(t.Rows().size(), 4u);
    t.Delete(0);
    EXPECT_EQ(t.Rows().size(), 3u);
    t.Clear();
    EXPECT_TRUE(t.Empty());
    // After Clear the table still holds one empty row, which Empty reports as empty. Deleting that
    // row still leaves one row.
    t.Delete(0);
    EXPECT_EQ(t.Rows().size(), 1u);
}

TEST(RecordTable, FileOfTheExampleReadsAndWritesBack) {
    // The file has one line per field (numbers, ids, names) and one column per record; each line
    // ends in ",\r\n".
    const std::string file = "1,2,\r\n0400A1B2,1234,\r\nbank,horse,\r\n";
    // true shows ids in hex, so the decimal 1234 comes back as "000004D2" while "0400A1B2" keeps
    // its form.
    client::RecordTable t = client::RecordTable::FromFileText(file, true);
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(t.Rows()[0], (client::TableRecord{"1", "0400A1B2", "bank"}));
    EXPECT_EQ(t.Rows()[1], (client::TableRecord{"2", "000004D2", "horse"}));
    // IdOfRecord looks up by the record's number, not its index; no record is numbered 3.
    EXPECT_EQ(t.IdOfRecord(1), 0x400A1B2u);
    EXPECT_EQ(t.IdOfRecord(2), 1234u);
    EXPECT_EQ(t.IdOfRecord(3), std::nullopt);
    t.ShowIds(false);
    // In decimal mode the hex id 0400A1B2 is written as 67150258. The lines keep their commas and
    // CRLF endings.
    EXPECT_EQ(t.FileText(), "1,2,\r\n67150258,1234,\r\nbank,horse,\r\n");
    // Fields that do not convert leave their record out; empty numbers stay.
    const client::RecordTable odd = client::RecordTable::FromFileText("x,,07,3\r\n1,2,3,\r\na,b,c,\r\n", false);
    ASSERT_EQ(odd.Rows().size(), 2u);
    EXPECT_EQ(odd.Rows()[0], (client::TableRecord{"", "2", "b"}));
    EXPECT_EQ(odd.Rows()[1], (client::TableRecord{"7", "3", "c"}));
    // Nothing at all leaves the one empty row.
    EXPECT_TRUE(client::RecordTable::FromFileText("", false).Empty());
}

TEST(RecordTable, IdsParseAsTheyAreShown) {
    // A leading 0 marks hex, so "010" is 16 while "10" is decimal ten; "0" alone is zero.
    EXPECT_EQ(client::ParseId("0"), 0u);
    EXPECT_EQ(client::ParseId("010"), 16u);
    EXPECT_EQ(client::ParseId("10"), 10u);
    // The largest 32-bit id still parses; one more, 4294967296, does not.
    EXPECT_EQ(client::ParseId("0FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(client::ParseId("4294967296"), std::nullopt);
    // Hex digits without the leading 0 are not accepted, and neither is an empty string.
    EXPECT_EQ(client::ParseId("1A"), std::nullopt);
    EXPECT_EQ(client::ParseId(""), std::nullopt);
}

// ---------------------------------------------------------------- offset searches

TEST(OffsetSearch, CharacterBlockIsFoundFromTheGoldAmount) {
    // The block lies 196 bytes into the object for kind 6 and 164 for kinds 2 and 1. For kind 1
    // the object is reached through a second pointer at +140.
    for (const auto& [kind, block] : {std::pair{6, 196u}, std::pair{2, 164u}, std::pair{1, 164u}}) {
        SCOPED_TRACE(kind);
        ByteMemory m;
        const std::uint32_t cp = 0x500123;
        std::uint32_t object = 0x700000;
        m.Put32(cp, object);
        if (kind == 1) {
            m.Put32(object + 140, 0x710000);
            object = 0x710000;
        }
        // The gold sits 52 bytes into the block, and it is the value the search compares.
        m.Put32(object + block + 52, 987654);
        // The search starts 40 addresses below the pointer and tests one address per step.
        auto search = client::OffsetSearch::CharacterBlock(cp - 40, 987654, kind);
        // Ten steps are not enough, and Next shows the search has moved exactly ten addresses on,
        // to cp - 30.
        EXPECT_EQ(search.Run(m, 10), client::OffsetSearch::State::Running);
        EXPECT_EQ(search.Next(), cp - 30);
        EXPECT_EQ(search.Run(m, 1000), client::OffsetSearch::State::Found);
        EXPECT_EQ(search.Match(), cp);
    }
}

TEST(OffsetSearch, GoldZeroEndsAtOnceAndTheTopOfTheAddressSpaceEndsTheSearch) {
    ByteMemory m;
    // A gold of 0 is found before any Run and reported as one below the start, 0xFFF.
    auto zero = client::OffsetSearch::CharacterBlock(0x1000, 0, 6);
    EXPECT_EQ(zero.Current(), client::OffsetSearch::State::Found);
    EXPECT_EQ(zero.Match(), 0xFFFu);
    // From 0xFFFFFF00 only 256 addresses remain in 32 bits. The search stops with Next at 2^32
    // rather than wrapping to 0.
    auto none = client::OffsetSearch::CharacterBlock(0xFFFFFF00u, 5, 6);
    EXPECT_EQ(none.Run(m, 1000), client::OffsetSearch::State::Exhausted);
    EXPECT_EQ(none.Next(), std::uint64_t{1} << 32);
}

TEST(OffsetSearch, LastMessageIsFoundInEightBitAndUtf16Text) {
    ByteMemory m;
    // lm points to 0x610000, which points to the text at 0x620000, so the search must follow two
    // pointers.
    const std::uint32_t lm = 0x600010;
    m.Put32(lm, 0x610000);
    m.Put32(0x610000, 0x620000);
    std::vector<std::uint8_t> text(32, 0);
    const std::string words = "You see: a cat";
    std::copy(words.begin(), words.end(), text.begin());
    m.Put(0x620000, text);
    // The addresses before it cannot be followed: even words that an error
    // text would hold do not match there.
    for (const char* sought : {"You see", "e", ""}) {
        // Starting 16 below lm, the search must step past those addresses within its 100 steps.
        auto search = client::OffsetSearch::LastMessage(lm - 16, sought);
        EXPECT_EQ(search.Run(m, 100), client::OffsetSearch::State::Found) << sought;
        EXPECT_EQ(search.Match(), lm) << sought;
    }

    std::vector<std::uint8_t> wide(32, 0);
    // Each character goes in the low byte with a zero high byte, so the text is UTF-16 and
    // MessageAt narrows it back.
    for (std::size_t i = 0; i < 10; ++i) wide[2 * i] = static_cast<std::uint8_t>("You see: x"[i]);
    m.Put(0x620000, wide);
    EXPECT_EQ(client::OffsetSearch::MessageAt(m, lm), "You see: x");
    // From lm + 1 the pointer would take bytes 00 61 00 plus the unplaced byte at lm + 4. The read
    // falls short, so there is no message.
    EXPECT_EQ(client::OffsetSearch::MessageAt(m, lm + 1), std::nullopt);
}

}  // namespace
}  // namespace dravnik
