/*
 * Writes a security identifier as text, checking its validity and a worst-case length before the
 * first character.
 */
#include "SidText.h"

#include <cstdio>

namespace lomarin {

BOOL SidToText(PSID sid, char* buffer, DWORD* length)
{
    if (!IsValidSid(sid))
        return FALSE;
    DWORD count = *GetSidSubAuthorityCount(sid);
    // A sub-authority takes at most 11 characters, a dash and ten digits, and the beginning at
    // most 18 plus the NUL. Five sub-authorities ask for 12 * 5 + 28 = 88, so no snprintf below is
    // cut and `written` stays within the buffer.
    DWORD needed = 12 * count + 28;
    if (*length < needed) {
        *length = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }

    const BYTE* authority = GetSidIdentifierAuthority(sid)->Value;
    int written = std::snprintf(buffer, *length, "S-1-");
    // A value in the top two bytes does not fit 32 bits and is written in hexadecimal; otherwise
    // bytes 0 0 0 0 0 5 give "5".
    if (authority[0] != 0 || authority[1] != 0) {
        written += std::snprintf(buffer + written, *length - written, "0x%02x%02x%02x%02x%02x%02x",
                                 authority[0], authority[1], authority[2], authority[3], authority[4],
                                 authority[5]);
    } else {
        unsigned long value = (static_cast<unsigned long>(authority[2]) << 24) |
                              (static_cast<unsigned long>(authority[3]) << 16) |
                              (static_cast<unsigned long>(authority[4]) << 8) | authority[5];
        written += std::snprintf(buffer + written, *length - written, "%lu", value);
    }
    for (DWORD i = 0; i < count; ++i)
        written += std::snprintf(buffer + written, *length - written, "-%lu", *GetSidSubAuthority(sid, i));
    return TRUE;
}

std::string SidText(PSID sid)
{
    // Always long enough: a valid identifier has at most 15 sub-authorities, which need 208.
    char text[1024] = {};
    DWORD length = sizeof text;
    if (!SidToText(sid, text, &length))
        return {};
    return text;
}

}  // namespace lomarin
