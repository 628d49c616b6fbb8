// The group "AutoMove" of the Misc. page: three preset points (a button
// each, showing x, y; pressed down, the next Ctrl+A sets it), the amount
// typed into the game's quantity prompt, the swap of the drag's ends, the
// two delays and "Move mouse". The drag hotkeys and the set-point hotkeys
// act through it; one drag runs at a time.
#pragma once

#include <array>

#include "platform/types.h"
#include "ui/group.h"

namespace dravnik::ui {

class AutoMoveGroup final : public Group {
public:
    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;

    // Drag to (or from) point 0 to 2; a drag asked for while one runs is
    // ignored.
    void Drag(int point);
    bool Dragging() const { return dragging_; }
    // The cursor's place in the window under it becomes point 0 to 2.
    void SetPointAtCursor(int point);
    // Ctrl+A on this page: each point button that is down takes the point
    // and comes up.
    void TakePointedPoint(platform::Point relative);

private:
    void ShowPoint(int point, platform::Point p);
    PageContext* context_ = nullptr;
    std::array<HWND, 3> points_{};
    bool dragging_ = false;
};

}  // namespace dravnik::ui
