/*
 * Fakes plugin libraries. Add registers export tables by path. Load gives a fresh handle for a
 * known path and logs it, Symbol looks a name up through the handle's path, and Free logs and
 * forgets the handle. Guarded turns a thrown FakeFault into the returned fault. ReadOwn copies
 * only from ranges a test declared with Readable.
 */
#include "support/fake_libraries.h"

#include <algorithm>
#include <cstring>

namespace dravnik::test {

void FakeLibraries::Add(std::string path, Exports exports) {
    std::lock_guard lock(mutex_);
    libraries_[std::move(path)] = std::move(exports);
}

void FakeLibraries::Readable(const void* address, std::size_t size) {
    std::lock_guard lock(mutex_);
    const auto begin = reinterpret_cast<std::uintptr_t>(address);
    readable_.emplace_back(begin, begin + size);
}

platform::Handle FakeLibraries::Load(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (libraries_.find(path) == libraries_.end()) return 0;
    // Handles step by 0x10000 from next_, so loading the same path twice gives two handles, each
    // counted by Open until freed.
    const platform::Handle module = next_;
    next_ += 0x10000;
    modules_[module] = std::string(path);
    events_.push_back("load " + std::string(path));
    return module;
}

platform::LibraryProc FakeLibraries::Symbol(platform::Handle module, std::string_view name) {
    std::lock_guard lock(mutex_);
    const auto m = modules_.find(module);
    if (m == modules_.end()) return nullptr;
    // Load stores only paths found in libraries_, and nothing removes them, so the handle's path
    // is there.
    const Exports& exports = libraries_.find(m->second)->second;
    const auto e = exports.find(std::string(name));
    return e == exports.end() ? nullptr : e->second;
}

void FakeLibraries::Free(platform::Handle module) {
    std::lock_guard lock(mutex_);
    const auto m = modules_.find(module);
    if (m == modules_.end()) return;
    events_.push_back("free " + m->second);
    modules_.erase(m);
}

std::optional<platform::LibraryFault> FakeLibraries::Guarded(void (*call)(void* context), void* context) {
    try {
        call(context);
    } catch (const FakeFault& f) {
        return f.fault;
    }
    return std::nullopt;
}

bool FakeLibraries::ReadOwn(const void* address, void* out, std::size_t size) {
    if (size == 0) return true;
    const auto begin = reinterpret_cast<std::uintptr_t>(address);
    const std::uintptr_t end = begin + size;
    // A range that wraps past the top of the address space is refused.
    if (end < begin) return false;
    {
        std::lock_guard lock(mutex_);
        // The whole read must lie inside one declared range: with [100, 200) declared, 16 bytes at
        // 190 fail, since their end 206 passes 200.
        const bool inside = std::any_of(readable_.begin(), readable_.end(), [&](const auto& r) {
            return begin >= r.first && end <= r.second;
        });
        if (!inside) return false;
    }
    std::memcpy(out, address, size);
    return true;
}

std::vector<std::string> FakeLibraries::Events() {
    std::lock_guard lock(mutex_);
    return events_;
}

int FakeLibraries::Open() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(modules_.size());
}

}  // namespace dravnik::test
