// clsBiosData: six texts about the system and video BIOS. On the NT family
// they are the values Windows keeps under HKEY_LOCAL_MACHINE
// "Hardware\Description\System"; on the 95/98/Me family, the texts the BIOS
// ROMs hold at fixed addresses of the first megabyte. Each property reads
// its source anew.
//
// The ROMs are read through a BiosArea. This program cannot reach the first
// megabyte (the machine's area refuses every read), and the ROM branch is
// taken only on the 95/98/Me family, where this 64-bit program never runs;
// tests give it an area of their own texts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tools {

// The key of the BIOS values on the NT family, under HKEY_LOCAL_MACHINE, and
// the display adapter's key of the 95/98/Me family.
inline constexpr char kSystemDescriptionKey[] = "Hardware\\Description\\System";
inline constexpr char kDisplayInfoKey[] = "System\\CurrentControlSet\\Services\\Class\\Display\\0000\\INFO";

class BiosArea {
public:
    virtual ~BiosArea() = default;
    // The bytes from `address` up to the first zero byte, as ANSI text.
    virtual std::string TextAt(std::uint32_t address) const = 0;
};

// The first megabyte of this machine, which this program cannot read:
// every read raises error 5.
const BiosArea& MachineBiosArea();

// The platform that GetVersionExA reports (1 the 95/98/Me family, 2 the NT
// family); 0 when the query fails.
DWORD PlatformId();

// The text before the first NUL, or all of it.
std::string TrimAtNull(const std::string& text);

// The ROM text at `address` of `area`, up to its first NUL.
std::string GetStringFromAddress(const BiosArea& area, std::uint32_t address);

class clsBiosData {
public:
    // This machine's platform and BIOS area.
    clsBiosData();
    clsBiosData(DWORD platformId, const BiosArea& area);

    std::string VideoBiosDate() const;
    std::string VideoBiosVersion() const;
    std::string SystemBiosDate() const;
    std::string SystemBiosCopyRight() const;
    // NT family: the value read as a date by the user's date rules, in the
    // user's short date form; a value that is no date as its text; no value
    // at all, or any failure, "Unavailable".
    std::string SystemBiosVersion() const;
    std::string SystemBiosExtraInfo() const;

private:
    bool readsRom_;  // only on the 95/98/Me family
    const BiosArea& area_;
};

}  // namespace tools
