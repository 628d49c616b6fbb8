// The Custom Client window: the addresses of the custom profile, typed in
// or found by the two searches, and its client kind. Every change of a
// field writes its row of the profile (and the settings) at once; a
// negative entry is shown and kept as 0.
//
// A search runs in slices on a timer, so the window stays responsive; its
// Start button reads Stop meanwhile and ends it. A search that reaches the
// top of the client's address space ends with a message.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/offset_search.h"
#include "client/profiles.h"
#include "ui/floating_window.h"
#include "ui/page.h"

namespace dravnik::ui {

class CustomClientWindow final : public FloatingWindow {
public:
    CustomClientWindow(PageContext& context, client::ClientProfiles& profiles);
    ~CustomClientWindow() override;

    void Show() override;
    // The fields from the settings' custom column.
    void Fill();
    static constexpr int kFieldCount = 25;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void FieldChanged(int field);
    void StartOrStop(bool block);
    void RunSlice();
    void EndSearch(bool found);

    PageContext& context_;
    client::ClientProfiles& profiles_;
    std::array<HWND, kFieldCount> fields_{};
    HWND kind_ = nullptr;
    HWND gold_ = nullptr;
    HWND goldStart_ = nullptr;
    HWND blockResult_ = nullptr;
    HWND words_ = nullptr;
    HWND messageStart_ = nullptr;
    HWND messageResult_ = nullptr;
    bool filling_ = false;

    struct Search;
    std::unique_ptr<Search> search_;
};

}  // namespace dravnik::ui
