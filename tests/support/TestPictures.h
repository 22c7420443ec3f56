// The bitmaps that window tests link (brindoll_add_test_pictures), drawn by
// tests/support/make_test_pictures.py in solid colours.
#pragma once

#include <windows.h>

namespace support {

inline constexpr int kPicBackground = 9000;  // 240 x 180
inline constexpr COLORREF kBackgroundColour = RGB(189, 56, 0);
inline constexpr int kPicFirstNormal = 9001;  // 90 x 27
inline constexpr int kPicFirstLit = 9002;
inline constexpr COLORREF kFirstNormalColour = RGB(0, 0, 160);
inline constexpr COLORREF kFirstLitColour = RGB(0, 200, 255);
inline constexpr int kPicSecondNormal = 9003;  // 60 x 27
inline constexpr int kPicSecondLit = 9004;
inline constexpr COLORREF kSecondNormalColour = RGB(0, 128, 0);
inline constexpr COLORREF kSecondLitColour = RGB(160, 255, 160);

}  // namespace support
