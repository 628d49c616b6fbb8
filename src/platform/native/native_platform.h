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
    LocalTime Now() override;
};

class NativeFiles final : public FileService {
public:
    std::uint32_t LastError() override;
    std::string ErrorText(std::uint32_t code) override;
    bool Exists(std::string_view path) override;
    std::optional<std::uint32_t> Attributes(std::string_view path) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool Copy(std::string_view from, std::string_view to, bool failIfExists) override;
    bool Delete(std::string_view path) override;
    bool CreateFolders(std::string_view path) override;
    bool RemoveFolder(std::string_view path) override;
    std::optional<std::vector<DirEntry>> List(std::string_view folder) override;
    std::optional<std::string> ReadAll(std::string_view path) override;
    bool WriteAll(std::string_view path, std::string_view data, bool append) override;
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
    Platform platform_;
};

}  // namespace dravnik::platform::native
