// The client windows the program keeps besides each script's work window:
// the main client window (clicker rows 0 to 3, the panels, the "Dravnik
// window" choice of the character values), the second window (clicker rows
// 4 and 5), the GM page window and the login window. Each binding is a
// window with the process handle opened for it at the access its users
// need; a new binding closes the handle it replaces.
//
// The groups that set a binding by pointing (the GM page's select button,
// the launcher's Login button) say so through the select flags; Ctrl+A
// then binds that window instead of a script's (see point_capture.h).
// Whoever shows a binding listens with onBound.
//
//   bindings.Bind(client::BindingKind::MainClient, window);
//   const client::WindowBinding& main = bindings.Get(client::BindingKind::MainClient);
//   bindings.SetSelecting(client::BindingKind::GmPage, true);  // select button down
//
// Portable: the windows and processes come from the platform.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace dravnik::client {

enum class BindingKind { MainClient, SecondWindow, GmPage, Login };
constexpr int kBindingKindCount = 4;

struct WindowBinding {
    platform::Hwnd window = 0;
    std::uint32_t processId = 0;
    platform::Handle process = 0;  // 0 for the second window, which needs none
};

struct BindingAccess {
    std::uint32_t rights = 0;  // 0: no process is opened
    bool inheritable = false;
};
// Main client read-write; second window none; GM page window read; login
// window memory-read, inheritable.
BindingAccess AccessOf(BindingKind kind);

class WindowBindings {
public:
    explicit WindowBindings(platform::Platform& platform) : platform_(platform) {}
    ~WindowBindings();
    WindowBindings(const WindowBindings&) = delete;
    WindowBindings& operator=(const WindowBindings&) = delete;

    const WindowBinding& Get(BindingKind kind) const { return bindings_[Index(kind)]; }
    platform::Hwnd Window(BindingKind kind) const { return Get(kind).window; }
    // Binds the window, opening its process as the kind needs; 0 unbinds.
    // The handle of the window it replaces is closed.
    void Bind(BindingKind kind, platform::Hwnd window);

    // A group's select button is down: the next Ctrl+A binds its window.
    void SetSelecting(BindingKind kind, bool down) { selecting_[Index(kind)] = down; }
    bool Selecting(BindingKind kind) const { return selecting_[Index(kind)]; }

    // Called after every Bind, on the user-interface thread.
    std::function<void(BindingKind kind)> onBound;

    // What pointing (Ctrl+A) does for the groups of other pages, set by
    // those groups; unset ones are skipped.
    struct PointHooks {
        // On the General page: the point relative to the new main client
        // window becomes the clicker's click point and row 0's caption.
        std::function<void(platform::Point relative)> generalPage;
        // On the Misc. page: each auto-move point button that is down takes
        // the point relative to the window under the cursor and comes up.
        std::function<void(platform::Point relative)> miscPage;
        // After a window was bound: the client option boxes read again from
        // the process of that binding.
        std::function<void(platform::Handle process)> refreshClientOptions;
    };
    PointHooks hooks;

private:
    static std::size_t Index(BindingKind kind) { return static_cast<std::size_t>(kind); }
    platform::Platform& platform_;
    std::array<WindowBinding, kBindingKindCount> bindings_{};
    std::array<bool, kBindingKindCount> selecting_{};
};

// The character name in a client's caption: the text after the first "-"
// up to the character before the first "(" ("UO - Bob (Sim)" gives "Bob").
std::string CharacterNameOfCaption(const std::string& caption);

}  // namespace dravnik::client
