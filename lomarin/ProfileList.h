// The user profiles registered on the machine, as the list shows them.
#pragma once

#include <string>
#include <vector>

namespace lomarin {

struct ProfileRow {
    std::string path;    // "ProfileImagePath" with environment strings expanded
    std::string domain;  // the account's domain, or "Unknown Profile"
    std::string id;      // the security identifier as text
    std::string size;    // the folder's size, "%.2f MB"
};

inline constexpr const char* kUnknownProfile = "Unknown Profile";

// One row per subkey of HKEY_LOCAL_MACHINE
// "Software\Microsoft\Windows NT\CurrentVersion\ProfileList" whose "Sid" is
// an identifier of exactly 28 bytes (machine and domain accounts) and whose
// folder the ANSI code page can hold exactly, in the registry's order.
// Nothing when the key cannot be opened.
std::vector<ProfileRow> ReadProfiles();

// `bytes` in mebibytes with two decimals: "1.00 MB".
std::string FormatSize(unsigned long long bytes);

}  // namespace lomarin
