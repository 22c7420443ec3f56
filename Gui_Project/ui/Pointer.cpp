#include "ui/Pointer.h"

namespace ui {
namespace {

int& Screen()
{
    static int pointer = kPointerDefault;
    return pointer;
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
    case kPointerCustom: return ::LoadCursorA(nullptr, IDC_HAND);
    default: return nullptr;
    }
}

}  // namespace ui
