/*
 * Mimics a client build's memory inside this process. It writes a CharacterState at the addresses
 * a client profile gives for one version, then reads it back. A linker section reserves the low
 * client range inside the image, and the constructor commits a few fixed high regions. Apply
 * checks where the image landed, clears everything, then writes each row whose profile address is
 * nonzero. Rows that fail are collected as bits in `unplaced`. Pointer rows lead to scratch
 * objects at fixed addresses inside the image. Capture reads the same addresses with the same
 * offsets and widths, so a value written by Apply comes back through Capture truncated only to its
 * field width.
 */
#include "sim/sim_memory.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace dravnik::sim {

// The image of the simulator is based at 0x400000 with this zeroed section
// placed first (the linker puts it at 0x401000), so the client addresses
// 0x401000 to 0x1471000 are ordinary memory of this program. A 64-bit Wine
// process has most of that range taken otherwise, so VirtualAlloc there
// fails; the image gets it first.
asm(".section .uomem,\"bw\"\n"
    "\t.globl sim_client_image\n"
    "sim_client_image:\n"
    "\t.space 0x1070000\n"
    "\t.text\n");
// The assembler name is given so 32-bit builds do not look for "_sim_client_image".
extern "C" unsigned char sim_client_image[] asm("sim_client_image");

namespace {

// The range is exactly the section's 0x1070000 bytes starting at 0x401000. Because of that,
// ClearAll's memset of kImageEnd - kImageStart bytes stays inside the section.
constexpr std::uintptr_t kImageStart = 0x401000;
constexpr std::uintptr_t kImageEnd = 0x1471000;

// Addresses of builds that lie above the image; VirtualAlloc gets these.
constexpr std::uintptr_t kHighRegions[] = {0x43630000, 0x8300000, 0x7590000};
// The same size serves both the VirtualAlloc in the constructor and the bounds test in Owned.
constexpr std::size_t kHighRegionSize = 0x10000;

using client::Row;

// Only memory the simulator set aside for the client is written: an address
// elsewhere (the MU target 0x12AFC0 lies in Wine's own heap or stack) would
// corrupt the simulator instead.
bool Owned(std::uint32_t address, std::size_t size) {
    // The whole range [a, a + size) must fit inside one region, and a range that crosses a
    // region's end is refused. Example: 0x1470FFE with size 4 ends at 0x1471002, which is past
    // kImageEnd, so the call returns false.
    const std::uintptr_t a = address;
    if (a >= kImageStart && a + size <= kImageEnd) return true;
    for (std::uintptr_t region : kHighRegions)
        if (a >= region && a + size <= region + kHighRegionSize) return true;
    return false;
}

// Writes only into owned ranges, and never to address 0, which profiles use for rows a version
// lacks. WriteProcessMemory on the current process reports a page that is not committed as a
// failure instead of faulting. Success means every byte was written.
bool Poke(std::uint32_t address, const void* data, std::size_t size) {
    if (address == 0 || !Owned(address, size)) return false;
    SIZE_T done = 0;
    return WriteProcessMemory(GetCurrentProcess(), reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)),
                              data, size, &done) &&
           done == size;
}

// Unlike Poke, there is no ownership test, so Capture may read any address the profile names. Only
// a complete read counts as success.
bool Peek(std::uint32_t address, void* data, std::size_t size) {
    if (address == 0) return false;
    SIZE_T done = 0;
    return ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                             data, size, &done) &&
           done == size;
}

// Copies the value to a local and writes its sizeof(T) bytes in the machine's own byte order.
template <typename T>
bool Put(std::uint32_t address, T value) {
    return Poke(address, &value, sizeof value);
}

// Starts from zero and ignores Peek's result, so a caller cannot tell an unreadable address from a
// stored value.
template <typename T>
T Get(std::uint32_t address) {
    T value{};
    Peek(address, &value, sizeof value);
    return value;
}

// Where the character block starts for a version, after following CP (and
// for kind 1 the pointer at +140). The simulator builds these pointers itself.
struct BlockPlace {
    // Address of the block's first byte, where the name starts.
    std::uint32_t block = 0;
    // Selects which of the two offset tables Apply and Capture use for the fields after the name.
    bool newLayout = false;
};

// Example: a kind that follows the pointer gets 0x1001000 + 164 = 0x10010A4. Otherwise the new
// layout gets 0x1000000 + 196 = 0x10000C4, and the old one 0x1000000 + 164 = 0x10000A4.
BlockPlace BlockFor(int kind) {
    BlockPlace place;
    place.newLayout = client::UsesNewBlockLayout(kind);
    if (client::FollowsCharacterPointer(kind))
        place.block = SimMemory::kInnerCharacterObject + 164;
    else
        place.block = SimMemory::kCharacterObject + (place.newLayout ? 196 : 164);
    return place;
}

// Skill i lies at word i, except in the shifted layout of kinds 4 and 5:
// there skill 0 is word 0 and skills 1 to 57 are words 57 to 113.
std::uint32_t SkillAddress(std::uint32_t base, int kind, int i) {
    // Example: i = 1 gives base + 2 * 57 = base + 114 (word 57), and i = 57 gives base + 226 (word
    // 113). Words 1 to 56 are left untouched.
    if (client::UsesShiftedSkills(kind) && i > 0) return base + 2u * static_cast<std::uint32_t>(56 + i);
    return base + 2u * static_cast<std::uint32_t>(i);
}

// Each byte's unsigned value becomes one UTF-16 unit, so 0xE9 becomes U+00E9. The unsigned cast
// keeps high bytes from sign-extending to 0xFFxx.
std::wstring Widen1252(const char* text) {
    std::wstring out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
    return out;
}

// Stops at `max` units or at the first zero. Only the low 8 bits of each unit are kept, so U+00E9
// becomes 0xE9 and U+0416 becomes 0x16.
std::string NarrowAscii(const wchar_t* text, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < max && text[i]; ++i) out.push_back(static_cast<char>(text[i] & 0xFF));
    return out;
}

// Zero-fills first and copies at most size - 1 bytes, so the result is always terminated. `size`
// must be nonzero.
void CopyText(char* dest, std::size_t size, const std::string& text) {
    std::memset(dest, 0, size);
    std::memcpy(dest, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

// Asks for each high region at its exact address. Results are not checked: if a region cannot be
// had, Owned still accepts its addresses, but Poke's WriteProcessMemory fails and the row is
// reported as unplaced.
SimMemory::SimMemory() {
    for (std::uintptr_t region : kHighRegions)
        VirtualAlloc(reinterpret_cast<void*>(region), kHighRegionSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void SimMemory::ClearAll() {
    static_assert(kImageEnd > kImageStart);
    // The image is cleared directly only when it sits where the addresses assume. Apply refuses to
    // go on otherwise.
    if (reinterpret_cast<std::uintptr_t>(sim_client_image) == kImageStart)
        std::memset(sim_client_image, 0, kImageEnd - kImageStart);
    for (std::uintptr_t region : kHighRegions) {
        std::vector<unsigned char> zeros(kHighRegionSize);
        // Goes through Poke so that a high region that was never allocated is skipped instead of
        // faulting.
        Poke(static_cast<std::uint32_t>(region), zeros.data(), zeros.size());
    }
}

bool SimMemory::Apply(int version, const CharacterState& s, const client::ClientProfiles& profiles,
                      std::uint32_t& unplaced, std::string& problem) {
    unplaced = 0;
    problem.clear();
    // Profile addresses are absolute, so they reach the image only if the section was linked at
    // 0x401000.
    if (reinterpret_cast<std::uintptr_t>(sim_client_image) != kImageStart) {
        problem = "the simulator's image section is not at 0x401000; check the link options";
        return false;
    }
    // Clears everything so that values left by an earlier Apply, possibly for another version,
    // cannot be read as this one's.
    ClearAll();
    const int kind = profiles.Kind(version);
    // An address of 0 means the version has no such row, and every step below skips it.
    auto at = [&](Row row) { return profiles.Address(row, version); };
    auto fail = [&](Row row) {
        // One bit per row, taken from the enum value. Only the first failing row's name is kept in
        // `problem`.
        unplaced |= 1u << static_cast<int>(row);
        if (problem.empty())
            problem = std::string("cannot place row ") + std::string(client::RowName(row));
    };
    auto place = [&](Row row, bool ok) {
        // A row with address 0 is never reported, even when `ok` is false.
        if (at(row) != 0 && !ok) fail(row);
    };

    // Character block.
    if (std::uint32_t cp = at(Row::CP)) {
        const BlockPlace bp = BlockFor(kind);
        // The CP address holds a pointer to the character object. Kinds that follow the pointer
        // also need a second pointer at +140 leading to the inner object, where their block lies.
        bool ok = Put<std::uint32_t>(cp, kCharacterObject);
        if (client::FollowsCharacterPointer(kind)) ok = ok && Put<std::uint32_t>(kCharacterObject + 140, kInnerCharacterObject);
        const std::uint32_t b = bp.block;
        char name[32] = {};
        // Copies 31 bytes into a zeroed 32-byte buffer, so byte 31 is always zero.
        std::memcpy(name, s.name, sizeof name - 1);
        // The new layout's name takes 31 bytes because its fields start at b + 32. The old layout
        // writes all 32, with hits at b + 38.
        ok = ok && Poke(b, name, bp.newLayout ? 31 : 32);
        if (!bp.newLayout) {
            ok = ok && Put<std::uint16_t>(b + 38, static_cast<std::uint16_t>(s.hits)) &&
                 Put<std::uint16_t>(b + 40, static_cast<std::uint16_t>(s.str)) &&
                 Put<std::uint16_t>(b + 42, static_cast<std::uint16_t>(s.stam)) &&
                 Put<std::uint16_t>(b + 44, static_cast<std::uint16_t>(s.dex)) &&
                 Put<std::uint16_t>(b + 46, static_cast<std::uint16_t>(s.mana)) &&
                 Put<std::uint16_t>(b + 48, static_cast<std::uint16_t>(s.intel)) &&
                 Put<std::uint32_t>(b + 52, s.gold) &&
                 Put<std::uint16_t>(b + 56, static_cast<std::uint16_t>(s.armor)) &&
                 Put<std::uint16_t>(b + 58, static_cast<std::uint16_t>(s.weight));
        } else {
            // The new layout keeps stats as signed 16-bit values, so a value outside -32768..32767
            // is truncated on write.
            ok = ok && Put<std::int16_t>(b + 32, static_cast<std::int16_t>(s.str)) &&
                 Put<std::int16_t>(b + 34, static_cast<std::int16_t>(s.dex)) &&
                 Put<std::int16_t>(b + 36, static_cast<std::int16_t>(s.intel)) &&
                 Put<std::int16_t>(b + 38, static_cast<std::int16_t>(s.hits)) &&
                 Put<std::int16_t>(b + 40, static_cast<std::int16_t>(s.hitsMax)) &&
                 Put<std::int16_t>(b + 42, static_cast<std::int16_t>(s.stam)) &&
                 Put<std::int16_t>(b + 44, static_cast<std::int16_t>(s.stamMax)) &&
                 Put<std::int16_t>(b + 46, static_cast<std::int16_t>(s.mana)) &&
                 Put<std::int16_t>(b + 48, static_cast<std::int16_t>(s.manaMax)) &&
                 Put<std::uint32_t>(b + 52, s.gold) &&
                 Put<std::uint16_t>(b + 60, static_cast<std::uint16_t>(s.physical)) &&
                 Put<std::uint8_t>(b + 64, static_cast<std::uint8_t>(s.followers)) &&
                 Put<std::uint8_t>(b + 65, static_cast<std::uint8_t>(s.followersMax)) &&
                 Put<std::uint16_t>(b + 66, static_cast<std::uint16_t>(s.fire)) &&
                 Put<std::uint16_t>(b + 68, static_cast<std::uint16_t>(s.cold)) &&
                 Put<std::uint16_t>(b + 70, static_cast<std::uint16_t>(s.poison)) &&
                 Put<std::uint16_t>(b + 72, static_cast<std::uint16_t>(s.energy)) &&
                 Put<std::uint16_t>(b + 74, static_cast<std::uint16_t>(s.luck)) &&
                 Put<std::uint16_t>(b + 76, static_cast<std::uint16_t>(s.damageMax)) &&
                 Put<std::uint16_t>(b + 78, static_cast<std::uint16_t>(s.damage));
        }
        place(Row::CP, ok);
    }
    // Weight and its maximum are a separate row: two adjacent 16-bit words.
    if (std::uint32_t w = at(Row::Wght))
        place(Row::Wght, Put<std::uint16_t>(w, static_cast<std::uint16_t>(s.weight)) &&
                             Put<std::uint16_t>(w + 2, static_cast<std::uint16_t>(s.weightMax)));

    // Last message: a pointer to a pointer to the text.
    if (std::uint32_t lm = at(Row::LMess))
        place(Row::LMess, Put<std::uint32_t>(lm, kMessagePointer) && Put<std::uint32_t>(kMessagePointer, kMessageText) &&
                              SetMessage(s));

    // Coordinates: three 32-bit values around the address. "MU" keeps x
    // first and its z at the target address.
    if (std::uint32_t c = at(Row::Coords)) {
        bool ok;
        // In MU the target row holds z, and the word after y is written as 0. Other versions keep
        // z, y and x at c - 4, c and c + 4.
        if (version == client::kMuVersion)
            ok = Put<std::int32_t>(c - 4, s.x) && Put<std::int32_t>(c, s.y) && Put<std::int32_t>(c + 4, 0);
        else
            ok = Put<std::int32_t>(c - 4, s.z) && Put<std::int32_t>(c, s.y) && Put<std::int32_t>(c + 4, s.x);
        place(Row::Coords, ok);
    }
    if (std::uint32_t t = at(Row::Target)) {
        // For MU the target row carries z (see Coords), so `s.target` is not written.
        const std::uint32_t value = version == client::kMuVersion ? static_cast<std::uint32_t>(s.z) : s.target;
        place(Row::Target, Put<std::uint32_t>(t, value));
    }

    // Each of these rows is a plain 32-bit word at its address.
    const std::pair<Row, std::uint32_t> words[] = {
        {Row::LastSpell, s.lastSpell},           {Row::LastSkill, s.lastSkill},
        {Row::LastLiftedID, s.lastLiftedId},     {Row::LastObjectType, s.lastObjectType},
        {Row::LastStaticType, s.lastStaticType}, {Row::LastTargetKind, s.lastTargetKind},
        {Row::LastOb, s.lastObject},             {Row::LastTar, s.lastTarget},
        {Row::AlwaysRun, s.alwaysRun},           {Row::Name, s.showNames},
        {Row::Trans, s.transparency},            {Row::PathF, s.pathfinding},
        {Row::Crim, s.criminal},                 {Row::CharDirWrite, s.charDirWritten},
    };
    for (const auto& [row, value] : words)
        if (std::uint32_t a = at(row)) place(row, Put<std::uint32_t>(a, value));

    if (std::uint32_t a = at(Row::LastTargetXYZ))
        place(Row::LastTargetXYZ, Put<std::int16_t>(a, s.lastTargetX) && Put<std::int16_t>(a + 2, s.lastTargetY) &&
                                      Put<std::int16_t>(a + 4, s.lastTargetZ));
    if (std::uint32_t a = at(Row::Fontcolor)) place(Row::Fontcolor, Put<std::uint16_t>(a, static_cast<std::uint16_t>(s.fontColor)));
    if (std::uint32_t a = at(Row::CharDir)) place(Row::CharDir, Put<std::uint8_t>(a, static_cast<std::uint8_t>(s.charDir)));

    if (std::uint32_t a = at(Row::Skills)) {
        bool ok = true;
        // The && stops writing at the first skill that fails, and the whole row is then reported.
        for (int i = 0; i < kSkillCount; ++i) ok = ok && Put<std::int16_t>(SkillAddress(a, kind, i), s.skills[i]);
        place(Row::Skills, ok);
    }

    // War and hidden: a pointer to the player object with its flags.
    const std::uint32_t flags = (s.war ? 0x40u : 0u) | (s.hidden ? 0x80u : 0u);
    // Both rows point to the same player object and write the same values, so either row alone is
    // enough for a reader.
    for (Row row : {Row::War, Row::Hidden}) {
        if (std::uint32_t a = at(row)) {
            place(row, Put<std::uint32_t>(a, kPlayerObject) && Put<std::uint32_t>(kPlayerObject + 156, flags) &&
                           Put<std::uint32_t>(kPlayerObject + 340, s.war ? 1u : 0u));
        }
    }

    // Console text record: length in characters at +8, UTF-16 text from +12.
    if (std::uint32_t a = at(Row::ConsoleUnicodeText)) {
        const std::wstring wide = Widen1252(s.console);
        // The record keeps the length in one byte, so it is capped at 255. The full text and its
        // terminator are written regardless.
        const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(wide.size(), 255));
        place(Row::ConsoleUnicodeText, Put<std::uint32_t>(a, kConsoleRecord) &&
                                           Put<std::uint8_t>(kConsoleRecord + 8, length) &&
                                           Poke(kConsoleRecord + 12, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
    }
    // True only when every row that has an address was placed.
    return unplaced == 0;
}

bool SimMemory::SetMessage(const CharacterState& s) {
    // The text and what a longer earlier one left behind it.
    std::vector<unsigned char> zeros(512);
    // 512 bytes covers 255 UTF-16 units plus the terminator, the most the Unicode path writes.
    // This write's own result is not checked.
    Poke(kMessageText, zeros.data(), zeros.size());
    if (s.lastMessageUnicode) {
        const std::wstring wide = Widen1252(s.lastMessage);
        return Poke(kMessageText, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    // Writes at most 255 bytes of text and then one more byte, which is the terminator whenever
    // one occurs within the first 255 bytes.
    return Poke(kMessageText, s.lastMessage, strnlen(s.lastMessage, sizeof s.lastMessage - 1) + 1);
}

void SimMemory::Capture(int version, CharacterState& s, const client::ClientProfiles& profiles) {
    const int kind = profiles.Kind(version);
    auto at = [&](Row row) { return profiles.Address(row, version); };

    // The CP row is read only while its pointer still holds kCharacterObject. Otherwise the block
    // fields of `s` are left as they were.
    if (std::uint32_t cp = at(Row::CP); cp && Get<std::uint32_t>(cp) == kCharacterObject) {
        const BlockPlace bp = BlockFor(kind);
        const std::uint32_t b = bp.block;
        char name[32] = {};
        Peek(b, name, bp.newLayout ? 31 : 32);
        // CopyText terminates the name whatever was read.
        CopyText(s.name, sizeof s.name, name);
        if (!bp.newLayout) {
            s.hits = Get<std::uint16_t>(b + 38);
            s.str = Get<std::uint16_t>(b + 40);
            s.stam = Get<std::uint16_t>(b + 42);
            s.dex = Get<std::uint16_t>(b + 44);
            s.mana = Get<std::uint16_t>(b + 46);
            s.intel = Get<std::uint16_t>(b + 48);
            s.gold = Get<std::uint32_t>(b + 52);
            s.armor = Get<std::uint16_t>(b + 56);
            s.weight = Get<std::uint16_t>(b + 58);
        } else {
            s.str = Get<std::int16_t>(b + 32);
            s.dex = Get<std::int16_t>(b + 34);
            s.intel = Get<std::int16_t>(b + 36);
            s.hits = Get<std::int16_t>(b + 38);
            s.hitsMax = Get<std::int16_t>(b + 40);
            s.stam = Get<std::int16_t>(b + 42);
            s.stamMax = Get<std::int16_t>(b + 44);
            s.mana = Get<std::int16_t>(b + 46);
            s.manaMax = Get<std::int16_t>(b + 48);
            s.gold = Get<std::uint32_t>(b + 52);
            s.physical = Get<std::uint16_t>(b + 60);
            s.followers = Get<std::uint8_t>(b + 64);
            s.followersMax = Get<std::uint8_t>(b + 65);
            s.fire = Get<std::uint16_t>(b + 66);
            s.cold = Get<std::uint16_t>(b + 68);
            s.poison = Get<std::uint16_t>(b + 70);
            s.energy = Get<std::uint16_t>(b + 72);
            s.luck = Get<std::uint16_t>(b + 74);
            s.damageMax = Get<std::uint16_t>(b + 76);
            s.damage = Get<std::uint16_t>(b + 78);
        }
    }
    if (std::uint32_t w = at(Row::Wght)) {
        s.weight = Get<std::uint16_t>(w);
        s.weightMax = Get<std::uint16_t>(w + 2);
    }
    if (at(Row::LMess)) {
        wchar_t wide[256] = {};
        // Both reads leave the buffer's last element zero, so the wide and narrow copies are
        // always terminated.
        Peek(kMessageText, wide, sizeof wide - sizeof(wchar_t));
        char narrow[256] = {};
        Peek(kMessageText, narrow, sizeof narrow - 1);
        // Guesses the encoding from byte 1. Text written as UTF-16 has a zero high byte for these
        // characters, while single-byte text has its printable second character there. Example:
        // "Hi" as bytes gives 0x69, so it is read as narrow; as UTF-16 it gives 0, so it is read
        // as Unicode. Empty text also counts as Unicode and yields "".
        const bool unicode = (reinterpret_cast<const unsigned char*>(wide)[1]) < 32;
        CopyText(s.lastMessage, sizeof s.lastMessage, unicode ? NarrowAscii(wide, 255) : std::string(narrow));
        s.lastMessageUnicode = unicode ? 1 : 0;
    }
    if (std::uint32_t c = at(Row::Coords)) {
        if (version == client::kMuVersion) {
            s.x = Get<std::int32_t>(c - 4);
            s.y = Get<std::int32_t>(c);
            // MU keeps z at the target row, mirroring Apply.
            if (std::uint32_t t = at(Row::Target)) s.z = Get<std::int32_t>(t);
        } else {
            s.z = Get<std::int32_t>(c - 4);
            s.y = Get<std::int32_t>(c);
            s.x = Get<std::int32_t>(c + 4);
        }
    }
    // Skipped for MU because that address holds z.
    if (std::uint32_t t = at(Row::Target); t && version != client::kMuVersion) s.target = Get<std::uint32_t>(t);

    const std::pair<Row, std::uint32_t*> words[] = {
        {Row::LastSpell, &s.lastSpell},           {Row::LastSkill, &s.lastSkill},
        {Row::LastLiftedID, &s.lastLiftedId},     {Row::LastObjectType, &s.lastObjectType},
        {Row::LastStaticType, &s.lastStaticType}, {Row::LastTargetKind, &s.lastTargetKind},
        {Row::LastOb, &s.lastObject},             {Row::LastTar, &s.lastTarget},
        {Row::AlwaysRun, &s.alwaysRun},           {Row::Name, &s.showNames},
        {Row::Trans, &s.transparency},            {Row::PathF, &s.pathfinding},
        {Row::Crim, &s.criminal},                 {Row::CharDirWrite, &s.charDirWritten},
    };
    // Each row present overwrites its field with the 32-bit word stored there.
    for (const auto& [row, value] : words)
        if (std::uint32_t a = at(row)) *value = Get<std::uint32_t>(a);

    if (std::uint32_t a = at(Row::LastTargetXYZ)) {
        s.lastTargetX = Get<std::int16_t>(a);
        s.lastTargetY = Get<std::int16_t>(a + 2);
        s.lastTargetZ = Get<std::int16_t>(a + 4);
    }
    if (std::uint32_t a = at(Row::Fontcolor)) s.fontColor = Get<std::uint16_t>(a);
    if (std::uint32_t a = at(Row::CharDir)) s.charDir = Get<std::uint8_t>(a);
    if (std::uint32_t a = at(Row::Skills))
        for (int i = 0; i < kSkillCount; ++i) s.skills[i] = Get<std::int16_t>(SkillAddress(a, kind, i));
    // Read only while the War row still points to the player object, and the Hidden row is not
    // consulted. `war` is 1 when flag 0x40 is set; otherwise it is taken from +340.
    if (std::uint32_t a = at(Row::War); a && Get<std::uint32_t>(a) == kPlayerObject) {
        const std::uint32_t flags = Get<std::uint32_t>(kPlayerObject + 156);
        s.war = (flags & 0x40u) ? 1 : static_cast<std::int32_t>(Get<std::uint32_t>(kPlayerObject + 340));
        s.hidden = (flags & 0x80u) ? 1 : 0;
    }
    if (at(Row::ConsoleUnicodeText)) {
        wchar_t wide[256] = {};
        const std::uint8_t length = Get<std::uint8_t>(kConsoleRecord + 8);
        Peek(kConsoleRecord + 12, wide, sizeof wide - sizeof(wchar_t));
        // The length byte bounds the copy, so units after `length` are dropped even when the text
        // runs on.
        CopyText(s.console, sizeof s.console, NarrowAscii(wide, length));
    }
}

}  // namespace dravnik::sim
