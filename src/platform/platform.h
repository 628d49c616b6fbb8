// The operating-system operations the engine calls, grouped by service.
//
// The engine (core, actions, client) reaches Windows only through these
// interfaces, passed in, never global. The Win32 implementation lives in
// platform/win32; native tests use a recording fake. Every method has a
// do-nothing body that reports failure, so a fake overrides only what a test
// looks at.
//
// Texts are 8-bit, code page 1251, as everywhere in the engine; the Win32
// implementation converts to UTF-16 at the call.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/types.h"

namespace dravnik::platform {

// ---------------------------------------------------------------- windows

enum class Relation { Owner, FirstChild, First, Next, Parent };

// SetWindowPos z-order targets, as the Windows constants.
enum class ZOrder : std::intptr_t { Top = 0, Bottom = 1, TopMost = -1, NoTopMost = -2 };

class WindowService {
public:
    virtual ~WindowService() = default;

    // FindWindowA: a null class or title matches any.
    virtual Hwnd Find(const char* className, const char* title) { (void)className; (void)title; return 0; }
    // Top-level windows in z-order, topmost first (EnumWindows).
    virtual std::vector<Hwnd> TopLevel() { return {}; }
    // Children of a window in z-order (EnumChildWindows, all levels).
    virtual std::vector<Hwnd> Children(Hwnd parent) { (void)parent; return {}; }
    virtual Hwnd Related(Hwnd w, Relation r) { (void)w; (void)r; return 0; }
    virtual Hwnd Root(Hwnd w) { (void)w; return 0; }  // top-level ancestor
    virtual Hwnd FromPoint(Point screen) { (void)screen; return 0; }
    virtual Hwnd Foreground() { return 0; }
    virtual Hwnd Desktop() { return 0; }
    // The control with the keyboard focus in the thread that owns w.
    virtual Hwnd FocusOf(Hwnd w) { (void)w; return 0; }

    virtual bool Exists(Hwnd w) { (void)w; return false; }
    virtual bool Visible(Hwnd w) { (void)w; return false; }
    virtual bool Minimized(Hwnd w) { (void)w; return false; }

    // GetWindowTextA with a buffer of maxChars + 1: at most maxChars come back.
    virtual std::string Text(Hwnd w, std::size_t maxChars = 255) { (void)w; (void)maxChars; return {}; }
    virtual bool SetText(Hwnd w, std::string_view text) { (void)w; (void)text; return false; }
    virtual std::string ClassName(Hwnd w) { (void)w; return {}; }
    // Text of another process's control through WM_GETTEXT, and its selection.
    virtual std::string ControlText(Hwnd w, std::size_t maxChars) { (void)w; (void)maxChars; return {}; }
    virtual bool Selection(Hwnd w, std::uint32_t& start, std::uint32_t& end) {
        (void)w; (void)start; (void)end; return false;
    }
    virtual bool ReplaceSelection(Hwnd w, std::string_view text) { (void)w; (void)text; return false; }

    virtual std::optional<Rect> WindowRect(Hwnd w) { (void)w; return std::nullopt; }
    virtual std::optional<Rect> ClientRect(Hwnd w) { (void)w; return std::nullopt; }
    virtual std::optional<Point> ClientToScreen(Hwnd w, Point p) { (void)w; (void)p; return std::nullopt; }
    virtual std::optional<Point> ScreenToClient(Hwnd w, Point p) { (void)w; (void)p; return std::nullopt; }

    // Thread id of the window's thread; pid receives its process id. 0 when gone.
    virtual std::uint32_t ThreadProcessId(Hwnd w, std::uint32_t* pid) {
        (void)w; if (pid) *pid = 0; return 0;
    }

    virtual bool Show(Hwnd w, int swCommand) { (void)w; (void)swCommand; return false; }
    virtual bool SetForeground(Hwnd w) { (void)w; return false; }
    virtual bool BringToTop(Hwnd w) { (void)w; return false; }
    // SetWindowPos with SWP_NOSIZE when w or h is negative; keeps the
    // z-order when order is empty.
    virtual bool SetPos(Hwnd w, std::optional<ZOrder> order, int x, int y, int width, int height) {
        (void)w; (void)order; (void)x; (void)y; (void)width; (void)height; return false;
    }
    virtual bool Flash(Hwnd w, bool invert) { (void)w; (void)invert; return false; }

    virtual LResult Send(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
        (void)w; (void)msg; (void)wp; (void)lp; return 0;
    }
    virtual bool Post(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
        (void)w; (void)msg; (void)wp; (void)lp; return false;
    }
    // The same through the Unicode (W) functions, for character messages
    // whose wParam is a UTF-16 unit: the window gets the character itself
    // whatever the system's ANSI code page (Send and Post hand it over as
    // a byte of that code page), and a window that takes 8-bit characters
    // gets it converted by the system.
    virtual LResult SendUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
        (void)w; (void)msg; (void)wp; (void)lp; return 0;
    }
    virtual bool PostUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
        (void)w; (void)msg; (void)wp; (void)lp; return false;
    }
    // Posting through the window manager's own post-message service
    // (NtUserPostMessage of win32u.dll where Windows exports it, else the
    // ordinary post). The service takes messages in their Unicode form.
    virtual bool DirectPost(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
        (void)w; (void)msg; (void)wp; (void)lp; return false;
    }
};

// ---------------------------------------------------------------- input

enum class MouseButton { Left, Right, Middle };

class InputService {
public:
    virtual ~InputService() = default;

    virtual std::optional<Point> CursorPos() { return std::nullopt; }
    virtual bool SetCursorPos(Point screen) { (void)screen; return false; }

    // Synthesized input (SendInput). Mouse events carry no movement; the
    // cursor is moved with SetCursorPos first.
    virtual bool MouseButtonEvent(MouseButton b, bool down) { (void)b; (void)down; return false; }
    virtual bool MouseWheelEvent(int amount) { (void)amount; return false; }  // in wheel units, 120 per notch
    virtual bool KeyEvent(std::uint16_t vk, std::uint16_t scan, bool down, bool extended) {
        (void)vk; (void)scan; (void)down; (void)extended; return false;
    }

    // Keyboard layouts (HKL values as integers) and key translation.
    virtual std::uintptr_t LayoutOfThread(std::uint32_t threadId) { (void)threadId; return 0; }
    virtual std::string LayoutName() { return {}; }  // of the calling thread, 8 hex digits
    virtual std::uintptr_t LoadLayout(std::string_view name, bool activate) {
        (void)name; (void)activate; return 0;
    }
    // Activates a layout for the calling thread: a handle, or 1 (next) / 0 (previous).
    virtual std::uintptr_t ActivateLayout(std::uintptr_t hkl) { (void)hkl; return 0; }
    // VkKeyScan of the code page 1251 character: virtual key in the low
    // byte, shift state in the high byte, -1 when the character has no key
    // in the calling thread's layout.
    virtual std::int16_t KeyForChar(char c) { (void)c; return -1; }
    // MapVirtualKey with the given MAPVK_* translation type; a character
    // (MAPVK_VK_TO_CHAR) comes back as UTF-16.
    virtual std::uint32_t MapKey(std::uint32_t code, std::uint32_t mapType) {
        (void)code; (void)mapType; return 0;
    }
};

// ---------------------------------------------------------------- screen

enum class WindowImage { None, Drawn, ScreenCopy };

struct MonitorInfo {
    Rect area;
    bool primary = false;
};

class ScreenService {
public:
    virtual ~ScreenService() = default;

    // GetPixel on the screen; nothing when the point is off the screen.
    virtual std::optional<Colour> Pixel(Point screen) { (void)screen; return std::nullopt; }
    // Copies a screen rectangle into a 24-bit image of its size.
    virtual bool CaptureScreen(Rect area, Image24& out) { (void)area; (void)out; return false; }
    // Lets the window draw itself (PrintWindow) into an image of its window
    // rectangle's size, so a covered window is captured whole. A visible
    // window that draws nothing (Wine cannot have another process's window
    // draw into our image) is copied from the screen instead, with whatever
    // covers it: ScreenCopy says so.
    virtual WindowImage CaptureWindow(Hwnd w, Image24& out) { (void)w; (void)out; return WindowImage::None; }

    virtual Rect PrimaryScreen() { return {}; }
    virtual Rect VirtualDesktop() { return {}; }
    virtual Rect WorkArea() { return {}; }
    virtual std::vector<MonitorInfo> Monitors() { return {}; }

    // Image files through the system's own imaging: any format Windows can
    // load as a bitmap, and JPEG at a quality of 1 to 100.
    virtual bool LoadImageFile(std::string_view path, Image24& out) { (void)path; (void)out; return false; }
    virtual bool SaveJpeg(std::string_view path, const Image24& image, int quality) {
        (void)path; (void)image; (void)quality; return false;
    }
    // The bytes of a JPEG file of the image at a quality of 1 to 100, for a
    // caller that writes the file itself (all at once, or not at all).
    virtual bool EncodeJpeg(const Image24& image, int quality, std::string& out) {
        (void)image; (void)quality; out.clear(); return false;
    }
};

// ---------------------------------------------------------------- processes

namespace access {
// Process access rights, as the Windows constants.
constexpr std::uint32_t kTerminate = 0x0001;
constexpr std::uint32_t kVmOperation = 0x0008;
constexpr std::uint32_t kVmRead = 0x0010;
constexpr std::uint32_t kVmWrite = 0x0020;
constexpr std::uint32_t kQueryInformation = 0x0400;
constexpr std::uint32_t kAll = 0x1FFFFF;
constexpr std::uint32_t kRead = kQueryInformation | kVmRead;
constexpr std::uint32_t kReadWrite = kQueryInformation | kVmRead | kVmWrite | kVmOperation;  // 0x438
}  // namespace access

enum class IdleState { Idle, Timeout, Failed };
enum class WaitState { Signalled, Timeout, Failed };

struct StartOptions {
    std::string commandLine;
    std::string workingDirectory;  // empty: the current one
    int show = 1;                  // SW_* command
    bool newConsole = false;
};

struct StartedProcess {
    Handle process = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
};

struct ProcessEntry {
    std::uint32_t processId = 0;
    std::string exeName;  // file name without folder
};

struct ModuleEntry {
    std::string name;
    std::uint64_t base = 0;
    std::uint32_t size = 0;
};

class ProcessService {
public:
    virtual ~ProcessService() = default;

    virtual Handle Open(std::uint32_t pid, std::uint32_t rights, bool inheritable = false) {
        (void)pid; (void)rights; (void)inheritable; return 0;
    }
    virtual void Close(Handle h) { (void)h; }
    // Bytes actually read or written; 0 on failure. A short count is a failure
    // to the callers.
    virtual std::size_t Read(Handle h, std::uint64_t address, void* buffer, std::size_t size) {
        (void)h; (void)address; (void)buffer; (void)size; return 0;
    }
    virtual std::size_t Write(Handle h, std::uint64_t address, const void* data, std::size_t size) {
        (void)h; (void)address; (void)data; (void)size; return 0;
    }
    // WaitForInputIdle.
    virtual IdleState WaitIdle(Handle h, std::uint32_t ms) { (void)h; (void)ms; return IdleState::Failed; }

    virtual std::optional<StartedProcess> Start(const StartOptions& options) { (void)options; return std::nullopt; }
    // The simple launcher (WinExec): true when the program started.
    virtual bool Exec(std::string_view commandLine, int show) { (void)commandLine; (void)show; return false; }
    virtual WaitState Wait(Handle h, std::uint32_t ms) { (void)h; (void)ms; return WaitState::Failed; }
    virtual std::optional<std::uint32_t> ExitCode(Handle h) { (void)h; return std::nullopt; }
    virtual bool Terminate(Handle h, std::uint32_t exitCode) { (void)h; (void)exitCode; return false; }

    virtual std::vector<ProcessEntry> Processes() { return {}; }
    virtual std::vector<ModuleEntry> Modules(std::uint32_t pid) { (void)pid; return {}; }
    virtual std::uint32_t CurrentProcessId() { return 0; }

    // Priority of the calling thread, as THREAD_PRIORITY_* values.
    virtual bool SetCurrentThreadPriority(int priority) { (void)priority; return false; }
    virtual bool SetThreadPriority(std::uint32_t threadId, int priority) { (void)threadId; (void)priority; return false; }
    // Removes and dispatches the messages queued for the calling thread.
    virtual void PumpMessages() {}
};

// ---------------------------------------------------------------- registry

enum class RegistryRoot { CurrentUser, LocalMachine };

class RegistryService {
public:
    virtual ~RegistryService() = default;
    virtual std::optional<std::string> ReadString(RegistryRoot root, std::string_view key, std::string_view value) {
        (void)root; (void)key; (void)value; return std::nullopt;
    }
    // Creates the key when it is missing.
    virtual bool WriteString(RegistryRoot root, std::string_view key, std::string_view value, std::string_view text) {
        (void)root; (void)key; (void)value; (void)text; return false;
    }
};

// ---------------------------------------------------------------- clipboard, atoms, sound

enum class ClipboardRead { Ok, NoText, Busy };

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // One attempt; Busy while another program holds the clipboard.
    virtual ClipboardRead GetText(std::string& out) { out.clear(); return ClipboardRead::Busy; }
    virtual bool SetText(std::string_view text) { (void)text; return false; }
};

class AtomService {
public:
    virtual ~AtomService() = default;
    virtual std::uint16_t AddGlobal(std::string_view text) { (void)text; return 0; }
};

class SoundService {
public:
    virtual ~SoundService() = default;
    // Both return when the sound has played; false when it cannot be played.
    virtual bool PlayFile(std::string_view path) { (void)path; return false; }
    virtual bool PlayWave(const std::vector<std::uint8_t>& wave) { (void)wave; return false; }
    // The program's own alert sound, kept in its resources.
    virtual bool PlayAlert() { return false; }
};

// ---------------------------------------------------------------- files

namespace fileattr {
// File attribute bits, as the Windows constants.
constexpr std::uint32_t kReadOnly = 0x01;
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kSystem = 0x04;
constexpr std::uint32_t kVolume = 0x08;
constexpr std::uint32_t kDirectory = 0x10;
constexpr std::uint32_t kArchive = 0x20;
constexpr std::uint32_t kNormal = 0x80;
}  // namespace fileattr

// Local wall-clock time, as SYSTEMTIME without the weekday.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 0;  // 0 Sunday
};

struct DirEntry {
    std::string name;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    LocalTime modified;
};

// The system's last error code after each operation (ERROR_* values; 0 on
// success), which scripts see as errorlevel.
class FileService {
public:
    virtual ~FileService() = default;

    virtual std::uint32_t LastError() { return 0; }
    virtual std::string ErrorText(std::uint32_t code) { (void)code; return {}; }

    virtual bool Exists(std::string_view path) { (void)path; return false; }
    virtual std::optional<std::uint32_t> Attributes(std::string_view path) { (void)path; return std::nullopt; }
    virtual bool SetAttributes(std::string_view path, std::uint32_t attributes) { (void)path; (void)attributes; return false; }
    virtual std::optional<LocalTime> Modified(std::string_view path) { (void)path; return std::nullopt; }
    virtual bool SetModified(std::string_view path, const LocalTime& t) { (void)path; (void)t; return false; }
    virtual bool Rename(std::string_view from, std::string_view to) { (void)from; (void)to; return false; }
    virtual bool Copy(std::string_view from, std::string_view to, bool failIfExists) {
        (void)from; (void)to; (void)failIfExists; return false;
    }
    virtual bool Delete(std::string_view path) { (void)path; return false; }
    virtual bool CreateFolders(std::string_view path) { (void)path; return false; }
    virtual bool RemoveFolder(std::string_view path) { (void)path; return false; }
    // Entries in the system's listing order, without "." and "..".
    virtual std::optional<std::vector<DirEntry>> List(std::string_view folder) { (void)folder; return std::nullopt; }

    virtual std::optional<std::string> ReadAll(std::string_view path) { (void)path; return std::nullopt; }
    virtual bool WriteAll(std::string_view path, std::string_view data, bool append) {
        (void)path; (void)data; (void)append; return false;
    }
    // The file's size in bytes; nothing when it cannot be read.
    virtual std::optional<std::uint64_t> Size(std::string_view path) { (void)path; return std::nullopt; }
    // Replaces the whole file by way of a temporary file in the same folder
    // that is flushed and then renamed over it, so a crash midway leaves the
    // old file or the new one, never part of one. On failure the old file is
    // as it was and no temporary file is left.
    virtual bool WriteAllAtomic(std::string_view path, std::string_view data) {
        (void)path; (void)data; return false;
    }

    virtual std::string CurrentDirectory() { return {}; }
    // The folder of the program's executable, with a trailing separator.
    virtual std::string ProgramFolder() { return {}; }
};

// ---------------------------------------------------------------- libraries

// An exported function as the loader hands it out; callers cast it to the
// function type they know it has.
using LibraryProc = void (*)();

// A fault raised inside a call into a library that the library did not
// handle itself.
struct LibraryFault {
    std::uint32_t code = 0;          // the system's exception code: 0xC0000005 access violation ...
    std::uintptr_t address = 0;      // the instruction that raised it
    std::string module;              // file name of the module holding that address; empty when none
    std::uint32_t access = 0;        // access violations: 0 read, 1 write, 8 execution
    std::uintptr_t target = 0;       // access violations: the address touched
};

// Dynamic libraries of this process (plugins): loading, exports, and calls
// that survive a library that crashes.
class LibraryService {
public:
    virtual ~LibraryService() = default;

    // LoadLibrary: the module handle, 0 on failure.
    virtual Handle Load(std::string_view path) { (void)path; return 0; }
    // GetProcAddress by name; null when the library exports no such name.
    virtual LibraryProc Symbol(Handle module, std::string_view name) { (void)module; (void)name; return nullptr; }
    virtual void Free(Handle module) { (void)module; }

    // Runs call(context), which calls into a library. A fault that escapes
    // the library's own handlers ends the call there and comes back instead
    // of ending the process; nothing when the call returned normally.
    virtual std::optional<LibraryFault> Guarded(void (*call)(void* context), void* context) {
        call(context);
        return std::nullopt;
    }
    // Copies memory of this process that a library handed out (names,
    // records); false when any of it cannot be read.
    virtual bool ReadOwn(const void* address, void* out, std::size_t size) {
        (void)address; (void)out; (void)size; return false;
    }
};

// ---------------------------------------------------------------- time and locale

class TimeService {
public:
    virtual ~TimeService() = default;
    // GetTickCount: milliseconds, wrapping every 49.7 days.
    virtual std::uint32_t Ticks() { return 0; }
    virtual void Sleep(std::uint32_t ms) { (void)ms; }
    // Blocks on `wake`, whose lock the caller holds, until it is notified or
    // about ms milliseconds of this clock have passed; it may also return
    // early for no reason. Callers look at their condition and at Ticks()
    // again after it, so a clock that is not the system's (a test's) can
    // move time on instead of waiting.
    virtual void WaitFor(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, std::uint32_t ms) {
        wake.wait_for(lock, std::chrono::milliseconds(ms));
    }
    virtual LocalTime Now() { return {}; }

    // Texts in the user's regional format.
    virtual char DecimalSeparator() { return '.'; }
    virtual std::string LongTimeText(const LocalTime& t);   // e.g. 7:05:09
    virtual std::string ShortDateText(const LocalTime& t);  // e.g. 16.11.2012
    virtual std::optional<LocalTime> ParseDateTime(std::string_view text) { (void)text; return std::nullopt; }
    // PRIMARYLANGID of the user's default language (25 Russian, 9 English).
    virtual int UserLanguage() { return 9; }
};

// ---------------------------------------------------------------- input journal

// One input event as the input journal keeps it: the 20-byte EVENTMSG record
// of Windows, five unsigned 32-bit fields in this order. Keyboard events
// carry the virtual key in bits 0-7 and the scan code in bits 8-15 of
// paramL and the scan code in paramH (bit 15 set for an extended key);
// mouse events carry the screen point in paramL and paramH (for the wheel,
// y in the low 16 bits of paramH and the signed wheel distance in the high
// 16 bits).
struct JournalEvent {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;
    std::uint32_t paramH = 0;
    std::uint32_t time = 0;  // the system's ticks as captured; the journal keeps them relative
    std::uint32_t hwnd = 0;
    friend bool operator==(const JournalEvent&, const JournalEvent&) = default;
};
static_assert(sizeof(JournalEvent) == 20, "the journal's records are 20 bytes");

// Receives what a capture sees, on the capture's own thread. The calls must
// return quickly: the system waits for them before it delivers the input.
class JournalSink {
public:
    virtual ~JournalSink() = default;
    // Record: a keyboard or mouse event of the desktop, real or synthesized.
    virtual void OnInput(const JournalEvent& event) { (void)event; }
    // WatchCancel: the user pressed Ctrl+Esc.
    virtual void OnCancel() {}
};

enum class CaptureKind {
    Record,       // every keyboard and mouse event goes to OnInput
    WatchCancel,  // only the user's Ctrl+Esc, to OnCancel (while a replay runs)
};

// Recording and replaying system-wide input. Windows records with the
// low-level keyboard and mouse hooks on a thread of this service that pumps
// its own messages, and replays with synthesized input: the journal hooks
// are gone from current Windows.
class JournalService {
public:
    virtual ~JournalService() = default;
    // Starts a capture (one at a time; a running one is ended first). On
    // failure `error` receives the system's text for the error.
    virtual bool StartCapture(JournalSink& sink, CaptureKind kind, std::string& error) {
        (void)sink; (void)kind; error = "not supported"; return false;
    }
    // Ends the capture. Called from the sink itself it only asks the capture
    // to end after the call returns. Nothing happens when none runs.
    virtual void StopCapture() {}
    // Hands one event to the system as synthesized input for whatever has
    // the focus. False when the system refused it (the secure desktop of
    // Ctrl+Alt+Del is up, say). Messages that are no keyboard or mouse input
    // are passed over (true).
    virtual bool Inject(const JournalEvent& event) { (void)event; return false; }
};

// ---------------------------------------------------------------- all of it

// The services a part of the engine is given. Each pointer is set; the
// do-nothing bases serve where a caller does not care.
struct Platform {
    WindowService* windows = nullptr;
    InputService* input = nullptr;
    ScreenService* screen = nullptr;
    ProcessService* processes = nullptr;
    RegistryService* registry = nullptr;
    ClipboardService* clipboard = nullptr;
    AtomService* atoms = nullptr;
    SoundService* sound = nullptr;
    FileService* files = nullptr;
    TimeService* time = nullptr;
    JournalService* journal = nullptr;
    LibraryService* libraries = nullptr;
};

// A Platform whose every service does nothing; fakes start from it and
// replace the services a test cares about.
class NullPlatform {
public:
    NullPlatform();
    Platform& Get() { return platform_; }

private:
    WindowService windows_;
    InputService input_;
    ScreenService screen_;
    ProcessService processes_;
    RegistryService registry_;
    ClipboardService clipboard_;
    AtomService atoms_;
    SoundService sound_;
    FileService files_;
    TimeService time_;
    JournalService journal_;
    LibraryService libraries_;
    Platform platform_;
};

}  // namespace dravnik::platform
