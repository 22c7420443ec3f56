/*
 * Sorts error numbers by a fixed list: a number on it lets RunStep carry on with the run, and any
 * other number ends it.
 */
#include "cleaner/SearchFailures.h"

#include <windows.h>

namespace cleaner {

bool IsPassedOver(std::int32_t errorNumber)
{
    switch (errorNumber) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:  // 53, also the program's "file not found"
    case 52:
    case 70:
    case 71:
    case 75:
    case 76:
        return true;
    default:
        return false;
    }
}

}  // namespace cleaner
