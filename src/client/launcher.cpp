#include "client/launcher.h"

#include "client/client_watch.h"
#include "platform/messages.h"

namespace dravnik::client {

namespace {

constexpr int kShowNormal = 1;              // SW_SHOWNORMAL
constexpr int kShowMinNoActive = 7;         // SW_SHOWMINNOACTIVE
constexpr std::uint32_t kVkEscape = 0x1B;
constexpr char kCantFindWorkWindow[] = "Can't find work window";  // text 411

// A process handle of this thread's own for the window it watches, opened
// again when the window belongs to another process.
class WatchedProcess {
public:
    WatchedProcess(platform::Platform& platform, std::uint32_t rights) : platform_(platform), rights_(rights) {}
    ~WatchedProcess() { Close(); }
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;

    platform::Handle For(platform::Hwnd window) {
        std::uint32_t pid = 0;
        if (window) platform_.windows->ThreadProcessId(window, &pid);
        if (pid != pid_) {
            Close();
            pid_ = pid;
            if (pid) handle_ = platform_.processes->Open(pid, rights_);
        }
        return handle_;
    }
    void Close() {
        if (handle_) platform_.processes->Close(handle_);
        handle_ = 0;
        pid_ = 0;
    }

private:
    platform::Platform& platform_;
    std::uint32_t rights_;
    std::uint32_t pid_ = 0;
    platform::Handle handle_ = 0;
};

enum class LoginEnd { Welcome, Raised, Restart };

// Step 7 of a start: the login screens of a client this thread started.
LoginEnd LoginStartedClient(platform::Platform& p, LaunchLinks& links, const platform::StartedProcess& started,
                            platform::Hwnd window, std::uint32_t messageAddress) {
    std::string message;
    for (unsigned pass = 1;; ++pass) {
        if (message.find(kSorry) != std::string::npos || !window || !p.windows->Exists(window))
            return LoginEnd::Restart;
        links.Sleep(350);
        if (!links.Down()) return LoginEnd::Raised;
        // Where the client shows the button that confirms an error box.
        if (pass % 16 == 0) PostClick(*p.windows, window, 321, 313);
        message = ReadMessageHead(*p.processes, started.process, messageAddress).value_or(std::string());
        // The "next" arrow of the login screens.
        PostClick(*p.windows, window, 618, 456);
        if (BeginsWith(message, kWelcome)) return LoginEnd::Welcome;
        window = FirstVisibleWindowOf(*p.windows, started.processId);
    }
}

}  // namespace

std::optional<std::string> ClientCommandLine(std::string_view path) {
    if (path.empty()) return std::nullopt;
    for (char c : path)
        if (c == '"' || static_cast<unsigned char>(c) < 32) return std::nullopt;
    return "\"" + std::string(path) + "\"";
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::optional<int> MainThreadPriority(int slider) {
    if (slider <= 1) return -1;
    if (slider >= 3) return 1;
    return std::nullopt;
}

void RunStartClients(platform::Platform& p, LaunchLinks& links) {
    while (links.Down()) {
        const auto settings = links.CurrentSettings();
        if (!settings) return;
        const auto command = ClientCommandLine(settings->clientPath);
        platform::StartOptions options;
        options.workingDirectory = FolderOf(settings->clientPath);
        options.show = settings->minimized ? kShowMinNoActive : kShowNormal;
        options.newConsole = true;
        std::optional<platform::StartedProcess> started;
        if (command) {
            options.commandLine = *command;
            started = p.processes->Start(options);
        }
        if (!started) {
            // Nothing to wait for: starting again would fail again.
            links.Report("Can't start the client: " + settings->clientPath);
            links.Raise();
            return;
        }
        if (p.processes->WaitIdle(started->process, 10000) != platform::IdleState::Idle) links.Sleep(1000);
        if (const auto priority = MainThreadPriority(settings->priority))
            p.processes->SetThreadPriority(started->threadId, *priority);

        const platform::Hwnd window = FirstVisibleWindowOf(*p.windows, started->processId);
        if (!window) {
            links.Report(kCantFindWorkWindow);
            p.processes->Terminate(started->process, 2);
            p.processes->Close(started->process);
            continue;
        }
        links.Started(window);
        if (settings->startOnly) {
            p.processes->Close(started->process);
            links.Raise();
            return;
        }
        const LoginEnd end = LoginStartedClient(p, links, *started, window, settings->messageAddress);
        if (end == LoginEnd::Restart) {
            p.processes->Terminate(started->process, 1);
            p.processes->Close(started->process);
            continue;
        }
        p.processes->Close(started->process);
        if (end == LoginEnd::Welcome) links.Raise();
        return;
    }
}

void RunAutoLogin(platform::Platform& p, LoginLinks& links) {
    platform::Hwnd window = 0;
    while ((window = links.LoginWindow()) == 0) {
        if (!links.Down()) return;
        links.Sleep(1);
    }
    WatchedProcess process(p, platform::access::kVmRead);
    std::string message;
    for (unsigned pass = 1;; ++pass) {
        if (BeginsWith(message, kWelcome)) {
            links.Raise();
            return;
        }
        links.Sleep(100);
        if (!links.Down()) return;
        window = links.LoginWindow();
        if (pass % 11 == 0) {
            PostClick(*p.windows, window, 318, 268);
            links.Sleep(100);
            PostClick(*p.windows, window, 320, 320);
        }
        links.Sleep(100);
        PostClick(*p.windows, window, 385, 399);
        links.Sleep(200);
        p.windows->Post(window, platform::wm::kKeyDown, kVkEscape, 0);
        p.windows->Post(window, platform::wm::kKeyUp, kVkEscape, 0);
        links.Sleep(100);
        PostClick(*p.windows, window, 615, 457);
        message = ReadMessageHead(*p.processes, process.For(window), links.MessageAddress()).value_or(std::string());
    }
}

GmPagePass DecideGmPage(const std::optional<std::string>& message, bool flashing, bool beep) {
    GmPagePass pass;
    if (message && BeginsWith(*message, kGmPage)) {
        pass.playSound = !flashing && beep;
        pass.flash = true;
    } else {
        pass.unflash = flashing;
    }
    return pass;
}

void RunGmPageMonitor(platform::Platform& p, GmPageLinks& links) {
    WatchedProcess process(p, platform::access::kRead);
    bool flashing = false;
    platform::Hwnd window = 0;
    while (links.Ticked()) {
        links.Sleep(1);
        window = links.PageWindow();
        const auto message = ReadMessageHead(*p.processes, process.For(window), links.MessageAddress());
        if (!message) links.ReadFailed();
        const GmPagePass pass = DecideGmPage(message, flashing, links.Beep());
        if (pass.playSound) links.PlaySound();
        if (pass.flash) p.windows->Flash(window, true);
        if (pass.unflash) p.windows->Flash(window, false);
        flashing = pass.flash;
        links.Sleep(1000);
    }
    // Unticking stops the flashing; a pass under way may have flashed after.
    if (flashing) p.windows->Flash(window, false);
}

}  // namespace dravnik::client
