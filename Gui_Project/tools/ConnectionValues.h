// The TCP/IP values the connection optimizer writes for a kind of
// connection: the receive window and time-to-live of the TCP/IP driver
// (`MSTCP`) and the largest segment and packet of the network transport
// class (`NetTrans`), at their Windows 95/98/Me places (written on the NT
// family too, where the keys are made).
#pragma once

#include <windows.h>

#include <array>

namespace tools {

struct TcpValue {
    const char* keyPath;
    const char* name;
    const char* dialUp;
    const char* broadband;  // cable or DSL
};

inline constexpr std::array<TcpValue, 4> kTcpValues = {{
    {"SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP", "DefaultRcvWindow", "8192", "372300"},
    {"SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP", "DefaultTTL", "128", "128"},
    {"SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans", "MaxMSS", "536", "1460"},
    {"SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans", "MaxMTU", "576", "1500"},
}};

// Writes the four values of the choice as strings under `root` (the
// machine's key, or any open key), in the table's order, making the keys
// when missing. Returns 0 when all four were written, else the code of the
// first write that failed (each failure is logged with `logText`).
LONG WriteConnectionValues(HKEY root, bool dialUp, const char* logText);

// Removes the four values, so that Windows uses its own. True when none of
// them is left.
bool RemoveConnectionValues(HKEY root);

}  // namespace tools
