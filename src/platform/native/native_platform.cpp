#include "platform/native/native_platform.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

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

LocalTime FromFileTime(fs::file_time_type t) {
    using namespace std::chrono;
    const auto system = time_point_cast<system_clock::duration>(fs::file_time_type::clock::to_sys(t));
    const std::time_t seconds = system_clock::to_time_t(system);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0, tm.tm_wday};
}

}  // namespace

std::optional<LocalTime> NativeTime::ParseDateTime(std::string_view text) {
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
    if (n < 3) return std::nullopt;
    LocalTime t{fields[2], fields[1], fields[0], fields[3], fields[4], fields[5], 0, 0};
    if (t.year < 100) t.year += t.year < 50 ? 2000 : 1900;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::uint32_t NativeTime::Ticks() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void NativeTime::Sleep(std::uint32_t ms) {
    if (ms == 0) std::this_thread::yield();
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int NativeTime::UserLanguage() {
    // Primary language identifiers of Windows, by the language part of a
    // POSIX locale name.
    struct Known {
        const char* code;
        int primary;
    };
    static constexpr Known kKnown[] = {{"ru", 25}, {"en", 9}, {"de", 7}, {"pt", 22}, {"be", 35}, {"uk", 34}};
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        for (const Known& k : kKnown)
            if (locale.substr(0, 2) == k.code && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.'))
                return k.primary;
        return 9;
    }
    return 9;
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

bool NativeFiles::SetAttributes(std::string_view path, std::uint32_t attributes) {
    std::error_code ec;
    fs::permissions(PathOf(path), fs::perms::owner_write,
                    attributes & fileattr::kReadOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    return Done(!ec, ec.value());
}

std::optional<LocalTime> NativeFiles::Modified(std::string_view path) {
    std::error_code ec;
    const auto t = fs::last_write_time(PathOf(path), ec);
    if (!Done(!ec, ec.value())) return std::nullopt;
    return FromFileTime(t);
}

bool NativeFiles::SetModified(std::string_view path, const LocalTime& t) {
    using namespace std::chrono;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == -1) return Done(false, EINVAL);
    std::error_code ec;
    fs::last_write_time(PathOf(path), fs::file_time_type::clock::from_sys(system_clock::from_time_t(seconds)), ec);
    return Done(!ec, ec.value());
}

bool NativeFiles::Rename(std::string_view from, std::string_view to) {
    std::error_code ec;
    // As on Windows, a rename never replaces a file (ERROR_ALREADY_EXISTS).
    if (fs::exists(PathOf(from), ec) && fs::exists(fs::symlink_status(PathOf(to), ec))) {
        lastError_ = 183;
        return false;
    }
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
        // A link to a folder is not walked into: it could lead back up.
        std::error_code statusError;
        const fs::file_status st = e.symlink_status(statusError);
        d.attributes = fs::is_directory(st) ? fileattr::kDirectory : fileattr::kArchive;
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) d.attributes |= fileattr::kReadOnly;
        std::error_code sizeError;
        d.size = fs::is_regular_file(st) ? e.file_size(sizeError) : 0;
        std::error_code timeError;
        const auto written = e.last_write_time(timeError);
        if (!timeError) d.modified = FromFileTime(written);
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

std::optional<std::uint64_t> NativeFiles::Size(std::string_view path) {
    std::error_code ec;
    const auto size = fs::file_size(PathOf(path), ec);
    if (ec) {
        Done(false, ec.value());
        return std::nullopt;
    }
    Done(true, 0);
    return size;
}

bool NativeFiles::WriteAllAtomic(std::string_view path, std::string_view data) {
    const fs::path target = PathOf(path);
    // A file without write permission counts as read-only, as on Windows,
    // where the rename over it would fail.
    std::error_code ec;
    const auto st = fs::status(target, ec);
    if (!ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none)
        return Done(false, EACCES);
    fs::path temp = target;
    temp += "." + std::to_string(::getpid()) + ".tmp";
    auto fail = [this, &temp](int err) {
        ::unlink(temp.c_str());
        return Done(false, err);
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Done(false, errno);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(err);
        }
        done += static_cast<std::size_t>(n);
    }
    // On disk before the rename, or a crash could leave the new name on an
    // empty file.
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    return Done(true, 0);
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
    platform_.journal = &journal_;
    platform_.libraries = &libraries_;
}

}  // namespace dravnik::platform::native
