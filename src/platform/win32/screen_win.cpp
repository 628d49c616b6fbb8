#include <windows.h>
// GDI+ wants the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <objbase.h>
#include <objidl.h>

#include <algorithm>
#include <cstring>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "platform/win32/handles_win.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

// A 24-bit bottom-up DIB section whose bits have the layout of Image24.
class Dib {
public:
    Dib(HDC reference, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        dc_ = CreateCompatibleDC(reference);
        if (bitmap_ && dc_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Dib() {
        if (dc_) {
            if (old_) SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    bool Ok() const { return bitmap_ && dc_ && bits_ && old_; }
    HDC Dc() const { return dc_; }

    void CopyTo(Image24& out, int width, int height) const {
        GdiFlush();
        out.Reset(width, height);
        std::memcpy(out.Bits().data(), bits_, out.Bits().size());
    }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

bool AllBlack(const Image24& image) {
    for (std::uint8_t b : image.Bits())
        if (b != 0) return false;
    return true;
}

bool EncoderClsid(const wchar_t* mime, CLSID& clsid) {
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<unsigned char> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, mime) == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

Win32Screen::Win32Screen() = default;

Win32Screen::~Win32Screen() {
    if (gdiplusStarted_) Gdiplus::GdiplusShutdown(gdiplusToken_);
}

bool Win32Screen::StartGdiPlus() {
    std::lock_guard lock(gdiplusMutex_);
    if (gdiplusStarted_) return true;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    gdiplusToken_ = token;
    gdiplusStarted_ = true;
    return true;
}

std::optional<Colour> Win32Screen::Pixel(Point screen) {
    ScreenDc dc;
    if (!dc.Get()) return std::nullopt;
    const COLORREF c = GetPixel(dc.Get(), screen.x, screen.y);
    if (c == CLR_INVALID) return std::nullopt;
    return static_cast<Colour>(c);
}

bool Win32Screen::CaptureScreen(Rect area, Image24& out) {
    if (area.Width() <= 0 || area.Height() <= 0) return false;
    ScreenDc screen;
    if (!screen.Get()) return false;
    Dib dib(screen.Get(), area.Width(), area.Height());
    if (!dib.Ok()) return false;
    if (!BitBlt(dib.Dc(), 0, 0, area.Width(), area.Height(), screen.Get(), area.left, area.top, SRCCOPY | CAPTUREBLT))
        return false;
    dib.CopyTo(out, area.Width(), area.Height());
    return true;
}

WindowImage Win32Screen::CaptureWindow(Hwnd w, Image24& out) {
    RECT r;
    if (!GetWindowRect(ToHwnd(w), &r)) return WindowImage::None;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return WindowImage::None;
    ScreenDc screen;
    if (!screen.Get()) return WindowImage::None;
    Dib dib(screen.Get(), width, height);
    if (!dib.Ok()) return WindowImage::None;
    const bool printed = PrintWindow(ToHwnd(w), dib.Dc(), 0);
    dib.CopyTo(out, width, height);
    if (printed && !AllBlack(out)) return WindowImage::Drawn;
    const WindowImage drawn = printed ? WindowImage::Drawn : WindowImage::None;
    // A window that cannot draw itself here (Wine sends WM_PRINT with our
    // device context to the other process, where it means nothing) is taken
    // from the screen instead, which is right while it is not covered.
    if (!IsWindowVisible(ToHwnd(w)) || IsIconic(ToHwnd(w))) return drawn;
    if (CaptureScreen({r.left, r.top, r.right, r.bottom}, out)) return WindowImage::ScreenCopy;
    return drawn;
}

Rect Win32Screen::PrimaryScreen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Rect Win32Screen::VirtualDesktop() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Rect Win32Screen::WorkArea() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return PrimaryScreen();
    return {r.left, r.top, r.right, r.bottom};
}

namespace {
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lp) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<MonitorInfo>*>(lp)->push_back(
            {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}
}  // namespace

std::vector<MonitorInfo> Win32Screen::Monitors() {
    std::vector<MonitorInfo> out;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&out));
    return out;
}

bool Win32Screen::LoadImageFile(std::string_view path, Image24& out) {
    if (!StartGdiPlus()) return false;
    const std::wstring file = Widen(path);
    Gdiplus::Bitmap bitmap(file.c_str(), FALSE);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    if (width <= 0 || height <= 0) return false;
    out.Reset(width, height);
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    // Point GDI+ at our own rows; a negative stride walks the bottom-up buffer top-down.
    data.Stride = -static_cast<INT>(out.Stride());
    data.PixelFormat = PixelFormat24bppRGB;
    data.Scan0 = out.Row(0);
    Gdiplus::Rect rect(0, 0, width, height);
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat24bppRGB,
                        &data) != Gdiplus::Ok)
        return false;
    bitmap.UnlockBits(&data);
    return true;
}

namespace {

// Hands the image to GDI+'s JPEG encoder at the quality; save(bitmap,
// encoder, parameters) writes it where the caller wants it. GDI+ runs.
template <typename Save>
bool WithJpegEncoder(const Image24& image, int quality, Save save) {
    if (image.Empty()) return false;
    CLSID jpeg;
    if (!EncoderClsid(L"image/jpeg", jpeg)) return false;
    // GDI+ only reads the pixels through this pointer while saving.
    auto* topRow = const_cast<std::uint8_t*>(image.Row(0));
    Gdiplus::Bitmap bitmap(image.Width(), image.Height(), -static_cast<INT>(image.Stride()), PixelFormat24bppRGB,
                           topRow);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
    ULONG q = static_cast<ULONG>(std::clamp(quality, 1, 100));
    Gdiplus::EncoderParameters params{};
    params.Count = 1;
    params.Parameter[0].Guid = Gdiplus::EncoderQuality;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Value = &q;
    return save(bitmap, jpeg, params);
}

}  // namespace

bool Win32Screen::SaveJpeg(std::string_view path, const Image24& image, int quality) {
    if (!StartGdiPlus()) return false;
    const std::wstring file = Widen(path);
    return WithJpegEncoder(image, quality, [&](Gdiplus::Bitmap& bitmap, const CLSID& jpeg, Gdiplus::EncoderParameters& params) {
        return bitmap.Save(file.c_str(), &jpeg, &params) == Gdiplus::Ok;
    });
}

bool Win32Screen::EncodeJpeg(const Image24& image, int quality, std::string& out) {
    out.clear();
    if (!StartGdiPlus()) return false;
    return WithJpegEncoder(image, quality, [&](Gdiplus::Bitmap& bitmap, const CLSID& jpeg, Gdiplus::EncoderParameters& params) {
        IStream* stream = nullptr;
        if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK || !stream) return false;
        bool ok = bitmap.Save(stream, &jpeg, &params) == Gdiplus::Ok;
        STATSTG stat{};
        ok = ok && stream->Stat(&stat, STATFLAG_NONAME) == S_OK;
        const LARGE_INTEGER origin{};
        ok = ok && stream->Seek(origin, STREAM_SEEK_SET, nullptr) == S_OK;
        if (ok) {
            out.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
            ULONG read = 0;
            ok = stream->Read(out.data(), static_cast<ULONG>(out.size()), &read) == S_OK && read == out.size();
        }
        stream->Release();
        if (!ok) out.clear();
        return ok;
    });
}

}  // namespace dravnik::platform::win32
