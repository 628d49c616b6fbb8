/*
 * Implements the fake platform services that tests drive. Windows live in a table walked in
 * insertion order, with a log of sent and posted messages. Input calls become recorded events, the
 * screen is an image to read and copy, and process memory is kept as byte maps. The clipboard,
 * registry and files are tables in memory, and there is a date parser. Most services answer from
 * fields the test fills in beforehand and record what was asked, for the test to read back.
 * FakePlatform points one platform record at its members, so the engine under test reaches only
 * these fakes.
 */
#include "support/fake_platform.h"

#include <algorithm>

#include "platform/messages.h"

namespace dravnik::test {

// ---------------------------------------------------------------- windows

Hwnd FakeWindows::Add(FakeWindow w) {
    // Handles step by 0x10 from next_, and zOrder_ keeps insertion order, which Find, FromPoint
    // and Related walk, so the first window added wins any tie.
    const Hwnd h = next_;
    next_ += 0x10;
    // A window given no client size gets one covering its whole rect from (0, 0): rect (10, 20,
    // 110, 70) gives client (0, 0, 100, 50).
    if (w.client.Width() == 0 && w.client.Height() == 0)
        w.client = {0, 0, w.rect.Width(), w.rect.Height()};
    // A zero client origin counts as unset and moves to the window's top-left, so ClientToScreen
    // then adds the window's left and top.
    if (w.clientOrigin == Point{} ) w.clientOrigin = {w.rect.left, w.rect.top};
    windows_[h] = std::move(w);
    zOrder_.push_back(h);
    return h;
}

// Only top-level windows match; a null class or title matches any, and the first match in zOrder_
// wins.
Hwnd FakeWindows::Find(const char* className, const char* title) {
    for (Hwnd h : zOrder_) {
        const FakeWindow& w = windows_.at(h);
        if (w.parent) continue;
        if (className && w.className != className) continue;
        if (title && w.text != title) continue;
        return h;
    }
    return 0;
}

std::vector<Hwnd> FakeWindows::TopLevel() {
    std::vector<Hwnd> out;
    for (Hwnd h : zOrder_)
        if (!windows_.at(h).parent) out.push_back(h);
    return out;
}

// Parent falls back to the owner when a window has none. First and Next work among windows with
// the same parent, where top-level windows share a parent of 0; Next after the last one gives 0.
Hwnd FakeWindows::Related(Hwnd w, platform::Relation r) {
    if (!Exists(w)) return 0;
    switch (r) {
        case platform::Relation::Owner: return windows_.at(w).owner;
        case platform::Relation::Parent: return windows_.at(w).parent ? windows_.at(w).parent : windows_.at(w).owner;
        case platform::Relation::FirstChild:
            for (Hwnd h : zOrder_)
                if (windows_.at(h).parent == w) return h;
            return 0;
        case platform::Relation::First:
        case platform::Relation::Next: {
            const Hwnd parent = windows_.at(w).parent;
            std::vector<Hwnd> level;
            for (Hwnd h : zOrder_)
                if (windows_.at(h).parent == parent) level.push_back(h);
            if (r == platform::Relation::First) return level.empty() ? 0 : level.front();
            auto it = std::find(level.begin(), level.end(), w);
            return it != level.end() && it + 1 != level.end() ? *(it + 1) : 0;
        }
    }
    return 0;
}

// Climbs parents up to the top-level window; a parent handle missing from the table ends the climb
// with 0.
Hwnd FakeWindows::Root(Hwnd w) {
    while (Exists(w) && windows_.at(w).parent) w = windows_.at(w).parent;
    return Exists(w) ? w : 0;
}

// Only visibility and the rect are checked, so a minimized but visible window still matches, and a
// hidden one never does.
Hwnd FakeWindows::FromPoint(Point p) {
    // Children before their parents, then by z-order.
    for (Hwnd h : zOrder_)
        if (windows_.at(h).parent && windows_.at(h).visible && windows_.at(h).rect.Contains(p)) return h;
    for (Hwnd h : zOrder_)
        if (windows_.at(h).visible && windows_.at(h).rect.Contains(p)) return h;
    return 0;
}

// Cuts the text to maxChars characters; a maxChars of 0 gives empty text.
std::string FakeWindows::Text(Hwnd w, std::size_t maxChars) {
    if (!Exists(w)) return {};
    return windows_.at(w).text.substr(0, maxChars);
}

bool FakeWindows::SetText(Hwnd w, std::string_view text) {
    if (!Exists(w)) return false;
    windows_.at(w).text = std::string(text);
    return true;
}

std::optional<Rect> FakeWindows::WindowRect(Hwnd w) {
    if (!Exists(w)) return std::nullopt;
    return windows_.at(w).rect;
}

std::optional<Rect> FakeWindows::ClientRect(Hwnd w) {
    if (!Exists(w)) return std::nullopt;
    return windows_.at(w).client;
}

// Client and screen points differ only by clientOrigin: origin (10, 30) turns client (5, 5) into
// screen (15, 35).
std::optional<Point> FakeWindows::ClientToScreen(Hwnd w, Point p) {
    if (!Exists(w)) return std::nullopt;
    const Point o = windows_.at(w).clientOrigin;
    return Point{p.x + o.x, p.y + o.y};
}

std::optional<Point> FakeWindows::ScreenToClient(Hwnd w, Point p) {
    if (!Exists(w)) return std::nullopt;
    const Point o = windows_.at(w).clientOrigin;
    return Point{p.x - o.x, p.y - o.y};
}

// Returns the thread id and fills pid only when it is not null; a missing window gives 0 for both.
std::uint32_t FakeWindows::ThreadProcessId(Hwnd w, std::uint32_t* pid) {
    if (!Exists(w)) {
        if (pid) *pid = 0;
        return 0;
    }
    if (pid) *pid = windows_.at(w).processId;
    return windows_.at(w).threadId;
}

// Every command is logged in shows. Any command but hide makes the window visible. The minimize
// commands set minimized, restore and show-normal clear it, and others leave it.
bool FakeWindows::Show(Hwnd w, int swCommand) {
    if (!Exists(w)) return false;
    shows.emplace_back(w, swCommand);
    FakeWindow& fw = windows_.at(w);
    if (swCommand == platform::sw::kHide) fw.visible = false;
    else fw.visible = true;
    if (swCommand == platform::sw::kMinimize || swCommand == platform::sw::kShowMinimized) fw.minimized = true;
    if (swCommand == platform::sw::kRestore || swCommand == platform::sw::kShowNormal) fw.minimized = false;
    return true;
}

bool FakeWindows::SetForeground(Hwnd w) {
    if (!Exists(w)) return false;
    foreground_ = w;
    return true;
}

// The z-order argument is ignored. A negative width or height keeps the current size, and the
// client origin moves with the window: moving rect (0, 0, 100, 50) to x 10, y 5 shifts the origin
// by (10, 5).
bool FakeWindows::SetPos(Hwnd w, std::optional<platform::ZOrder>, int x, int y, int width, int height) {
    if (!Exists(w)) return false;
    FakeWindow& fw = windows_.at(w);
    const int dx = x - fw.rect.left;
    const int dy = y - fw.rect.top;
    const int wNew = width < 0 || height < 0 ? fw.rect.Width() : width;
    const int hNew = width < 0 || height < 0 ? fw.rect.Height() : height;
    fw.rect = {x, y, x + wNew, y + hNew};
    fw.clientOrigin = {fw.clientOrigin.x + dx, fw.clientOrigin.y + dy};
    return true;
}

// The flash is logged even for a missing window; the result only says whether the window exists.
bool FakeWindows::Flash(Hwnd w, bool invert) {
    flashes.emplace_back(w, invert);
    return Exists(w);
}

// Only the message log is guarded by the mutex; the window table and zOrder_ are used without it.
void FakeWindows::Log(Delivery d, Hwnd w, std::uint32_t msg, WParam wp, LParam lp, bool unicode) {
    std::lock_guard lock(mutex_);
    messages_.push_back({d, w, msg, wp, lp, unicode});
}

// The answer comes from answers_ by message id alone, whatever the window, and is 0 when none was
// set; Send does not check that the window exists.
platform::LResult FakeWindows::Send(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Send, w, msg, wp, lp);
    auto it = answers_.find(msg);
    return it == answers_.end() ? 0 : it->second;
}

// A missing window makes the post fail, but the message is logged all the same.
bool FakeWindows::Post(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Post, w, msg, wp, lp);
    return Exists(w);
}

// Answers like Send; only the log entry is marked as unicode.
platform::LResult FakeWindows::SendUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Send, w, msg, wp, lp, true);
    auto it = answers_.find(msg);
    return it == answers_.end() ? 0 : it->second;
}

bool FakeWindows::PostUnicode(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Post, w, msg, wp, lp, true);
    return Exists(w);
}

// Logged with its own delivery kind, so tests can tell it apart from Post.
bool FakeWindows::DirectPost(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::DirectPost, w, msg, wp, lp);
    return Exists(w);
}

std::vector<SentMessage> FakeWindows::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void FakeWindows::ClearMessages() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

// ---------------------------------------------------------------- input

bool FakeInput::SetCursorPos(Point screen) {
    // Moves the cursor that later button and wheel events take as their position.
    std::lock_guard lock(mutex_);
    cursor_ = screen;
    InputEvent e{};
    e.kind = InputEvent::Move;
    e.at = screen;
    events_.push_back(e);
    return true;
}

bool FakeInput::MouseButtonEvent(platform::MouseButton b, bool down) {
    std::lock_guard lock(mutex_);
    InputEvent e{};
    e.kind = InputEvent::Button;
    e.at = cursor_;
    e.button = b;
    e.down = down;
    events_.push_back(e);
    return true;
}

bool FakeInput::MouseWheelEvent(int amount) {
    std::lock_guard lock(mutex_);
    InputEvent e{};
    e.kind = InputEvent::Wheel;
    e.at = cursor_;
    e.amount = amount;
    events_.push_back(e);
    return true;
}

bool FakeInput::KeyEvent(std::uint16_t vk, std::uint16_t scan, bool down, bool extended) {
    std::lock_guard lock(mutex_);
    InputEvent e{};
    e.kind = InputEvent::Key;
    e.vk = vk;
    e.scan = scan;
    e.down = down;
    e.extended = extended;
    events_.push_back(e);
    return true;
}

// Stores the name and records it as a layout event; the handle returned is always 1, which
// ActivateLayout labels next.
std::uintptr_t FakeInput::LoadLayout(std::string_view name, bool) {
    std::lock_guard lock(mutex_);
    layoutName = std::string(name);
    InputEvent e{};
    e.kind = InputEvent::Layout;
    e.layout = layoutName;
    events_.push_back(e);
    return 1;
}

// Labels hkl 1 as next, 0 as previous and any other by its number. Then it flips activeLayout
// between 0 and 1 whatever hkl was, returning the old value plus one: from 0 it returns 1 and
// leaves 1.
std::uintptr_t FakeInput::ActivateLayout(std::uintptr_t hkl) {
    std::lock_guard lock(mutex_);
    InputEvent e{};
    e.kind = InputEvent::Layout;
    e.layout = hkl == 1 ? "next" : hkl == 0 ? "previous" : std::to_string(hkl);
    events_.push_back(e);
    const int before = activeLayout;
    activeLayout = 1 - activeLayout;
    return static_cast<std::uintptr_t>(before + 1);
}

// Digits and space give their own code in both layouts. With activeLayout 1, bytes from 0xE0 map
// to 'A' onward, and bytes from 0xC0 map to the same codes with 0x100 added. Otherwise lowercase
// letters give the capital's code and capitals add 0x100: 'b' gives 66 and 'B' gives 0x142.
// Anything else gives -1.
std::int16_t FakeInput::KeyForChar(char c) {
    std::lock_guard lock(mutex_);
    if ((c >= '0' && c <= '9') || c == ' ') return c;
    if (activeLayout == 1) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0xE0 && u <= 0xF9) return static_cast<std::int16_t>('A' + (u - 0xE0));
        if (u >= 0xC0 && u <= 0xD9) return static_cast<std::int16_t>(0x100 | ('A' + (u - 0xC0)));
        return -1;
    }
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
    return -1;
}

std::uint32_t FakeInput::MapKey(std::uint32_t code, std::uint32_t mapType) {
    if (mapType == 2) {  // MAPVK_VK_TO_CHAR: letters as capitals, digits and a few controls
        const bool plain = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == 13 ||
                           code == 9 || code == 8 || code == 27 || code == 32;
        return plain ? code : 0;
    }
    // Only map type 0 uses the table; any other type gives 0, as does a code the table lacks.
    if (mapType != 0) return 0;
    static const std::map<std::uint32_t, std::uint32_t> kScan = {
        {'A', 30}, {'B', 48}, {'C', 46}, {'D', 32}, {'E', 18}, {'F', 33}, {'G', 34}, {'H', 35}, {'I', 23},
        {'J', 36}, {'K', 37}, {'L', 38}, {'M', 50}, {'N', 49}, {'O', 24}, {'P', 25}, {'Q', 16}, {'R', 19},
        {'S', 31}, {'T', 20}, {'U', 22}, {'V', 47}, {'W', 17}, {'X', 45}, {'Y', 21}, {'Z', 44}, {'0', 11},
        {'1', 2},  {'2', 3},  {'3', 4},  {'4', 5},  {'5', 6},  {'6', 7},  {'7', 8},  {'8', 9},  {'9', 10},
        {13, 28},  {9, 15},   {27, 1},   {32, 57},  {16, 42},  {17, 29},  {18, 56},  {8, 14},   {112, 59},
        {113, 60}, {114, 61}, {115, 62}, {38, 72},  {40, 80},  {37, 75},  {39, 77}};
    auto it = kScan.find(code);
    return it == kScan.end() ? 0 : it->second;
}

std::vector<InputEvent> FakeInput::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void FakeInput::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

// ---------------------------------------------------------------- screen

std::optional<Colour> FakeScreen::Pixel(Point p) {
    // Every read is counted, inside the image or not; a point off the screen image gives no
    // colour.
    ++pixelReads;
    if (!screen.Contains(p.x, p.y)) return std::nullopt;
    return screen.At(p.x, p.y);
}

bool FakeScreen::CaptureScreen(Rect area, platform::Image24& out) {
    // An empty or inverted area fails before out is touched.
    if (area.Width() <= 0 || area.Height() <= 0) return false;
    out.Reset(area.Width(), area.Height());
    out.Blit(screen, area.left, area.top, 0, 0, area.Width(), area.Height());
    return true;
}

platform::WindowImage FakeScreen::CaptureWindow(Hwnd w, platform::Image24& out) {
    // Only windows given an image in windowImages can be captured; listing one in screenCopies too
    // reports it as a screen copy instead of drawn.
    auto it = windowImages.find(w);
    if (it == windowImages.end()) return platform::WindowImage::None;
    out = it->second;
    return screenCopies.count(w) ? platform::WindowImage::ScreenCopy : platform::WindowImage::Drawn;
}

// ---------------------------------------------------------------- processes

void FakeProcesses::Map(std::uint32_t pid, std::uint64_t address, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    // Each byte is kept under its own address, so separate calls can build scattered regions, and
    // a later call overwrites overlapping bytes.
    auto& mem = memory_[pid];
    for (std::size_t i = 0; i < bytes.size(); ++i) mem[address + i] = bytes[i];
}

Handle FakeProcesses::Open(std::uint32_t pid, std::uint32_t, bool) {
    std::lock_guard lock(mutex_);
    // A process opens if it has mapped memory or is listed in live; each open gets a new handle
    // tied to the pid and raises openHandles.
    if (!memory_.count(pid) && !live.count(pid)) return 0;
    const Handle h = next_++;
    handles_[h] = pid;
    ++openHandles;
    return h;
}

void FakeProcesses::Close(Handle h) {
    std::lock_guard lock(mutex_);
    // A started program's handle sits in both handles_ and running_, but openHandles still drops
    // by one per close; an unknown handle changes nothing.
    if (handles_.erase(h) + running_.erase(h)) --openHandles;
}

std::optional<platform::StartedProcess> FakeProcesses::Start(const platform::StartOptions& options) {
    std::lock_guard lock(mutex_);
    // Every attempt is recorded, but only command lines found in programs start; the process id is
    // the handle itself.
    started.emplace_back(options.commandLine, options.show);
    const auto program = programs.find(options.commandLine);
    if (program == programs.end()) return std::nullopt;
    const Handle h = next_++;
    running_[h] = program->second;
    // The handle of a started program reaches its memory, as the one
    // CreateProcess gives does.
    handles_[h] = static_cast<std::uint32_t>(h);
    ++openHandles;
    return platform::StartedProcess{h, static_cast<std::uint32_t>(h), 1};
}

bool FakeProcesses::Exec(std::string_view commandLine, int show) {
    std::lock_guard lock(mutex_);
    // Recorded like Start, but no handle is kept; true only for a known command line.
    started.emplace_back(commandLine, show);
    return programs.count(std::string(commandLine)) > 0;
}

platform::WaitState FakeProcesses::Wait(Handle h, std::uint32_t) {
    std::lock_guard lock(mutex_);
    const auto it = running_.find(h);
    if (it == running_.end()) return platform::WaitState::Failed;
    // Each started program reports Timeout as many times as its waits count, then Signalled. The
    // count is taken from the copy made at start, so programs keeps it for the next start. Handles
    // from Open are not in running_ and give Failed.
    if (it->second.waits > 0) {
        --it->second.waits;
        return platform::WaitState::Timeout;
    }
    return platform::WaitState::Signalled;
}

std::optional<std::uint32_t> FakeProcesses::ExitCode(Handle h) {
    std::lock_guard lock(mutex_);
    const auto it = running_.find(h);
    // The exit code is there at once, whether or not the waits have run out.
    if (it == running_.end()) return std::nullopt;
    return it->second.exitCode;
}

bool FakeProcesses::Terminate(Handle h, std::uint32_t exitCode) {
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(h);
    if (it == handles_.end()) return false;
    // Records the pid and the code for any open handle; the handle stays open and Wait still
    // answers as before.
    terminated.emplace_back(it->second, exitCode);
    return true;
}

std::size_t FakeProcesses::Read(Handle h, std::uint64_t address, void* buffer, std::size_t size) {
    std::lock_guard lock(mutex_);
    // Every read is counted, failed ones included, and address 0 always fails.
    ++reads;
    auto it = handles_.find(h);
    if (it == handles_.end() || address == 0) return 0;
    const auto& mem = memory_[it->second];
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Like ReadProcessMemory: all or nothing.
    for (std::size_t i = 0; i < size; ++i) {
        // With only 0x1000 to 0x1002 mapped, a 4-byte read at 0x1000 returns 0, though buffer
        // already holds the first three bytes.
        auto b = mem.find(address + i);
        if (b == mem.end()) return 0;
        out[i] = b->second;
    }
    return size;
}

std::size_t FakeProcesses::Write(Handle h, std::uint64_t address, const void* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    auto it = handles_.find(h);
    if (it == handles_.end() || address == 0) return 0;
    auto& mem = memory_[it->second];
    // Every target byte must already be mapped before any is changed, so a partly unmapped range
    // is left as it was and returns 0; Write never maps new bytes.
    for (std::size_t i = 0; i < size; ++i)
        if (!mem.count(address + i)) return 0;
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) mem[address + i] = in[i];
    return size;
}

platform::IdleState FakeProcesses::WaitIdle(Handle h, std::uint32_t) {
    std::lock_guard lock(mutex_);
    // Any open handle reports the idle state the test set; any other handle reports Failed.
    return handles_.count(h) ? idle : platform::IdleState::Failed;
}

// ---------------------------------------------------------------- clipboard, registry

platform::ClipboardRead FakeClipboard::GetText(std::string& out) {
    // out is cleared first, so every failure leaves it empty. Each of the first busyReads calls
    // reports Busy and counts down before the text is looked at.
    out.clear();
    if (busyReads > 0) {
        --busyReads;
        return platform::ClipboardRead::Busy;
    }
    if (!hasText) return platform::ClipboardRead::NoText;
    out = text;
    return platform::ClipboardRead::Ok;
}

bool FakeClipboard::SetText(std::string_view t) {
    text = std::string(t);
    hasText = true;
    return true;
}

namespace {
std::string RegistryName(platform::RegistryRoot root, std::string_view key, std::string_view value) {
    // Root, key and value name are joined with '|'; every root other than CurrentUser shares the
    // HKLM prefix, so those roots share one set of values.
    return std::string(root == platform::RegistryRoot::CurrentUser ? "HKCU" : "HKLM") + "|" + std::string(key) + "|" +
           std::string(value);
}
}  // namespace

std::optional<std::string> FakeRegistry::ReadString(platform::RegistryRoot root, std::string_view key,
                                                    std::string_view value) {
    auto it = values.find(RegistryName(root, key, value));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool FakeRegistry::WriteString(platform::RegistryRoot root, std::string_view key, std::string_view value,
                               std::string_view text) {
    values[RegistryName(root, key, value)] = std::string(text);
    return true;
}

// ---------------------------------------------------------------- files

std::string FakeFiles::ErrorText(std::uint32_t code) {
    // Only a few codes have texts; any other reads as "Error <code>.".
    switch (code) {
        case 0: return "The operation completed successfully.";
        case kNotFound: return "The system cannot find the file specified.";
        case 5: return "Access is denied.";
        default: return "Error " + std::to_string(code) + ".";
    }
}

const FakeFiles::File* FakeFiles::Query(std::string_view path) {
    const auto it = files.find(path);
    // lastError_ is set on every query: 0 on success, kNotFound for an unknown path, or the error
    // the test stored on the entry, which makes even a present file fail with that code.
    const std::uint32_t code = it == files.end() ? kNotFound : it->second.error;
    lastError_ = code;
    return code == 0 ? &it->second : nullptr;
}

std::optional<std::uint32_t> FakeFiles::Attributes(std::string_view path) {
    const File* f = Query(path);
    return f ? std::optional(f->attributes) : std::nullopt;
}

std::optional<platform::LocalTime> FakeFiles::Modified(std::string_view path) {
    const File* f = Query(path);
    return f ? std::optional(f->modified) : std::nullopt;
}

namespace {
// The system's codes for what the fake refuses.
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kFileExists = 80;
constexpr std::uint32_t kDirNotEmpty = 145;
constexpr std::uint32_t kAlreadyExists = 183;
constexpr std::uint32_t kNotAFolder = 267;
}  // namespace

bool FakeFiles::SetAttributes(std::string_view path, std::uint32_t attributes) {
    if (!Query(path)) return false;
    files.find(path)->second.attributes = attributes;
    return true;
}

bool FakeFiles::SetModified(std::string_view path, const platform::LocalTime& t) {
    if (!Query(path)) return false;
    files.find(path)->second.modified = t;
    return true;
}

bool FakeFiles::Rename(std::string_view from, std::string_view to) {
    const File* f = Query(from);
    if (!f) return false;
    // An existing target stops the rename with kAlreadyExists, leaving both names as they were.
    if (files.count(to)) return Done(kAlreadyExists);
    // The entry is copied before the old one is erased, because f points into files.
    files.emplace(std::string(to), *f);
    if (auto c = contents.find(from); c != contents.end()) {
        contents.emplace(std::string(to), c->second);
        contents.erase(c);
    }
    files.erase(files.find(from));
    return true;
}

// An existing target blocks the copy only when failIfExists is set or it is read-only; otherwise
// it is overwritten. The target always gets contents, empty when the source had none.
bool FakeFiles::Copy(std::string_view from, std::string_view to, bool failIfExists) {
    const File* f = Query(from);
    if (!f) return false;
    if (auto t = files.find(to); t != files.end()) {
        if (failIfExists) return Done(kFileExists);
        if (t->second.attributes & platform::fileattr::kReadOnly) return Done(kAccessDenied);
    }
    files[std::string(to)] = *f;
    const auto c = contents.find(from);
    contents[std::string(to)] = c == contents.end() ? std::string() : c->second;
    return true;
}

bool FakeFiles::Delete(std::string_view path) {
    const File* f = Query(path);
    if (!f) return false;
    // Read-only files and folders are not deleted and give kAccessDenied.
    if (f->attributes & (platform::fileattr::kReadOnly | platform::fileattr::kDirectory)) return Done(kAccessDenied);
    files.erase(files.find(path));
    if (auto c = contents.find(path); c != contents.end()) contents.erase(c);
    return true;
}

bool FakeFiles::CreateFolders(std::string_view path) {
    // Only the given path is made, no parents. An existing folder counts as done, an existing file
    // gives kAlreadyExists, and an entry with a stored error reports that error.
    if (auto it = files.find(path); it != files.end()) {
        if (it->second.error) return Done(it->second.error);
        return Done(it->second.attributes & platform::fileattr::kDirectory ? 0 : kAlreadyExists);
    }
    files[std::string(path)] = {platform::fileattr::kDirectory, {}, 0};
    return Done(0);
}

bool FakeFiles::RemoveFolder(std::string_view path) {
    const File* f = Query(path);
    if (!f) return false;
    if (!(f->attributes & platform::fileattr::kDirectory)) return Done(kNotAFolder);
    // Any entry starting with the path and a backslash makes the folder not empty: "a" cannot be
    // removed while "a\b" exists, but "ab" does not block it.
    const std::string inside = std::string(path) + "\\";
    for (const auto& [name, file] : files)
        if (name.compare(0, inside.size(), inside) == 0) return Done(kDirNotEmpty);
    files.erase(files.find(path));
    return true;
}

std::optional<std::string> FakeFiles::ReadAll(std::string_view path) {
    const File* f = Query(path);
    if (!f) return std::nullopt;
    // A folder gives kAccessDenied, and a file without stored contents reads as empty text.
    if (f->attributes & platform::fileattr::kDirectory) {
        Done(kAccessDenied);
        return std::nullopt;
    }
    const auto c = contents.find(path);
    return c == contents.end() ? std::string() : c->second;
}

bool FakeFiles::WriteAll(std::string_view path, std::string_view data, bool append) {
    // This skips Query, so lastError_ is left as it was before a refusal or success. Stored
    // errors, read-only files and folders refuse the write. A missing file is created with default
    // attributes, and its text is replaced, or added to when append is set.
    if (auto it = files.find(path); it != files.end()) {
        if (it->second.error) return Done(it->second.error);
        if (it->second.attributes & (platform::fileattr::kReadOnly | platform::fileattr::kDirectory))
            return Done(kAccessDenied);
    } else {
        files[std::string(path)] = {};
    }
    std::string& text = contents[std::string(path)];
    if (!append) text.clear();
    text += data;
    return Done(0);
}

// ---------------------------------------------------------------- time

std::optional<platform::LocalTime> FakeTime::ParseDateTime(std::string_view text) {
    // Takes up to six runs of digits as day, month, year, hour, minute and second, skipping every
    // other character; missing time fields stay 0. A run stops once its value reaches 100000, and
    // the rest starts the next field: "1234567" gives 123456, then 7.
    int fields[6] = {};
    int n = 0;
    for (std::size_t i = 0; i < text.size() && n < 6;) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 100000) v = v * 10 + (text[i++] - '0');
        fields[n++] = v;
    }
    // Day, month and year are needed. The day is only checked against 1 to 31 whatever the month,
    // and the year is not checked.
    if (n < 3 || fields[1] < 1 || fields[1] > 12 || fields[0] < 1 || fields[0] > 31 || fields[3] > 23 ||
        fields[4] > 59 || fields[5] > 59)
        return std::nullopt;
    return platform::LocalTime{fields[2], fields[1], fields[0], fields[3], fields[4], fields[5], 0, 0};
}

// ---------------------------------------------------------------- all

FakePlatform::FakePlatform() {
    // The record holds pointers to these members, so it stays valid only while this FakePlatform
    // lives at the same place.
    platform_.windows = &windows;
    platform_.input = &input;
    platform_.screen = &screen;
    platform_.processes = &processes;
    platform_.registry = &registry;
    platform_.clipboard = &clipboard;
    platform_.atoms = &atoms;
    platform_.sound = &sound;
    platform_.files = &files;
    platform_.time = &time;
    platform_.journal = &journal;
    platform_.libraries = &libraries;
}

}  // namespace dravnik::test
