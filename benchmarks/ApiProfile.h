// A profile of where a benchmark's time goes, by system call: while an
// ApiProfile lives, the program's calls of a fixed list of system functions
// (registry, files, drives, the message queue, painting, windows, the tray,
// resources, the shell link's Load and GetPath) are counted and timed. It works by pointing the
// program's own import table (and the shell link's method table) at timing
// stand-ins, so it sees the calls our code makes, not those the system makes
// inside them, and costs a clock read per call. Time spent in no listed call
// (our own code and unlisted functions) is shown as one entry of its own.
#pragma once

#include <cstdio>

namespace bench {

class ApiProfile {
public:
    ApiProfile();
    ~ApiProfile();
    ApiProfile(const ApiProfile&) = delete;
    ApiProfile& operator=(const ApiProfile&) = delete;

    // Counts from zero again and starts the wall clock.
    void Reset();
    // The `top` entries of most self time since the last Reset (time inside
    // a listed call that itself made another listed call counts for the
    // inner one), with their calls and the share of the wall time.
    void Print(std::FILE* out, const char* title, int top) const;
};

}  // namespace bench
