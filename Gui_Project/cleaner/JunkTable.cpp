/*
 * Holds a table of upper-case patterns with a parallel array of flags, and rates file names
 * against them. InitJunkTable must fill the table before IsJunkFile is used. A box click reaches
 * one flag through FlagOfBox, and SyncJunkFlags then copies it to the patterns that have no box of
 * their own, so it has to run between a change of choices and the next search.
 */
#include "cleaner/JunkTable.h"

#include <windows.h>

namespace cleaner {

std::array<std::string, kJunkPatternCount> JunkPatterns;
std::array<std::int16_t, kJunkPatternCount> JunkTypeFlags;

namespace {

// Patterns 2 to 19 are extensions; 23 to 27 whole names.
constexpr int kFirstExtension = 2;
constexpr int kLastExtension = 19;
constexpr int kTildeExtension = 20;
constexpr int kTildeName = 21;
constexpr int kChecklist = 22;
constexpr int kFirstWholeName = 23;
constexpr int kLogText = 0;
constexpr int kMsCreate = 1;

std::string UpperCase(std::string text)
{
    if (!text.empty())
        ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

void InitJunkTable()
{
    JunkPatterns = {"LOG.TXT", "MSCREATE.DIR", "BAK", "OLD", "TMP", "DIZ", "SDI", "FND", "CHK", "GID",
                    "---", "$$$", "$DB", "DB$", "DAO", "DMP", "NCH", "MTX", "FTS", "FTG",
                    "*.~*", "~*.*", "CHKLIST", "ANTI-VER.DAT", "BOOTLOG.PRV", "MODEMDET.TXT", "SUHDLOG.DAT",
                    "SYSTEM.1ST"};
    JunkTypeFlags.fill(kJunkChosen);
}

// Flags 6, 13, 19, 21 and 24 to 27 have no box, so the numbers shift by one after each gap: box 6
// gives flag 7, box 12 gives flag 14.
int FlagOfBox(int box)
{
    if (box >= 0 && box <= 5)
        return box;
    if (box >= 6 && box <= 11)
        return box + 1;
    if (box >= 12 && box <= 16)
        return box + 2;
    switch (box) {
    case 17: return kTildeExtension;
    case 18: return kChecklist;
    case 19: return kFirstWholeName;
    default: return -1;
    }
}

void SetJunkTypeFlag(int box, int value)
{
    int flag = FlagOfBox(box);
    if (flag >= 0)
        JunkTypeFlags[flag] = value != 0 ? kJunkChosen : kJunkNotChosen;
}

void SyncJunkFlags()
{
    // No flag copied from is itself a target, so the order of these copies does not matter.
    JunkTypeFlags[6] = JunkTypeFlags[5];
    JunkTypeFlags[19] = JunkTypeFlags[18];
    JunkTypeFlags[13] = JunkTypeFlags[12];
    JunkTypeFlags[kTildeName] = JunkTypeFlags[kTildeExtension];
    for (int i = 24; i <= 27; ++i)
        JunkTypeFlags[i] = JunkTypeFlags[kLogText];
}

std::int16_t IsJunkFile(const std::string& name)
{
    const std::string n = UpperCase(name);
    // p: the 1-based position of the last dot, 0 when there is none.
    const std::size_t dot = n.rfind('.');
    const std::size_t p = dot == std::string::npos ? 0 : dot + 1;

    if (n == JunkPatterns[kMsCreate])
        return JunkTypeFlags[kMsCreate];
    const std::string& logText = JunkPatterns[kLogText];
    // Matches by ending, so SETUPLOG.TXT counts as well as LOG.TXT.
    if (p > 3 && n.size() >= logText.size() && n.compare(n.size() - logText.size(), logText.size(), logText) == 0)
        return JunkTypeFlags[kLogText];
    if (p > 0) {
        // For a name ending in a dot, p equals the size and substr gives an empty string.
        const std::string extension = n.substr(p);
        for (int i = kFirstExtension; i <= kLastExtension; ++i)
            if (extension == JunkPatterns[i])
                return JunkTypeFlags[i];
    }
    // The character after the last dot; with no dot, the first character.
    if (p < n.size() && n[p] == '~')
        return JunkTypeFlags[kTildeExtension];
    // p - 1 leaves out the dot: CHKLIST.MS has p = 8, so its first 7 characters are compared. A
    // bare CHKLIST has p = 0 and does not match.
    if (p >= 2 && n.substr(0, p - 1) == JunkPatterns[kChecklist])
        return JunkTypeFlags[kChecklist];
    if (!n.empty() && n[0] == '~')
        return JunkTypeFlags[kTildeName];
    for (int i = kFirstWholeName; i < kJunkPatternCount; ++i)
        if (n == JunkPatterns[i])
            return JunkTypeFlags[i];
    return 0;
}

}  // namespace cleaner
