// The texts of the information windows, made from records as the system
// calls fill them, under two locales: US English (1,234.5) and German
// (1.234,5).
#include <gtest/gtest.h>

#include <windows.h>

#include "tools/NumberFormat.h"
#include "tools/PortList.h"
#include "tools/PrinterList.h"
#include "tools/ProcessList.h"
#include "tools/SystemTexts.h"

using namespace tools;

namespace {

// Each formatter is handed its locale, so the expected separators do not depend on which of the
// two the machine is set to.
constexpr LCID kUS = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
constexpr LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

// Rounding comes before the test for zero: 0.4 becomes 0 and shows as empty text, while 0.5 goes
// up to 1. Callers that add a unit are then left with the bare unit, as the memory labels below
// show.
TEST(Texts, GroupedNumbersRoundAndShowZeroAsNothing)
{
    struct Case {
        // A double holds whole numbers well past 32 bits exactly, which the case of
        // 24,681,234,567,890 relies on.
        double value;
        LCID locale;
        const char* shown;
    } cases[] = {
        {0, kUS, ""},
        {0.4, kUS, ""},
        {0.5, kUS, "1"},
        {999, kUS, "999"},
        {1000, kUS, "1,000"},
        {1234567, kUS, "1,234,567"},
        {1234567, kGerman, "1.234.567"},
        {4882.8125, kUS, "4,883"},
        {-1234.4, kUS, "-1,234"},
        {24681234567890.0, kUS, "24,681,234,567,890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGrouped(c.value, c.locale), c.shown) << c.value;
}

// The version reads as a decimal number: trailing zeros go, and the point follows the locale.
// Minor 0 leaves "4", minor 10 gives "4.1" and minor 90 gives "4.9", so minor 1 and minor 10 look
// alike. Platform 0 has its own word and no version; a platform past 2 leaves just the two leading
// spaces.
TEST(Texts, WindowsLineByPlatformAndVersion)
{
    struct Case {
        DWORD platform, major, minor, build;
        LCID locale;
        const char* line;
    } cases[] = {
        {0, 4, 0, 950, kUS, "  Unidentified"},
        {1, 4, 0, 950, kUS, "  Windows 95, version 4(950)"},
        {1, 4, 10, 2222, kUS, "  Windows 95, version 4.1(2222)"},
        {1, 4, 90, 3000, kUS, "  Windows 95, version 4.9(3000)"},
        {2, 5, 0, 2195, kUS, "  Windows NT, version 5(2195)"},
        {2, 6, 1, 7601, kUS, "  Windows NT, version 6.1(7601)"},
        {2, 6, 1, 7601, kGerman, "  Windows NT, version 6,1(7601)"},
        {2, 10, 0, 19045, kUS, "  Windows NT, version 10(19045)"},
        {3, 6, 1, 7601, kUS, "  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsLine(c.platform, c.major, c.minor, c.build, c.locale), c.line)
            << c.platform << " " << c.major << "." << c.minor;
}

TEST(Texts, MemoryLabelsInKilobytes)
{
    // Zeroed first, so a field that is not set below counts as 0 and would show as a bare unit.
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    status.dwMemoryLoad = 37;
    status.dwTotalPhys = 8ull << 30;      // 8,388,608 KB
    status.dwAvailPhys = 1536;            // 1.5 KB rounds to 2
    status.dwTotalPageFile = 1023 * 512;  // 511.5 KB rounds to 512
    status.dwAvailPageFile = 0;
    // 2^47 bytes over 2^10 is 2^37, or 137,438,953,472 KB. The shift needs the field to be 64 bits
    // wide.
    status.dwTotalVirtual = 128ull << 40;
    status.dwAvailVirtual = 511;  // under half a kilobyte
    // The load comes first, then total and available for physical memory, page file and virtual
    // memory, in the order of the structure's fields. The two bare " Kbyte" entries are the page
    // file's 0 and the 511 bytes that round down to 0.
    std::array<std::string, 7> expected = {"37 % used",       "8,388,608 Kbyte", "2 Kbyte",  "512 Kbyte",
                                           " Kbyte", "137,438,953,472 Kbyte", " Kbyte"};
    EXPECT_EQ(MemoryLabels(status, kUS), expected);
    // A load of zero is blank as well, with the unit and its leading space kept.
    status.dwMemoryLoad = 0;
    EXPECT_EQ(MemoryLabels(status, kGerman)[0], " % used");
    EXPECT_EQ(MemoryLabels(status, kGerman)[1], "8.388.608 Kbyte");
}

TEST(Texts, DeviceTypesAndTheBrowserVersion)
{
    // The index is the type number, with Removable at 1; GetDriveType counts differently and has
    // it at 2, so its result does not fit here unchanged. The last entry, 6, is one past the known
    // types and gives empty text, as -1 does below.
    const char* names[] = {"Unknown", "Removable", "Fixed", "Remote", "CDRom", "RamDisk", ""};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(DeviceTypeText(type), names[type]) << type;
    EXPECT_EQ(DeviceTypeText(-1), "");
    // The fields after the size are major, minor, build and platform. The platform stays out of
    // the text, and a minor of 0 is kept here, unlike in WindowsLine.
    DLLVERSIONINFO version{sizeof version, 6, 0, 2900, 0};
    EXPECT_EQ(BrowserVersionText(version), "Internet Explorer 6.0.2900");
}

// The bytes are divided by 1024 as whole numbers before formatting, so 1023 bytes give 0 and show
// as a bare "KB". MemoryLabels rounds instead, and puts a space before its unit.
TEST(Texts, MemUsageInWholeKilobytes)
{
    struct Case {
        SIZE_T bytes;
        LCID locale;
        const char* shown;
    } cases[] = {
        {5000000, kUS, "4,882KB"},  // 4882.8 KB: divided whole, not rounded
        {5000000, kGerman, "4.882KB"},
        {1023, kUS, "KB"},
        {0, kUS, "KB"},
        {1024, kUS, "1KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemUsageText(c.bytes, c.locale), c.shown) << c.bytes;
}

// The counters are shown as they are, in bytes and not kilobytes, in the order of the structure's
// fields. A zero counter keeps its line with nothing after the colon and space, and no line break
// follows the last line.
TEST(Texts, MemoryBoxNamesTheProcessAndEveryCounter)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    counters.PageFaultCount = 1234;
    counters.PeakWorkingSetSize = 5000000;
    counters.WorkingSetSize = 4000000;
    counters.QuotaPeakPagedPoolUsage = 120000;
    counters.QuotaPagedPoolUsage = 0;
    counters.QuotaPeakNonPagedPoolUsage = 8000;
    counters.QuotaNonPagedPoolUsage = 999;
    // This value is above the signed 32-bit range and the next is above 4,294,967,296, so a
    // counter narrowed to 32 bits on its way to the text would show up here.
    counters.PagefileUsage = 3000000000ull;
    counters.PeakPagefileUsage = 6000000000ull;
    EXPECT_EQ(MemoryBoxText("notepad.exe", counters, kUS),
              "Process: notepad.exe\r\n\r\n"
              "PageFaultCount: 1,234\r\n"
              "PeakWorkingSetSize: 5,000,000\r\n"
              "WorkingSetSize: 4,000,000\r\n"
              "QuotaPeakPagedPoolUsage: 120,000\r\n"
              "QuotaPagedPoolUsage: \r\n"
              "QuotaPeakNonPagedPoolUsage: 8,000\r\n"
              "QuotaNonPagedPoolUsage: 999\r\n"
              "PagefileUsage: 3,000,000,000\r\n"
              "PeakPagefileUsage: 6,000,000,000");
}

// The type appears as its number, a dash and then a word for each bit set: write 1, read 2,
// redirected 4, network 8, so all four make 15. Each word brings a space after it except
// "network", which is why some expected lines have a space before the tab.
TEST(Texts, PortLines)
{
    // Arrays rather than literals, because the structure's string members point to non-const
    // characters.
    char name[] = "LPT1:", monitor[] = "Local Port", description[] = "Printer port";
    struct Case {
        DWORD type;
        const char* line;
    } cases[] = {
        {PORT_TYPE_READ, "LPT1:\tPrinter port\t2-read \tLocal Port"},
        {PORT_TYPE_WRITE, "LPT1:\tPrinter port\t1-write \tLocal Port"},
        {PORT_TYPE_WRITE | PORT_TYPE_READ | PORT_TYPE_REDIRECTED | PORT_TYPE_NET_ATTACHED,
         "LPT1:\tPrinter port\t15-write read redirected network\tLocal Port"},
        {PORT_TYPE_NET_ATTACHED | PORT_TYPE_READ, "LPT1:\tPrinter port\t10-read network\tLocal Port"},
        {0, "LPT1:\tPrinter port\t0-\tLocal Port"},
    };
    for (const auto& c : cases) {
        PORT_INFO_2A port{name, monitor, description, c.type, 0};
        EXPECT_EQ(PortLine(port), c.line) << c.type;
    }
    // Null texts count as empty, but their tabs stay, so the later columns keep their places in
    // the list.
    PORT_INFO_2A bare{name, nullptr, nullptr, PORT_TYPE_WRITE, 0};
    EXPECT_EQ(PortLine(bare), "LPT1:\t\t1-write \t");
}

// The order of the words is neither that of the flags in a case nor that of their bit values:
// default (4) precedes direct (2), and queued (1) comes sixth. Each word ends in a space, the last
// one too, and a null server leaves its column empty between the two tabs.
TEST(Texts, PrinterLinesWithTheirWordsInTheTablesOrder)
{
    char office[] = "\\\\print01\\Office", server[] = "\\\\print01", local[] = "Label Writer";
    struct Case {
        char* name;
        char* server;
        DWORD attributes;
        const char* line;
    } cases[] = {
        {office, server, PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_QUEUED,
         "\\\\print01\\Office\t\\\\print01\tnet queued "},
        {local, nullptr, PRINTER_ATTRIBUTE_LOCAL, "Label Writer\t\tlocal "},
        {local, nullptr,
         PRINTER_ATTRIBUTE_WORK_OFFLINE | PRINTER_ATTRIBUTE_SHARED | PRINTER_ATTRIBUTE_QUEUED |
             PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI |
             PRINTER_ATTRIBUTE_DIRECT | PRINTER_ATTRIBUTE_DEFAULT,
         "Label Writer\t\tdefault direct bidirectional local net queued shared offline "},
        {local, nullptr, PRINTER_ATTRIBUTE_DEFAULT | PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_SHARED,
         "Label Writer\t\tdefault local shared "},
        {local, nullptr, 0, "Label Writer\t\t"},
    };
    for (const auto& c : cases) {
        PRINTER_INFO_4A printer{c.name, c.server, c.attributes};
        EXPECT_EQ(PrinterLine(printer), c.line) << c.attributes;
    }
}

}  // namespace
