#include "Exports.h"

#include <commctrl.h>

int WINAPI removethis(HWND listView)
{
    // Sent, not posted: the items are gone when this returns.
    return static_cast<int>(SendMessageA(listView, LVM_DELETEALLITEMS, 0, 0));
}
