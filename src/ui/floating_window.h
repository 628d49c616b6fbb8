// A floating tool window of the main window: the Options window, the help
// texts, the Char Parameters window and the panels to come. It is made on
// first use and from then on only shown and hidden; closing it runs the
// command that toggles it (so whatever shows its state follows) or, without
// one, hides it. It may stay on top and remember its place, each bound to
// the settings, and is placed relative to the screen or the main window
// when it first shows.
//
// To add one: derive from FloatingWindow, make the window and its controls
// in Build() (one Create with the size it needs), pass the placement and
// the binding to the constructor, and toggle it from a command; set onClose
// to run that command.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/form_window.h"

namespace dravnik::ui {

class FloatingWindow : public FormWindow {
public:
    enum class Placement {
        ScreenCentre,    // centred on the primary screen
        WorkAreaCentre,  // centred on the desktop's work area
        OwnerCentre,     // centred on the main window, kept inside the work area
        OwnerRight,      // beside the main window's right edge, kept inside the work area
        WorkAreaRight,   // at the right edge of the work area, a little above the middle
        AsBuilt,         // where Build put it (a remembered place still wins)
    };
    struct Binding {
        std::function<bool()> stayOnTop;         // e.g. a bit of SOT
        std::function<bool()> rememberPosition;  // e.g. a bit of SaveWinPosition
        std::int32_t* left = nullptr;            // the settings fields of its place
        std::int32_t* top = nullptr;
    };

    // Made on first use, placed the first time, then shown (on top when
    // bound so); onShown follows.
    void Show() override;
    void Hide() override;
    // While shown: on top as its binding says, again after the program lost
    // the activation, and no longer once the binding says no.
    void KeepOnTop();
    // Before a save: its place into the bound fields, when it exists.
    void StorePosition() const;

    std::function<void()> onClose;
    std::function<void(bool shown)> onShown;

protected:
    FloatingWindow(HINSTANCE instance, HWND owner, Placement placement)
        : FormWindow(instance, owner), placement_(placement) {}
    FloatingWindow(HINSTANCE instance, HWND owner, Placement placement, Binding binding)
        : FormWindow(instance, owner), placement_(placement), binding_(std::move(binding)) {}
    // Makes the window (one Create) and its controls; false when it could not.
    virtual bool Build() = 0;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool StaysOnTop() const { return binding_.stayOnTop && binding_.stayOnTop(); }

private:
    void PlaceFirstTime();
    Placement placement_;
    Binding binding_;
    bool placed_ = false;
};

}  // namespace dravnik::ui
