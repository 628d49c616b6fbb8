// Window message numbers and flag values the engine sends or tests for.
// They are the Windows values; the portable code must not include
// <windows.h>, so the numbers it needs live here.
#pragma once

#include <cstdint>

namespace dravnik::platform::wm {

constexpr std::uint32_t kSetText = 0x000C;
constexpr std::uint32_t kGetText = 0x000D;
constexpr std::uint32_t kGetTextLength = 0x000E;
constexpr std::uint32_t kClose = 0x0010;
constexpr std::uint32_t kSetCursor = 0x0020;
constexpr std::uint32_t kCancelJournal = 0x004B;
constexpr std::uint32_t kInputLangChangeRequest = 0x0050;

constexpr std::uint32_t kKeyDown = 0x0100;
constexpr std::uint32_t kKeyUp = 0x0101;
constexpr std::uint32_t kChar = 0x0102;
constexpr std::uint32_t kDeadChar = 0x0103;
constexpr std::uint32_t kSysKeyDown = 0x0104;
constexpr std::uint32_t kSysKeyUp = 0x0105;
constexpr std::uint32_t kSysChar = 0x0106;
constexpr std::uint32_t kKeyLast = 0x0108;

constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kLButtonDown = 0x0201;
constexpr std::uint32_t kLButtonUp = 0x0202;
constexpr std::uint32_t kLButtonDblClk = 0x0203;
constexpr std::uint32_t kRButtonDown = 0x0204;
constexpr std::uint32_t kRButtonUp = 0x0205;
constexpr std::uint32_t kRButtonDblClk = 0x0206;
constexpr std::uint32_t kMButtonDown = 0x0207;
constexpr std::uint32_t kMButtonUp = 0x0208;
constexpr std::uint32_t kMButtonDblClk = 0x0209;
constexpr std::uint32_t kMouseWheel = 0x020A;

constexpr std::uint32_t kUser = 0x0400;
constexpr std::uint32_t kApp = 0x8000;

constexpr bool IsKeyboardMessage(std::uint32_t m) { return m >= kKeyDown && m <= kKeyLast; }
constexpr bool IsMouseMessage(std::uint32_t m) { return m >= kMouseMove && m <= kMouseWheel; }

}  // namespace dravnik::platform::wm

namespace dravnik::platform::mk {
constexpr std::uint32_t kLButton = 0x0001;
constexpr std::uint32_t kRButton = 0x0002;
constexpr std::uint32_t kShift = 0x0004;
constexpr std::uint32_t kControl = 0x0008;
constexpr std::uint32_t kMButton = 0x0010;
}  // namespace dravnik::platform::mk

namespace dravnik::platform::sw {
// ShowWindow commands.
constexpr int kHide = 0;
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kMaximize = 3;
constexpr int kShowNoActivate = 4;
constexpr int kShow = 5;
constexpr int kMinimize = 6;
constexpr int kShowMinNoActive = 7;
constexpr int kShowNa = 8;
constexpr int kRestore = 9;
}  // namespace dravnik::platform::sw

namespace dravnik::platform::vk {
constexpr std::uint8_t kCancel = 0x03;
constexpr std::uint8_t kBack = 0x08;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kReturn = 0x0D;
constexpr std::uint8_t kShift = 0x10;
constexpr std::uint8_t kControl = 0x11;
constexpr std::uint8_t kMenu = 0x12;  // Alt
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kRShift = 0xA1;
}  // namespace dravnik::platform::vk

namespace dravnik::platform::ht {
constexpr std::uint32_t kClient = 1;
}  // namespace dravnik::platform::ht
