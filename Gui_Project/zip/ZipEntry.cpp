/*
 * Judges an entry by its fields alone, without reading the file.
 */
#include "zip/ZipEntry.h"

#include "zip/ZipRecords.h"

namespace zip {

bool ZipEntry::Encrypted() const
{
    return (Flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0;
}

bool ZipEntry::IsFolder() const
{
    // Either sign is enough: the attribute, or a name ending in a slash of either kind.
    return (Attributes & FILE_ATTRIBUTE_DIRECTORY) || (!Name.empty() && (Name.back() == '/' || Name.back() == '\\'));
}

std::string ZipEntry::Unreadable() const
{
    if (Encrypted())
        return "an encrypted entry";
    if (Zip64)
        return "a ZIP64 entry";
    if (Method != kStored && Method != kDeflated)
        return "an entry compressed with method " + std::to_string(Method);
    return {};
}

}  // namespace zip
