// Pointing at windows with the keyboard: Ctrl+A in its five cases (the
// shown slot or every slot, the main client window, the GM page and login
// windows, and the point and colour into the Script page's tools and the
// editor), Ctrl+B (the colour at the captured point again, or the second
// window), the lock-all hotkey, the Dravnik <-> client switch, the window
// list of the "W" button, the insert buttons, the cursor readout in the
// caption, and the binding to the top client window at start-up.
//
// The rules are point_capture.h's; this carries them out with the Script
// page, the bindings and the settings.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/window_bindings.h"
#include "ui/page.h"
#include "ui/script_page.h"
#include "ui/window_list_popup.h"

namespace dravnik::ui {

inline constexpr char kCantFindWorkWindow[] = "Can't find work window";  // text 411
inline constexpr char kSetKey[] = "Set key";                              // text 414
inline constexpr char kSecondWindowSet[] = "Set! For other window: (Ctrl+B)";  // text 422

class CaptureDesk {
public:
    struct Links {
        // The page shown: 0 General, 1 Script, 2 Misc., 3 Add.
        std::function<int()> page;
        // The global "Set work window" hotkey is registered.
        std::function<bool()> setWorkWindowHotkeyOn;
    };
    CaptureDesk(PageContext& context, ScriptPage& script, client::WindowBindings& bindings, Links links);
    ~CaptureDesk();

    void SetWorkWindow(bool fromMenu);
    void DefineColour();
    void LockAllScripts();
    void SwitchDravnikClient();
    void OpenWindowList();
    void InsertRelative();
    void InsertAbsolute();
    void InsertColour();
    void InsertKey();

    // The settings on the tools (insertion and colour boxes, hexadecimal
    // colours) and the readout switched on or off as they say.
    void ApplyOptions();
    // The top client window at start-up: the main client window, the GM
    // page window and the shown slot's work window.
    void BindAtStartup(platform::Hwnd client);

    // What the script values defX, defY, defXabs, defYabs and defColor read.
    std::string PointCaption(bool absolute) const;
    std::string ColourCaption() const;

private:
    platform::Platform& Platform() { return context_.platform; }
    std::optional<platform::Point> Cursor();
    // "Can't find work window" through the shown slot's message output.
    void ReportNoWindow();
    void ErrorBox(const std::string& text);
    void CaptureOnScriptPage(platform::Point at);
    void CaptureOnOtherPage(platform::Point at, int page);
    void RefreshClientOptions(platform::Handle process);
    void OnReadoutTick();

    PageContext& context_;
    ScriptPage& script_;
    client::WindowBindings& bindings_;
    Links links_;
    std::unique_ptr<WindowListPopup> windowList_;
    bool readoutOn_ = false;
    bool captionSaved_ = false;
    std::wstring captionBeforeReadout_;
};

}  // namespace dravnik::ui
