// query reads the Cache, Cookies and Recent folders from the current user's
// "Shell Folders" key into the caller's buffers, byte for byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OpenKey.h"
#include "ShellFoldersKey.h"
#include "VeskLibrary.h"

namespace {

using vesktest::RegistryValue;
using vesktest::TextValue;

// Larger than the 260 bytes promised, so that a write past them shows.
constexpr size_t kBufferSize = 300;
// No path in these tests contains this byte, so wherever it is still found, query has not written.
constexpr char kSentinel = '\xA5';

struct Buffers {
    std::array<std::string, 3> bytes;

    Buffers()
    {
        for (auto& b : bytes)
            b.assign(kBufferSize, kSentinel);
    }
    // The order of the arguments, Cache, Cookies, Recent, is the order ExpectFolders checks the
    // buffers in.
    int Query(const vesktest::VeskLibrary& vesk)
    {
        return vesk.query(bytes[0].data(), bytes[1].data(), bytes[2].data());
    }
};

// What a buffer should hold: the path and its NUL, then the sentinel bytes
// untouched; a folder not found leaves the whole buffer untouched.
std::string Expected(const std::optional<std::string>& path)
{
    // For "C:\a" this is 4 characters, a NUL and 295 sentinels. An empty path still puts a NUL at
    // the front, which tells a folder found empty from one not found.
    std::string bytes(kBufferSize, kSentinel);
    if (path)
        bytes.replace(0, path->size() + 1, *path + '\0');
    return bytes;
}

// Shows sentinels as ~ and NULs as \0, so that a failed comparison can be read.
std::string Printable(const std::string& bytes)
{
    std::string text;
    for (char c : bytes) {
        if (c == kSentinel)
            text += '~';
        else if (c == '\0')
            text += "\\0";
        else
            text += c;
    }
    return text;
}

class VeskQuery : public ::testing::Test {
protected:
    void ExpectFolders(Buffers& buffers, const std::optional<std::string>& cache,
                       const std::optional<std::string>& cookies, const std::optional<std::string>& recent)
    {
        const std::optional<std::string>* expected[] = {&cache, &cookies, &recent};
        const char* names[] = {"Cache", "Cookies", "Recent"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Printable(buffers.bytes[i]), Printable(Expected(*expected[i]))) << names[i];
        }
    }

    // Declared before the library, so the key is emptied before the library loads and restored
    // after it is unloaded.
    vesktest::ShellFoldersKey key_;
    vesktest::VeskLibrary vesk_;
};

// With its NUL this path takes exactly 260 bytes; the next one takes 261, one more than the
// promised buffer holds.
const std::string kPath259 = "C:\\" + std::string(256, 'p');
const std::string kPath260 = "C:\\" + std::string(257, 'p');

struct QueryCase {
    const char* label;
    std::vector<RegistryValue> values;  // written in this order
    std::optional<std::string> cache, cookies, recent;
};

// The limits are tried from both sides. Data of 261 bytes, or a name of 260 characters ("L" and
// 259 more), ends the enumeration, so a Recent listed after it is not found; a name of 259 is only
// skipped. The short Cache after 200 bytes of 'z' must not show what is left of the longer value.
TEST_F(VeskQuery, CopiesTheFoldersItFinds)
{
    // Every case lists its values in an order in which both the order of
    // writing and the order of names put them the same way.
    const QueryCase cases[] = {
        {"all three among others",
         {TextValue("AppData", "C:\\users\\me\\AppData\\Roaming"),
          TextValue("Cache", "C:\\users\\me\\Temporary Internet Files"),
          TextValue("Cookies", "C:\\users\\me\\Cookies"),
          TextValue("Desktop", "C:\\users\\me\\Desktop"),
          TextValue("Recent", "C:\\users\\me\\Recent")},
         "C:\\users\\me\\Temporary Internet Files", "C:\\users\\me\\Cookies", "C:\\users\\me\\Recent"},
        {"names in other letter case",
         {TextValue("CACHE", "C:\\a"), TextValue("cookies", "C:\\b"), TextValue("rEcEnT", "C:\\c")},
         "C:\\a", "C:\\b", "C:\\c"},
        {"names that only begin or end alike",
         {TextValue("Cache2", "C:\\a"), TextValue("Cook", "C:\\b"), TextValue("MyRecent", "C:\\c"),
          TextValue("Recent ", "C:\\d")},
         std::nullopt, std::nullopt, std::nullopt},
        {"only Cookies present",
         {TextValue("Cookies", "C:\\b"), TextValue("Favorites", "C:\\f")},
         std::nullopt, "C:\\b", std::nullopt},
        {"no values at all", {}, std::nullopt, std::nullopt, std::nullopt},
        {"259-byte paths are copied whole",
         {TextValue("Cache", kPath259), TextValue("Cookies", kPath259), TextValue("Recent", kPath259)},
         kPath259, kPath259, kPath259},
        {"data past 260 bytes ends the enumeration",
         {TextValue("Cache", "C:\\a"), TextValue("Cookies", "C:\\b"), TextValue("Long", kPath260),
          TextValue("Recent", "C:\\c")},
         "C:\\a", "C:\\b", std::nullopt},
        {"a name past 259 characters ends the enumeration",
         {TextValue("Cache", "C:\\a"), TextValue("Cookies", "C:\\b"), TextValue("L" + std::string(259, 'n'), "x"),
          TextValue("Recent", "C:\\c")},
         "C:\\a", "C:\\b", std::nullopt},
        {"a name of 259 characters is passed over",
         {TextValue("Cache", "C:\\a"), TextValue("L" + std::string(258, 'n'), "x"), TextValue("Recent", "C:\\c")},
         "C:\\a", std::nullopt, "C:\\c"},
        {"text up to the first NUL, of any type",
         {RegistryValue{"Cache", REG_BINARY, std::string("C:\\bin\0tail", 10)},
          RegistryValue{"Cookies", REG_EXPAND_SZ, std::string("%USERPROFILE%\\Cookies\0", 22)},
          RegistryValue{"Recent", REG_SZ, ""}},
         "C:\\bin", "%USERPROFILE%\\Cookies", ""},
        {"data without a NUL after a longer value",
         {RegistryValue{"A", REG_BINARY, std::string(200, 'z')}, RegistryValue{"Cache", REG_BINARY, "C:\\t"},
          RegistryValue{"Cookies", REG_BINARY, std::string(259, 'k') + "!!"}},
         "C:\\t", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts from the key the fixture emptied and empties it again at the end of each round,
        // so no case sees the values of the one before.
        vesktest::ShellFoldersKey fresh;
        fresh.Write(c.values);
        Buffers buffers;
        // The result is 0 even when no folder is found; only the buffers tell.
        EXPECT_EQ(buffers.Query(vesk_), 0);
        ExpectFolders(buffers, c.cache, c.cookies, c.recent);
    }
}

TEST_F(VeskQuery, DataOf260BytesWithoutNulGivesItsFirst259)
{
    // 260 bytes are still accepted, but the last gives way to the NUL: 259 'c' and a NUL fill the
    // 260. Recent is found after it, so the enumeration went on.
    key_.Write({RegistryValue{"Cache", REG_BINARY, std::string(260, 'c')}, TextValue("Recent", "C:\\r")});
    Buffers buffers;
    EXPECT_EQ(buffers.Query(vesk_), 0);
    ExpectFolders(buffers, std::string(259, 'c'), std::nullopt, "C:\\r");
}

TEST_F(VeskQuery, MissingKeyLeavesEveryBufferAsPassed)
{
    // The fixture's destructor creates the key again before it restores the values.
    key_.Remove();
    Buffers buffers;
    EXPECT_EQ(buffers.Query(vesk_), 0);
    ExpectFolders(buffers, std::nullopt, std::nullopt, std::nullopt);
}

// Lets everyone read the key (and change its permissions back) but not
// write it, as for a user without write access; restores the old
// permissions when it goes.
class ReadOnlyKey {
public:
    ReadOnlyKey()
    {
        vesktest::OpenKey key;
        Open(key);
        DWORD size = 0;
        // With no buffer this call only reports the size needed; the second one fills the buffer.
        RegGetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, nullptr, &size);
        saved_.resize(size);
        if (RegGetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, saved_.data(), &size) != ERROR_SUCCESS)
            return;
        PSECURITY_DESCRIPTOR made = nullptr;
        // P keeps out inherited entries, which could grant more, and WD is everyone. The mask
        // 0x60019 is KEY_READ (0x20019) with WRITE_DAC (0x40000).
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;0x60019;;;WD)", SDDL_REVISION_1, &made,
                                                                  nullptr))
            return;
        // The conversion allocates the descriptor and leaves it to the caller to free with
        // LocalFree.
        std::unique_ptr<void, decltype(&LocalFree)> readOnly(made, &LocalFree);
        applied_ = RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, readOnly.get()) == ERROR_SUCCESS;
    }
    ~ReadOnlyKey()
    {
        // If the constructor gave up early, the permissions were never changed and there is
        // nothing to restore.
        if (!applied_)
            return;
        vesktest::OpenKey key;
        Open(key);
        RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, saved_.data());
    }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

    bool Applied() const { return applied_; }

private:
    static void Open(vesktest::OpenKey& key)
    {
        // Asks only for the rights the read-only entry still grants, so the destructor can open
        // the key as well.
        RegOpenKeyExA(HKEY_CURRENT_USER, vesktest::kShellFoldersPath, 0, READ_CONTROL | WRITE_DAC, key.Receive());
    }

    std::vector<BYTE> saved_;
    bool applied_ = false;
};

TEST_F(VeskQuery, ReadsTheFoldersWithoutWriteAccessToTheKey)
{
    // The values must be written before the key is locked, since Write asks for full access. The
    // lock is a local of the test, so it goes before the fixture's key_, which needs full access
    // again to restore the values.
    key_.Write({TextValue("Cache", "C:\\a"), TextValue("Cookies", "C:\\b"), TextValue("Recent", "C:\\c")});
    ReadOnlyKey readOnly;
    ASSERT_TRUE(readOnly.Applied());
    vesktest::OpenKey probe;
    // Proves that the lock holds for this user; without it, query could succeed below while asking
    // for write access.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, vesktest::kShellFoldersPath, 0, KEY_ALL_ACCESS, probe.Receive()),
              ERROR_ACCESS_DENIED)
        << "the key should refuse full access";

    Buffers buffers;
    EXPECT_EQ(buffers.Query(vesk_), 0);
    ExpectFolders(buffers, "C:\\a", "C:\\b", "C:\\c");
}

}  // namespace
