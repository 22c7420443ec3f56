// The BIOS reader: ReadRegistryValue on values of every kind, the NT family's
// texts from values the test writes under HKEY_LOCAL_MACHINE
// "Hardware\Description\System" (and puts back), and the 95/98/Me family's
// text rules over a BIOS area of the test's own texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>

#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedRegistryValue.h"
#include "tools/BiosData.h"
#include "tools/ReadRegistryValue.h"

using namespace tools;

namespace {

using Bytes = std::vector<BYTE>;

// A literal's bytes, NULs inside it included, without the compiler's own.
template <size_t N>
std::string Raw(const char (&text)[N])
{
    // The length is passed because a string built from the pointer alone would stop at the first
    // NUL. Raw("Phoenix\0") yields 8 characters, the written NUL being the last.
    return std::string(text, N - 1);
}

void SetRaw(HKEY root, const std::string& path, const std::string& name, DWORD type, const std::string& data)
{
    // The key is created if it is absent. A failed ASSERT returns from this helper only, so the
    // calling test carries on and fails at its own comparisons.
    foundation::RegKey key;
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr), 0);
    // Exactly the bytes of data are stored and no terminator is added, which lets a case store a
    // string of zero bytes or a multi-string shorter than its usual ending.
    ASSERT_EQ(RegSetValueExA(key.get(), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              0);
}

TEST(ReadRegistryValue, EachKindOfValue)
{
    support::RegistrySandbox sandbox;
    // The different last character shows that all 3000 were read: a result cut short or padded
    // would not end in 'y'.
    std::string longText(3000, 'x');
    longText[2999] = 'y';
    struct Case {
        const char* name;
        DWORD type;
        std::string data;  // as stored
        RegistryData read;
    } cases[] = {
        {"string", REG_SZ, Raw("Phoenix\0"), std::string("Phoenix")},
        {"expandable", REG_EXPAND_SZ, Raw("%WINDIR%\\x\0"), std::string("%WINDIR%\\x")},
        {"multi", REG_MULTI_SZ, Raw("first\0second\0\0"), Raw("first\0second")},
        {"long", REG_SZ, longText + '\0', longText},
        {"number", REG_DWORD, Raw("\xff\xff\xff\xff"), std::int32_t{-1}},
        {"binary", REG_BINARY, Raw("\x01\x00\xfe"), Bytes{0x01, 0x00, 0xfe}},
        {"empty string", REG_SZ, "", std::string()},
        {"empty multi", REG_MULTI_SZ, "", std::string()},
        {"one-byte multi", REG_MULTI_SZ, std::string("\0", 1), std::string()},
        {"quad", REG_QWORD, std::string(8, '\x01'), std::string("fallback")},
    };
    for (const auto& c : cases)
        SetRaw(HKEY_CURRENT_USER, sandbox.Path(), c.name, c.type, c.data);
    // The fallback differs from each stored value, so getting it back shows that the read gave up.
    // That is expected for REG_QWORD, a kind the reader does not convert, but not for the empty
    // strings, which count as found.
    for (const auto& c : cases)
        EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, sandbox.Path(), c.name, std::string("fallback")), c.read)
            << c.name;
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, sandbox.Path(), "missing", std::string("fallback")),
              RegistryData(std::string("fallback")));
    // Without a fallback argument, a missing key gives a default RegistryData.
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, sandbox / "no such key", "string"), RegistryData());
}

TEST(ReadRegistryValue, AsText)
{
    // Text keeps its inner NUL, a number is written in signed decimal, and bytes become one
    // character each. The BIOS properties depend on this when a value is not stored as a string.
    EXPECT_EQ(RegistryText(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(RegistryText(std::int32_t{-7}), "-7");
    EXPECT_EQ(RegistryText(Bytes{'0', '6', '/'}), "06/");
    EXPECT_EQ(RegistryText(RegistryData()), "");
}

// Values of HKEY_LOCAL_MACHINE's key written for a test and put back as they
// were (or deleted) when it ends.
class MachineValues {
public:
    explicit MachineValues(std::string key) : key_(std::move(key)) {}

    void Set(const std::string& name, DWORD type, const std::string& data)
    {
        // Value() runs before the write, so the earlier content is captured first. A failed ASSERT
        // leaves only this method, not the test.
        ASSERT_TRUE(Value(name).SetBytes(type, data)) << name;
    }
    void Remove(const std::string& name) { Value(name).Delete(); }

private:
    const support::ScopedRegistryValue& Value(const std::string& name)
    {
        // try_emplace builds the saver only on the first use of a name. Setting VideoBiosDate
        // twice in one test therefore still restores what stood there before the test, not the
        // first test value.
        return saved_.try_emplace(name, HKEY_LOCAL_MACHINE, key_, name).first->second;
    }

    std::string key_;
    // Destroying the map destroys the savers, and that puts the values back, so the object must
    // live until the last read of the test.
    std::map<std::string, support::ScopedRegistryValue> saved_;
};

std::string Sz(const std::string& text)
{
    return text + '\0';
}

// A date as the user writes it: the short date form of the user's locale.
std::string UsersShortDate(WORD year, WORD month, WORD day)
{
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    char text[80] = {};
    // The buffer starts zeroed, so a failed call gives an empty string rather than stray
    // characters.
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof text);
    return text;
}

// An area that no test may read: the NT family's properties never touch it.
struct UntouchableArea : BiosArea {
    std::string TextAt(std::uint32_t address) const override
    {
        // ADD_FAILURE records the failure and goes on; an ASSERT could not be used here because
        // the method returns a value.
        ADD_FAILURE() << "read at " << std::hex << address;
        return "";
    }
};

TEST(BiosData, OnTheNTFamilyTheSystemsValues)
{
    MachineValues system(kSystemDescriptionKey);
    system.Set("SystemBiosDate", REG_SZ, Sz("06/15/09"));
    system.Set("VideoBiosVersion", REG_MULTI_SZ, Raw("Cirrus Logic\0Version 2.0\0\0"));
    system.Set("VideoBiosDate", REG_BINARY, "01/02/03");
    system.Set("SystemBiosVersion", REG_SZ, Sz(UsersShortDate(2009, 6, 15)));
    // The area is passed although no read is expected: if a property took the ROM path on this
    // platform, the test would fail with the address.
    UntouchableArea area;
    clsBiosData bios(VER_PLATFORM_WIN32_NT, area);
    EXPECT_EQ(bios.SystemBiosDate(), "06/15/09");
    EXPECT_EQ(bios.VideoBiosVersion(), Raw("Cirrus Logic\0Version 2.0"));
    EXPECT_EQ(bios.VideoBiosDate(), "01/02/03");
    EXPECT_EQ(bios.SystemBiosVersion(), UsersShortDate(2009, 6, 15));
    EXPECT_EQ(bios.SystemBiosCopyRight(), "Unvailable on NT");
    EXPECT_EQ(bios.SystemBiosExtraInfo(), "Unvailable on NT");

    // Each property reads anew.
    system.Remove("SystemBiosDate");
    // The kind changes along with the value: the little-endian bytes 10 00 00 00 are the number
    // 16, shown as "16". The date removed above reads as empty text, unlike a missing
    // SystemBiosVersion, which shows "Unavailable".
    system.Set("VideoBiosDate", REG_DWORD, Raw("\x10\x00\x00\x00"));
    EXPECT_EQ(bios.SystemBiosDate(), "");
    EXPECT_EQ(bios.VideoBiosDate(), "16");
}

TEST(BiosData, SystemBiosVersionShowsADateAsTheUsersDateAndOtherTextAsItIs)
{
    // One bios object serves all the cases, so each pass also relies on the property reading the
    // registry again. The maker's texts contain digit runs such as 20090615 that must not be taken
    // for a date.
    MachineValues system(kSystemDescriptionKey);
    UntouchableArea area;
    clsBiosData bios(VER_PLATFORM_WIN32_NT, area);
    struct Case {
        const char* what;
        DWORD type;
        std::string stored;  // empty with REG_NONE: no value
        std::string shown;
    } cases[] = {
        {"a date", REG_SZ, Sz(UsersShortDate(1999, 12, 31)), UsersShortDate(1999, 12, 31)},
        {"a maker's version text", REG_SZ, Sz("HPQOEM - 20090615"), "HPQOEM - 20090615"},
        {"version lines", REG_MULTI_SZ, Raw("DELL - 1072009\0Phoenix ROM BIOS PLUS 1.10\0\0"),
         Raw("DELL - 1072009\0Phoenix ROM BIOS PLUS 1.10")},
        {"empty", REG_SZ, Sz(""), "Unavailable"},
        {"missing", REG_NONE, "", "Unavailable"},
    };
    for (const auto& c : cases) {
        if (c.type == REG_NONE)
            system.Remove("SystemBiosVersion");
        else
            system.Set("SystemBiosVersion", c.type, c.stored);
        EXPECT_EQ(bios.SystemBiosVersion(), c.shown) << c.what;
    }
}

// The 95/98/Me family's ROM texts, each up to its first zero byte.
struct RomTexts : BiosArea {
    std::map<std::uint32_t, std::string> texts;
    std::string TextAt(std::uint32_t address) const override
    {
        auto it = texts.find(address);
        // An address without a text reads as empty. When a text has no zero byte, find gives npos
        // and substr returns the whole of it.
        return it == texts.end() ? std::string() : it->second.substr(0, it->second.find('\0'));
    }
};

TEST(BiosData, OnThe95FamilyTheRomTexts)
{
    // The class key (which Wine has not) and the adapter's key below it.
    support::RegistrySandbox classes(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class");
    // Makes sure the key the sandbox is about to write is the very one the reader looks up;
    // otherwise the chip type below would be missing for the wrong reason.
    ASSERT_EQ(classes / "Display\\0000\\INFO", kDisplayInfoKey);
    classes.SetString("Display\\0000\\INFO", "ChipType", "S3 Trio64V+");
    RomTexts rom;
    rom.texts = {
        {0xC0048, "S3 86C765 Video BIOS. Version 1.03-08\r\nCopyright 1996 S3 Incorporated."},
        {0xC00A8, "IBM VGA 09/12/96"},
        {0xFFFF5, "11/20/97"},
        {0xFE091, "Copyright (C) 1984-97 Award Software\0tail"},
        {0xFE061, "Award Modular BIOS v4.51PG"},
        {0xFEC71, ""},
    };
    clsBiosData bios(VER_PLATFORM_WIN32_WINDOWS, rom);
    EXPECT_EQ(bios.VideoBiosVersion(), "S3 86C765 Video BIOS. Version 1.03-08\r\nChipType: S3 Trio64V+");
    // The date is the 8 characters from the 9th on: "IBM VGA " fills the first 8, leaving
    // "09/12/96".
    EXPECT_EQ(bios.VideoBiosDate(), "09/12/96");
    EXPECT_EQ(bios.SystemBiosDate(), "11/20/97");
    EXPECT_EQ(bios.SystemBiosCopyRight(), "Copyright (C) 1984-97 Award Software");
    EXPECT_EQ(bios.SystemBiosVersion(), "Award Modular BIOS v4.51PG");
    EXPECT_EQ(bios.SystemBiosExtraInfo(), "");

    struct Case {
        const char* text;
        const char* date;
    } dates[] = {
        {"IBM VGA 09/1", "09/1"},  // 12 characters: the 9th to the 12th
        {"IBM VGA ", ""},
        {"IBM VGA 09/12/96 and more", "09/12/96"},
        {"", ""},
    };
    for (const auto& d : dates) {
        // bios was built before this change, yet the new text must show, so it reads through the
        // given area at each call. The area must outlive it. A text of 8 characters or fewer gives
        // an empty date.
        rom.texts[0xC00A8] = d.text;
        EXPECT_EQ(bios.VideoBiosDate(), d.date) << d.text;
    }
}

TEST(BiosData, OnThe95FamilyTheVideoVersionNeedsALineBreakAndEndsWithTheChipType)
{
    RomTexts rom;
    rom.texts[0xC0048] = "Video BIOS 2.1\r\n";
    clsBiosData bios(VER_PLATFORM_WIN32_WINDOWS, rom);
    // No display adapter key: the chip type is empty.
    ASSERT_FALSE(support::KeyExists(HKEY_LOCAL_MACHINE, kDisplayInfoKey));
    // The line break ends the ROM text, so it is kept and the label follows even when there is no
    // chip type to show.
    EXPECT_EQ(bios.VideoBiosVersion(), "Video BIOS 2.1\r\nChipType: ");

    rom.texts[0xC0048] = "Video BIOS 2.1 without a line break";
    try {
        bios.VideoBiosVersion();
        // Reached only if the call returned. An exception of another type would pass the handler
        // and fail the test as well.
        ADD_FAILURE() << "no error";
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

// This program never reads memory at a fixed address: only the 95/98/Me
// platform reads the BIOS area, and this machine's area refuses every read.
TEST(BiosData, OnlyThe95FamilyReadsTheArea)
{
    UntouchableArea area;
    // The value 1, VER_PLATFORM_WIN32_WINDOWS, is the one left out: 0 and 3 are expected to behave
    // like NT's 2 rather than fall through to the ROM.
    for (DWORD platform : {0ul, 2ul, 3ul}) {
        clsBiosData bios(platform, area);
        EXPECT_EQ(bios.SystemBiosCopyRight(), "Unvailable on NT") << platform;
        // The results are ignored, as they depend on the machine's registry; what counts is that
        // the area records no read.
        bios.VideoBiosVersion();
        bios.SystemBiosDate();
    }
    EXPECT_EQ(PlatformId(), static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    try {
        // The real area must raise error 5 instead of returning text, the same number as for a
        // video text without a line break.
        MachineBiosArea().TextAt(0xC0048);
        ADD_FAILURE() << "no error";
    } catch (const foundation::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    // Built without arguments, the object must also take the NT path, in line with the platform
    // checked above.
    EXPECT_EQ(clsBiosData().SystemBiosCopyRight(), "Unvailable on NT");
}

TEST(BiosData, TrimAtNull)
{
    // The cut falls at the first NUL, so a leading one gives an empty text and a text without one
    // stays whole.
    EXPECT_EQ(TrimAtNull(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(TrimAtNull(std::string("\0x", 2)), "");
}

}  // namespace
