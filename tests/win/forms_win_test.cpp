// The shapes every window of the program is made of, in windows of the
// test's own: the object behind a window, a floating tool window, controls
// and menu items found by name, menus made from a command table, and
// controls bound to settings.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/command_table.h"
#include "ui/control_directory.h"
#include "ui/floating_window.h"
#include "ui/group.h"
#include "ui/menu_view.h"
#include "ui/settings.h"

namespace dravnik {
namespace {

using ui::FloatingWindow;
using ui::FormWindow;

// A private message number in the WM_APP range. Probe answers it with its running count, so the
// first send returns 1 and the second returns 2. A send to a window that is gone returns 0.
constexpr UINT kPing = WM_APP + 7;

// Reads at most 255 characters plus the terminator, so longer text is cut. The zeroed buffer makes
// a failed read come back as an empty string.
std::wstring TextOf(HWND w) {
    wchar_t text[256]{};
    GetWindowTextW(w, text, 256);
    return text;
}

// A plain top-level window that answers kPing with a count of its own.
class Probe final : public FormWindow {
public:
    // seen_ is set in the initialiser list, before Create runs in the body, because the creation
    // messages already reach OnMessage. Inside this constructor body virtual calls go to Probe's
    // override, so WM_CREATE is recorded here.
    explicit Probe(std::vector<UINT>* seen) : FormWindow(GetModuleHandleW(nullptr), nullptr), seen_(seen) {
        Class cls;
        cls.name = L"DravnikProbe";
        Place place;
        // WS_OVERLAPPEDWINDOW has no WS_VISIBLE, so the window starts hidden, and the first Toggle
        // below shows it.
        place.style = WS_OVERLAPPEDWINDOW;
        place.x = place.y = 10;
        place.width = 200;
        place.height = 100;
        Create(cls, L"Probe", place);
    }
    // Every call adds another button with id 77 at the same place. Callers keep the returned
    // handle, because nothing here looks it up again.
    HWND Button() { return AddControl(L"BUTTON", L"Go", BS_PUSHBUTTON, 4, 4, 60, 22, 77); }
    int pings = 0;

private:
    // Each message is recorded when a vector was given. kPing is answered without reaching the
    // base class, and everything else goes on to FormWindow's handling.
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (seen_) seen_->push_back(msg);
        if (msg == kPing) return ++pings;
        return FormWindow::OnMessage(msg, wp, lp);
    }
    // This is borrowed and may be null. The caller's vector must outlive the Probe, as the scoped
    // block in the first test arranges.
    std::vector<UINT>* seen_;
};

TEST(FormWindow, TheObjectBehindTheWindowGetsItsMessagesFromCreationToTheEnd) {
    std::vector<UINT> seen;
    HWND hwnd = nullptr;
    {
        // The inner block ends the Probe's life before the checks that follow, so they see what
        // its destruction did.
        Probe probe(&seen);
        hwnd = probe.Handle();
        ASSERT_NE(hwnd, nullptr);
        EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_CREATE)), seen.end())
            << "the creation messages reach the derived class";
        EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 1);
        EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 2);
        // Controls take the message font.
        HWND button = probe.Button();
        // WM_GETFONT returns 0 when a control draws with the system font. A non-zero handle shows
        // that a font was given to the button.
        EXPECT_NE(SendMessageW(button, WM_GETFONT, 0, 0), 0);
        probe.Toggle();
        EXPECT_TRUE(probe.Visible());
        probe.Toggle();
        EXPECT_FALSE(probe.Visible());
        // The list is emptied here so that it holds only what arrives while the Probe is
        // destroyed. The emptiness check after the block depends on this.
        seen.clear();
    }
    // The window went with its object, and nothing reached the object on
    // the way out.
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(seen.empty());
}

TEST(FormWindow, AWindowDestroyedFromOutsideLeavesTheObjectWithoutIt) {
    Probe probe(nullptr);
    HWND hwnd = probe.Handle();
    // The window is destroyed behind the object's back, and the object must notice.
    DestroyWindow(hwnd);
    EXPECT_FALSE(probe.Exists());
    // SendMessageW to a handle that no longer exists returns 0. Together with pings staying 0,
    // this shows no message reached the object afterwards.
    EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 0);
    EXPECT_EQ(probe.pings, 0);
}

// A floating window as the panels will be: made on first use, closing runs
// its toggle, on top and its place bound to settings fields.
class Panel final : public FloatingWindow {
public:
    // The placement rule WorkAreaCentre is used when no remembered place applies, as the second
    // FloatingWindow test checks.
    explicit Panel(Binding binding) : FloatingWindow(GetModuleHandleW(nullptr), nullptr, Placement::WorkAreaCentre, std::move(binding)) {}
    // Counts Build calls, so the test can show that hiding and showing again reuses the window
    // rather than making a new one.
    int builds = 0;

private:
    // Build is left to FloatingWindow to call on first use. Its result is Create's, so a failed
    // creation reaches the caller.
    bool Build() override {
        ++builds;
        Class cls;
        cls.name = L"DravnikPanelProbe";
        Place place;
        place.exStyle = WS_EX_TOOLWINDOW;
        place.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        place.width = 160;
        place.height = 90;
        return Create(cls, L"Panel", place);
    }
};

TEST(FloatingWindow, MadeOnFirstUseClosedByItsToggleOnTopAndPlacedFromTheSettings) {
    ui::Settings s;
    // Only the char panel's bit is set, so rememberPosition is true and the stored left and top
    // below are used.
    s.dravnik.saveWinPosition = ui::winpos::kCharPanel;
    s.dravnik.charParamsLeft = 123;
    s.dravnik.charParamsTop = 77;
    FloatingWindow::Binding binding;
    // Both functions capture s by reference and are asked again on each use. That is why clearing
    // the bit and calling KeepOnTop later takes effect without rebuilding the binding.
    binding.stayOnTop = [&] { return (s.dravnik.stayOnTop & ui::sot::kCharPanel) != 0; };
    binding.rememberPosition = [&] { return (s.dravnik.saveWinPosition & ui::winpos::kCharPanel) != 0; };
    // These are raw pointers into s. StorePosition writes through them, so s must outlive the
    // panel.
    binding.left = &s.dravnik.charParamsLeft;
    binding.top = &s.dravnik.charParamsTop;
    Panel panel(binding);
    std::vector<bool> shown;
    panel.onShown = [&](bool on) { shown.push_back(on); };
    int toggles = 0;
    // The close handler calls the panel's own Toggle. With the window visible, this hides it
    // instead of letting it be destroyed.
    panel.onClose = [&] {
        ++toggles;
        panel.Toggle();
    };
    // Nothing is built yet: Build runs only inside the first Show.
    EXPECT_FALSE(panel.Exists()) << "nothing before its first use";

    panel.Show();
    ASSERT_TRUE(panel.Visible());
    RECT r{};
    GetWindowRect(panel.Handle(), &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 77);
    EXPECT_TRUE(GetWindowLongW(panel.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << "SOT has the char panel's bit";
    // The bit cleared while it is open: no longer on top.
    s.dravnik.stayOnTop &= ~ui::sot::kCharPanel;
    // KeepOnTop asks stayOnTop again and changes the topmost style to match its answer.
    panel.KeepOnTop();
    EXPECT_FALSE(GetWindowLongW(panel.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    s.dravnik.stayOnTop |= ui::sot::kCharPanel;
    panel.KeepOnTop();
    EXPECT_TRUE(GetWindowLongW(panel.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Closing is refused: its toggle runs and hides it, the window stays.
    SendMessageW(panel.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(panel.Exists());
    EXPECT_FALSE(panel.Visible());
    panel.Show();
    // There is still one build after a close and a second Show, so the window made first is kept.
    EXPECT_EQ(panel.builds, 1);
    // The callback ran three times: shown by the first Show, hidden by the close handler's Toggle,
    // and shown by the second Show.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));

    // Its place goes back into the settings before a save.
    SetWindowPos(panel.Handle(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    panel.StorePosition();
    EXPECT_EQ(s.dravnik.charParamsLeft, 200);
    EXPECT_EQ(s.dravnik.charParamsTop, 150);
}

TEST(FloatingWindow, WithoutARememberedPlaceItIsPlacedByItsRule) {
    ui::Settings s;
    FloatingWindow::Binding binding;
    // A default Settings is expected to lack the char panel's bit here, so the stored left of 5 is
    // ignored and the centring rule decides.
    binding.rememberPosition = [&] { return (s.dravnik.saveWinPosition & ui::winpos::kCharPanel) != 0; };
    binding.left = &s.dravnik.charParamsLeft;
    binding.top = &s.dravnik.charParamsTop;
    s.dravnik.charParamsLeft = 5;  // stored, but not to be used
    Panel panel(binding);
    panel.Show();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT r{};
    GetWindowRect(panel.Handle(), &r);
    // Halving integer sums can land one pixel apart. For example, (0 + 1919) / 2 is 959, and that
    // is what the tolerance of 1 allows.
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
    // The binding has no stayOnTop function, and the test expects a panel that is not topmost.
    EXPECT_FALSE(GetWindowLongW(panel.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// ---------------------------------------------------------------- names

class Named : public ::testing::Test {
protected:
    void SetUp() override {
        // The tab control has no id and is reached only through its handle, which SetUp keeps in
        // tabs_.
        tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 30, 190, 60, probe_.Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        for (int i = 0; i < 2; ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            // pszText is a non-const pointer in TCITEMW. TCM_INSERTITEMW only reads it, so casting
            // away const from the literal is enough.
            item.pszText = const_cast<wchar_t*>(i == 0 ? L"General" : L"Script");
            SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        button_ = probe_.Button();
        controls_.Add("btStart", button_);
        // Tab index 1 is the second tab inserted above, so the tsScript name refers to the
        // "Script" tab.
        controls_.AddTab("tsScript", tabs_, 1);
    }
    // Members are destroyed in reverse order, so controls_ goes before probe_ and its window.
    Probe probe_{nullptr};
    ui::ControlDirectory controls_;
    HWND tabs_ = nullptr;
    HWND button_ = nullptr;
};

TEST_F(Named, CaptionsAndHintsAreSetByName) {
    EXPECT_EQ(controls_.Find("btStart"), button_);
    EXPECT_TRUE(controls_.SetCaption("btStart", L"Start"));
    EXPECT_EQ(TextOf(button_), L"Start");
    EXPECT_TRUE(controls_.SetCaption("tsScript", L"Skript"));
    EXPECT_EQ(controls_.Caption("tsScript"), L"Skript");
    EXPECT_EQ(controls_.Caption("btStart"), L"Start");
    // An unknown name is reported by returning false rather than by creating an entry.
    EXPECT_FALSE(controls_.SetCaption("btNothing", L"x"));

    EXPECT_TRUE(controls_.SetHint("btStart", L"Alt + Delete"));
    EXPECT_EQ(controls_.Hint("btStart"), L"Alt + Delete");
    // Tooltip windows are top-level and may belong to other windows. The loop walks them until it
    // finds one owned by the probe window, and ends at null if there is none.
    HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    for (; tip && GetWindow(tip, GW_OWNER) != probe_.Handle(); tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
    }
    ASSERT_NE(tip, nullptr) << "a tooltip of the control's window";
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80]{};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = probe_.Handle();
    // The tool is looked up with the parent window as hwnd and the button's handle as its id. The
    // hint must have been registered the same way for this to find it.
    tool.uId = reinterpret_cast<UINT_PTR>(button_);
    tool.lpszText = text;
    // wParam gives the size of the text buffer in characters, which matches the 80-character
    // array.
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Alt + Delete");
    // A new key replaces the text; no key removes the hint.
    controls_.SetHint("btStart", L"Ctrl + F9");
    // Still one tool: a new hint text replaces the old entry instead of adding a second.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    controls_.SetHint("btStart", L"");
    // An empty text removes the tool altogether, so the count falls to zero.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

// The other properties the language table writes: the items of a list,
// the header cells of a table, and texts that are no window (a dialog's
// filter, read by its owner when the dialog opens).
TEST_F(Named, ListItemsHeaderCellsAndNamedTexts) {
    HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 4, 100, 120, 100,
                                 probe_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // A single item is selected at index 0 before the items are replaced, to check what happens to
    // the selection.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"\x0414\x0432\x043E\x0439\x043D\x043E\x0439"));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    HWND table = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 4, 130, 180, 60,
                                 probe_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<wchar_t*>(L"\x0418\x043C\x044F");
    SendMessageW(table, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    controls_.Add("cb0", combo);
    controls_.Add("sgVar", table);
    // SetCaption on "odLoad" writes into this string, as checked below. The directory therefore
    // refers to the test's own variable rather than a copy.
    std::wstring filter = L"Text files (*.txt)|*.txt";
    controls_.AddText("odLoad", filter);

    // Four items replace the one, and the selection at index 0 survives because that row still
    // exists.
    EXPECT_TRUE(controls_.SetListItems("cb0", {L"Double left", L"Double right", L"Left click", L"Right click"}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0) << "the chosen row stays chosen";
    wchar_t text[64]{};
    SendMessageW(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Left click");
    // Row 3 is chosen, then the list shrinks to two items. The selection then reports CB_ERR
    // rather than moving to another row.
    SendMessageW(combo, CB_SETCURSEL, 3, 0);
    EXPECT_TRUE(controls_.SetListItems("cb0", {L"Double left", L"Double right"}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "a row that is gone is not chosen";
    EXPECT_TRUE(controls_.SetListItems("cb0", {L"Double left", L"Double right", L"Left click", L"Right click"}));
    // A button is not a list, so SetListItems refuses it with false.
    EXPECT_FALSE(controls_.SetListItems("btStart", {L"x"})) << "a button holds no items";

    EXPECT_TRUE(controls_.SetHeaderCell("sgVar", 0, L"Name"));
    // The same column structure is reused for reading. Only LVCF_TEXT is asked for, into the text
    // buffer of 64 characters.
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 64;
    SendMessageW(table, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    EXPECT_STREQ(text, L"Name");

    EXPECT_TRUE(controls_.SetCaption("odLoad", L"Textdateien (*.txt)|*.txt"));
    EXPECT_EQ(filter, L"Textdateien (*.txt)|*.txt");
    EXPECT_EQ(controls_.Caption("odLoad"), filter);
    // A named text has no window to hang a tooltip on, so SetHint refuses it.
    EXPECT_FALSE(controls_.SetHint("odLoad", L"x"));
}

// A small table shaped like the main window's: a bar with a menu and a
// submenu, a flag row, a radio pair and a row enabled by the state.
class Menus : public Named {
protected:
    void SetUp() override {
        // The base SetUp runs first, so controls_ and the probe window exist before the menus are
        // attached to them.
        Named::SetUp();
        using ui::Command;
        table_.AddMenu({ui::menu::kBar, {}, 0, ""});
        table_.AddMenu({"mnFile", {ui::menu::kBar, 10}, 162, "Script"});
        // Only mnSub carries true, and the built File menu has its separator directly before
        // mnSub.
        table_.AddMenu({"mnSub", {"mnFile", 30, true}, 211, "Stay on top..."});
        // The action captures this and counts into saves_, which lets the test see that Run 501
        // executed it exactly once.
        table_.Add(Command::Item(501, "miSave", {"mnFile", 10}, 167, "Save").Does([this] { ++saves_; }));
        table_.Add(Command::Item(502, "miHex", {"mnFile", 20}, 232, "Show numbers in hex format")
                       .Flips(DRAVNIK_FLAG(dravnik.showHex)));
        // Two rows flip the same field to the values 1 and 2. Setting one value unticks the other,
        // which is how the radio pair behaves.
        table_.Add(Command::Item(503, "miRel", {"mnSub", 10}, 193, "Relative")
                       .Flips(DRAVNIK_VALUE(dravnik.showCoordsInCaption, 1)));
        table_.Add(Command::Item(504, "miAbs", {"mnSub", 20}, 194, "Absolute")
                       .Flips(DRAVNIK_VALUE(dravnik.showCoordsInCaption, 2)));
        // The row is enabled only while the state's scriptRunning is true, so Refresh(false) greys
        // it and Refresh(true) enables it.
        table_.Add(Command::Item(505, "miPause", {"mnFile", 40}, 351, "Pause")
                       .EnabledWhen([](const ui::CommandState& st) { return st.scriptRunning; }));
        bar_ = menus_.Build(ui::menu::kBar);
        // Once the menus are given to the directory, menu items and submenus can be found by name
        // through controls_, as the captions test shows.
        controls_.SetMenus(&menus_);
    }
    UINT State(int id) const { return GetMenuState(bar_, static_cast<UINT>(id), MF_BYCOMMAND); }
    // The second field of the state is the running flag that the pause row's rule reads.
    void Refresh(bool running) { menus_.Refresh(ui::CommandState{settings_, running, false, 1}); }

    ui::Settings settings_;
    ui::CommandTable table_;
    // menus_ is built from table_, and table_ is declared earlier, so it is constructed first and
    // outlives menus_.
    ui::MenuView menus_{table_};
    HMENU bar_ = nullptr;
    int saves_ = 0;
};

TEST_F(Menus, BuiltFromTheTableInOrderWithSeparatorsAndSubmenus) {
    ASSERT_NE(bar_, nullptr);
    // The bar holds exactly one entry, the File submenu, because every other entry is placed under
    // mnFile or mnSub.
    ASSERT_EQ(GetMenuItemCount(bar_), 1);
    HMENU file = GetSubMenu(bar_, 0);
    EXPECT_EQ(file, menus_.Find("mnFile"));
    // Save, hex, separator, the submenu, pause.
    ASSERT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetMenuItemID(file, 0), 501u);
    EXPECT_EQ(GetMenuItemID(file, 1), 502u);
    EXPECT_TRUE(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetSubMenu(file, 3), menus_.Find("mnSub"));
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 3)), 2);
    EXPECT_EQ(GetMenuItemID(file, 4), 505u);
    // Items and submenus by name, for the language table.
    EXPECT_EQ(controls_.Caption("miHex"), L"Show numbers in hex format");
    EXPECT_TRUE(controls_.SetCaption("miSave", L"Speichern"));
    EXPECT_TRUE(controls_.SetCaption("mnSub", L"Immer oben..."));
    wchar_t text[64]{};
    GetMenuStringW(file, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Speichern");
    GetMenuStringW(file, 3, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Immer oben...");
}

TEST_F(Menus, TicksAndEnabledStatesFollowTheRules) {
    // With a default Settings and no script running, nothing is ticked and pause is greyed.
    Refresh(false);
    EXPECT_FALSE(State(502) & MF_CHECKED);
    EXPECT_FALSE(State(503) & MF_CHECKED);
    EXPECT_TRUE(State(505) & MF_GRAYED);
    EXPECT_FALSE(State(501) & MF_GRAYED);

    const ui::CommandState stopped{settings_, false, false, 1};
    EXPECT_TRUE(table_.Run(502, settings_, stopped));
    EXPECT_TRUE(table_.Run(504, settings_, stopped));
    // Run refuses a disabled row by returning false and does not execute it.
    EXPECT_FALSE(table_.Run(505, settings_, stopped)) << "disabled";
    EXPECT_TRUE(table_.Run(501, settings_, stopped));
    // Runs change only the settings, and the ticks appear only after Refresh reads them again.
    Refresh(true);
    EXPECT_TRUE(State(502) & MF_CHECKED);
    EXPECT_FALSE(State(503) & MF_CHECKED);
    EXPECT_TRUE(State(504) & MF_CHECKED);
    EXPECT_FALSE(State(505) & MF_GRAYED);
    EXPECT_FALSE(State(501) & MF_CHECKED) << "a row without a setting is never ticked";
    EXPECT_EQ(saves_, 1);
}

// ---------------------------------------------------------------- bindings

TEST_F(Named, BoundControlsShowTheirSettingsAndGiveThemBack) {
    HWND box = CreateWindowExW(0, L"BUTTON", L"Hex", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 70, 4, 60, 20,
                               probe_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND text = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 4, 100, 100, 20, probe_.Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    HWND number = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 110, 100, 60, 20, probe_.Handle(), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ui::ControlBindings bindings;
    bindings.Check(box, DRAVNIK_FIELD(dravnik.showHex));
    bindings.Text(text, DRAVNIK_FIELD(dravnik.renameSelfTo));
    bindings.Number(number, DRAVNIK_FIELD(dravnik.logLimitMb));

    ui::Settings s;
    s.dravnik.showHex = true;
    // All values except showHex come from a default Settings, and the texts checked next are those
    // defaults.
    bindings.Apply(s);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(text), L"Program Manager");
    EXPECT_EQ(TextOf(number), L"10");

    // A click writes its setting at once, an edit as it changes; a save
    // takes them all again.
    SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    // OnControl returns true when it handled the notification and wrote the setting. EN_SETFOCUS
    // below returns false and changes nothing.
    EXPECT_TRUE(bindings.OnControl(box, BN_CLICKED, s));
    EXPECT_FALSE(s.dravnik.showHex);
    SetWindowTextW(text, L"Writer");
    EXPECT_TRUE(bindings.OnControl(text, EN_CHANGE, s));
    EXPECT_EQ(s.dravnik.renameSelfTo, "Writer");
    EXPECT_FALSE(bindings.OnControl(text, EN_SETFOCUS, s));
    SetWindowTextW(text, L"Notepad");
    SetWindowTextW(number, L"many");
    // Capture reads every bound control into s at once, the way a save does.
    bindings.Capture(s);
    EXPECT_EQ(s.dravnik.renameSelfTo, "Notepad");
    // The text "many" does not parse as a number, so the previous value 10 stays.
    EXPECT_EQ(s.dravnik.logLimitMb, 10) << "a field without a number keeps the setting";
    SetWindowTextW(number, L"3");
    bindings.Capture(s);
    EXPECT_EQ(s.dravnik.logLimitMb, 3);
    // A number outside its range is brought into it.
    HWND tab = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 180, 100, 60, 20, probe_.Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The range 1 to 32 clamps the value, so 99 is written as 32.
    bindings.Number(tab, DRAVNIK_FIELD(script.tabSize), 1, 32);
    SetWindowTextW(tab, L"99");
    EXPECT_TRUE(bindings.OnControl(tab, EN_CHANGE, s));
    EXPECT_EQ(s.script.tabSize, 32);

    // A command changed the setting: the box follows, the fields are left.
    s.dravnik.showHex = true;
    s.dravnik.renameSelfTo = "other";
    // Refresh updates only the check box. The edit keeps "Notepad" even though the setting now
    // holds "other".
    bindings.Refresh(s);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(text), L"Notepad");
}

}  // namespace
}  // namespace dravnik
