// The hidden first window (`TfMFake`): made before the main window, at 0,0
// with no size, as a tool window with a random caption. Whenever it is
// activated it passes the focus on (onActivate).
#pragma once

#include <functional>
#include <string>

#include "ui/form_window.h"

namespace dravnik::ui {

// 5 to `most` characters drawn from the printable range 32..126.
std::wstring RandomCaption(int most);

class FirstWindow final : public FormWindow {
public:
    explicit FirstWindow(HINSTANCE instance) : FormWindow(instance, nullptr) {}
    bool Create();
    void Destroy();
    std::function<void()> onActivate;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace dravnik::ui
