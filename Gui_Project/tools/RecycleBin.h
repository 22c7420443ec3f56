// Counting and emptying the recycle bins, through the shell or through calls
// a test puts in its place.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tools {

// What the recycle-bin window asks of the shell.
class RecycleBinCalls {
public:
    virtual ~RecycleBinCalls() = default;
    // SHQueryRecycleBinA on `root` ("C:\"); false when the bin cannot be
    // queried (the counts are then 0).
    virtual bool Query(const std::string& root, std::int64_t& items, std::int64_t& bytes) = 0;
    // SHEmptyRecycleBinA for every bin, `owner` owning the shell's boxes,
    // flags 0 (the shell asks first); true when the bins were emptied.
    virtual bool EmptyAll(HWND owner) = 0;
};

// The calls in use: the shell's unless a test installed others.
RecycleBinCalls& CurrentRecycleBinCalls();
// The shell's own calls.
RecycleBinCalls& ShellRecycleBinCalls();

// Installs other calls for as long as it lives (tests).
class ScopedRecycleBinCalls {
public:
    explicit ScopedRecycleBinCalls(RecycleBinCalls& calls);
    ~ScopedRecycleBinCalls();
    ScopedRecycleBinCalls(const ScopedRecycleBinCalls&) = delete;
    ScopedRecycleBinCalls& operator=(const ScopedRecycleBinCalls&) = delete;

private:
    RecycleBinCalls* previous_;
};

// The root a bin is queried by: a bare letter (or anything not followed by
// ":\") becomes its first character and ":\"; empty text stays empty.
std::string RecycleBinRoot(const std::string& rootPath);

// The label texts for the totals: the size in megabytes with two decimals
// and the user's decimal sign.
std::string ItemsText(std::int64_t items);
std::string SizeText(std::int64_t bytes);

}  // namespace tools
