// The junk-file pattern table, which patterns the user has chosen, and the
// classifier that rates a file name against them. Program-wide: both
// cleaner windows share one set of choices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace cleaner {

inline constexpr int kJunkPatternCount = 28;
// The junk-type boxes Check1(0) .. Check1(19).
inline constexpr int kJunkTypeBoxCount = 20;

// A flag's two values: the pattern is chosen (-1) or not (0).
inline constexpr std::int16_t kJunkChosen = -1;
inline constexpr std::int16_t kJunkNotChosen = 0;

extern std::array<std::string, kJunkPatternCount> JunkPatterns;
extern std::array<std::int16_t, kJunkPatternCount> JunkTypeFlags;

// Fills the pattern table and chooses every pattern.
void InitJunkTable();

// The flag that junk-type box `box` governs (0 to 19; -1 for any other).
int FlagOfBox(int box);

// What a click on junk-type box `box` does: its flag is chosen for any
// value but 0 (ticked or greyed) and not chosen for 0.
void SetJunkTypeFlag(int box, int value);

// Copies each group's flag into the patterns that share its box (flag 5 to
// 6, 12 to 13, 18 to 19, 20 to 21, 0 to 24..27).
void SyncJunkFlags();

// The flag of the first rule that matches `name` (a file name without its
// folder), or 0 when none matches. The first rule that matches decides,
// even when its flag is 0.
std::int16_t IsJunkFile(const std::string& name);

}  // namespace cleaner
