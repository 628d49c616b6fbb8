#include "win/sim_client.h"

#include <cstdio>

namespace dravnik::test {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder;
}

namespace {

std::wstring Quote(const std::string& s) {
    std::wstring out = L"\"";
    for (char c : s) out.push_back(static_cast<unsigned char>(c));
    out += L"\"";
    return out;
}

}  // namespace

SimClient::SimClient(const Options& options) {
    std::wstring command = L"\"" + ProgramFolder() + L"dravnik-sim.exe\" --version " +
                           std::to_wstring(options.version) + L" --caption " + Quote(options.caption) + L" --pos " +
                           std::to_wstring(options.left) + L" " + std::to_wstring(options.top);
    if (options.injection) command += L" --injection";
    if (!options.ownedHidden.empty()) command += L" --owned-hidden " + Quote(options.ownedHidden);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
        error_ = "cannot start dravnik-sim.exe (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    if (!Attach(pi_.dwProcessId, 20000, "the simulator did not come up")) return;
    window_ = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(shared_->window));
}

SimClient::SimClient(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Closed with the object whatever happens below.
    window_ = window;
    pi_.dwProcessId = pid;
    pi_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    // A window shows before the simulator has published its block.
    Attach(pid, 10000, "no simulator behind that window");
}

// Maps the block the simulator of that process publishes, once it is
// filled in; `failure` becomes the error when it is not within the time.
bool SimClient::Attach(DWORD pid, unsigned ms, const char* failure) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%lu", sim::kSharedPrefix, pid);
    sim::SharedBlock* block = nullptr;
    const bool up = WaitFor(
        [&] {
            if (!mapping_) mapping_ = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
            if (mapping_ && !block)
                block = static_cast<sim::SharedBlock*>(
                    MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(sim::SharedBlock)));
            return block && block->magic == sim::kMagic;
        },
        ms);
    if (!up) {
        error_ = failure;
        if (block) UnmapViewOfFile(block);
        return false;
    }
    shared_ = block;
    return true;
}

SimClient::~SimClient() {
    if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (pi_.hProcess) {
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hProcess);
        if (pi_.hThread) CloseHandle(pi_.hThread);
    }
    if (shared_) UnmapViewOfFile(shared_);
    if (mapping_) CloseHandle(mapping_);
}

std::vector<sim::InputRecord> SimClient::Records() const {
    std::vector<sim::InputRecord> out;
    if (!shared_) return out;
    const std::uint32_t n = shared_->recordCount.load(std::memory_order_acquire);
    out.assign(shared_->records, shared_->records + n);
    return out;
}

std::vector<sim::InputRecord> SimClient::Records(std::uint32_t message) const {
    std::vector<sim::InputRecord> out;
    for (const auto& r : Records())
        if (r.message == message) out.push_back(r);
    return out;
}

bool SimClient::WaitForRecords(std::uint32_t message, std::size_t n, unsigned ms) const {
    return WaitFor([&] { return Records(message).size() >= n; }, ms);
}

void SimClient::ClearInput() {
    if (window_) SendMessageW(window_, sim::kMsgClearInput, 0, 0);
}

bool SimClient::Apply(int version, const sim::CharacterState& state) {
    if (!shared_) return false;
    shared_->version = version;
    shared_->state = state;
    return SendMessageW(window_, sim::kMsgApply, 0, 0) == 1;
}

bool SimClient::SetMessage(const std::string& text, bool unicode) {
    if (!shared_) return false;
    std::snprintf(shared_->state.lastMessage, sizeof shared_->state.lastMessage, "%s", text.c_str());
    shared_->state.lastMessageUnicode = unicode ? 1 : 0;
    return SendMessageW(window_, sim::kMsgSetMessage, 0, 0) == 1;
}

sim::CharacterState SimClient::Capture() {
    if (!shared_) return {};
    SendMessageW(window_, sim::kMsgCapture, 0, 0);
    return shared_->state;
}

bool SimClient::Activate() {
    SetForegroundWindow(window_);
    return WaitFor([&] { return GetForegroundWindow() == window_; }, 3000);
}

POINT SimClient::ToScreen(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    return p;
}

}  // namespace dravnik::test
