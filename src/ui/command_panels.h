// The three command panels: Ship Control, House Control and Animal &
// Vendor Control, tool windows whose buttons say a line into the main
// client window (client/speech.h). Each is made on first use, stays on top
// and remembers its place as "Stay on top..." and "Save positions of..."
// say; without a remembered place it opens at the top edge of the main
// window, just right of it (left when the right would leave the desktop),
// below the other panels already made. Its toggle on page Add stays down
// while it shows.
//
// The house phrases are the settings of section "HouseMenu": a right click
// on a house button edits its phrase in the "Edit House commands" window.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "client/speech.h"
#include "ui/floating_window.h"
#include "ui/page.h"

namespace dravnik::ui {

class CommandPanels;

class CommandPanel : public FloatingWindow {
public:
    // Its toggle's name on page Add ("sbSControl", ...).
    std::string_view ToggleName() const { return toggle_; }
    // The height of the frame, 0 before it is made.
    int Height() const;

protected:
    CommandPanel(PageContext& context, CommandPanels& family, std::string_view toggle, Binding binding);
    // Makes the tool window of that client size beside the main window.
    bool MakeWindow(const wchar_t* className, const std::wstring& title, int width, int height);
    // The frame of the panel's buttons, named for the control directory.
    HWND GroupBox(std::string_view name, const std::wstring& caption, int width, int height);
    HWND Button(std::string_view name, const std::wstring& caption, int id, int x, int y, int width, int height,
                DWORD style = BS_PUSHBUTTON);
    void Say(const std::string& line);
    void ToggleMainWindow();
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    // A button's click; true when it was one of the panel's.
    virtual bool OnButton(int id, HWND control) = 0;

    PageContext& context_;
    CommandPanels& family_;

private:
    std::string_view toggle_;
};

class ShipPanel final : public CommandPanel {
public:
    ShipPanel(PageContext& context, CommandPanels& family);

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnButton(int id, HWND control) override;
    client::ShipSpeed speed_ = client::ShipSpeed::Normal;
};

class HousePhraseEditor;

class HousePanel final : public CommandPanel {
public:
    HousePanel(PageContext& context, CommandPanels& family);
    ~HousePanel() override;

private:
    bool Build() override;
    bool OnButton(int id, HWND control) override;
    static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    void EditPhrase(int index);
    std::unique_ptr<HousePhraseEditor> editor_;
};

class AnimalPanel final : public CommandPanel {
public:
    AnimalPanel(PageContext& context, CommandPanels& family);

private:
    bool Build() override;
    bool OnButton(int id, HWND control) override;
    std::string FieldText(int id) const;
    bool Ticked(int id) const;
};

class CommandPanels {
public:
    explicit CommandPanels(PageContext& context);
    ~CommandPanels();

    ShipPanel& Ship() { return *ship_; }
    HousePanel& House() { return *house_; }
    AnimalPanel& Animal() { return *animal_; }
    // Shows or hides a panel; its toggle follows.
    void Toggle(CommandPanel& panel);
    // Where a newly made panel goes: below the ones made before it.
    int HeightAbove(const CommandPanel& panel) const;
    // Before a save: the places of the panels that exist.
    void StorePositions() const;
    // A "Stay on top..." entry changed.
    void KeepOnTop();

private:
    std::array<CommandPanel*, 3> All() const;
    std::unique_ptr<ShipPanel> ship_;
    std::unique_ptr<HousePanel> house_;
    std::unique_ptr<AnimalPanel> animal_;
};

}  // namespace dravnik::ui
