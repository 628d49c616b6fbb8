// The defaults of page Add: the editor's tab size, the delays new scripts
// start with (between lines, for empty lines), the SendEx and mouse-click
// delays, the priority of new scripts and the game client's version.
#pragma once

#include "ui/group.h"

namespace dravnik::ui {

// The command that opens the Custom Client window, run when "custom" is
// chosen as the client version (when some family registers it).
inline constexpr std::string_view kCustomClientCommand = "acCustomClient";

class ScriptDefaultsGroup final : public Group {
public:
    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;

private:
    PageContext* context_ = nullptr;
    HWND priority_ = nullptr;
    HWND version_ = nullptr;
};

}  // namespace dravnik::ui
