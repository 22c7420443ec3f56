/*
 * Asks the list view's window for one cell's text with LVM_GETITEMTEXTA, cut to the 259 characters
 * the buffer holds.
 */
#include "support/ListViewTexts.h"

#include <commctrl.h>

namespace support {

std::string ListViewText(HWND list, int row, int column)
{
    char text[MAX_PATH] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

}  // namespace support
