// The registry sandbox that tests make their keys in: it leaves no key
// behind, whatever rights a test gave its keys (a key left would stay in the
// run's prefix for good), and a sandbox at a given path never takes over a
// key that is there.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <stdexcept>

#include "foundation/Handles.h"
#include "support/RegistrySandbox.h"

namespace {

// Whether `root`\`parent` lists `name` among its subkeys: a key closed to
// everyone cannot be opened, but its parent still lists it.
bool Listed(HKEY root, const std::string& parent, const std::string& name)
{
    foundation::RegKey key;
    if (RegOpenKeyExA(root, parent.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, key.put()) != ERROR_SUCCESS)
        return false;
    char subkey[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof subkey;
        if (RegEnumKeyExA(key.get(), i, subkey, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return false;
        if (name == subkey)
            return true;
    }
}

// Gives `root`\`path` only the rights of `sddl`; true when every right is
// then refused.
bool Narrow(HKEY root, const std::string& path, const char* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    foundation::RegKey key;
    bool narrowed = RegOpenKeyExA(root, path.c_str(), 0, WRITE_DAC, key.put()) == ERROR_SUCCESS &&
                    RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
    foundation::RegKey all;
    return narrowed && RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, all.put()) == ERROR_ACCESS_DENIED;
}

TEST(RegistrySandbox, GoesWithEveryKeyWhateverRightsTheTestLeftIt)
{
    struct Case {
        const char* key;  // relative to the sandbox; "" for the sandbox itself
        const char* sddl;
    } cases[] = {
        {"", "D:P(A;;KR;;;WD)"},                  // the sandbox itself read-only
        {"", "D:P(A;;0x3001B;;;WD)"},             // read, set values and delete, no more
        {"locked", "D:P(A;;KR;;;WD)"},            // a subkey read-only
        {"closed", "D:P"},                        // no right for anyone
        {"deep\\denied", "D:(D;;KA;;;WD)(A;;KA;;;WD)"},  // every right denied, below another key
    };
    for (const auto& c : cases) {
        std::string path;
        {
            support::RegistrySandbox sandbox;
            path = sandbox.Path();
            std::string narrowed = std::string(c.key).empty() ? path : sandbox / c.key;
            sandbox.SetString(std::string(c.key).empty() ? "below" : std::string(c.key) + "\\below", "v", "x");
            ASSERT_TRUE(Narrow(sandbox.Root(), narrowed, c.sddl)) << c.key << " " << c.sddl;
        }
        std::size_t last = path.rfind('\\');
        EXPECT_FALSE(Listed(HKEY_CURRENT_USER, path.substr(0, last), path.substr(last + 1))) << c.key << " " << c.sddl;
    }
}

TEST(RegistrySandbox, AtAGivenPathRefusesAKeyThatIsThere)
{
    support::RegistrySandbox made;
    made.SetString("", "kept", "x");
    EXPECT_THROW(support::RegistrySandbox again(HKEY_CURRENT_USER, made.Path()), std::runtime_error);
    std::string value;
    EXPECT_TRUE(support::ReadString(HKEY_CURRENT_USER, made.Path(), "kept", value));
    EXPECT_EQ(value, "x");
}

}  // namespace
