/*
 * Applies or removes the entries of kTcpValues one by one, opening the key afresh for each. A
 * failure does not stop the loop and nothing is rolled back, so a call can end with part of the
 * table done; the result only sums this up. Writing logs its failures, removing does not.
 */
#include "tools/ConnectionValues.h"

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"
#include "foundation/Registry.h"
#include "foundation/RegistryKey.h"

namespace tools {

LONG WriteConnectionValues(HKEY root, bool dialUp, const char* logText)
{
    LONG first = ERROR_SUCCESS;
    for (const TcpValue& value : kTcpValues) {
        foundation::RegistryKey key;
        LONG result = key.Create(root, value.keyPath, KEY_SET_VALUE);
        if (result == ERROR_SUCCESS)
            result = foundation::SetValueEx(key.get(), value.name, foundation::kRegString,
                                            std::string(dialUp ? value.dialUp : value.broadband));
        if (result != ERROR_SUCCESS) {
            foundation::LogError(foundation::Error(result, foundation::SystemMessage(result)), logText);
            // Later failures do not replace the first: if the second and fourth writes fail, both
            // are logged and the second's code is returned.
            if (first == ERROR_SUCCESS)
                first = result;
        }
    }
    return first;
}

bool RemoveConnectionValues(HKEY root)
{
    bool gone = true;
    for (const TcpValue& value : kTcpValues) {
        foundation::RegistryKey key;
        // Opened, not created, so that removing never makes a key. A missing key or a missing
        // value counts as already gone; any other failure, such as denied access, makes the result
        // false.
        LONG result = key.Open(root, value.keyPath, KEY_SET_VALUE);
        if (result == ERROR_FILE_NOT_FOUND)
            continue;
        if (result == ERROR_SUCCESS)
            result = ::RegDeleteValueA(key.get(), value.name);
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
            gone = false;
    }
    return gone;
}

}  // namespace tools
