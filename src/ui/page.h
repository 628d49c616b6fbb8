// A page of the main window ("General", "Script", "Misc.", "Add"): a child
// window over the page control's area. Its controls' notifications go on to
// the main window, which runs commands through the command table and hands
// the rest back to the pages (OnControl).
//
// The Script page is a class of its own (script_page.h). The other pages
// are GroupPages (group.h): each holds groups, listed in its register
// function (page_groups.cpp), one line per group.
#pragma once

#include "client/window_bindings.h"
#include "core/script_engine.h"
#include "platform/platform.h"
#include "ui/command_table.h"
#include "ui/control_directory.h"
#include "ui/form_window.h"
#include "ui/menu_view.h"
#include "ui/settings.h"

namespace dravnik::ui {

class UiHost;
class UiDispatcher;

// What the main window shares with its pages and their groups.
struct PageContext {
    HINSTANCE instance;
    HWND main;
    HFONT font;  // the font of the main window's controls
    Settings& settings;
    CommandTable& commands;
    ControlDirectory& controls;
    MenuView& menus;
    platform::Platform& platform;
    core::ScriptEngine& engine;
    UiHost& host;
    UiDispatcher& dispatcher;
    // The client windows besides the scripts' own (window_bindings.h).
    client::WindowBindings& bindings;
};

class Page : public FormWindow {
public:
    explicit Page(PageContext& context) : FormWindow(context.instance, context.main), context_(context) {}

    // Makes the page's window (hidden) on the main window and its controls.
    virtual bool Create();
    virtual void Layout(int width, int height) { (void)width; (void)height; }
    // The settings into the controls (start-up), and back before a save.
    virtual void Apply(const Settings& settings) { (void)settings; }
    virtual void Capture(Settings& settings) { (void)settings; }
    // A command changed settings: the controls that show them follow.
    virtual void Refresh(const Settings& settings) { (void)settings; }
    // A control's notification that is no command; true when it changed a
    // setting.
    virtual bool OnControl(HWND control, int code) { (void)control; (void)code; return false; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    PageContext& context_;
};

}  // namespace dravnik::ui
