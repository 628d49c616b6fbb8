// The log window ("Log Window"): page "M" with every log line, and one page
// per script slot with that slot's lines; read-only memos on the info
// background, page tabs at the bottom. Created on first use, then shown and
// hidden; closing it hides it. Runs on the user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/form_window.h"
#include "ui/log_file.h"

namespace dravnik::ui {

// Where the window opens and how it looks, from the settings.
struct LogWindowPlacement {
    bool rememberPosition = false;        // bit 2 of SaveWinPosition
    int left = -1, top = -1, width = -1, height = -1;  // LogPos
    RECT mainWindow{};                    // the main window's frame
    bool stayOnTop = false;
};

class LogWindow final : public FormWindow {
public:
    LogWindow(HINSTANCE instance, HWND owner);
    ~LogWindow() override;

    // Opens (creating it on first use) at the placement; a script may give a
    // size of its own (width/height of -1 leave the placement's).
    void Open(const LogWindowPlacement& placement, int scriptLeft = -1, int scriptTop = -1, int scriptWidth = -1,
              int scriptHeight = -1);
    void Toggle(const LogWindowPlacement& placement);
    void Hide() override;
    // left, top, width, height for LogPos.
    RECT Frame() const;

    // Appends to page "M" (cutting it to its newer half past the limit);
    // true when a cut happened.
    bool AppendToMain(const std::string& line);
    // Appends to a slot's page; false when the slot has none.
    bool AppendToSlot(int slot, const std::string& line, bool* trimmed);
    void AddSlotPage(int slot);
    void RemoveSlotPage(int slot);
    // A renamed slot keeps its page and lines under its new number.
    void RenameSlotPage(int from, int to);
    bool HasSlotPage(int slot) const;
    // Shows the slot's page, or "M" when it has none (entering a script tab).
    void FollowSlot(int slot);
    // Empties or saves page "M" or a slot's page (the lines are UTF-8).
    void Clear(int slot);
    bool Save(int slot, const std::string& file, platform::FileService& files) const;
    std::string Text(int slot) const;  // -1 for "M"

    // The font of the whole panel, or of page "M" only (the font dialog's
    // Apply button).
    void SetFont(const LOGFONTW& font, COLORREF colour, bool mainPageOnly);
    void SetStayOnTop(bool on);

private:
    struct Page {
        explicit Page(int s) : slot(s) {}
        int slot;  // -1 for "M"
        HWND memo = nullptr;
        std::string text;
        int lines = 0;
    };
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Make(const LogWindowPlacement& placement);
    void Layout();
    void Select(std::size_t index);
    Page* Find(int slot);
    const Page* Find(int slot) const;
    HWND MakeMemo();
    bool Append(Page& page, const std::string& line);
    void Rebuild(Page& page);

    HWND tabs_ = nullptr;
    HFONT font_ = nullptr;
    HFONT mainFont_ = nullptr;
    COLORREF colour_;
    HBRUSH background_;
    std::vector<Page> pages_;  // [0] is "M"
    std::size_t shown_ = 0;
};

}  // namespace dravnik::ui
