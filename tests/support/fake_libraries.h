// Plugin libraries that are only records: a "library" is a table of exports
// registered under its path, whose functions are lambdas with the plugins'
// own signatures. A function "crashes" by throwing FakeFault, which the
// guarded call hands back as the fault, as the Win32 guard does with a real
// one. Only memory a test declared readable can be read through ReadOwn, so
// garbage pointers from a plugin fail there instead of crashing the test.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace dravnik::test {

struct FakeFault {
    platform::LibraryFault fault;
};

class FakeLibraries final : public platform::LibraryService {
public:
    using Exports = std::map<std::string, platform::LibraryProc>;

    // Any function pointer as an export.
    template <typename F>
    static platform::LibraryProc Proc(F* function) {
        return reinterpret_cast<platform::LibraryProc>(function);
    }

    // A library that Load finds under this path.
    void Add(std::string path, Exports exports);
    // Memory that ReadOwn may read, as the pages of a loaded library.
    void Readable(const void* address, std::size_t size);

    platform::Handle Load(std::string_view path) override;
    platform::LibraryProc Symbol(platform::Handle module, std::string_view name) override;
    void Free(platform::Handle module) override;
    std::optional<platform::LibraryFault> Guarded(void (*call)(void* context), void* context) override;
    bool ReadOwn(const void* address, void* out, std::size_t size) override;

    // "load <path>", "free <path>" in order; loads that fail are not listed.
    std::vector<std::string> Events();
    // Modules loaded and not freed.
    int Open();

private:
    std::mutex mutex_;
    std::map<std::string, Exports, std::less<>> libraries_;
    std::map<platform::Handle, std::string> modules_;
    platform::Handle next_ = 0x10000000;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> readable_;  // [begin, end)
    std::vector<std::string> events_;
};

}  // namespace dravnik::test
