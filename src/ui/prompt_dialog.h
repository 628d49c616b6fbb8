// The prompt dialog of the prompt function: a text field, check boxes or
// option buttons, an "Ok" button, closed by Enter, by the button, by
// choosing an option, or by its timer. It lives on the user-interface
// thread; the script thread waits for the answer it hands back on closing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "ui/form_window.h"

namespace dravnik::ui {

class PromptDialog final : public FormWindow {
public:
    using Closed = std::function<void(std::string answer)>;

    // items: the item text (0xA2 item 0xA1 ...) or, for a text prompt, the
    // text to show; timeout in seconds (0 none).
    PromptDialog(HINSTANCE instance, const std::wstring& title, core::PromptKind kind, const std::string& items,
                 int timeoutSeconds, bool russianLabel, Closed closed);
    ~PromptDialog() override;
    PromptDialog(const PromptDialog&) = delete;
    PromptDialog& operator=(const PromptDialog&) = delete;

    // Closes it as if Ok was pressed.
    void Close();
    bool Open() const { return hwnd_ != nullptr; }

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Build(const std::string& items, bool russianLabel);
    std::string Answer() const;
    HWND Add(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h, int id = 0);

    core::PromptKind kind_;
    Closed closed_;
    HWND field_ = nullptr;
    std::vector<HWND> checkables_;
    int timeout_ = 0;
};

}  // namespace dravnik::ui
