// The macro strip: a borderless, always-on-top row of buttons at the top of
// the screen, each holding a text macro of up to three lines that one click
// types into the active script's work window (usually a game client's chat
// line). A right click edits the macro in its Options window. Left alone,
// the strip folds to a few pixels and opens again under the mouse.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"
#include "ui/floating_window.h"
#include "ui/form_window.h"
#include "ui/page.h"

namespace dravnik::ui {

inline constexpr int kMacroStripHeight = 22;
inline constexpr int kMacroStripFolded = 3;
// The caption of a button without a name; names are cut to its width.
inline constexpr wchar_t kMacroPlaceholder[] = L"          -         ";

// "Options" of one macro: its name, lines, Enter and pause.
class MacroOptionsWindow final : public FloatingWindow {
public:
    MacroOptionsWindow(HINSTANCE instance, HWND owner, ControlDirectory& controls);
    void Edit(int macro, const MacroSettings& settings);
    // "Ok": the macro as edited, its name cut to the placeholder's width.
    std::function<void(int macro, const MacroSettings& settings)> onOk;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Layout(int width, int height);
    void Ok();
    std::wstring CutToPlaceholder(std::wstring name);

    ControlDirectory& controls_;
    int macro_ = 0;
    HWND name_ = nullptr, lines_ = nullptr, enter_ = nullptr, pause_ = nullptr, ok_ = nullptr, cancel_ = nullptr,
         pauseLabel_ = nullptr;
};

class MacroStrip final : public FormWindow {
public:
    struct Links {
        std::function<std::string()> settingsPath;
        std::function<platform::Hwnd()> workWindow;  // the active script's
    };
    MacroStrip(PageContext& context, Links links);
    ~MacroStrip() override;

    // Made on first use (the macros are read from the settings file then).
    void Toggle();
    int ButtonCount() const { return count_; }
    // Types macro k (from 0); a second one asked for while one types waits
    // for nothing: it is ignored.
    void Type(int macro);
    MacroOptionsWindow& Options() { return *options_; }

private:
    bool Build();
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ShowCaption(int macro);
    void OnCountdown();
    void SetHeight(int clientHeight);

    PageContext& context_;
    Links links_;
    std::unique_ptr<MacroOptionsWindow> options_;
    int count_ = 0;
    int countdown_ = 0;
    bool folded_ = false;
    bool typing_ = false;
};

}  // namespace dravnik::ui
