#include "platform/native/native_platform.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace dravnik::platform::native {

namespace fs = std::filesystem;

namespace {

// Paths arrive in the Windows form scripts write them in; here a backslash
// is a folder separator too.
fs::path PathOf(std::string_view p) {
    std::string s(p);
    for (char& c : s)
        if (c == '\\') c = '/';
    return fs::path(s);
}

// The Windows error codes scripts see as errorlevel, for the errno values
// that mean the same.
std::uint32_t WindowsCode(int err) {
    switch (err) {
        case 0: return 0;
        case ENOENT: return 2;
        case EACCES: case EPERM: return 5;
        case EEXIST: return 80;
        case ENOTEMPTY: return 145;
        case ENOTDIR: return 267;
        default: return 31;  // a device attached to the system is not functioning
    }
}

}  // namespace

std::uint32_t NativeTime::Ticks() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void NativeTime::Sleep(std::uint32_t ms) {
    if (ms == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

LocalTime NativeTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms, tm.tm_wday};
}

thread_local std::uint32_t NativeFiles::lastError_ = 0;

bool NativeFiles::Done(bool ok, int err) {
    lastError_ = ok ? 0 : WindowsCode(err ? err : ENOENT);
    return ok;
}

std::uint32_t NativeFiles::LastError() { return lastError_; }

std::string NativeFiles::ErrorText(std::uint32_t code) {
    switch (code) {
        case 0: return "The operation completed successfully.";
        case 2: return "The system cannot find the file specified.";
        case 5: return "Access is denied.";
        case 80: return "The file exists.";
        default: return "Error " + std::to_string(code);
    }
}

bool NativeFiles::Exists(std::string_view path) {
    std::error_code ec;
    return Done(fs::is_regular_file(PathOf(path), ec), ec.value());
}

std::optional<std::uint32_t> NativeFiles::Attributes(std::string_view path) {
    std::error_code ec;
    const auto st = fs::status(PathOf(path), ec);
    if (!Done(!ec && fs::exists(st), ec.value())) return std::nullopt;
    std::uint32_t a = fs::is_directory(st) ? fileattr::kDirectory : fileattr::kArchive;
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) a |= fileattr::kReadOnly;
    return a;
}

bool NativeFiles::Rename(std::string_view from, std::string_view to) {
    std::error_code ec;
    fs::rename(PathOf(from), PathOf(to), ec);
    return Done(!ec, ec.value());
}

bool NativeFiles::Copy(std::string_view from, std::string_view to, bool failIfExists) {
    std::error_code ec;
    const bool ok = fs::copy_file(PathOf(from), PathOf(to),
                                  failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing, ec);
    return Done(ok && !ec, ec.value());
}

bool NativeFiles::Delete(std::string_view path) {
    std::error_code ec;
    const bool ok = fs::is_regular_file(PathOf(path), ec) && fs::remove(PathOf(path), ec);
    return Done(ok, ec.value());
}

bool NativeFiles::CreateFolders(std::string_view path) {
    std::error_code ec;
    fs::create_directories(PathOf(path), ec);
    return Done(!ec && fs::is_directory(PathOf(path)), ec.value());
}

bool NativeFiles::RemoveFolder(std::string_view path) {
    std::error_code ec;
    const bool ok = fs::is_directory(PathOf(path), ec) && fs::remove(PathOf(path), ec);
    return Done(ok, ec.value());
}

std::optional<std::vector<DirEntry>> NativeFiles::List(std::string_view folder) {
    std::error_code ec;
    fs::directory_iterator it(PathOf(folder), ec);
    if (!Done(!ec, ec.value())) return std::nullopt;
    std::vector<DirEntry> out;
    for (const auto& e : it) {
        DirEntry d;
        d.name = e.path().filename().string();
        d.attributes = e.is_directory() ? fileattr::kDirectory : fileattr::kArchive;
        std::error_code sizeError;
        d.size = e.is_regular_file() ? e.file_size(sizeError) : 0;
        out.push_back(std::move(d));
    }
    return out;
}

std::optional<std::string> NativeFiles::ReadAll(std::string_view path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    if (!Done(static_cast<bool>(in), errno)) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

bool NativeFiles::WriteAll(std::string_view path, std::string_view data, bool append) {
    std::ofstream out(PathOf(path), std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return Done(false, errno);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return Done(static_cast<bool>(out), errno);
}

std::string NativeFiles::CurrentDirectory() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

std::string NativeFiles::ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : exe.parent_path().string() + "/";
}

NativePlatform::NativePlatform() {
    platform_.windows = &windows_;
    platform_.input = &input_;
    platform_.screen = &screen_;
    platform_.processes = &processes_;
    platform_.registry = &registry_;
    platform_.clipboard = &clipboard_;
    platform_.atoms = &atoms_;
    platform_.sound = &sound_;
    platform_.files = &files_;
    platform_.time = &time_;
}

}  // namespace dravnik::platform::native
