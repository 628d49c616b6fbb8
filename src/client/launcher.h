// The work of the "Start UO" and "Login" toggles and of the GM page
// monitor, each run on a thread of its own while its switch is on. The
// threads never touch a window of this program: what they need from it
// (the switch, the settings of the moment, a message box, a binding) comes
// through their links, which the main window carries out on its own thread.
//
//   Start:  start the client, wait until it is ready, find its window; then
//           click through the login screens until the server says
//           "Welcome", killing and starting again a client the server
//           turned away ("Sorry") or that lost its window.
//   Login:  wait until a login window is bound (Ctrl+A), then click through
//           its screens until "Welcome".
//   GM page: flash the GM page window while its last message is a page.
//
// Portable: windows and processes come from the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::client {

inline constexpr char kWelcome[] = "Welcome";
inline constexpr char kSorry[] = "Sorry";
inline constexpr char kGmPage[] = "GM Page from";

// What one start of a client takes, read when it starts.
struct LaunchSettings {
    std::string clientPath;
    bool minimized = false;           // "Min"
    bool startOnly = false;           // "SO"
    int priority = 2;                 // the slider, 1 to 3
    std::uint32_t messageAddress = 0;  // `LMess` of the selected version
};

// The command line that starts the client: its path in quotes, nothing
// else, so no blank or character of the path can add an argument. Nothing
// for a path that is empty or holds a quote or a control character.
std::optional<std::string> ClientCommandLine(std::string_view path);
// The folder of the path (without its last separator); empty for none.
std::string FolderOf(std::string_view path);
// THREAD_PRIORITY_BELOW_NORMAL, none, THREAD_PRIORITY_ABOVE_NORMAL for the
// slider's 1, 2, 3.
std::optional<int> MainThreadPriority(int slider);

class LaunchLinks {
public:
    virtual ~LaunchLinks() = default;
    // The toggle is still down (false too once the program closes).
    virtual bool Down() = 0;
    // The work is done: the toggle comes up.
    virtual void Raise() = 0;
    // The settings of this moment; nothing when the program is closing.
    virtual std::optional<LaunchSettings> CurrentSettings() = 0;
    // A message box; the thread does not wait for it.
    virtual void Report(const std::string& text) = 0;
    // A started client's window becomes the main client window.
    virtual void Started(platform::Hwnd window) = 0;
    // Sleeps; wakes early when the program closes.
    virtual void Sleep(std::uint32_t ms) = 0;
};

// Runs until the client said "Welcome", "SO" ended the work after a start,
// or the toggle came up (after the pass under way; the client runs on).
void RunStartClients(platform::Platform& platform, LaunchLinks& links);

class LoginLinks {
public:
    virtual ~LoginLinks() = default;
    virtual bool Down() = 0;
    virtual void Raise() = 0;
    // The bound login window; 0 while none is.
    virtual platform::Hwnd LoginWindow() = 0;
    // `LMess` of the selected version.
    virtual std::uint32_t MessageAddress() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

void RunAutoLogin(platform::Platform& platform, LoginLinks& links);

class GmPageLinks {
public:
    virtual ~GmPageLinks() = default;
    // "Flash when new page comes" is ticked.
    virtual bool Ticked() = 0;
    virtual platform::Hwnd PageWindow() = 0;
    virtual std::uint32_t MessageAddress() = 0;
    // "Beep" is ticked.
    virtual bool Beep() = 0;
    // Plays the alert; returns when it has played.
    virtual void PlaySound() = 0;
    // The page window could not be read: the read-error policy decides.
    virtual void ReadFailed() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

// One pass of the monitor after its read; `flashing` is the thread's flag.
// True when the window should flash (again).
struct GmPagePass {
    bool playSound = false;
    bool flash = false;    // FlashWindow(true)
    bool unflash = false;  // FlashWindow(false)
};
GmPagePass DecideGmPage(const std::optional<std::string>& message, bool flashing, bool beep);

void RunGmPageMonitor(platform::Platform& platform, GmPageLinks& links);

}  // namespace dravnik::client
