// The auto-clicker and auto-key rows of the General page: row 0 clicks at
// a point of the main client window, rows 1 to 3 press a key in it, rows 4
// and 5 in the second window ("Second window (Ctrl+B)"). Each row has its
// own timer, interval ("1000+500" draws 1001 to 1500 ms anew each tick,
// read again on every tick so it can be edited while the row runs) and
// count (-1 or letters: endless), and runs independently of the others and
// of the scripts. Its start button goes down while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "platform/types.h"
#include "ui/group.h"

namespace dravnik::ui {

class ClickerGroup final : public Group {
public:
    // timerWindow: the window whose WM_TIMER reaches OnTimer.
    explicit ClickerGroup(HWND timerWindow) : timerWindow_(timerWindow) {}
    ~ClickerGroup() override;

    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;

    // The start button of row 0 to 5 was pressed (or its hotkey fired).
    void Flip(int row);
    bool Running(int row) const { return rows_[static_cast<std::size_t>(row)].running; }
    // The timer of a row; false when the id is none of the rows'.
    bool OnTimer(UINT_PTR id);
    // Ctrl+A on this page: the point of the main client window to click.
    void SetClickPoint(platform::Point relative);

private:
    struct Row {
        HWND action = nullptr;  // click kinds or keys
        HWND start = nullptr;
        HWND interval = nullptr;
        HWND count = nullptr;
        HWND backspace = nullptr;  // rows 1 to 5
        std::int32_t remaining = -1;
        bool running = false;
    };
    void Start(int row);
    void Stop(int row);
    void Act(int row);
    std::int32_t Interval(int row);
    platform::Hwnd Target(int row);
    void ErrorBox(const std::string& text);

    HWND timerWindow_;
    PageContext* context_ = nullptr;
    std::array<Row, 6> rows_{};
    platform::Point clickPoint_{};
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace dravnik::ui
