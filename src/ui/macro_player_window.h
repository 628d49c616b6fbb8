// The input journal player's controls, in a tool window "Macros" opened
// from the Macros menu: the speed slider (15 positions from a hundred times
// slower to a hundred times faster, the middle one plays as recorded), the
// repeat count and "Infinitely" (`MacrosRepCount`, negative while ticked).
// "Play " and its hotkey replay with them.
#pragma once

#include <array>
#include <cstdint>

#include "actions/recorder.h"
#include "ui/floating_window.h"
#include "ui/page.h"

namespace dravnik::ui {

// The journal speed of slider position 1 to 15 (percent of the recorded
// time): the slow end on the left.
constexpr std::array<std::int32_t, 15> kMacroSpeeds{10000, 5000, 2000, 1000, 500, 400, 200, 100,
                                                    50,    25,   20,   10,   5,   2,   1};
constexpr int kMacroSpeedMiddle = 8;

class MacroPlayerWindow final : public FloatingWindow {
public:
    MacroPlayerWindow(PageContext& context, actions::TRecorder& recorder);
    // The repeat count and "Infinitely" as the settings hold them.
    void ShowRepeat();

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void RepeatTyped();

    PageContext& context_;
    actions::TRecorder& recorder_;
    HWND speed_ = nullptr;
    HWND repeat_ = nullptr;
    HWND endless_ = nullptr;
    bool showing_ = false;
};

}  // namespace dravnik::ui
