// Where the settings reach the engine and the host: one row per option,
// copying a field of the model into the option that acts on it (at start-up
// and after every command that flips a setting) and back from it (before a
// save, for options another window changes, such as the Options window's
// message output).
//
// To bind a new option: one row in option_bindings.cpp. A menu item that
// flips it is one row in its command family (the command table applies the
// bindings after a flip); a control on a page binds through its group.
#pragma once

#include <span>
#include <string_view>

#include "client/profiles.h"
#include "core/script_engine.h"
#include "ui/host_options.h"
#include "ui/settings.h"

namespace dravnik::ui {

struct OptionTargets {
    core::EngineOptions& engine;
    HostOptions& host;
    client::ClientProfiles& profiles;
};

struct OptionBinding {
    std::string_view key;  // the settings key of the field
    void (*apply)(const Settings& settings, OptionTargets& to);
    // Null for options nothing but the settings changes.
    void (*capture)(Settings& settings, const OptionTargets& from);
};

std::span<const OptionBinding> OptionBindings();
void ApplyOptions(const Settings& settings, OptionTargets& to);
void CaptureOptions(Settings& settings, const OptionTargets& from);

}  // namespace dravnik::ui
