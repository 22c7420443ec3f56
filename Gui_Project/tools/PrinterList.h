// The printers of the network window (local printers and printer
// connections): one line per printer, its fields separated by TAB
// characters.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>

#include "tools/Spooler.h"
#include "ui/ListBox.h"

namespace tools {

// The printer name, the server name ("" for a local printer) and the words
// of its attribute bits, in the order "default ", "direct ",
// "bidirectional ", "local ", "net ", "queued ", "shared ", "offline ".
std::string PrinterLine(const PRINTER_INFO_4A& printer);

// Empties `list`, adds a line for each printer the spooler reports (or
// "Error enumerating printers." when the second call fails) and returns the
// count the spooler reports.
int ListPrinters(ui::ListBox& list, Spooler& spooler = MachineSpooler());

}  // namespace tools
