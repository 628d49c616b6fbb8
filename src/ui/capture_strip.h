// The capture tools of the Script page, a row above the editor: "Point
// (Ctrl+A):" (`Label4`), the relative point (`btXY`), the absolute point
// (`btXYabs`) and the colour (`btColor`) buttons, each with the box that
// inserts or captures it automatically (`cbInsertXY`, `cbInsertXYabs`,
// `CBInsertColor`), the colour swatch (`shColor`), "Get color from selected
// coordinates (Ctrl+B)" (`sbDefineColor`), the key list (`cbM`) with its
// insert button (`btAddM`), and the window list button "W"
// (`sbWindowList`). The buttons run commands (commands_hotkeys.h); the
// strip only shows what was captured.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"
#include "ui/page.h"

namespace dravnik::ui {

class CaptureStrip final : public FormWindow {
public:
    static constexpr int kHeight = 28;

    CaptureStrip(PageContext& context, HWND page);

    void Layout(int x, int y, int width);
    // The settings' insertion choice (0 none, 1 relative, 2 absolute) and
    // "Automatically determine color" on the boxes.
    void ShowOptions(int insertXY, bool determineColour);

    void ShowRelative(platform::Point p);
    void ShowAbsolute(platform::Point p);
    std::string RelativeText() const;
    std::string AbsoluteText() const;
    // The colour on its button (decimal or hexadecimal), in the swatch and
    // in the button's hint.
    void ShowColour(platform::Colour c, bool hex);
    // The hexadecimal choice changed: the button follows.
    void ShowHex(bool hex);
    std::string ColourText() const;
    // The key chosen in the list; empty when none.
    std::string ChosenKey() const;
    HWND WindowButton() const { return windows_; }

    // Timers set on the strip's window arrive here (the cursor readout).
    std::function<void()> onTimer;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    HWND Add(const char* name, const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0);

    PageContext& context_;
    HWND label_ = nullptr;
    HWND relative_ = nullptr;
    HWND relativeBox_ = nullptr;
    HWND absolute_ = nullptr;
    HWND absoluteBox_ = nullptr;
    HWND colour_ = nullptr;
    HWND colourBox_ = nullptr;
    HWND swatch_ = nullptr;
    HWND define_ = nullptr;
    HWND keys_ = nullptr;
    HWND addKey_ = nullptr;
    HWND windows_ = nullptr;
    platform::Colour colourValue_ = 0;
    bool colourKnown_ = false;
};

}  // namespace dravnik::ui
