// The print spooler's two lists as the network window asks for them: the
// machine's own (MachineSpooler), or a test's stand-in.
#pragma once

#include <windows.h>

namespace tools {

class Spooler {
public:
    virtual ~Spooler() = default;
    // EnumPortsA and EnumPrintersA for the local machine (no server name).
    virtual BOOL QueryPorts(DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) = 0;
    virtual BOOL QueryPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                              DWORD* returned) = 0;
};

Spooler& MachineSpooler();

}  // namespace tools
