// dravnik-sim.exe: a stand-in for the game client in the Windows tests and
// the demo target of scripts/run.
//
//   dravnik-sim.exe [--version N] [--caption TEXT] [--pos X Y] [--injection]
//                   [--owned-hidden TEXT]
//
// --owned-hidden also makes a hidden window with that title, owned by the
// client window, as clients keep tooltips and dialogs.
//
// The window is an 8-bit (ANSI) window like the real client, so character
// messages arrive as the bytes that were sent.
//
// Started without arguments beside a login script (sim_protocol.h), it
// plays the login screens instead.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/profiles.h"
#include "sim/sim_memory.h"
#include "sim/sim_protocol.h"

namespace dravnik::sim {
namespace {

// Command-line settings; any flag left out keeps the default given here.
struct Options {
    int version = 7;  // 3.0.0g: a build with every row but Skills
    std::string caption = "Ultima Online - Bob (Dravnik Sim)";
    int left = kDefaultLeft;
    int top = kDefaultTop;
    bool injection = false;
    std::string ownedHidden;
};

// The login mode: the answer of this start, and its screens.
struct Login {
    // True only when the process started with no arguments and the login script could be opened.
    bool on = false;
    std::string answer;
};

// The window procedure has no context of its own, so it reaches these globals; main sets all of
// them before the window exists.
SharedBlock* g_shared = nullptr;
Login g_login;
SimMemory* g_memory = nullptr;
client::ClientProfiles* g_profiles = nullptr;

// Appends one input message to the shared record array. The count is stored with release order
// only after the record is written, so a reader that loads the count with acquire sees complete
// records; once kMaxRecords is reached, further messages are dropped and the overflow flag is
// raised.
void Record(UINT msg, WPARAM wp, LPARAM lp) {
    if (!g_shared) return;
    const std::uint32_t n = g_shared->recordCount.load(std::memory_order_relaxed);
    if (n >= static_cast<std::uint32_t>(kMaxRecords)) {
        g_shared->overflow.store(1, std::memory_order_relaxed);
        return;
    }
    InputRecord& r = g_shared->records[n];
    r.message = msg;
    r.wParam = static_cast<std::uint32_t>(wp);
    r.lParam = static_cast<std::uint32_t>(lp);
    r.time = GetTickCount();
    // Marks messages sent from another thread, as opposed to queued input.
    r.flags = InSendMessage() ? kSent : 0;
    g_shared->recordCount.store(n + 1, std::memory_order_release);
}

// Only cursor, language, keyboard, mouse and injection messages are recorded.
bool IsInputMessage(UINT msg) {
    return msg == WM_SETCURSOR || msg == WM_INPUTLANGCHANGEREQUEST || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
           (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == kInjectionMessage;
}

// Draws the background, each field in its colour, then the picture pixel by pixel; each brush is
// deleted right after use, so repeated paints leak no GDI objects.
void Paint(HDC dc) {
    RECT all{0, 0, kClientWidth, kClientHeight};
    HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &all, background);
    DeleteObject(background);
    for (const Field& f : kFields) {
        RECT r{f.rect.left, f.rect.top, f.rect.right, f.rect.bottom};
        HBRUSH brush = CreateSolidBrush(f.colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) SetPixel(dc, kPictureLeft + x, kPictureTop + y, PicturePixel(x, y));
}

// Copies the custom row settings into the profiles, then lays the character state out in the
// simulated memory for the chosen version. Unplaced rows and the problem text go back through the
// shared block, the text truncated to its buffer. Returns 1 or 0, the value kMsgApply answers
// with.
LRESULT ApplyLayout() {
    g_profiles->SetCustomKind(g_shared->customKind);
    for (int r = 0; r < kRowCount; ++r) g_profiles->SetCustom(static_cast<client::Row>(r), g_shared->custom[r]);
    std::uint32_t unplaced = 0;
    std::string problem;
    const bool ok = g_memory->Apply(g_shared->version, g_shared->state, *g_profiles, unplaced, problem);
    g_shared->unplacedRows = unplaced;
    std::snprintf(g_shared->problem, sizeof g_shared->problem, "%s", problem.c_str());
    return ok ? 1 : 0;
}

// This start's answer: the script's answers in order, one per start so far.
Login ReadLoginScript() {
    Login login;
    FILE* script = std::fopen(kLoginScript, "rb");
    if (!script) return login;
    char line[256] = {};
    // Only the first line is read; an empty file counts as one empty answer.
    if (!std::fgets(line, sizeof line, script)) line[0] = 0;
    std::fclose(script);
    std::vector<std::string> answers;
    std::string current;
    // Splits on commas, drops spaces and stops at the line end; "Welcome, Sorry" gives Welcome and
    // Sorry.
    for (const char* c = line; *c && *c != '\r' && *c != '\n'; ++c) {
        if (*c == ',') {
            answers.push_back(current);
            current.clear();
        } else if (*c != ' ') {
            current += *c;
        }
    }
    // The last field is always pushed, so answers is never empty and the index below stays in
    // range.
    answers.push_back(current);
    int starts = 0;
    // Each earlier start left one line here, so the line count is this start's index; this start
    // then appends its own.
    if (FILE* log = std::fopen(kLoginStarts, "rb")) {
        for (int c; (c = std::fgetc(log)) != EOF;)
            if (c == '\n') ++starts;
        std::fclose(log);
    }
    if (FILE* log = std::fopen(kLoginStarts, "ab")) {
        std::fprintf(log, "%lu\n", GetCurrentProcessId());
        std::fclose(log);
    }
    login.on = true;
    // Starts past the list reuse its last answer: with Welcome,Sorry the first start gets Welcome,
    // the second and every later one Sorry.
    login.answer = answers[std::min<std::size_t>(static_cast<std::size_t>(starts), answers.size() - 1)];
    return login;
}

// Screens below kLoginScreenCount show their own text; the one after the last shows the sorry or
// welcome message, depending on this start's answer.
void ShowLoginScreen(HWND hwnd, int screen) {
    g_shared->loginScreen.store(screen);
    const char* text = screen < kLoginScreenCount ? kLoginScreens[screen]
                       : g_login.answer == "Sorry"  ? kSorryMessage
                                                    : kWelcomeMessage;
    std::snprintf(g_shared->state.lastMessage, sizeof g_shared->state.lastMessage, "%s", text);
    // Lays the state out again so the new text reaches the simulated memory.
    ApplyLayout();
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}

void LoginClick(HWND hwnd, LPARAM lp) {
    const platform::Point at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const int screen = g_shared->loginScreen.load();
    // Only a click inside the next arrow advances, and only until the answer screen is shown.
    if (kNextArrow.Contains(at) && screen < kLoginScreenCount) ShowLoginScreen(hwnd, screen + 1);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (IsInputMessage(msg)) Record(msg, wp, lp);
    switch (msg) {
        case WM_NCACTIVATE:
            // Keeps the last activation flag and a count, so a test can see whether and how the
            // frame was activated.
            g_shared->lastNcActivate = static_cast<std::uint32_t>(wp);
            g_shared->ncActivateCount.fetch_add(1);
            return DefWindowProcA(hwnd, msg, wp, lp);
        case WM_LBUTTONDOWN:
            if (g_login.on) LoginClick(hwnd, lp);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            Paint(dc);
            if (g_login.on) {
                // The screen's text, for whoever looks at a screenshot.
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(255, 255, 200));
                TextOutA(dc, 20, 420, g_shared->state.lastMessage,
                         static_cast<int>(std::strlen(g_shared->state.lastMessage)));
                RECT arrow{kNextArrow.left, kNextArrow.top, kNextArrow.right, kNextArrow.bottom};
                FrameRect(dc, &arrow, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            // Paints into the context the sender supplies; the login text and arrow are drawn only
            // on WM_PAINT.
            Paint(reinterpret_cast<HDC>(wp));
            return 0;
        case WM_ERASEBKGND:
            // Paint fills the whole client area itself, so the default erase is skipped.
            return 1;
        case kInjectionMessage:
            if (!g_shared->injectionPresent) return 0;
            // A wParam of 0 asks whether the handler is present; 1 carries a global atom whose
            // name is copied into the shared block.
            if (wp == 0) return kInjectionAnswer;
            if (wp == 1) {
                char text[256] = {};
                GlobalGetAtomNameA(static_cast<ATOM>(lp), text, sizeof text);
                std::memcpy(g_shared->injectionText, text, sizeof text);
            }
            return 0;
        case kMsgApply:
            return ApplyLayout();
        case kMsgCapture:
            g_memory->Capture(g_shared->version, g_shared->state, *g_profiles);
            return 1;
        case kMsgSetMessage:
            return g_memory->SetMessage(g_shared->state) ? 1 : 0;
        case kMsgClearInput:
            // Clears the input log, storing the count with release order to match Record.
            g_shared->recordCount.store(0, std::memory_order_release);
            g_shared->overflow.store(0, std::memory_order_relaxed);
            return 1;
        case kMsgRepaint:
            // UpdateWindow paints at once, so the picture is redrawn before the sender's call
            // returns.
            InvalidateRect(hwnd, nullptr, FALSE);
            UpdateWindow(hwnd);
            return 1;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// Unknown arguments and flags without their values are ignored; atoi turns text that is not a
// number into 0.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--version" && i + 1 < argc) o.version = std::atoi(argv[++i]);
        else if (a == "--caption" && i + 1 < argc) o.caption = argv[++i];
        else if (a == "--pos" && i + 2 < argc) {
            o.left = std::atoi(argv[++i]);
            o.top = std::atoi(argv[++i]);
        } else if (a == "--injection") o.injection = true;
        else if (a == "--owned-hidden" && i + 1 < argc) o.ownedHidden = argv[++i];
    }
    return o;
}

// A believable character for the demo and for tests that only need values.
CharacterState DefaultCharacter() {
    // Fixed values; skills rise by ten per slot (0, 10, 20 and so on), so each slot is told apart
    // by its value.
    CharacterState s{};
    std::snprintf(s.name, sizeof s.name, "Bob");
    s.str = 90; s.dex = 45; s.intel = 60;
    s.hits = 85; s.hitsMax = 90; s.stam = 40; s.stamMax = 45; s.mana = 55; s.manaMax = 60;
    s.gold = 12345; s.armor = 30; s.weight = 210; s.weightMax = 390;
    s.physical = 40; s.fire = 35; s.cold = 30; s.poison = 25; s.energy = 20; s.luck = 100;
    s.damage = 11; s.damageMax = 14; s.followers = 1; s.followersMax = 5;
    std::snprintf(s.lastMessage, sizeof s.lastMessage, "Welcome to Dravnik Sim");
    s.x = 1496; s.y = 1628; s.z = 10;
    for (int i = 0; i < kSkillCount; ++i) s.skills[i] = static_cast<std::int16_t>(i * 10);
    s.lastObject = 0x4001A2B3; s.lastObjectType = 0x0EED; s.lastTarget = 0x00012345; s.lastTargetKind = 1;
    s.lastLiftedId = 0x4001A2B4; s.lastSkill = 25; s.lastSpell = 4; s.lastStaticType = 0x1BDD;
    s.lastTargetX = 1500; s.lastTargetY = 1630; s.lastTargetZ = -5;
    s.charDir = 2;
    s.alwaysRun = 1;
    s.fontColor = 0x03B2;
    s.showNames = 1;
    std::snprintf(s.console, sizeof s.console, "Bob: hail");
    return s;
}

}  // namespace
}  // namespace dravnik::sim

int main(int argc, char** argv) {
    using namespace dravnik::sim;
    const Options options = ParseOptions(argc, argv);

    // The name is the prefix plus this process id, so anyone who knows the pid can open the block.
    char mappingName[64];
    std::snprintf(mappingName, sizeof mappingName, "%s%lu", kSharedPrefix, GetCurrentProcessId());
    // A new mapping backed by the paging file starts zero-filled, so magic reads unset until the
    // end of start-up.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedBlock),
                                        mappingName);
    // Exit codes 2, 3 and 4 tell apart shared-memory, class and window failures.
    if (!mapping) return 2;
    g_shared = static_cast<SharedBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedBlock)));
    if (!g_shared) return 2;

    static SimMemory memory;
    static dravnik::client::ClientProfiles profiles;
    g_memory = &memory;
    g_profiles = &profiles;
    g_shared->version = options.version;
    g_shared->state = DefaultCharacter();
    g_shared->injectionPresent = options.injection ? 1 : 0;
    // -1 means no login screen; ShowLoginScreen replaces it in login mode.
    g_shared->loginScreen.store(-1);
    if (argc == 1) g_login = ReadLoginScript();
    if (g_login.on) ShowLoginScreen(nullptr, 0);
    else ApplyLayout();

    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassA(&wc)) return 3;

    RECT frame{0, 0, kClientWidth, kClientHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Grows the rectangle so that the client area, not the whole window, is kClientWidth by
    // kClientHeight.
    AdjustWindowRect(&frame, style, FALSE);
    HWND hwnd = CreateWindowExA(0, kWindowClass, options.caption.c_str(), style, options.left, options.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                wc.hInstance, nullptr);
    if (!hwnd) return 4;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    if (!options.ownedHidden.empty()) {
        // A class of its own: looking for the client by its class must not
        // find this one.
        WNDCLASSA tip{};
        tip.lpfnWndProc = DefWindowProcA;
        tip.hInstance = wc.hInstance;
        tip.lpszClassName = "DravnikSimOwned";
        RegisterClassA(&tip);
        // Owned by the client window and made without WS_VISIBLE, so it stays hidden.
        CreateWindowExA(WS_EX_TOOLWINDOW, tip.lpszClassName, options.ownedHidden.c_str(), WS_POPUP, 0, 0, 50, 20, hwnd,
                        nullptr, wc.hInstance, nullptr);
    }

    g_shared->processId = GetCurrentProcessId();
    g_shared->window = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
    // Published last: a test that sees the magic sees everything above.
    MemoryBarrier();
    g_shared->magic = kMagic;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    UnmapViewOfFile(g_shared);
    CloseHandle(mapping);
    return 0;
}
