/*
 * Remembers drive types for as long as at least one ScanDriveTypes object lives. The objects only
 * count themselves in one static Learnt; TypeOf fills its table on demand, and Drives reads
 * through TypeOf.
 */
#include "registryscan/DriveTypes.h"

#include <windows.h>

#include <array>
#include <cctype>

namespace registryscan {
namespace {

constexpr int kNotAsked = -1;

// The types learnt by the scan under way: one scan runs at a time, on the
// user-interface thread.
struct Learnt {
    int holders = 0;
    std::array<int, 26> types;
};

Learnt& ScanUnderWay()
{
    static Learnt learnt;
    return learnt;
}

}  // namespace

ScanDriveTypes::ScanDriveTypes()
{
    // Only the step from 0 to 1 clears the table; a walk inside the scan loop takes the count from
    // 1 to 2 and keeps what was learnt.
    if (ScanUnderWay().holders++ == 0)
        ScanUnderWay().types.fill(kNotAsked);
}

ScanDriveTypes::~ScanDriveTypes()
{
    --ScanUnderWay().holders;
}

int ScanDriveTypes::TypeOf(char letter)
{
    Learnt& learnt = ScanUnderWay();
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    // Also guards the index below: '1' gives 49 - 65 = -16 and goes straight to the system.
    if (learnt.holders == 0 || index < 0 || index >= 26)
        return foundation::DriveTypeOf(letter);
    int& type = learnt.types[static_cast<std::size_t>(index)];
    if (type == kNotAsked)
        type = foundation::DriveTypeOf(letter);
    return type;
}

std::vector<foundation::Drive> ScanDriveTypes::Drives()
{
    std::vector<foundation::Drive> drives;
    DWORD present = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (present & (1u << i)) {
            char letter = static_cast<char>('A' + i);
            drives.push_back({letter, TypeOf(letter)});
        }
    }
    return drives;
}

}  // namespace registryscan
