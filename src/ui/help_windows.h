// The help windows (a read-only text in a sizable tool window) and the
// About window. Made on first use, then shown and hidden; closing one
// hides it.
#pragma once

#include <string>

#include "ui/floating_window.h"

namespace dravnik::ui {

class TextWindow final : public FloatingWindow {
public:
    TextWindow(HINSTANCE instance, HWND owner, std::wstring title, std::wstring text, int width, int height);

    // Another title and text (the language changed).
    void SetContent(std::wstring title, std::wstring text);
    // With the application-window style the window gets a taskbar button.
    void SetOnTaskbar(bool on);

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    std::wstring title_;
    std::wstring text_;
    int width_;
    int height_;
    bool onTaskbar_ = false;
    HWND memo_ = nullptr;
};

class AboutWindow final : public FormWindow {
public:
    AboutWindow(HINSTANCE instance, HWND owner);

    // Showing it disables the main window; hiding enables it again.
    void Show() override;
    void Hide() override;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// The embedded text of a resource (UTF-8 in the program), or empty.
std::wstring ResourceText(HINSTANCE instance, const wchar_t* name);

}  // namespace dravnik::ui
