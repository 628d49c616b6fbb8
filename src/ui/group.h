// A group of controls on a page (General, Misc., Add): a small class in a
// file of its own that makes its controls at its place, binds them to
// settings fields, and handles its own commands.
//
// To add a group: derive from Group, make the controls in Create through
// the site (site.Add names each for the control directory), bind the ones
// that show a setting (bindings_.Check / Text / Number with DRAVNIK_FIELD),
// register the commands of its buttons in the command table
// (site.context.commands.Add), and add one line to the page's register
// function in page_groups.cpp. Bound controls take the settings at start-up,
// give them back before a save, and a bound check box writes its setting
// when clicked, a bound edit as it changes (the options bound to it follow
// at once).
#pragma once

#include <windows.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/page.h"

namespace dravnik::ui {

// A settings field for a binding: DRAVNIK_FIELD(dravnik.showHex).
#define DRAVNIK_FIELD(member) [](::dravnik::ui::Settings& model) { return &model.member; }

// Where a group makes its controls: on the page, from its corner.
struct GroupSite {
    PageContext& context;
    HWND page;
    POINT origin;

    // A control at x, y from the group's corner, in the main window's font;
    // named in the control directory unless the name is empty.
    HWND Add(std::string_view name, const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int width,
             int height, int id = 0, DWORD exStyle = 0) const;
};

// The code OnControl gets for a track bar that moved (its WM_HSCROLL); no
// notification code of WM_COMMAND is this large.
constexpr int kControlScrolled = 0x10000;

// Controls that show settings fields.
class ControlBindings {
public:
    void Check(HWND box, bool* (*field)(Settings&));
    void Text(HWND edit, std::string* (*field)(Settings&));
    // A number outside lo..hi is brought into it when it is taken.
    void Number(HWND edit, std::int32_t* (*field)(Settings&), std::int32_t lo = INT32_MIN, std::int32_t hi = INT32_MAX);

    void Apply(const Settings& s) const;
    void Capture(Settings& s) const;
    // The check boxes only: the fields may have changed by a command.
    void Refresh(const Settings& s) const;
    // A click on a bound check box or a change of a bound edit writes its
    // field; true then.
    bool OnControl(HWND control, int code, Settings& s) const;

private:
    enum class Kind { Check, Text, Number };
    struct Binding {
        HWND control;
        Kind kind;
        bool* (*flag)(Settings&);
        std::string* (*text)(Settings&);
        std::int32_t* (*number)(Settings&);
        std::int32_t lo = INT32_MIN;
        std::int32_t hi = INT32_MAX;
    };
    void Show(const Binding& b, Settings& s) const;
    void Take(const Binding& b, Settings& s) const;
    std::vector<Binding> bindings_;
    // Showing a field changes its edit too; that change is no user's.
    mutable bool showing_ = false;
};

class Group {
public:
    virtual ~Group() = default;
    virtual void Create(const GroupSite& site) = 0;
    virtual void Apply(const Settings& s) { bindings_.Apply(s); }
    virtual void Capture(Settings& s) { bindings_.Capture(s); }
    virtual void Refresh(const Settings& s) { bindings_.Refresh(s); }
    virtual bool OnControl(HWND control, int code, Settings& s) { return bindings_.OnControl(control, code, s); }

protected:
    ControlBindings bindings_;
};

// A page of groups: General, Misc. and Add.
class GroupPage final : public Page {
public:
    using Page::Page;
    ~GroupPage() override;

    // Adds a group with its top-left corner at x, y of the page; it makes
    // its controls at once when the page exists.
    template <class G, class... Args>
    G& Add(int x, int y, Args&&... args) {
        auto group = std::make_unique<G>(std::forward<Args>(args)...);
        G& g = *group;
        Adopt(std::move(group), x, y);
        return g;
    }

    bool Create() override;
    void Apply(const Settings& settings) override;
    void Capture(Settings& settings) override;
    void Refresh(const Settings& settings) override;
    bool OnControl(HWND control, int code) override;

private:
    struct Placed {
        std::unique_ptr<Group> group;
        POINT origin;
    };
    void Adopt(std::unique_ptr<Group> group, int x, int y);
    void Make(Placed& placed);
    std::vector<Placed> groups_;
};

}  // namespace dravnik::ui
