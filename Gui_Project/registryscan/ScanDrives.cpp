/*
 * Keeps the drive list and drive types in one static store for as long as at least one ScanDrives
 * object lives. The first object empties the store, nested ones only raise the holder count, and
 * the look-ups fill it on first use. With no holder they ask the system each time and store
 * nothing.
 */
#include "registryscan/ScanDrives.h"

#include <windows.h>

#include <array>
#include <cctype>

namespace registryscan {
namespace {

constexpr int kNotAsked = -1;

// What the scan under way has learnt: one scan runs at a time, on the
// user-interface thread.
struct Learnt {
    int holders = 0;
    bool listed = false;
    // Holds a meaning only while listed is true.
    DWORD present = 0;  // GetLogicalDrives
    std::array<int, 26> types;
};

Learnt& ScanUnderWay()
{
    static Learnt learnt;
    return learnt;
}

}  // namespace

ScanDrives::ScanDrives()
{
    Learnt& learnt = ScanUnderWay();
    if (learnt.holders++ == 0) {
        learnt.listed = false;
        learnt.types.fill(kNotAsked);
    }
}

ScanDrives::~ScanDrives()
{
    --ScanUnderWay().holders;
}

int ScanDrives::TypeOf(char letter)
{
    Learnt& learnt = ScanUnderWay();
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    // Both cases of a letter share a slot ('c' and 'C' give 2); anything outside A to Z has none
    // and is passed straight on.
    if (learnt.holders == 0 || index < 0 || index >= 26)
        return foundation::DriveTypeOf(letter);
    int& type = learnt.types[static_cast<std::size_t>(index)];
    if (type == kNotAsked)
        type = foundation::DriveTypeOf(letter);
    return type;
}

std::vector<foundation::Drive> ScanDrives::All()
{
    Learnt& learnt = ScanUnderWay();
    DWORD present = learnt.holders && learnt.listed ? learnt.present : ::GetLogicalDrives();
    if (learnt.holders) {
        learnt.present = present;
        learnt.listed = true;
    }
    std::vector<foundation::Drive> drives;
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A:, so a mask of binary 1100 yields C: and D:.
        if (present & (1u << i)) {
            char letter = static_cast<char>('A' + i);
            drives.push_back({letter, TypeOf(letter)});
        }
    }
    return drives;
}

}  // namespace registryscan
