#include "ui/Pointer.h"

#include "resources/Pictures.h"

namespace ui {
namespace {

int& Screen()
{
    static int pointer = kPointerDefault;
    return pointer;
}

// The pointing hand that the picture buttons carry: the program's own
// picture, or the system's hand in a program that has none (a test).
HCURSOR HandPointer()
{
    if (HCURSOR own = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pictures::kHandPointer)))
        return own;
    return ::LoadCursorA(nullptr, IDC_HAND);
}

}  // namespace

int ScreenMousePointer()
{
    return Screen();
}

void SetScreenMousePointer(int pointer)
{
    Screen() = pointer;
}

int EffectivePointer(const Control& control)
{
    return Screen() != kPointerDefault ? Screen() : control.MousePointer();
}

HCURSOR CursorFor(int pointer)
{
    switch (pointer) {
    case kPointerArrow: return ::LoadCursorA(nullptr, IDC_ARROW);
    case kPointerHourglass: return ::LoadCursorA(nullptr, IDC_WAIT);
    case kPointerCustom: return HandPointer();
    default: return nullptr;
    }
}

}  // namespace ui
