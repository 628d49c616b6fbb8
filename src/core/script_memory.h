// A script's bound client process as the character reader's memory: reads
// and writes go through the script's binding lock, so a rebind never closes
// the process handle under them.
#pragma once

#include "client/character.h"
#include "core/script_thread.h"

namespace dravnik::core {

class ScriptClientMemory final : public client::ClientMemory {
public:
    explicit ScriptClientMemory(const TScanThread& script) : script_(script) {}
    std::size_t Read(std::uint64_t address, void* buffer, std::size_t size) override {
        return script_.ReadClient(address, buffer, size);
    }
    std::size_t Write(std::uint64_t address, const void* data, std::size_t size) override {
        return script_.WriteClient(address, data, size);
    }

private:
    const TScanThread& script_;
};

}  // namespace dravnik::core
