// Options of the engine's host that any thread reads; the main window keeps
// them current from the settings (option_bindings.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "ui/settings_values.h"

namespace dravnik::ui {

struct HostOptions {
    std::atomic<int> output{static_cast<int>(MessageOutput::MessageBox)};
    std::atomic<bool> messagesToLogAlso{true};
    std::atomic<bool> autoOpenLog{true};
    std::atomic<bool> logToFile{false};
    std::atomic<std::uint32_t> logLimitMb{10};
    // The variables table is on screen: only then do scripts wait for
    // their variable changes to be shown.
    std::atomic<bool> variablesShown{false};
};

}  // namespace dravnik::ui
