/*
 * Asks the spooler twice for its ports, first for the buffer size and then for the records, and
 * turns these into tab-separated list lines. The texts are read through pointers in the records,
 * so the lines are built while the buffer lives.
 */
#include "tools/PortList.h"

#include <cmath>
#include <vector>

#include "foundation/PathHelpers.h"

namespace tools {

std::string PortLine(const PORT_INFO_2A& port)
{
    std::string words;
    const struct {
        DWORD bit;
        const char* word;
    } kWords[] = {{PORT_TYPE_WRITE, "write "}, {PORT_TYPE_READ, "read "}, {PORT_TYPE_REDIRECTED, "redirected "},
                  {PORT_TYPE_NET_ATTACHED, "network"}};
    // The words follow the table's order: type 3 gives "3-write read ", with the trailing space
    // kept.
    for (const auto& w : kWords)
        if (port.fPortType & w.bit)
            words += w.word;
    return foundation::GetStrFromPtrA(port.pPortName) + "\t" + foundation::GetStrFromPtrA(port.pDescription) + "\t" +
           std::to_string(port.fPortType) + "-" + words + "\t" + foundation::GetStrFromPtrA(port.pMonitorName);
}

int ListPrinterPorts(ui::ListBox& list, Spooler& spooler)
{
    list.Clear();
    DWORD needed = 0, returned = 0;
    spooler.QueryPorts(2, nullptr, 0, &needed, &returned);
    // No bytes needed means no ports to read, so the second call is skipped and the list stays
    // empty.
    if (needed == 0)
        return static_cast<int>(returned);
    // Whole records, at least as many bytes as needed: the strings follow
    // the records in the same buffer.
    std::vector<PORT_INFO_2A> records(static_cast<size_t>(std::lround(double(needed) / sizeof(PORT_INFO_2A))) + 1);
    if (!spooler.QueryPorts(2, reinterpret_cast<BYTE*>(records.data()), needed, &needed, &returned))
        return static_cast<int>(returned);
    for (DWORD i = 0; i < returned && i < records.size(); ++i) {
        list.AddItem(PortLine(records[i]));
    }
    return static_cast<int>(returned);
}

}  // namespace tools
