// The BackupFile: its layout (a golden file that cINIfile still reads), the
// texts it carries whatever they hold, and the sections its reader refuses.
#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "registryscan/BackupFile.h"
#include "support/Files.h"
#include "support/Golden.h"

using namespace registryscan;

namespace {

using Kind = ExactState::Kind;

// The bytes of a REG_SZ value as Windows stores it: UTF-16, low byte first, with the closing NUL.
// "C:\gone" has 7 characters and gives 16 bytes.
std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    // Adding '\0' to the string makes the loop write the terminator too. The braces below build a
    // string of two characters; parentheses would take c as a repeat count.
    for (char c : ascii + '\0')
        bytes += std::string{c, '\0'};
    return bytes;
}

ProblemTexts Registry(const std::string& name, const std::string& path)
{
    return {"-2147483647", name, "C:\\gone\\app.exe", "Application Paths", path, "HKEY_CURRENT_USER"};
}

ProblemTexts File(const std::string& path)
{
    return {"Windows Shortcuts(Drive D:)", "", "D:\\gone.exe -> " + path, "Windows Shortcuts(Drive D:)", path, ""};
}

// One record of each kind a repair writes.
std::vector<BackupRecord> EveryKind()
{
    // The numbers skip 5, so a section's number has to come from its record and not from its place
    // in the list. For the default value the row says "(Default)" while the exact name is empty.
    // Absent and File records carry type 0 and no data.
    const std::string appPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\app.exe";
    return {
        {1, Registry("Path", appPaths), ExactState{Kind::Value, "Path", REG_SZ, Utf16("C:\\gone")}},
        {2, Registry("(Default)", appPaths), ExactState{Kind::Value, "", REG_EXPAND_SZ, Utf16("%gone%\\app.exe")}},
        {3, Registry("(Default)", "Software\\Classes\\.old\\OpenWithList"), ExactState{Kind::Absent, "", 0, ""}},
        {4, Registry("Count", "Software\\Microsoft\\Shared"), ExactState{Kind::Value, "Count", REG_DWORD,
                                                                         std::string("\x02\0\0\0", 4)}},
        {6, File("D:\\Users\\x\\Desktop\\Old Program.lnk"), ExactState{Kind::File, "", 0, ""}},
        {7, File("D:\\Users\\x\\Desktop\\Gone.lnk"), ExactState{Kind::Absent, "", 0, ""}},
    };
}

class BackupFileTest : public ::testing::Test {
protected:
    std::string Write(const std::vector<BackupRecord>& records, const std::string& time = "17/12/2025 11:07:42")
    {
        // Create writes over nothing here, since the path lies in a temporary folder that is new
        // for each test. The records are appended in the order given, which is also the order of
        // the sections.
        BackupFileWriter writer;
        writer.Create(path, time);
        for (const BackupRecord& record : records)
            writer.Append(record);
        writer.Flush();
        writer.Close();
        return path;
    }

    support::TempFolder folder;
    std::string path = folder / "Vennacor BrindollBK100.25.bkp";
};

TEST_F(BackupFileTest, ItsLayoutIsTheProfileFunctionsAndCIniFileReadsIt)
{
    Write(EveryKind());
    // Compared byte by byte, so a change in line ends, key order or the case of the hex digits
    // fails here even if both readers below would still accept it.
    EXPECT_TRUE(support::MatchesGolden(support::GoldenFile("every_kind.bkp"), support::ReadFile(path),
                                       support::Golden::Bytes));

    foundation::cINIfile ini;
    ini.Path(path);
    std::vector<std::string> sections;
    long count = 0;
    ini.EnumerateAllSections(sections, count);
    // Both the order of the sections and the gap at 5 must survive in the file.
    EXPECT_EQ(sections, (std::vector<std::string>{"Backup Info", "Restore: 1", "Restore: 2", "Restore: 3",
                                                  "Restore: 4", "Restore: 6", "Restore: 7"}));
    ini.Section("Backup Info");
    ini.Key("Time");
    EXPECT_EQ(ini.Value(), "17/12/2025 11:07:42");
    ini.Section("Restore: 4");
    std::vector<std::string> keys;
    ini.EnumerateCurrentSection(keys, count);
    // The six texts of the row come first and the three exact keys after them.
    EXPECT_EQ(keys, (std::vector<std::string>{"MainKey", "KeyName", "KeyValue", "Section", "FullKeyPath",
                                              "MainKeyName", "ValueName", "ValueType", "ValueData"}));

    BackupContents read = ReadBackupFile(path);
    EXPECT_EQ(read.time, "17/12/2025 11:07:42");
    EXPECT_TRUE(read.exactRecords);
    // None of these texts holds a control character, so they can be compared directly; the next
    // test has to go through DisplayTexts.
    EXPECT_EQ(read.records, EveryKind());
    EXPECT_TRUE(read.refused.empty());
}

TEST_F(BackupFileTest, TextsOfAnyKindComeBackAndNoneStartsASection)
{
    // Texts that could upset a format made of lines: line ends, section headers, comment and quote
    // signs, outer blanks, control characters and bytes above 0x7F. The explicit length 10 keeps
    // the NUL and what follows it; a plain literal would end after "nul".
    const std::string texts[] = {
        "line\r\nbreak", "line\nfeed", "cr\ronly", "a=b", "=", "[Restore: 99]", "[", ";comment", "\"quoted\"",
        "  leading blanks", "trailing blanks  ", "\ttab", std::string("nul\0inside", 10), "\x01\x1f\x7f",
        "caf\xe9 \xff", "",
    };
    std::vector<BackupRecord> records;
    int n = 0;
    for (const std::string& text : texts) {
        // The same text serves as value name and as data, so both exact keys are tried with it.
        BackupRecord record{++n, {}, ExactState{Kind::Value, text, REG_BINARY, text}};
        // An empty value name has to appear as "(Default)" in the row, because a section whose
        // ValueName does not match its KeyName is refused.
        record.texts = {"-2147483646", text.empty() ? "(Default)" : text, text, text, "Software\\x", text};
        records.push_back(record);
    }
    Write(records, "time [with] = ; \"signs\"\r\n[x]");

    BackupContents read = ReadBackupFile(path);
    ASSERT_EQ(read.records.size(), records.size());
    EXPECT_TRUE(read.refused.empty());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // The six display texts may come back changed, but only in the way DisplayTexts changes
        // them. The exact name and data must come back unchanged.
        EXPECT_EQ(read.records[i].texts, DisplayTexts(records[i].texts));
        EXPECT_EQ(read.records[i].exact, records[i].exact);
    }
    // The CR and the LF each became a blank, so "[x]" stays on the Time line and starts no
    // section.
    EXPECT_EQ(read.time, "time [with] = ; \"signs\"  [x]");

    foundation::cINIfile ini;
    ini.Path(path);
    std::vector<std::string> sections;
    long count = 0;
    ini.EnumerateAllSections(sections, count);
    // One section for each of the 16 texts and one for "Backup Info" make 17. A text such as
    // "[Restore: 99]" that reached a line of its own would raise the count.
    EXPECT_EQ(count, static_cast<long>(records.size()) + 1);
}

struct Refusal {
    // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string section;  // follows "[Backup Info]" with Format=2, or stands alone for an old backup
    bool exactFile;
    std::string reason;   // empty: read
};

// A whole set of the six keys for a registry value; the cases below leave out, repeat or extend
// its lines.
const std::string kSix =
    "MainKey=-2147483647\r\nKeyName=Path\r\nKeyValue=C:\\x\r\nSection=S\r\nFullKeyPath=Software\\x\r\n"
    "MainKeyName=HKEY_CURRENT_USER\r\n";
// 50617468 is "Path" in hex, one byte a character, and so matches the KeyName in kSix. Type 1 is
// REG_SZ, and 4300 is the letter C in UTF-16 without a closing NUL.
const std::string kExact = "ValueName=50617468\r\nValueType=1\r\nValueData=4300\r\n";
// It has no KeyValue line: an old backup's section for a file is read without one, while the same
// gap in a registry value's section is refused.
const std::string kSixOfAFile = "MainKey=Shortcuts\r\nKeyName=\r\nSection=Shortcuts\r\nFullKeyPath=C:\\a.lnk\r\n"
                                "MainKeyName=HKEY_CURRENT_USER\r\n";

// The six keys without the line of `key`.
std::string SixWithout(const std::string& six, const std::string& key)
{
    // Finds the first match, so the order of the lines matters: "KeyName=" also occurs inside
    // "MainKeyName=", but the KeyName line stands before it. The cut runs through the line's CR
    // and LF, and the key must be present.
    std::size_t at = six.find(key + "=");
    return six.substr(0, at) + six.substr(six.find("\r\n", at) + 2);
}

// googletest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, AWholeSectionIsReadAndAnyOtherRefused)
{
    const Refusal& c = GetParam();
    // Section 9 is made whole for the kind of file under test, with exact keys only where Format=2
    // stands. Being last, it shows that a refused section does not take the following one with it.
    std::string text = (c.exactFile ? "[Backup Info]\r\nTime=t\r\nFormat=2\r\n" : "[Backup Info]\r\nTime=t\r\n") +
                       c.section + "[Restore: 9]\r\n" + kSix + (c.exactFile ? kExact : "");
    BackupContents read = ParseBackup(text);
    // The section after the one under test is always read, alone.
    ASSERT_FALSE(read.records.empty());
    EXPECT_EQ(read.records.back().number, 9);
    if (c.reason.empty()) {
        // The section under test and section 9.
        EXPECT_EQ(read.records.size(), 2u);
        EXPECT_TRUE(read.refused.empty());
    } else {
        EXPECT_EQ(read.records.size(), 1u);
        ASSERT_EQ(read.refused.size(), 1u);
        EXPECT_EQ(read.refused[0].reason, c.reason);
    }
}

// Each refused case departs from a whole section in one way. AKeyMissing starts at the first
// "KeyName" and so drops the MainKey line. OddHex has the three digits 430, and NoHex ends in a G.
// TypeTooLarge is 4294967296, one more than 32 bits can hold. In NameNotTheRowsName the hex reads
// "Pati" where the row says "Path".
INSTANTIATE_TEST_SUITE_P(
    Sections, RefusalTest,
    ::testing::Values(
        Refusal{"Whole", "[Restore: 1]\r\n" + kSix + kExact, true, ""},
        Refusal{"KeysInAnyCaseAndOrder",
                "[restore: 1]\r\nvaluedata=4300\r\n" + kSix + "VALUENAME=50617468\r\nValueType=1\r\n", true, ""},
        Refusal{"UnknownKeysAndCommentsPassedOver", "[Restore: 1]\r\n;note\r\nOther=1\r\n" + kSix + kExact, true, ""},
        Refusal{"OldSixKeys", "[Restore: 1]\r\n" + kSix, false, ""},
        Refusal{"OldWithoutSection", "[Restore: 1]\r\n" + SixWithout(kSix, "Section"), false, ""},
        Refusal{"OldWithoutMainKeyName", "[Restore: 1]\r\n" + SixWithout(kSix, "MainKeyName"), false, ""},
        Refusal{"OldFileWithoutKeyValue", "[Restore: 1]\r\n" + kSixOfAFile, false, ""},
        Refusal{"OldWithoutMainKey", "[Restore: 1]\r\n" + SixWithout(kSix, "MainKey"), false,
                "its MainKey is missing"},
        Refusal{"OldWithoutKeyName", "[Restore: 1]\r\n" + SixWithout(kSix, "KeyName"), false,
                "its KeyName is missing"},
        Refusal{"OldWithoutFullKeyPath", "[Restore: 1]\r\n" + SixWithout(kSix, "FullKeyPath"), false,
                "its FullKeyPath is missing"},
        Refusal{"OldValueWithoutKeyValue", "[Restore: 1]\r\n" + SixWithout(kSix, "KeyValue"), false,
                "its KeyValue is missing"},
        Refusal{"ExactWithoutSection", "[Restore: 1]\r\n" + SixWithout(kSix, "Section") + kExact, true,
                "its six keys are not all there"},
        Refusal{"SixKeysInAnExactFile", "[Restore: 1]\r\n" + kSix, true, "its exact keys are not all there"},
        Refusal{"AKeyMissing", "[Restore: 1]\r\n" + kSix.substr(kSix.find("KeyName")) + kExact, true,
                "its six keys are not all there"},
        Refusal{"AKeyTwice", "[Restore: 1]\r\n" + kSix + "KeyName=Path\r\n" + kExact, true, "a key is there twice"},
        Refusal{"OddHex", "[Restore: 1]\r\n" + kSix + "ValueName=50617468\r\nValueType=1\r\nValueData=430\r\n", true,
                "an exact key is no hex text"},
        Refusal{"NoHex", "[Restore: 1]\r\n" + kSix + "ValueName=5061746G\r\nValueType=1\r\nValueData=\r\n", true,
                "an exact key is no hex text"},
        Refusal{"TypeNoNumber", "[Restore: 1]\r\n" + kSix + "ValueName=50617468\r\nValueType=-1\r\nValueData=\r\n",
                true, "its ValueType is no type"},
        Refusal{"TypeTooLarge",
                "[Restore: 1]\r\n" + kSix + "ValueName=50617468\r\nValueType=4294967296\r\nValueData=\r\n", true,
                "its ValueType is no type"},
        Refusal{"NameNotTheRowsName", "[Restore: 1]\r\n" + kSix + "ValueName=50617469\r\nValueType=1\r\nValueData=\r\n",
                true, "its ValueName is not its KeyName"},
        Refusal{"DataForAnAbsentValue",
                "[Restore: 1]\r\n" + kSix + "ValueName=50617468\r\nValueType=absent\r\nValueData=00\r\n", true,
                "data recorded for no value"},
        Refusal{"AFileForAValue", "[Restore: 1]\r\n" + kSix + "ValueName=50617468\r\nValueType=file\r\nValueData=\r\n",
                true, "a file recorded for a registry value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupReader, AFileIsOfOneKindWithOrWithoutItsFormatKey)
{
    // A section of six keys among sections with exact keys was cut short.
    BackupContents read =
        ParseBackup("[Backup Info]\r\nTime=t\r\n[Restore: 1]\r\n" + kSix + "[Restore: 2]\r\n" + kSix + kExact);
    // There is no Format key here; the exact keys of section 2 are enough to make this an exact
    // file, and section 1 is then held to the same rule.
    EXPECT_TRUE(read.exactRecords);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].number, 2);
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].name, "Restore: 1");
}

TEST(BackupReader, ASectionCutShortIsRefusedAndTheWholeOnesRead)
{
    std::string whole = "[Backup Info]\r\nTime=t\r\nFormat=2\r\n[Restore: 1]\r\n" + kSix + kExact;
    // The first cut takes only the last LF: all four digits of 4300 are there, yet the line has no
    // proper end and the section is refused. The second leaves "ValueData=430". The third leaves
    // only the first five characters of kExact, "Value".
    for (std::size_t cut : {whole.size() - 1, whole.size() - 3, whole.size() - kExact.size() + 5}) {
        SCOPED_TRACE(cut);
        BackupContents read = ParseBackup(whole.substr(0, cut));
        EXPECT_TRUE(read.records.empty());
        EXPECT_EQ(read.refused.size(), 1u);
    }
    // Cut inside the header of a section that was never written: the one before stands.
    BackupContents read = ParseBackup(whole + "[Resto");
    EXPECT_EQ(read.records.size(), 1u);
    EXPECT_TRUE(read.refused.empty());
}

}  // namespace
