// Starts the simulated game client for a Windows test and talks to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/sim_protocol.h"

namespace dravnik::test {

// The folder of the running test program, where the simulator and
// dravnik.exe are built next to it (with a trailing backslash).
std::wstring ProgramFolder();

// Waits, pumping this thread's messages, until pred() holds or ms pass.
template <typename Pred>
bool WaitFor(Pred pred, unsigned ms = 5000) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        if (pred()) return true;
        if (GetTickCount64() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
}

class SimClient {
public:
    struct Options {
        int version = 7;
        std::string caption = "Ultima Online - Bob (Dravnik Sim)";
        int left = sim::kDefaultLeft;
        int top = sim::kDefaultTop;
        bool injection = false;
        std::string ownedHidden;  // title of a hidden window the client owns
    };

    SimClient() : SimClient(Options{}) {}
    explicit SimClient(const Options& options);
    // A simulator another program started (the launcher), by its window;
    // closed with the object as well.
    explicit SimClient(HWND window);
    ~SimClient();
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool Ok() const { return shared_ != nullptr; }
    const std::string& Error() const { return error_; }

    HWND Window() const { return window_; }
    std::uint32_t Hwnd() const { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window_)); }
    DWORD ProcessId() const { return pi_.dwProcessId; }
    sim::SharedBlock& Shared() { return *shared_; }

    // The input messages recorded so far, in order.
    std::vector<sim::InputRecord> Records() const;
    std::vector<sim::InputRecord> Records(std::uint32_t message) const;
    // Waits until at least n records of the message have arrived.
    bool WaitForRecords(std::uint32_t message, std::size_t n, unsigned ms = 3000) const;
    void ClearInput();

    // Lays out the state for a version; false (with Problem()) when a row
    // could not be placed.
    bool Apply(int version, const sim::CharacterState& state);
    sim::CharacterState Capture();
    // A new last message, the rest of the memory left as it is.
    bool SetMessage(const std::string& text, bool unicode = false);
    std::string Problem() const { return shared_ ? shared_->problem : error_; }

    // Brings the simulator to the foreground and waits until it is.
    bool Activate();
    // Screen position of a client point.
    POINT ToScreen(int x, int y) const;

private:
    bool Attach(DWORD pid, unsigned ms, const char* failure);
    PROCESS_INFORMATION pi_{};
    HANDLE mapping_ = nullptr;
    sim::SharedBlock* shared_ = nullptr;
    HWND window_ = nullptr;
    std::string error_;
};

}  // namespace dravnik::test
