// The strip of script tabs below the editor (`tScript`): a tab control with
// fixed 21 by 18 pixel tabs at the bottom, drawn by the program so that a
// caption shows its slot's run state (green running, red paused) and, with
// the start/stop marks on, a green start and a red stop mark in each tab's
// bottom 6 pixels. It reports what the mouse does; the main window decides.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace dravnik::ui {

class TabStrip {
public:
    static constexpr int kTabWidth = 21;
    static constexpr int kTabHeight = 18;
    static constexpr int kMarkHeight = 6;
    static constexpr COLORREF kRunningColour = 0x00D629;
    static constexpr COLORREF kStopMarkColour = 0x0000D7;

    TabStrip() = default;
    ~TabStrip();
    TabStrip(const TabStrip&) = delete;
    TabStrip& operator=(const TabStrip&) = delete;

    bool Create(HWND parent, int id, HINSTANCE instance, HFONT font);
    HWND Handle() const { return hwnd_; }

    // The captions (slot numbers) in order and the selected tab.
    void SetTabs(const std::vector<int>& slots, int current);
    const std::vector<int>& Tabs() const { return slots_; }
    // Colours by run state ("Indicate running scripts") and the marks
    // ("Display the scripts start\stop buttons").
    void SetOptions(bool colours, bool marks);
    bool Colours() const { return colours_; }
    bool Marks() const { return marks_; }
    void Redraw();

    // The tab under a point of the strip's client area, or -1.
    int TabAt(POINT p) const;
    // 1 on the start mark, 2 on the stop mark of tab `index`, else 0.
    int MarkAt(int index, POINT p) const;

    // Draws one tab (the parent's WM_DRAWITEM for this control).
    void Draw(const DRAWITEMSTRUCT& item);

    // 0 idle, 1 running, 2 paused.
    std::function<int(int slot)> runState;
    // The pointer is over a tab's mark band (false) or elsewhere (true).
    std::function<void(bool open)> onGate;
    std::function<void(int slot)> onStartMark;
    std::function<void(int slot)> onStopMark;
    // Right button released over a tab (index) at a screen point.
    std::function<void(int index, POINT screen)> onTabMenu;
    // The pointer moved onto another tab (-1: onto no tab, -2: left the strip).
    std::function<void(int index)> onHover;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    std::vector<int> slots_;
    bool colours_ = false;
    bool marks_ = true;
    int hover_ = -2;
    bool tracking_ = false;
};

}  // namespace dravnik::ui
