/*
 * Forwards the two spooler queries straight to the Windows calls, with a null server name that
 * selects the local machine. Buffers, sizes and results pass through untouched, so the caller
 * handles a buffer that is too small.
 */
#include "tools/Spooler.h"

#include <winspool.h>

namespace tools {
namespace {

class Machine final : public Spooler {
public:
    BOOL QueryPorts(DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) override
    {
        return ::EnumPortsA(nullptr, level, buffer, size, needed, returned);
    }
    BOOL QueryPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) override
    {
        return ::EnumPrintersA(flags, nullptr, level, buffer, size, needed, returned);
    }
};

}  // namespace

Spooler& MachineSpooler()
{
    static Machine machine;
    return machine;
}

}  // namespace tools
