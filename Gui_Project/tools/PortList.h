// The printer ports of the network window: one line per port, its fields
// separated by TAB characters.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>

#include "tools/Spooler.h"
#include "ui/ListBox.h"

namespace tools {

// The port name, the description, the port type as its number, "-" and the
// words of its bits ("write " 1, "read " 2, "redirected " 4, "network" 8,
// in that order), and the monitor name.
std::string PortLine(const PORT_INFO_2A& port);

// Empties `list`, adds a line for each port the spooler reports and returns
// the count the spooler reports; when the second call fails the list stays
// empty. It has no error handling of its own.
int ListPrinterPorts(ui::ListBox& list, Spooler& spooler = MachineSpooler());

}  // namespace tools
