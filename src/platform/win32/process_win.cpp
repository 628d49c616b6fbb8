#include <windows.h>
// after windows.h
#include <tlhelp32.h>

#include "platform/win32/handles_win.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

const void* AddressOf(std::uint64_t address) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
}

std::string FileNameOnly(std::wstring_view path) {
    const auto slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Handle Win32Processes::Open(std::uint32_t pid, std::uint32_t rights, bool inheritable) {
    return FromHandle(OpenProcess(rights, inheritable ? TRUE : FALSE, pid));
}

void Win32Processes::Close(Handle h) {
    if (h) CloseHandle(ToHandle(h));
}

std::size_t Win32Processes::Read(Handle h, std::uint64_t address, void* buffer, std::size_t size) {
    if (!h || address == 0 || size == 0) return 0;
    if constexpr (sizeof(void*) == 4) {
        if (address > 0xFFFFFFFFull) return 0;
    }
    SIZE_T done = 0;
    if (!ReadProcessMemory(ToHandle(h), AddressOf(address), buffer, size, &done)) return 0;
    return done;
}

std::size_t Win32Processes::Write(Handle h, std::uint64_t address, const void* data, std::size_t size) {
    if (!h || address == 0 || size == 0) return 0;
    if constexpr (sizeof(void*) == 4) {
        if (address > 0xFFFFFFFFull) return 0;
    }
    SIZE_T done = 0;
    if (!WriteProcessMemory(ToHandle(h), const_cast<void*>(AddressOf(address)), data, size, &done)) return 0;
    return done;
}

IdleState Win32Processes::WaitIdle(Handle h, std::uint32_t ms) {
    switch (WaitForInputIdle(ToHandle(h), ms)) {
        case 0: return IdleState::Idle;
        case WAIT_TIMEOUT: return IdleState::Timeout;
        default: return IdleState::Failed;
    }
}

std::optional<StartedProcess> Win32Processes::Start(const StartOptions& options) {
    std::wstring command = Widen(options.commandLine);
    const std::wstring folder = Widen(options.workingDirectory);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(options.show);
    PROCESS_INFORMATION pi{};
    const DWORD flags = NORMAL_PRIORITY_CLASS | (options.newConsole ? CREATE_NEW_CONSOLE : 0);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi))
        return std::nullopt;
    CloseHandle(pi.hThread);
    return StartedProcess{FromHandle(pi.hProcess), pi.dwProcessId, pi.dwThreadId};
}

bool Win32Processes::Exec(std::string_view commandLine, int show) {
    // WinExec takes its text in the system code page; go through the wide
    // launcher so a 1251 path survives on any system.
    std::wstring command = Widen(commandLine);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

WaitState Win32Processes::Wait(Handle h, std::uint32_t ms) {
    switch (WaitForSingleObject(ToHandle(h), ms)) {
        case WAIT_OBJECT_0: return WaitState::Signalled;
        case WAIT_TIMEOUT: return WaitState::Timeout;
        default: return WaitState::Failed;
    }
}

std::optional<std::uint32_t> Win32Processes::ExitCode(Handle h) {
    DWORD code = 0;
    if (!GetExitCodeProcess(ToHandle(h), &code)) return std::nullopt;
    return code;
}

bool Win32Processes::Terminate(Handle h, std::uint32_t exitCode) { return TerminateProcess(ToHandle(h), exitCode); }

std::vector<ProcessEntry> Win32Processes::Processes() {
    std::vector<ProcessEntry> out;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return out;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32FirstW(snapshot, &entry); ok; ok = Process32NextW(snapshot, &entry))
        out.push_back({entry.th32ProcessID, FileNameOnly(entry.szExeFile)});
    CloseHandle(snapshot);
    return out;
}

std::vector<ModuleEntry> Win32Processes::Modules(std::uint32_t pid) {
    std::vector<ModuleEntry> out;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, pid);
    if (snapshot == INVALID_HANDLE_VALUE) return out;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Module32FirstW(snapshot, &entry); ok; ok = Module32NextW(snapshot, &entry))
        out.push_back({Narrow(entry.szModule), reinterpret_cast<std::uintptr_t>(entry.modBaseAddr), entry.modBaseSize});
    CloseHandle(snapshot);
    return out;
}

std::uint32_t Win32Processes::CurrentProcessId() { return GetCurrentProcessId(); }

bool Win32Processes::SetCurrentThreadPriority(int priority) { return ::SetThreadPriority(GetCurrentThread(), priority); }

bool Win32Processes::SetThreadPriority(std::uint32_t threadId, int priority) {
    HANDLE thread = OpenThread(THREAD_SET_INFORMATION, FALSE, threadId);
    if (!thread) return false;
    const bool ok = ::SetThreadPriority(thread, priority);
    CloseHandle(thread);
    return ok;
}

void Win32Processes::PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace dravnik::platform::win32
