#include <windows.h>

#include "platform/win32/handles_win.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

thread_local std::uint32_t Win32Files::lastError_ = 0;

namespace {

LocalTime FromSystemTime(const SYSTEMTIME& st) {
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek};
}

std::optional<LocalTime> FromFileTime(const FILETIME& utc) {
    SYSTEMTIME system{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &system) || !SystemTimeToTzSpecificLocalTime(nullptr, &system, &local))
        return std::nullopt;
    return FromSystemTime(local);
}

class File {
public:
    explicit File(HANDLE h) : h_(h) {}
    ~File() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    HANDLE Get() const { return h_; }
    bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

}  // namespace

bool Win32Files::Done(bool ok) {
    lastError_ = ok ? 0 : static_cast<std::uint32_t>(GetLastError());
    return ok;
}

std::uint32_t Win32Files::LastError() { return lastError_; }

std::string Win32Files::ErrorText(std::uint32_t code) { return SystemErrorText(code); }

bool Win32Files::Exists(std::string_view path) {
    const DWORD a = GetFileAttributesW(Widen(path).c_str());
    return Done(a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY));
}

std::optional<std::uint32_t> Win32Files::Attributes(std::string_view path) {
    const DWORD a = GetFileAttributesW(Widen(path).c_str());
    if (!Done(a != INVALID_FILE_ATTRIBUTES)) return std::nullopt;
    return a;
}

bool Win32Files::SetAttributes(std::string_view path, std::uint32_t attributes) {
    return Done(SetFileAttributesW(Widen(path).c_str(), attributes));
}

std::optional<LocalTime> Win32Files::Modified(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!Done(GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data))) return std::nullopt;
    return FromFileTime(data.ftLastWriteTime);
}

bool Win32Files::SetModified(std::string_view path, const LocalTime& t) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(t.year);
    local.wMonth = static_cast<WORD>(t.month);
    local.wDay = static_cast<WORD>(t.day);
    local.wHour = static_cast<WORD>(t.hour);
    local.wMinute = static_cast<WORD>(t.minute);
    local.wSecond = static_cast<WORD>(t.second);
    local.wMilliseconds = static_cast<WORD>(t.millisecond);
    SYSTEMTIME utc{};
    FILETIME ft{};
    if (!Done(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) && SystemTimeToFileTime(&utc, &ft))) return false;
    File f(CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!Done(f.Ok())) return false;
    return Done(SetFileTime(f.Get(), nullptr, nullptr, &ft));
}

bool Win32Files::Rename(std::string_view from, std::string_view to) {
    return Done(MoveFileW(Widen(from).c_str(), Widen(to).c_str()));
}

bool Win32Files::Copy(std::string_view from, std::string_view to, bool failIfExists) {
    return Done(CopyFileW(Widen(from).c_str(), Widen(to).c_str(), failIfExists ? TRUE : FALSE));
}

bool Win32Files::Delete(std::string_view path) { return Done(DeleteFileW(Widen(path).c_str())); }

bool Win32Files::CreateFolders(std::string_view path) {
    std::wstring wide = Widen(path);
    while (!wide.empty() && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
    if (wide.empty()) return Done(false);
    // Create every missing parent first, from the root down.
    for (std::size_t i = 1; i < wide.size(); ++i) {
        if (wide[i] != L'\\' && wide[i] != L'/') continue;
        if (wide[i - 1] == L':') continue;  // drive root
        const std::wstring part = wide.substr(0, i);
        CreateDirectoryW(part.c_str(), nullptr);
    }
    if (CreateDirectoryW(wide.c_str(), nullptr)) return Done(true);
    const DWORD a = GetFileAttributesW(wide.c_str());
    return Done(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY));
}

bool Win32Files::RemoveFolder(std::string_view path) { return Done(RemoveDirectoryW(Widen(path).c_str())); }

std::optional<std::vector<DirEntry>> Win32Files::List(std::string_view folder) {
    std::wstring pattern = Widen(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (!Done(find != INVALID_HANDLE_VALUE)) return std::nullopt;
    std::vector<DirEntry> out;
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        DirEntry e;
        e.name = Narrow(name);
        e.attributes = data.dwFileAttributes;
        e.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        if (auto t = FromFileTime(data.ftLastWriteTime)) e.modified = *t;
        out.push_back(std::move(e));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    Done(true);
    return out;
}

std::optional<std::string> Win32Files::ReadAll(std::string_view path) {
    File f(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Done(f.Ok())) return std::nullopt;
    LARGE_INTEGER size{};
    if (!Done(GetFileSizeEx(f.Get(), &size))) return std::nullopt;
    // Nothing Dravnik reads whole is anywhere near this; a bigger file is not ours.
    constexpr LONGLONG kLimit = 1LL << 30;
    if (size.QuadPart > kLimit) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        Done(false);
        return std::nullopt;
    }
    std::string data(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < data.size()) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 24));
        if (!ReadFile(f.Get(), data.data() + done, chunk, &got, nullptr)) {
            Done(false);
            return std::nullopt;
        }
        if (got == 0) break;
        done += got;
    }
    data.resize(done);
    Done(true);
    return data;
}

bool Win32Files::WriteAll(std::string_view path, std::string_view data, bool append) {
    File f(CreateFileW(Widen(path).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Done(f.Ok())) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 24));
        if (!WriteFile(f.Get(), data.data() + done, chunk, &wrote, nullptr)) return Done(false);
        done += wrote;
    }
    return Done(true);
}

std::optional<std::uint64_t> Win32Files::Size(std::string_view path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!Done(GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data))) return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool Win32Files::WriteAllAtomic(std::string_view path, std::string_view data) {
    const std::wstring target = Widen(path);
    // A read-only file stays as it is: Windows refuses to move over one,
    // Wine does not, so ask first.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return Done(false);
    }
    // Same folder, so the rename never crosses volumes; the process id keeps
    // two copies of the program apart.
    const std::wstring temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    auto fail = [this, &temp] {
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        SetLastError(error);
        return Done(false);
    };
    {
        File f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f.Ok()) return Done(false);
        std::size_t done = 0;
        while (done < data.size()) {
            DWORD wrote = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 24));
            if (!WriteFile(f.Get(), data.data() + done, chunk, &wrote, nullptr)) return fail();
            done += wrote;
        }
        // On disk before the rename, or a crash could leave the new name on
        // an empty file.
        if (!FlushFileBuffers(f.Get())) return fail();
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return fail();
    return Done(true);
}

std::string Win32Files::CurrentDirectory() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring buffer(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, buffer.data());
    buffer.resize(got);
    return Narrow(buffer);
}

std::string Win32Files::ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1));
}

}  // namespace dravnik::platform::win32
