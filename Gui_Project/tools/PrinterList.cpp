/*
 * Lists printers by calling the spooler once for the size and once for the records, then joining
 * the fields of a record with tabs. A failed second call leaves a message line in place of
 * printers.
 */
#include "tools/PrinterList.h"

#include <vector>

#include "foundation/PathHelpers.h"

namespace tools {
namespace {

constexpr DWORD kLocalAndConnections = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;  // 6

}  // namespace

std::string PrinterLine(const PRINTER_INFO_4A& printer)
{
    const struct {
        DWORD bit;
        const char* word;
    } kWords[] = {
        {PRINTER_ATTRIBUTE_DEFAULT, "default "}, {PRINTER_ATTRIBUTE_DIRECT, "direct "},
        {PRINTER_ATTRIBUTE_ENABLE_BIDI, "bidirectional "}, {PRINTER_ATTRIBUTE_LOCAL, "local "},
        {PRINTER_ATTRIBUTE_NETWORK, "net "}, {PRINTER_ATTRIBUTE_QUEUED, "queued "},
        {PRINTER_ATTRIBUTE_SHARED, "shared "}, {PRINTER_ATTRIBUTE_WORK_OFFLINE, "offline "},
    };
    std::string words;
    // Words come in table order whatever the bit values: a shared local printer gives "local
    // shared ", trailing space included.
    for (const auto& w : kWords)
        if (printer.Attributes & w.bit)
            words += w.word;
    return foundation::GetStrFromPtrA(printer.pPrinterName) + "\t" + foundation::GetStrFromPtrA(printer.pServerName) +
           "\t" + words;
}

int ListPrinters(ui::ListBox& list, Spooler& spooler)
{
    list.Clear();
    DWORD needed = 0, returned = 0;
    // The level 4 here and in the second call must match PRINTER_INFO_4A, as it decides the record
    // layout. This call has no buffer and serves only to set `needed`; its result is not looked
    // at.
    spooler.QueryPrinters(kLocalAndConnections, 4, nullptr, 0, &needed, &returned);
    // Whole records, one more than the bytes needed hold: the strings
    // follow the records in the same buffer.
    std::vector<PRINTER_INFO_4A> records(needed / sizeof(PRINTER_INFO_4A) + 1);
    if (!spooler.QueryPrinters(kLocalAndConnections, 4, reinterpret_cast<BYTE*>(records.data()), needed, &needed,
                              &returned)) {
        list.AddItem("Error enumerating printers.");
        return static_cast<int>(returned);
    }
    // The bound on records.size() keeps the loop inside the buffer whatever count is reported.
    for (DWORD i = 0; i < returned && i < records.size(); ++i) {
        list.AddItem(PrinterLine(records[i]));
    }
    return static_cast<int>(returned);
}

}  // namespace tools
