// The character panel of the Char Parameters window: the name, the
// character lines (or the skills grid, by the Skills button), the last
// message, the fifteen values and the caption boxes. It only shows texts
// made by client/char_panel.h; the window places it by its layout.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "client/char_panel.h"
#include "ui/control_block.h"

namespace dravnik::ui {

class ControlDirectory;

class CharPanelView : public ControlBlock {
public:
    static constexpr int kWidth = 196;
    static int Height();

    // Makes the controls in `parent` (ids from menu_ids.h).
    void Create(HINSTANCE instance, HWND parent, HFONT font, ControlDirectory* controls);
    void Show(bool shown);

    bool SkillsShown() const;
    void ShowSkills(bool on);
    void SetName(const std::string& name);
    void SetLines(const std::vector<std::string>& lines, bool newLayout);
    void SetSkills(const std::vector<client::SkillRow>& rows);
    void SetMessage(const std::string& text);
    std::string Message() const;
    void SetValues(const std::array<std::string, 15>& values);

    // The caption boxes as "ShowStat" bits (without the drink timer's).
    std::int32_t CaptionBits() const;
    void SetCaptionBits(std::int32_t bits);

private:
    void ShowLines(bool shown);

    HWND name_ = nullptr;
    HWND skillsButton_ = nullptr;
    HWND lines_ = nullptr;
    std::vector<HWND> labels_;
    HWND luck_ = nullptr;
    HWND skills_ = nullptr;
    HWND message_ = nullptr;
    HWND values_ = nullptr;
    std::array<HWND, 7> boxes_{};
    bool shown_ = true;
    bool newLayout_ = false;
};

}  // namespace dravnik::ui
