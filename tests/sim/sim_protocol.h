// What the simulated game client shares with the tests that drive it.
//
// The simulator is a Windows program with a top-level window of class
// "Ultima Online". It records every input message its window receives, paints
// known colours and a known picture at known client points, and holds the
// character values at the addresses of a chosen client build, laid out as
// the real clients keep them.
//
// Tests talk to it through a named shared-memory block ("DravnikSim_" and the
// simulator's process id) and a few window messages, all sent with
// SendMessage so that the simulator has acted when the call returns.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/types.h"

namespace dravnik::sim {

inline constexpr char kWindowClass[] = "Ultima Online";
inline constexpr char kSharedPrefix[] = "DravnikSim_";
inline constexpr std::uint32_t kMagic = 0x4D495344;  // "DSIM"

// Client area and where the window sits unless told otherwise.
inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 480;
inline constexpr int kDefaultLeft = 560;
inline constexpr int kDefaultTop = 80;

// Messages a test sends to the simulator's window (SendMessage).
inline constexpr std::uint32_t kMsgApply = 0x8000 + 0x301;    // lay out `state` for `version`; returns 1 on success
inline constexpr std::uint32_t kMsgCapture = 0x8000 + 0x302;  // read the laid-out memory back into `state`
inline constexpr std::uint32_t kMsgClearInput = 0x8000 + 0x303;
inline constexpr std::uint32_t kMsgRepaint = 0x8000 + 0x304;
// Writes only the last message (`state.lastMessage`, `lastMessageUnicode`)
// into the laid-out memory, as the client does when a new message comes:
// a reader in between never sees the rest cleared.
inline constexpr std::uint32_t kMsgSetMessage = 0x8000 + 0x305;

// The Injection assistant's message (answered when `injectionPresent` is set).
inline constexpr std::uint32_t kInjectionMessage = 0x4721;
inline constexpr std::uint32_t kInjectionAnswer = 0x4321;

// ------------------------------------------------------------------ picture

// Solid fields painted on a background, in client coordinates.
struct Field {
    platform::Rect rect;
    platform::Colour colour;
};
inline constexpr platform::Colour kBackground = platform::Rgb(40, 60, 80);
inline constexpr Field kFields[] = {
    {{10, 10, 60, 60}, platform::Rgb(255, 0, 0)},
    {{70, 10, 120, 60}, platform::Rgb(0, 255, 0)},
    {{130, 10, 180, 60}, platform::Rgb(0, 0, 255)},
    {{190, 10, 240, 60}, platform::Rgb(255, 255, 255)},
    {{250, 10, 300, 60}, platform::Rgb(0, 0, 0)},
    {{310, 10, 360, 60}, platform::Rgb(128, 128, 128)},
    {{370, 10, 420, 60}, platform::Rgb(64, 64, 144)},
};

// A small picture with a distinct pixel at every point: rows of coloured
// cells, with a one-pixel border in the picture's own transparent colour.
inline constexpr int kPictureLeft = 300;
inline constexpr int kPictureTop = 200;
inline constexpr int kPictureSize = 16;
inline constexpr platform::Colour PicturePixel(int x, int y) {
    if (x == 0 || y == 0 || x == kPictureSize - 1 || y == kPictureSize - 1) return platform::Rgb(255, 0, 255);
    return platform::Rgb(static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y),
                         static_cast<std::uint8_t>(((x + y) % 2) ? 200 : 30));
}

// ------------------------------------------------------------------ input log

struct InputRecord {
    std::uint32_t message;
    std::uint32_t wParam;
    std::uint32_t lParam;
    std::uint32_t time;   // GetTickCount when the window procedure got it
    std::uint32_t flags;  // kSent when it came through SendMessage
};
inline constexpr std::uint32_t kSent = 1;
inline constexpr int kMaxRecords = 65536;

// ------------------------------------------------------------------ character

inline constexpr int kSkillCount = 58;
inline constexpr int kRowCount = 27;  // rows of the client profile table

// Every value the readers take from a client, in the units the client keeps.
struct CharacterState {
    char name[32];
    std::int32_t str, dex, intel, hits, hitsMax, stam, stamMax, mana, manaMax;
    std::uint32_t gold;
    std::int32_t armor, weight, weightMax;
    std::int32_t physical, fire, cold, poison, energy, luck, damage, damageMax, followers, followersMax;
    char lastMessage[256];
    std::int32_t lastMessageUnicode;  // kept as UTF-16 when set
    std::int32_t x, y, z;
    std::int16_t skills[kSkillCount];
    std::uint32_t lastObject, lastObjectType, lastTarget, lastTargetKind, lastLiftedId, lastSkill, lastSpell,
        lastStaticType, target;
    std::int16_t lastTargetX, lastTargetY, lastTargetZ;
    std::uint32_t charDir;          // 8 bits in the client
    std::uint32_t charDirWritten;   // what lies at `CharDirWrite`
    std::int32_t war, hidden;
    std::uint32_t alwaysRun, fontColor, showNames, transparency, pathfinding, criminal;
    char console[256];              // console text (UTF-16 in the client)
};

struct SharedBlock {
    std::uint32_t magic;
    std::uint32_t processId;
    std::uint32_t window;

    // Input log, appended by the simulator's window thread. `recordCount` is
    // written after the record it counts.
    std::atomic<std::uint32_t> recordCount;
    std::atomic<std::uint32_t> overflow;
    InputRecord records[kMaxRecords];

    // Layout request: the version index and, for the custom version, its
    // column and kind. `state` is what kMsgApply writes and kMsgCapture reads.
    std::int32_t version;
    std::uint32_t custom[kRowCount];
    std::int32_t customKind;
    CharacterState state;
    // Filled by kMsgApply: rows that could not be placed (bit per row) and
    // the text of the first problem.
    std::uint32_t unplacedRows;
    char problem[256];

    std::int32_t injectionPresent;
    char injectionText[256];  // text of the last atom the assistant received

    // WM_NCACTIVATE messages the window got (FlashWindow sends one per
    // flash) and the state the last one asked for.
    std::atomic<std::uint32_t> ncActivateCount;
    std::uint32_t lastNcActivate;
    // The login screen shown, -1 outside the login mode (see kLoginScript).
    std::atomic<std::int32_t> loginScreen;
};

// ------------------------------------------------------------------ login mode

// Started by a launcher, the simulator gets no arguments: a file of this
// name in its working directory puts it into the login mode. Its first line
// lists the server's answers, one per start, separated by commas ("Sorry,
// Welcome": the first start is turned away, the second logged in; the last
// answer stands for any later start). Every start appends a line with its
// process id to kLoginStarts in the same folder.
//
// The screens show through the last message: kLoginScreens, one after the
// other, each click on the "next" arrow moving on; after the last one the
// answer's message.
inline constexpr char kLoginScript[] = "dravnik-sim-login.txt";
inline constexpr char kLoginStarts[] = "dravnik-sim-starts.txt";
inline constexpr const char* kLoginScreens[] = {"Account name and password", "Select a shard", "Select a character"};
inline constexpr int kLoginScreenCount = 3;
inline constexpr char kWelcomeMessage[] = "Welcome to Dravnik Sim";
inline constexpr char kSorryMessage[] = "Sorry, the shard is full";
// The arrow: clicks from the launcher (618, 456) and the auto-login (615, 457).
inline constexpr platform::Rect kNextArrow{600, 440, 632, 472};

}  // namespace dravnik::sim
