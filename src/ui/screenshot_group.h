// The group "ScreenShot (PrintScreen) :" of the General page: the folder
// pictures go to, the time stamp in their names, BMP or JPEG and the JPEG
// quality. The picture's source is chosen in the Settings menu ("Save
// screenshot of ...").
#pragma once

#include "ui/group.h"

namespace dravnik::ui {

class ScreenshotGroup final : public Group {
public:
    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override;
    void Capture(Settings& s) override;
    bool OnControl(HWND control, int code, Settings& s) override;

private:
    HWND path_ = nullptr;
    HWND bmp_ = nullptr;
    HWND jpg_ = nullptr;
};

}  // namespace dravnik::ui
