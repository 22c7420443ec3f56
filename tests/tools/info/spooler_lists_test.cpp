// The port and printer lists: on a spooler of the test's making, which lays
// its records out as the real one does (records first, their strings after
// them in the same buffer), and on the prefix's own.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "support/ScriptedDriver.h"
#include "tools/PortList.h"
#include "tools/PrinterList.h"

using namespace tools;

namespace {

// ListPrinterPorts and ListPrinters run here against RecordedSpooler, which turns plain records
// into the buffers that the Windows print calls return. Each function asks twice: first with size
// 0 to learn the bytes needed, then with a buffer of that size. Lay works out that size and fills
// the buffer, and Answer decides whether the call succeeds. The tests compare the list's
// tab-separated lines and returned count, and look at the sizes passed to the spooler.
struct PortRecord {
    std::string name, monitor, description;
    DWORD type;
};

struct PrinterRecord {
    std::string name, server;  // an empty server: none
    DWORD attributes;
};

using Place = std::function<char*(const std::string&)>;

// Lays `records` out in `buffer` as the spooler does, each through `fill`
// (which names a record's strings, and fills its Info when given one); the
// bytes needed.
template <typename Info, typename Record, typename Fill>
DWORD Lay(const std::vector<Record>& records, BYTE* buffer, DWORD size, Fill fill)
{
    // The size is all the records plus each string with its terminating null. One printer named
    // "Label Writer" without a server needs sizeof(Info) + 13 bytes.
    DWORD needed = static_cast<DWORD>(records.size() * sizeof(Info));
    for (const auto& r : records)
        for (const std::string* s : fill(r, nullptr, nullptr))
            needed += static_cast<DWORD>(s->size() + 1);
    // Nothing is written unless everything fits, so a caller never sees half a buffer, but it
    // still learns the size.
    if (!buffer || size < needed)
        return needed;
    // The strings start right behind the last record.
    char* text = reinterpret_cast<char*>(buffer) + records.size() * sizeof(Info);
    // Copies a string with its null, returns where it now stands and moves on for the next one.
    // `text` is captured by reference, so the position carries on from record to record.
    Place place = [&](const std::string& s) {
        char* at = text;
        std::memcpy(at, s.c_str(), s.size() + 1);
        text += s.size() + 1;
        return at;
    };
    // Second pass over the same records. It must place exactly the strings that the first pass
    // counted, or it would write past the size that was checked.
    for (size_t i = 0; i < records.size(); ++i)
        fill(records[i], reinterpret_cast<Info*>(buffer) + i, &place);
    return needed;
}

class RecordedSpooler : public Spooler {
public:
    std::vector<PortRecord> ports;
    std::vector<PrinterRecord> printers;
    // Lets the size query go as usual and makes the call that should deliver the data fail.
    bool secondCallFails = false;
    std::vector<DWORD> sizesAsked;  // the size passed with each call

    // `needed` is set whether or not the call succeeds, because the first call fails by design and
    // exists only to return it.
    BOOL QueryPorts(DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) override
    {
        EXPECT_EQ(level, 2u);
        sizesAsked.push_back(size);
        *needed = Lay<PORT_INFO_2A>(ports, buffer, size, [](const PortRecord& r, PORT_INFO_2A* info, Place* place) {
            // `info` is null while sizes are counted; then the strings are only named and `place`
            // is not used.
            if (info)
                *info = {(*place)(r.name), (*place)(r.monitor), (*place)(r.description), r.type, 0};
            // An empty description is named too and takes one byte for its null, just as it does
            // when placed.
            return std::vector<const std::string*>{&r.name, &r.monitor, &r.description};
        });
        return Answer(buffer, size, *needed, returned, ports.size());
    }

    BOOL QueryPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) override
    {
        EXPECT_EQ(flags, static_cast<DWORD>(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS));
        EXPECT_EQ(level, 4u);
        sizesAsked.push_back(size);
        *needed = Lay<PRINTER_INFO_4A>(printers, buffer, size,
                                       [](const PrinterRecord& r, PRINTER_INFO_4A* info, Place* place) {
                                           if (info)
                                               *info = {(*place)(r.name),
                                                        r.server.empty() ? nullptr : (*place)(r.server),
                                                        r.attributes};
                                           // The server counts only when there is one. That
                                           // matches the filling above, which stores a null
                                           // pointer for an empty server and places nothing.
                                           std::vector<const std::string*> strings{&r.name};
                                           if (!r.server.empty())
                                               strings.push_back(&r.server);
                                           return strings;
                                       });
        return Answer(buffer, size, *needed, returned, printers.size());
    }

private:
    BOOL Answer(BYTE* buffer, DWORD size, DWORD needed, DWORD* returned, size_t count)
    {
        // The current call is already in `sizesAsked`, so a size above 1 means the second call or
        // later. A null buffer fails even when no bytes are needed, which is how the size query is
        // answered.
        if (!buffer || size < needed || (secondCallFails && sizesAsked.size() > 1)) {
            *returned = 0;
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        *returned = static_cast<DWORD>(count);
        return TRUE;
    }
};

std::vector<std::string> Lines(const ui::ListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i)
        lines.push_back(list.List(i));
    return lines;
}

using Lines_ = std::vector<std::string>;

TEST(PortList, ALineForEachReportedPortAndTheCount)
{
    RecordedSpooler spooler;
    // The ports differ in their type bits, and one has no description, to show that its column
    // stays in place.
    spooler.ports = {
        {"COM1:", "Local Port", "Serial port with a long description", PORT_TYPE_WRITE | PORT_TYPE_READ},
        {"LPT1:", "Local Port", "Printer port", PORT_TYPE_READ},
        {"NE00:", "Standard TCP/IP Port", "", PORT_TYPE_NET_ATTACHED | PORT_TYPE_WRITE},
        {"FILE:", "Local Port", "Print to file", PORT_TYPE_READ},
    };
    ui::ListBox list;
    list.AddItem("from before");
    EXPECT_EQ(ListPrinterPorts(list, spooler), 4);
    // The type is a set of bits, shown as its number and then its words. Write is 1 and read is 2,
    // so COM1: gives "3-write read "; network is 8, so NE00: gives 9. The description comes before
    // the type and the monitor last, unlike in the record.
    EXPECT_EQ(Lines(list), (Lines_{
                               "COM1:\tSerial port with a long description\t3-write read \tLocal Port",
                               "LPT1:\tPrinter port\t2-read \tLocal Port",
                               "NE00:\t\t9-write network\tStandard TCP/IP Port",
                               "FILE:\tPrint to file\t2-read \tLocal Port",
                           }));
    for (const auto& line : Lines(list))
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    // First the size, then the bytes the spooler said it needs.
    ASSERT_EQ(spooler.sizesAsked.size(), 2u);
    EXPECT_EQ(spooler.sizesAsked[0], 0u);
    // More than four bare records, because the strings are part of the same buffer.
    EXPECT_GT(spooler.sizesAsked[1], 4 * sizeof(PORT_INFO_2A));
}

TEST(PortList, NoPortsOrAFailedSecondCallLeaveTheListEmpty)
{
    RecordedSpooler none;
    ui::ListBox list;
    // The size query returns 0 bytes, and the function ends there with an empty list.
    EXPECT_EQ(ListPrinterPorts(list, none), 0);
    EXPECT_EQ(none.sizesAsked.size(), 1u);  // nothing needed: no second call
    RecordedSpooler failing;
    failing.ports = {{"COM1:", "Local Port", "Serial", PORT_TYPE_WRITE}};
    failing.secondCallFails = true;
    list.AddItem("from before");
    // The old line is cleared even though the data never arrived, and no message takes its place.
    EXPECT_EQ(ListPrinterPorts(list, failing), 0);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(PrinterList, ServerAndLocalPrintersAndTheirWords)
{
    RecordedSpooler spooler;
    spooler.printers = {
        {"\\\\print01\\Office Laser", "\\\\print01", PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_QUEUED},
        {"Label Writer", "", PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_DEFAULT | PRINTER_ATTRIBUTE_SHARED},
    };
    ui::ListBox list;
    EXPECT_EQ(ListPrinters(list, spooler), 2);
    // Each word is followed by a space, and their order is fixed by the function: "default"
    // precedes "local" although the record names local first. A printer without a server keeps an
    // empty middle column.
    EXPECT_EQ(Lines(list), (Lines_{
                               "\\\\print01\\Office Laser\t\\\\print01\tnet queued ",
                               "Label Writer\t\tdefault local shared ",
                           }));
}

TEST(PrinterList, AFailedSecondCallIsSaidInTheList)
{
    RecordedSpooler spooler;
    spooler.printers = {{"Label Writer", "", PRINTER_ATTRIBUTE_LOCAL}};
    spooler.secondCallFails = true;
    ui::ListBox list;
    EXPECT_EQ(ListPrinters(list, spooler), 0);
    // Unlike the port list, a failure here leaves one line of text in the list, yet the returned
    // count is still 0.
    EXPECT_EQ(Lines(list), Lines_{"Error enumerating printers."});
}

// The prefix: Wine's local ports and no printers.
TEST(SpoolerLists, ThePrefixsPortsAndPrinters)
{
    support::ScriptedDriver driver;
    ui::ListBox ports;
    // Without a spooler argument the list comes from the system's own print spooler.
    int count = ListPrinterPorts(ports);
    EXPECT_GE(count, 1);
    EXPECT_EQ(ports.ListCount(), count);
    Lines_ lines = Lines(ports);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LPT1:\tLocal Port\t1-write \tLocal Monitor"), lines.end());
    for (const auto& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;

    ui::ListBox printers;
    // No printers is not a failure, so the list must be empty rather than hold the error line.
    EXPECT_EQ(ListPrinters(printers), 0);
    EXPECT_EQ(printers.ListCount(), 0);
}

}  // namespace
