#include "ui/command_panels.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A name for the control directory from a button's text: "sbShip" and the
// text without its blanks.
std::string NameOf(std::string_view stem, std::string_view text) {
    std::string name(stem);
    for (char c : text)
        if (c != ' ') name += c;
    return name;
}

}  // namespace

// ---------------------------------------------------------------- the house phrase editor

// "Edit House commands": the phrase of one house button in an edit field,
// below the house panel.
class HousePhraseEditor final : public FloatingWindow {
public:
    HousePhraseEditor(HINSTANCE instance, HWND owner, Settings& settings)
        : FloatingWindow(instance, owner, Placement::AsBuilt), settings_(settings) {}

    void Open(int index, const RECT& below) {
        index_ = index;
        FloatingWindow::Show();
        SetDlgItemTextW(hwnd_, cmd::kHouseEditText,
                        Widen(settings_.houseMenu.phrases[static_cast<std::size_t>(index)]).c_str());
        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        RECT r{(below.left + below.right - w) / 2, below.bottom, 0, 0};
        r.right = r.left + w;
        r.bottom = r.top + h;
        const RECT work = WorkArea();
        if (r.right > work.right) OffsetRect(&r, work.right - r.right, 0);
        if (r.bottom > work.bottom) OffsetRect(&r, 0, work.bottom - r.bottom);
        if (r.left < work.left) OffsetRect(&r, work.left - r.left, 0);
        if (r.top < work.top) OffsetRect(&r, 0, work.top - r.top);
        SetWindowPos(hwnd_, HWND_TOPMOST, r.left, r.top, 0, 0, SWP_NOSIZE);
        HWND edit = GetDlgItem(hwnd_, cmd::kHouseEditText);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
    }

private:
    static constexpr int kWidth = 300, kHeight = 72;
    bool Build() override {
        Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, kWidth, kHeight);
        Class cls;
        cls.name = L"TfmEditHouseCommand";
        if (!Create(cls, L"Edit House commands", place)) return false;
        AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 8, 8, kWidth - 16, 22, cmd::kHouseEditText,
                   WS_EX_CLIENTEDGE);
        AddControl(L"BUTTON", L"Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - 168, 40, 76, 25, cmd::kHouseEditOk);
        AddControl(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, kWidth - 84, 40, 76, 25, cmd::kHouseEditCancel);
        return true;
    }
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
            if (LOWORD(wp) == cmd::kHouseEditOk && index_ >= 0) {
                settings_.houseMenu.phrases[static_cast<std::size_t>(index_)] =
                    Narrow(WindowTextOf(GetDlgItem(hwnd_, cmd::kHouseEditText)));
                Hide();
                return 0;
            }
            if (LOWORD(wp) == cmd::kHouseEditCancel) {
                Hide();
                return 0;
            }
        }
        return FloatingWindow::OnMessage(msg, wp, lp);
    }

    Settings& settings_;
    int index_ = -1;
};

// ---------------------------------------------------------------- one panel

CommandPanel::CommandPanel(PageContext& context, CommandPanels& family, std::string_view toggle, Binding binding)
    : FloatingWindow(context.instance, context.main, Placement::AsBuilt, std::move(binding)), context_(context),
      family_(family), toggle_(toggle) {
    SetFontHeight(-11);
}

int CommandPanel::Height() const {
    if (!hwnd_) return 0;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

bool CommandPanel::MakeWindow(const wchar_t* className, const std::wstring& title, int width, int height) {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, width, height);
    // Beside the main window's top edge, below the panels made before.
    RECT main{};
    GetWindowRect(context_.main, &main);
    const RECT work = WorkArea();
    place.x = main.right + place.width <= work.right ? main.right : main.left - place.width;
    place.y = main.top + family_.HeightAbove(*this);
    Class cls;
    cls.name = className;
    return Create(cls, title, place);
}

HWND CommandPanel::GroupBox(std::string_view name, const std::wstring& caption, int width, int height) {
    HWND box = AddControl(L"BUTTON", caption, BS_GROUPBOX | WS_CLIPSIBLINGS, 4, 2, width, height);
    // Below the buttons it frames, so it never paints over them.
    SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    context_.controls.Add(name, box);
    return box;
}

HWND CommandPanel::Button(std::string_view name, const std::wstring& caption, int id, int x, int y, int width,
                          int height, DWORD style) {
    HWND button = AddControl(L"BUTTON", caption, style | WS_TABSTOP, x, y, width, height, id);
    if (!name.empty()) context_.controls.Add(name, button);
    return button;
}

void CommandPanel::Say(const std::string& line) {
    client::SayLine(*context_.platform.windows, context_.bindings.Window(client::BindingKind::MainClient), line);
}

void CommandPanel::ToggleMainWindow() {
    ShowWindow(context_.main, IsWindowVisible(context_.main) ? SW_HIDE : SW_SHOW);
}

LRESULT CommandPanel::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wp) == BN_CLICKED && OnButton(LOWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
            break;
        case WM_ACTIVATEAPP:
            // The program lost the activation: back on top, when bound so.
            if (!wp) KeepOnTop();
            break;
        default:
            break;
    }
    return FloatingWindow::OnMessage(msg, wp, lp);
}

// ---------------------------------------------------------------- ship

namespace {

// The direction of a button's arrow in degrees, counter-clockwise from
// "right"; turns are drawn as bent arrows. Fonts do not all hold the
// diagonal and bent arrow characters, so the arrows are painted.
enum class Glyph { None, Straight, TurnLeft, TurnRight, TurnAround };
struct ShipFace {
    Glyph glyph;
    int degrees;
};
constexpr ShipFace kShipFaces[] = {
    {Glyph::Straight, 135}, {Glyph::Straight, 90}, {Glyph::Straight, 45},  {Glyph::Straight, 180},
    {Glyph::None, 0},       {Glyph::Straight, 0},  {Glyph::Straight, 225}, {Glyph::Straight, 270},
    {Glyph::Straight, 315}, {Glyph::TurnLeft, 0},  {Glyph::TurnAround, 0}, {Glyph::TurnRight, 0},
};

POINT Polar(POINT centre, double radius, double degrees) {
    const double r = degrees * 3.14159265358979 / 180.0;
    return {centre.x + static_cast<LONG>(radius * std::cos(r)), centre.y - static_cast<LONG>(radius * std::sin(r))};
}

void ArrowHead(HDC dc, POINT tip, double degrees, double size) {
    const POINT head[] = {tip, Polar(tip, size, degrees + 150), Polar(tip, size, degrees - 150)};
    Polygon(dc, head, 3);
}

void PaintGlyph(HDC dc, const RECT& r, const ShipFace& face, COLORREF colour) {
    const POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const double size = std::min(r.right - r.left, r.bottom - r.top) * 0.36;
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    switch (face.glyph) {
        case Glyph::Straight: {
            const POINT tail = Polar(c, size, face.degrees + 180);
            const POINT tip = Polar(c, size, face.degrees);
            MoveToEx(dc, tail.x, tail.y, nullptr);
            LineTo(dc, tip.x, tip.y);
            ArrowHead(dc, tip, face.degrees, size * 0.6);
            break;
        }
        case Glyph::TurnLeft:
        case Glyph::TurnRight: {
            // A bow over the top, the head at the end it turns to.
            const bool left = face.glyph == Glyph::TurnLeft;
            const int radius = static_cast<int>(size);
            const POINT a = Polar(c, size, 0), b = Polar(c, size, 180);
            SetArcDirection(dc, left ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE);
            Arc(dc, c.x - radius, c.y - radius, c.x + radius, c.y + radius, left ? a.x : b.x, left ? a.y : b.y,
                left ? b.x : a.x, left ? b.y : a.y);
            ArrowHead(dc, {left ? b.x : a.x, (left ? b.y : a.y) + 2}, 270, size * 0.6);
            break;
        }
        case Glyph::TurnAround: {
            // Up on the left, down on the right.
            const LONG dx = static_cast<LONG>(size * 0.5);
            MoveToEx(dc, c.x - dx, c.y + static_cast<LONG>(size), nullptr);
            LineTo(dc, c.x - dx, c.y - static_cast<LONG>(size));
            ArrowHead(dc, {c.x - dx, c.y - static_cast<LONG>(size)}, 90, size * 0.6);
            MoveToEx(dc, c.x + dx, c.y - static_cast<LONG>(size), nullptr);
            LineTo(dc, c.x + dx, c.y + static_cast<LONG>(size));
            ArrowHead(dc, {c.x + dx, c.y + static_cast<LONG>(size)}, 270, size * 0.6);
            break;
        }
        case Glyph::None: break;
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

}  // namespace

ShipPanel::ShipPanel(PageContext& context, CommandPanels& family)
    : CommandPanel(context, family, "sbSControl",
                   Binding{[&s = context.settings] { return (s.dravnik.stayOnTop & sot::kShipPanel) != 0; },
                           [&s = context.settings] { return (s.dravnik.saveWinPosition & winpos::kShipPanel) != 0; },
                           &context.settings.dravnik.shipControlLeft, &context.settings.dravnik.shipControlTop}) {}

bool ShipPanel::Build() {
    constexpr int kWidth = 244, kCell = 76, kRow = 30;
    if (!MakeWindow(L"TfmShipControl", L"Ship Control", kWidth, 296)) return false;
    GroupBox("gbShipControl", L"Ship control", kWidth - 8, 254);
    constexpr int kSpeedWidths[] = {62, 50, 46, 50};
    for (std::size_t i = 0, x = 12; i < client::kShipSpeedNames.size(); x += kSpeedWidths[i], ++i) {
        const std::wstring caption = Widen(client::kShipSpeedNames[i]);
        HWND radio = Button(NameOf("rbShip", client::kShipSpeedNames[i]), caption,
                            cmd::kShipSpeedFirst + static_cast<int>(i), static_cast<int>(x), 20, kSpeedWidths[i] - 2,
                            18, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        if (i == 0) SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    }
    for (std::size_t i = 0; i < client::kShipButtons.size(); ++i) {
        const client::ShipButton& b = client::kShipButtons[i];
        const int column = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        // The arrows are painted; the button's text is still its name.
        const bool painted = i < std::size(kShipFaces) && kShipFaces[i].glyph != Glyph::None;
        const std::string name = NameOf("sbShip", b.text);
        Button(name, Widen(b.text), cmd::kShipButtonFirst + static_cast<int>(i), 10 + column * kCell,
               44 + row * kRow + (row >= 3 ? 6 : 0) + (row >= 4 ? 6 : 0), kCell - 4, kRow - 4,
               (painted ? BS_OWNERDRAW : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0));
        context_.controls.SetHint(name, Widen(b.text));
    }
    Button("sbMfHS", L"Hide", cmd::kShipHide, kWidth - 84, 264, 78, 25);
    context_.controls.SetHint("sbMfHS", L"Show\\hide main form");
    return true;
}

LRESULT ShipPanel::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        const int index = static_cast<int>(item->CtlID) - cmd::kShipButtonFirst;
        if (index >= 0 && index < static_cast<int>(std::size(kShipFaces))) {
            const bool pushed = (item->itemState & ODS_SELECTED) != 0;
            RECT r = item->rcItem;
            DrawFrameControl(item->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
            if (pushed) OffsetRect(&r, 1, 1);
            PaintGlyph(item->hDC, r, kShipFaces[index], GetSysColor(COLOR_BTNTEXT));
            if (item->itemState & ODS_FOCUS) {
                RECT focus = item->rcItem;
                InflateRect(&focus, -3, -3);
                DrawFocusRect(item->hDC, &focus);
            }
            return TRUE;
        }
    }
    return CommandPanel::OnMessage(msg, wp, lp);
}

bool ShipPanel::OnButton(int id, HWND) {
    if (id >= cmd::kShipSpeedFirst && id < cmd::kShipSpeedFirst + 4) {
        speed_ = static_cast<client::ShipSpeed>(id - cmd::kShipSpeedFirst);
        return true;
    }
    if (id >= cmd::kShipButtonFirst && id < cmd::kShipButtonFirst + static_cast<int>(client::kShipButtons.size())) {
        Say(client::ShipLine(client::kShipButtons[static_cast<std::size_t>(id - cmd::kShipButtonFirst)], speed_));
        return true;
    }
    if (id == cmd::kShipHide) {
        ToggleMainWindow();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- house

HousePanel::HousePanel(PageContext& context, CommandPanels& family)
    : CommandPanel(context, family, "sbHouseControl",
                   Binding{[&s = context.settings] { return (s.dravnik.stayOnTop & sot::kHousePanel) != 0; },
                           [&s = context.settings] { return (s.dravnik.saveWinPosition & winpos::kHousePanel) != 0; },
                           &context.settings.dravnik.houseControlLeft, &context.settings.dravnik.houseControlTop}) {}

HousePanel::~HousePanel() = default;

bool HousePanel::Build() {
    constexpr int kWidth = 150, kRow = 28;
    const int count = static_cast<int>(client::kHouseButtons.size());
    // Titles in the language in force when the panel is made.
    if (!MakeWindow(L"TfmHouseControl", platform::win32::WidenUtf8(core::Text(214)), kWidth, 30 + count * kRow + 36)) return false;
    GroupBox("gbHouseControl", L"House control", kWidth - 8, 24 + count * kRow);
    context_.controls.SetHint("gbHouseControl", L"Right click to edit");
    for (int i = 0; i < count; ++i) {
        const std::string name = NameOf("sbHouse", client::kHouseButtons[static_cast<std::size_t>(i)]);
        HWND b = Button(name, Widen(client::kHouseButtons[static_cast<std::size_t>(i)]), cmd::kHouseButtonFirst + i,
                        12, 20 + i * kRow, kWidth - 24, kRow - 4);
        context_.controls.SetHint(name, L"Right click to edit");
        SetWindowSubclass(b, &HousePanel::ButtonProc, static_cast<UINT_PTR>(i + 1), reinterpret_cast<DWORD_PTR>(this));
    }
    Button("sbMfHH", L"Hide", cmd::kHouseHide, kWidth - 84, 30 + count * kRow + 4, 78, 25);
    context_.controls.SetHint("sbMfHH", L"Show\\hide main form");
    return true;
}

LRESULT CALLBACK HousePanel::ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) {
    if (msg == WM_RBUTTONUP) {
        reinterpret_cast<HousePanel*>(data)->EditPhrase(static_cast<int>(id) - 1);
        return 0;
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &HousePanel::ButtonProc, id);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void HousePanel::EditPhrase(int index) {
    if (!editor_) editor_ = std::make_unique<HousePhraseEditor>(instance_, hwnd_, context_.settings);
    RECT panel{};
    GetWindowRect(hwnd_, &panel);
    editor_->Open(index, panel);
}

bool HousePanel::OnButton(int id, HWND) {
    const int count = static_cast<int>(client::kHouseButtons.size());
    if (id >= cmd::kHouseButtonFirst && id < cmd::kHouseButtonFirst + count) {
        Say(context_.settings.houseMenu.phrases[static_cast<std::size_t>(id - cmd::kHouseButtonFirst)]);
        return true;
    }
    if (id == cmd::kHouseHide) {
        ToggleMainWindow();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- animals and vendors

AnimalPanel::AnimalPanel(PageContext& context, CommandPanels& family)
    : CommandPanel(context, family, "sbAnimalControl",
                   Binding{[&s = context.settings] { return (s.dravnik.stayOnTop & sot::kAnimalPanel) != 0; },
                           [&s = context.settings] { return (s.dravnik.saveWinPosition & winpos::kAnimalPanel) != 0; },
                           &context.settings.dravnik.animalControlLeft, &context.settings.dravnik.animalControlTop}) {}

bool AnimalPanel::Build() {
    constexpr int kWidth = 222, kColumns = 3, kCell = 66, kRow = 26;
    const int count = static_cast<int>(client::kAnimalOrders.size());
    const int rows = (count + kColumns - 1) / kColumns;
    if (!MakeWindow(L"TfmAnimalControl", platform::win32::WidenUtf8(core::Text(474)), kWidth, 82 + rows * kRow)) return false;
    GroupBox("gbAnimalControl", L"Animals && Vendors control", kWidth - 8, 76 + rows * kRow);
    Button("cbPref", L"", cmd::kAnimalPrefixBox, 12, 22, 16, 20, BS_AUTOCHECKBOX);
    context_.controls.Add("ePref", AddControl(L"EDIT", L"all", ES_AUTOHSCROLL | WS_TABSTOP, 32, 20, kWidth - 44, 22,
                                              cmd::kAnimalPrefix, WS_EX_CLIENTEDGE));
    Button("cbSuff", L"", cmd::kAnimalSuffixBox, 12, 48, 16, 20, BS_AUTOCHECKBOX);
    context_.controls.Add("eSuff", AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 32, 46, kWidth - 44, 22,
                                              cmd::kAnimalSuffix, WS_EX_CLIENTEDGE));
    CheckDlgButton(hwnd_, cmd::kAnimalPrefixBox, BST_CHECKED);
    context_.controls.SetHint("cbPref", L"Add prefix");
    context_.controls.SetHint("cbSuff", L"Add suffix");
    context_.controls.SetHint("ePref", L"Prefix (animal name or 'all')");
    context_.controls.SetHint("eSuff", L"Suffix (usually target)");
    for (int i = 0; i < count; ++i) {
        const std::string_view order = client::kAnimalOrders[static_cast<std::size_t>(i)];
        Button(NameOf("sbAnimal", order), Widen(order), cmd::kAnimalButtonFirst + i, 12 + (i % kColumns) * kCell,
               74 + (i / kColumns) * kRow, kCell - 4, kRow - 4);
    }
    return true;
}

std::string AnimalPanel::FieldText(int id) const { return Narrow(WindowTextOf(GetDlgItem(hwnd_, id))); }
bool AnimalPanel::Ticked(int id) const { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }

bool AnimalPanel::OnButton(int id, HWND) {
    const int count = static_cast<int>(client::kAnimalOrders.size());
    if (id < cmd::kAnimalButtonFirst || id >= cmd::kAnimalButtonFirst + count) return false;
    Say(client::AnimalLine(client::kAnimalOrders[static_cast<std::size_t>(id - cmd::kAnimalButtonFirst)],
                           Ticked(cmd::kAnimalPrefixBox), FieldText(cmd::kAnimalPrefix), Ticked(cmd::kAnimalSuffixBox),
                           FieldText(cmd::kAnimalSuffix)));
    return true;
}

// ---------------------------------------------------------------- the family

CommandPanels::CommandPanels(PageContext& context)
    : ship_(std::make_unique<ShipPanel>(context, *this)), house_(std::make_unique<HousePanel>(context, *this)),
      animal_(std::make_unique<AnimalPanel>(context, *this)) {
    for (CommandPanel* panel : All()) {
        // The toggle on page Add stays down while its panel shows.
        panel->onShown = [panel, &context](bool shown) {
            SendMessageW(context.controls.Find(panel->ToggleName()), BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED,
                         0);
        };
    }
}

CommandPanels::~CommandPanels() = default;

std::array<CommandPanel*, 3> CommandPanels::All() const { return {ship_.get(), house_.get(), animal_.get()}; }

void CommandPanels::Toggle(CommandPanel& panel) { panel.Toggle(); }

int CommandPanels::HeightAbove(const CommandPanel& panel) const {
    int height = 0;
    for (CommandPanel* other : All())
        if (other != &panel) height += other->Height();
    return height;
}

void CommandPanels::StorePositions() const {
    for (CommandPanel* panel : All()) panel->StorePosition();
}

void CommandPanels::KeepOnTop() {
    for (CommandPanel* panel : All()) {
        if (!panel->Visible()) continue;
        panel->KeepOnTop();
    }
}

}  // namespace dravnik::ui
