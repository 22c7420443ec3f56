#include "support/ScopedRegistryKey.h"

#include <stdexcept>

#include "foundation/RegistryKey.h"
#include "support/RegistrySandbox.h"

namespace support {

ScopedRegistryKey::ScopedRegistryKey(HKEY root, const std::string& path) : root_(root)
{
    for (std::size_t at = 0; at != std::string::npos;) {
        at = path.find('\\', at + 1);
        std::string part = path.substr(0, at);
        if (!KeyExists(root_, part)) {
            made_ = part;
            break;
        }
    }
    foundation::RegistryKey key;
    if (key.Create(root_, path, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + path);
}

ScopedRegistryKey::~ScopedRegistryKey()
{
    if (!made_.empty())
        DeleteTree(root_, made_);
}

}  // namespace support
