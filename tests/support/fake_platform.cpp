#include "support/fake_platform.h"

#include <algorithm>

#include "platform/messages.h"

namespace dravnik::test {

// ---------------------------------------------------------------- windows

Hwnd FakeWindows::Add(FakeWindow w) {
    const Hwnd h = next_;
    next_ += 0x10;
    if (w.client.Width() == 0 && w.client.Height() == 0)
        w.client = {0, 0, w.rect.Width(), w.rect.Height()};
    if (w.clientOrigin == Point{} ) w.clientOrigin = {w.rect.left, w.rect.top};
    windows_[h] = std::move(w);
    zOrder_.push_back(h);
    return h;
}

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

Hwnd FakeWindows::Root(Hwnd w) {
    while (Exists(w) && windows_.at(w).parent) w = windows_.at(w).parent;
    return Exists(w) ? w : 0;
}

Hwnd FakeWindows::FromPoint(Point p) {
    // Children before their parents, then by z-order.
    for (Hwnd h : zOrder_)
        if (windows_.at(h).parent && windows_.at(h).visible && windows_.at(h).rect.Contains(p)) return h;
    for (Hwnd h : zOrder_)
        if (windows_.at(h).visible && windows_.at(h).rect.Contains(p)) return h;
    return 0;
}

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

std::uint32_t FakeWindows::ThreadProcessId(Hwnd w, std::uint32_t* pid) {
    if (!Exists(w)) {
        if (pid) *pid = 0;
        return 0;
    }
    if (pid) *pid = windows_.at(w).processId;
    return windows_.at(w).threadId;
}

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

bool FakeWindows::Flash(Hwnd w, bool invert) {
    flashes.emplace_back(w, invert);
    return Exists(w);
}

void FakeWindows::Log(Delivery d, Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    std::lock_guard lock(mutex_);
    messages_.push_back({d, w, msg, wp, lp});
}

platform::LResult FakeWindows::Send(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Send, w, msg, wp, lp);
    auto it = answers_.find(msg);
    return it == answers_.end() ? 0 : it->second;
}

bool FakeWindows::Post(Hwnd w, std::uint32_t msg, WParam wp, LParam lp) {
    Log(Delivery::Post, w, msg, wp, lp);
    return Exists(w);
}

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

std::int16_t FakeInput::KeyForChar(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
    if ((c >= '0' && c <= '9') || c == ' ') return c;
    return -1;
}

std::uint32_t FakeInput::MapKey(std::uint32_t code, std::uint32_t mapType) {
    if (mapType != 0) return 0;  // only MAPVK_VK_TO_VSC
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

// ---------------------------------------------------------------- screen

std::optional<Colour> FakeScreen::Pixel(Point p) {
    ++pixelReads;
    if (!screen.Contains(p.x, p.y)) return std::nullopt;
    return screen.At(p.x, p.y);
}

bool FakeScreen::CaptureScreen(Rect area, platform::Image24& out) {
    if (area.Width() <= 0 || area.Height() <= 0) return false;
    out.Reset(area.Width(), area.Height());
    out.Blit(screen, area.left, area.top, 0, 0, area.Width(), area.Height());
    return true;
}

bool FakeScreen::CaptureWindow(Hwnd w, platform::Image24& out) {
    auto it = windowImages.find(w);
    if (it == windowImages.end()) return false;
    out = it->second;
    return true;
}

// ---------------------------------------------------------------- processes

void FakeProcesses::Map(std::uint32_t pid, std::uint64_t address, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    auto& mem = memory_[pid];
    for (std::size_t i = 0; i < bytes.size(); ++i) mem[address + i] = bytes[i];
}

Handle FakeProcesses::Open(std::uint32_t pid, std::uint32_t, bool) {
    std::lock_guard lock(mutex_);
    if (!memory_.count(pid)) return 0;
    const Handle h = next_++;
    handles_[h] = pid;
    ++openHandles;
    return h;
}

void FakeProcesses::Close(Handle h) {
    std::lock_guard lock(mutex_);
    if (handles_.erase(h)) --openHandles;
}

std::size_t FakeProcesses::Read(Handle h, std::uint64_t address, void* buffer, std::size_t size) {
    std::lock_guard lock(mutex_);
    ++reads;
    auto it = handles_.find(h);
    if (it == handles_.end() || address == 0) return 0;
    const auto& mem = memory_[it->second];
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Like ReadProcessMemory: all or nothing.
    for (std::size_t i = 0; i < size; ++i) {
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
    for (std::size_t i = 0; i < size; ++i)
        if (!mem.count(address + i)) return 0;
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) mem[address + i] = in[i];
    return size;
}

platform::IdleState FakeProcesses::WaitIdle(Handle h, std::uint32_t) {
    std::lock_guard lock(mutex_);
    return handles_.count(h) ? idle : platform::IdleState::Failed;
}

// ---------------------------------------------------------------- clipboard, registry

platform::ClipboardRead FakeClipboard::GetText(std::string& out) {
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
    switch (code) {
        case 0: return "The operation completed successfully.";
        case kNotFound: return "The system cannot find the file specified.";
        case 5: return "Access is denied.";
        default: return "Error " + std::to_string(code) + ".";
    }
}

const FakeFiles::File* FakeFiles::Query(std::string_view path) {
    const auto it = files.find(path);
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

// ---------------------------------------------------------------- all

FakePlatform::FakePlatform() {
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
}

}  // namespace dravnik::test
