// The platform services that exist outside Windows, for the console runner
// on Linux: a clock and files. Windows-only services (windows, input,
// screen, processes) keep their do-nothing bodies there.
#pragma once

#include "platform/platform.h"

namespace dravnik::platform::native {

class NativeTime final : public TimeService {
public:
    std::uint32_t Ticks() override;
    void Sleep(std::uint32_t ms) override;
    // The short date and long time of TimeService: 16.11.2012 7:05:09.
    std::optional<LocalTime> ParseDateTime(std::string_view text) override;
    LocalTime Now() override;
    // The language of the locale (LC_ALL, LC_MESSAGES, LANG in that order):
    // "ru_RU.UTF-8" is Russian (25); a locale this list lacks, English.
    int UserLanguage() override;
};

class NativeFiles final : public FileService {
public:
    std::uint32_t LastError() override;
    std::string ErrorText(std::uint32_t code) override;
    bool Exists(std::string_view path) override;
    std::optional<std::uint32_t> Attributes(std::string_view path) override;
    // Read-only is the owner's write permission; the other attributes have
    // no place in these file systems and are left alone.
    bool SetAttributes(std::string_view path, std::uint32_t attributes) override;
    std::optional<LocalTime> Modified(std::string_view path) override;
    bool SetModified(std::string_view path, const LocalTime& t) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool Copy(std::string_view from, std::string_view to, bool failIfExists) override;
    bool Delete(std::string_view path) override;
    bool CreateFolders(std::string_view path) override;
    bool RemoveFolder(std::string_view path) override;
    std::optional<std::vector<DirEntry>> List(std::string_view folder) override;
    std::optional<std::string> ReadAll(std::string_view path) override;
    bool WriteAll(std::string_view path, std::string_view data, bool append) override;
    std::optional<std::uint64_t> Size(std::string_view path) override;
    bool WriteAllAtomic(std::string_view path, std::string_view data) override;
    std::string CurrentDirectory() override;
    std::string ProgramFolder() override;

private:
    static thread_local std::uint32_t lastError_;
    bool Done(bool ok, int err);
};

class NativePlatform {
public:
    NativePlatform();
    Platform& Get() { return platform_; }

private:
    WindowService windows_;
    InputService input_;
    ScreenService screen_;
    ProcessService processes_;
    RegistryService registry_;
    ClipboardService clipboard_;
    AtomService atoms_;
    SoundService sound_;
    NativeFiles files_;
    NativeTime time_;
    JournalService journal_;  // no input to record or replay outside Windows
    LibraryService libraries_;  // no plugins outside Windows
    Platform platform_;
};

}  // namespace dravnik::platform::native
