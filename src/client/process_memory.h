// A client process opened through the platform, as the character reader's
// memory. The handle belongs to whoever opened it.
#pragma once

#include "client/character.h"
#include "platform/platform.h"

namespace dravnik::client {

class ProcessMemory final : public ClientMemory {
public:
    ProcessMemory(platform::ProcessService& processes, platform::Handle process)
        : processes_(processes), process_(process) {}
    std::size_t Read(std::uint64_t address, void* buffer, std::size_t size) override {
        return process_ ? processes_.Read(process_, address, buffer, size) : 0;
    }
    std::size_t Write(std::uint64_t address, const void* data, std::size_t size) override {
        return process_ ? processes_.Write(process_, address, data, size) : 0;
    }

private:
    platform::ProcessService& processes_;
    platform::Handle process_;
};

}  // namespace dravnik::client
