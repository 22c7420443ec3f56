/*
 * Judges one archive entry by its fields: encrypted, a folder, or unreadable and why.
 */
#include "registryscan/ZipEntry.h"

#include "registryscan/ZipRecords.h"

namespace registryscan {

bool ZipEntry::Encrypted() const
{
    return (Flags & (zip::kFlagEncrypted | zip::kFlagStrongEncryption)) != 0;
}

bool ZipEntry::IsFolder() const
{
    // A trailing slash of either kind marks a folder even without the directory attribute.
    return (Attributes & FILE_ATTRIBUTE_DIRECTORY) || (!Name.empty() && (Name.back() == '/' || Name.back() == '\\'));
}

std::string ZipEntry::Unreadable() const
{
    // The first match wins: an encrypted ZIP64 entry is reported as encrypted.
    if (Encrypted())
        return "an encrypted entry";
    if (Zip64)
        return "a ZIP64 entry";
    if (Method != zip::kStored && Method != zip::kDeflated)
        return "an entry compressed with method " + std::to_string(Method);
    // Empty text means no obstacle was found.
    return {};
}

}  // namespace registryscan
