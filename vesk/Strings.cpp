/*
 * Sizes a string by scanning for its NUL.
 */
#include "Exports.h"

int WINAPI getnull(const char* text)
{
    // Counts from one, so "ab" gives 3.
    int position = 1;
    while (text[position - 1] != '\0')
        ++position;
    return position;
}
