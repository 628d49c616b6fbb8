// A recording fake of the platform for native tests: windows that are only
// records, a screen that is an image, process memory that is a map, a clock
// the test moves. Everything sent to a window or synthesized as input is
// logged in order, with the Win32-shaped values the engine produced.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "support/fake_journal.h"
#include "support/fake_libraries.h"

namespace dravnik::test {

using platform::Colour;
using platform::Handle;
using platform::Hwnd;
using platform::LParam;
using platform::Point;
using platform::Rect;
using platform::WParam;

struct FakeWindow {
    std::string className;
    std::string text;
    Rect rect;               // window rectangle on the screen
    Point clientOrigin;      // screen position of the client area's (0, 0)
    Rect client;             // client rectangle (0, 0, w, h)
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
    bool visible = true;
    bool minimized = false;
    Hwnd owner = 0;
    Hwnd parent = 0;
};

enum class Delivery { Send, Post, DirectPost };

struct SentMessage {
    Delivery delivery;
    Hwnd window;
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
    bool unicode = false;  // through the W functions (SendUnicode, PostUnicode)
    friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

class FakeWindows final : public platform::WindowService {
public:
    Hwnd Add(FakeWindow w);  // returns its handle; the first added is topmost
    FakeWindow& Get(Hwnd h) { return windows_.at(h); }

    Hwnd Find(const char* className, const char* title) override;
    std::vector<Hwnd> TopLevel() override;
    Hwnd Related(Hwnd w, platform::Relation r) override;
    Hwnd Root(Hwnd w) override;
    Hwnd FromPoint(Point screen) override;
    Hwnd Foreground() override { return foreground_; }
    bool Exists(Hwnd w) override { return windows_.count(w) != 0; }
    bool Visible(Hwnd w) override { return Exists(w) && windows_.at(w).visible; }
    bool Minimized(Hwnd w) override { return Exists(w) && windows_.at(w).minimized; }
    std::string Text(Hwnd w, std::size_t maxChars) override;
    bool SetText(Hwnd w, std::string_view text) override;
    std::string ClassName(Hwnd w) override { return Exists(w) ? windows_.at(w).className : std::string(); }
    std::optional<Rect> WindowRect(Hwnd w) override;
    std::optional<Rect> ClientRect(Hwnd w) override;
    std::optional<Point> ClientToScreen(Hwnd w, Point p) override;
    std::optional<Point> ScreenToClient(Hwnd w, Point p) override;
    std::uint32_t ThreadProcessId(Hwnd w, std::uint32_t* pid) override;
    bool Show(Hwnd w, int swCommand) override;
    bool SetForeground(Hwnd w) override;
    bool BringToTop(Hwnd w) override { return Exists(w); }
    bool SetPos(Hwnd w, std::optional<platform::ZOrder> order, int x, int y, int width, int height) override;
    bool Flash(Hwnd w, bool invert) override;

    platform::LResult Send(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) override;
    bool Post(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) override;
    bool DirectPost(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) override;
    platform::LResult SendUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) override;
    bool PostUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) override;

    std::vector<SentMessage> Messages() const;
    void ClearMessages();
    // What Send answers for a message (default 0).
    void Answer(std::uint32_t msg, platform::LResult result) { answers_[msg] = result; }
    std::vector<std::pair<Hwnd, bool>> flashes;
    std::vector<std::pair<Hwnd, int>> shows;

private:
    void Log(Delivery d, Hwnd w, std::uint32_t msg, WParam wp, LParam lp, bool unicode = false);

    std::map<Hwnd, FakeWindow> windows_;
    std::vector<Hwnd> zOrder_;
    Hwnd next_ = 0x20010;  // above 67000, like the handles of top-level windows
    Hwnd foreground_ = 0;
    std::map<std::uint32_t, platform::LResult> answers_;
    mutable std::mutex mutex_;
    std::vector<SentMessage> messages_;
};

struct InputEvent {
    enum Kind { Move, Button, Wheel, Key, Layout } kind;
    Point at;                  // Move: the new cursor position
    platform::MouseButton button = platform::MouseButton::Left;
    bool down = false;
    int amount = 0;            // Wheel
    std::uint16_t vk = 0, scan = 0;
    bool extended = false;
    std::string layout;        // Layout: "next", "previous" or the name loaded
};

class FakeInput final : public platform::InputService {
public:
    std::optional<Point> CursorPos() override { return cursor_; }
    bool SetCursorPos(Point screen) override;
    bool MouseButtonEvent(platform::MouseButton b, bool down) override;
    bool MouseWheelEvent(int amount) override;
    bool KeyEvent(std::uint16_t vk, std::uint16_t scan, bool down, bool extended) override;
    std::string LayoutName() override { return layoutName; }
    std::uintptr_t LoadLayout(std::string_view name, bool activate) override;
    // Two layouts take turns: the US one (0) and a Cyrillic one (1).
    std::uintptr_t ActivateLayout(std::uintptr_t hkl) override;
    // US layout: letters need Shift for capitals, digits and space as is.
    // Cyrillic layout: the letters 0xE0 to 0xF9 on the keys A to Z, their
    // capitals with Shift, digits and space; no Latin letters.
    std::int16_t KeyForChar(char c) override;
    // Scan codes (MAPVK_VK_TO_VSC) and characters (MAPVK_VK_TO_CHAR) of the
    // US layout for the keys tests use; 0 otherwise.
    std::uint32_t MapKey(std::uint32_t code, std::uint32_t mapType) override;

    std::vector<InputEvent> Events() const;
    void ClearEvents();
    std::string layoutName = "00000409";
    int activeLayout = 0;

private:
    mutable std::mutex mutex_;
    Point cursor_;
    std::vector<InputEvent> events_;
};

class FakeScreen final : public platform::ScreenService {
public:
    FakeScreen() : screen(1280, 1024) {}
    std::optional<Colour> Pixel(Point p) override;
    bool CaptureScreen(Rect area, platform::Image24& out) override;
    platform::WindowImage CaptureWindow(Hwnd w, platform::Image24& out) override;
    Rect PrimaryScreen() override { return {0, 0, screen.Width(), screen.Height()}; }
    Rect VirtualDesktop() override { return PrimaryScreen(); }
    Rect WorkArea() override { return {0, 0, screen.Width(), screen.Height() - 40}; }

    platform::Image24 screen;
    std::map<Hwnd, platform::Image24> windowImages;  // what CaptureWindow returns
    std::set<Hwnd> screenCopies;  // windows whose image stands for a copy of the screen
    int pixelReads = 0;

    bool SaveJpeg(std::string_view path, const platform::Image24& image, int quality) override {
        jpegs[std::string(path)] = {image, quality};
        return true;
    }
    std::map<std::string, std::pair<platform::Image24, int>> jpegs;  // by path: the image and its quality
};

// Process memory: each opened handle sees the memory of its process id.
class FakeProcesses final : public platform::ProcessService {
public:
    // Maps bytes at an address of a process.
    void Map(std::uint32_t pid, std::uint64_t address, std::vector<std::uint8_t> bytes);
    template <typename T>
    void Put(std::uint32_t pid, std::uint64_t address, T value) {
        std::vector<std::uint8_t> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        Map(pid, address, std::move(bytes));
    }

    Handle Open(std::uint32_t pid, std::uint32_t rights, bool inheritable) override;
    void Close(Handle h) override;
    std::size_t Read(Handle h, std::uint64_t address, void* buffer, std::size_t size) override;
    std::size_t Write(Handle h, std::uint64_t address, const void* data, std::size_t size) override;
    platform::IdleState WaitIdle(Handle h, std::uint32_t ms) override;

    // Programs are known by their command lines: one not listed cannot be
    // started. Wait answers Timeout `waits` times before the program ends.
    struct Program {
        std::uint32_t exitCode = 0;
        int waits = 0;
    };
    std::optional<platform::StartedProcess> Start(const platform::StartOptions& options) override;
    bool Exec(std::string_view commandLine, int show) override;
    platform::WaitState Wait(Handle h, std::uint32_t ms) override;
    std::optional<std::uint32_t> ExitCode(Handle h) override;
    bool Terminate(Handle h, std::uint32_t exitCode) override;
    void PumpMessages() override { ++pumps; }

    int openHandles = 0;
    int reads = 0;
    platform::IdleState idle = platform::IdleState::Idle;
    std::map<std::string, Program> programs;
    std::vector<std::pair<std::string, int>> started;  // command lines with their show state
    std::vector<std::pair<std::uint32_t, std::uint32_t>> terminated;  // process id, exit code
    std::set<std::uint32_t> live;  // processes that can be opened without memory of their own
    int pumps = 0;

private:
    std::mutex mutex_;
    std::map<Handle, std::uint32_t> handles_;
    std::map<Handle, Program> running_;  // started programs by handle
    Handle next_ = 0x100;
    // Per process: address of each mapped byte.
    std::map<std::uint32_t, std::map<std::uint64_t, std::uint8_t>> memory_;
};

class FakeTime final : public platform::TimeService {
public:
    std::uint32_t Ticks() override { return ticks.load(); }
    // Sleeping moves the fake clock, so waits end at once and measure right.
    void Sleep(std::uint32_t ms) override {
        ticks += ms;
        std::this_thread::yield();
    }
    // A wait moves the fake clock a millisecond at a time, as a poll would:
    // whatever ends it (a stop, the time) is seen within a fake millisecond.
    void WaitFor(std::condition_variable&, std::unique_lock<std::mutex>& lock, std::uint32_t) override {
        lock.unlock();
        Sleep(1);
        lock.lock();
    }
    platform::LocalTime Now() override { return now; }
    char DecimalSeparator() override { return decimalSeparator; }
    // dd.mm.yyyy [hh:mm[:ss]], as the short date and long time write it.
    std::optional<platform::LocalTime> ParseDateTime(std::string_view text) override;

    std::atomic<std::uint32_t> ticks{1000};
    platform::LocalTime now{2012, 11, 16, 14, 5, 9, 0, 5};
    char decimalSeparator = ',';
};

class FakeClipboard final : public platform::ClipboardService {
public:
    platform::ClipboardRead GetText(std::string& out) override;
    bool SetText(std::string_view t) override;
    std::string text;
    bool hasText = false;
    int busyReads = 0;  // the next reads answer Busy
};

class FakeRegistry final : public platform::RegistryService {
public:
    std::optional<std::string> ReadString(platform::RegistryRoot root, std::string_view key,
                                          std::string_view value) override;
    bool WriteString(platform::RegistryRoot root, std::string_view key, std::string_view value,
                     std::string_view text) override;
    std::map<std::string, std::string> values;  // "root|key|value" -> text
};

// Files that are only records: a path's attributes and modification time,
// and its data in `contents`. A folder made by CreateFolders is a record
// with the directory bit.
// Like the system, every query leaves an error code behind: 0 on success,
// 2 (file not found) for a path it does not know, or the file's own code.
class FakeFiles final : public platform::FileService {
public:
    struct File {
        std::uint32_t attributes = platform::fileattr::kArchive;
        platform::LocalTime modified;
        std::uint32_t error = 0;  // when not 0, every query of the file fails with it
    };
    static constexpr std::uint32_t kNotFound = 2;

    std::uint32_t LastError() override { return lastError_.load(); }
    std::string ErrorText(std::uint32_t code) override;
    bool Exists(std::string_view path) override { return Query(path) != nullptr; }
    std::optional<std::uint32_t> Attributes(std::string_view path) override;
    std::optional<platform::LocalTime> Modified(std::string_view path) override;
    bool SetAttributes(std::string_view path, std::uint32_t attributes) override;
    bool SetModified(std::string_view path, const platform::LocalTime& t) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool Copy(std::string_view from, std::string_view to, bool failIfExists) override;
    bool Delete(std::string_view path) override;
    bool CreateFolders(std::string_view path) override;
    bool RemoveFolder(std::string_view path) override;
    std::optional<std::string> ReadAll(std::string_view path) override;
    bool WriteAll(std::string_view path, std::string_view data, bool append) override;
    bool WriteAllAtomic(std::string_view path, std::string_view data) override { return WriteAll(path, data, false); }
    std::string CurrentDirectory() override { return currentDirectory; }
    std::string ProgramFolder() override { return programFolder; }

    std::map<std::string, File, std::less<>> files;  // by path as written
    std::map<std::string, std::string, std::less<>> contents;  // data of files, by path
    std::string currentDirectory = "c:\\work";
    std::string programFolder = "c:\\dravnik\\";
    // Folder listings by folder path as written, in listing order.
    std::map<std::string, std::vector<platform::DirEntry>, std::less<>> folders;
    std::optional<std::vector<platform::DirEntry>> List(std::string_view folder) override {
        const auto it = folders.find(folder);
        if (it == folders.end()) return std::nullopt;
        return it->second;
    }

private:
    const File* Query(std::string_view path);
    // Leaves a code behind; true for 0.
    bool Done(std::uint32_t code) {
        lastError_ = code;
        return code == 0;
    }
    std::atomic<std::uint32_t> lastError_{0};
};

// Global atoms: the texts added, numbered from 0xC001 like the system's.
class FakeAtoms final : public platform::AtomService {
public:
    std::uint16_t AddGlobal(std::string_view text) override {
        added.emplace_back(text);
        return static_cast<std::uint16_t>(0xC000 + added.size());
    }
    std::vector<std::string> added;
};

// Records what was played; only the files listed can be played.
class FakeSound final : public platform::SoundService {
public:
    bool PlayFile(std::string_view path) override {
        std::lock_guard lock(mutex_);
        played.emplace_back(path);
        return playable.count(std::string(path)) > 0;
    }
    bool PlayAlert() override {
        std::lock_guard lock(mutex_);
        played.emplace_back("<alert>");
        return true;
    }
    std::vector<std::string> Played() {
        std::lock_guard lock(mutex_);
        return played;
    }
    std::set<std::string> playable;

private:
    std::mutex mutex_;
    std::vector<std::string> played;
};

// All fakes together, as one Platform.
class FakePlatform {
public:
    FakePlatform();
    platform::Platform& Get() { return platform_; }

    FakeWindows windows;
    FakeInput input;
    FakeScreen screen;
    FakeProcesses processes;
    FakeTime time;
    FakeClipboard clipboard;
    FakeRegistry registry;
    FakeAtoms atoms;
    FakeSound sound;
    FakeFiles files;
    FakeJournal journal{&time};
    FakeLibraries libraries;

private:
    platform::Platform platform_;
};

}  // namespace dravnik::test
