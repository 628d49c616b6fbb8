// The "Edit HotKeys" tool window: the key list, the Shift, Alt and Ctrl
// boxes, "Apply" and "Close". It edits one hotkey at a time, the one whose
// label button, check box (right click) or grid key cell was clicked last;
// Apply hands the chosen key to the hotkey feature, which switches the
// hotkey off, stores the key and switches it on again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/floating_window.h"

namespace dravnik::ui {

class EditHotkeysWindow final : public FloatingWindow {
public:
    EditHotkeysWindow(HINSTANCE instance, HWND owner);

    // Starts editing an entry. With a key (the hotkey is registered) the
    // list and boxes show it; without one they are cleared.
    void Edit(int entry, const std::wstring& caption, const std::string& key, std::uint8_t modifiers, bool showKey,
              bool applyEnabled);
    // A click elsewhere in the grid: nothing chosen, Apply off.
    void ClearChoice();
    void EnableApply(bool on);
    bool ApplyEnabled() const;
    int Entry() const { return entry_; }

    // Apply with a key selected: the entry, the key name and the modifier bits.
    std::function<void(int entry, const std::string& key, std::uint8_t modifiers)> onApply;

    // For tests and the screenshot: the chosen key and modifiers.
    std::string ChosenKey() const;
    std::uint8_t ChosenModifiers() const;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Apply();

    HWND caption_ = nullptr;
    HWND keys_ = nullptr;
    HWND shift_ = nullptr;
    HWND alt_ = nullptr;
    HWND ctrl_ = nullptr;
    HWND apply_ = nullptr;
    int entry_ = -1;
};

}  // namespace dravnik::ui
