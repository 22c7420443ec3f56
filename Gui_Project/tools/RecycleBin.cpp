/*
 * Reaches the recycle bins through an interface pointer that starts at the shell's implementation
 * and can be swapped for the lifetime of a scoped object. The text helpers are independent of that
 * pointer: they only turn a path into a root and totals into labels.
 */
#include "tools/RecycleBin.h"

#include <shellapi.h>

#include <cstdio>

#include "tools/NumberFormat.h"

namespace tools {
namespace {

class ShellCalls : public RecycleBinCalls {
public:
    bool Query(const std::string& root, std::int64_t& items, std::int64_t& bytes) override
    {
        SHQUERYRBINFO info = {};
        info.cbSize = sizeof info;
        // A null root makes the shell total the bins of all drives, which is what empty text asks
        // for.
        bool queried = SUCCEEDED(SHQueryRecycleBinA(root.empty() ? nullptr : root.c_str(), &info));
        items = queried ? info.i64NumItems : 0;
        bytes = queried ? info.i64Size : 0;
        return queried;
    }

    bool EmptyAll(HWND owner) override { return SUCCEEDED(SHEmptyRecycleBinA(owner, nullptr, 0)); }
};

ShellCalls shellCalls;
RecycleBinCalls* current = &shellCalls;

}  // namespace

RecycleBinCalls& ShellRecycleBinCalls()
{
    return shellCalls;
}

RecycleBinCalls& CurrentRecycleBinCalls()
{
    return *current;
}

// The replaced pointer is kept, not owned, so nested scopes must end in reverse order and the
// installed calls must outlive the scope.
ScopedRecycleBinCalls::ScopedRecycleBinCalls(RecycleBinCalls& calls) : previous_(current)
{
    current = &calls;
}

ScopedRecycleBinCalls::~ScopedRecycleBinCalls()
{
    current = previous_;
}

std::string RecycleBinRoot(const std::string& rootPath)
{
    // "D" becomes "D:\", while "C:\Temp" already has ":\" after its letter and is returned whole.
    if (rootPath.empty() || rootPath.substr(1, 2) == ":\\")
        return rootPath;
    return rootPath.substr(0, 1) + ":\\";
}

std::string ItemsText(std::int64_t items)
{
    return "Items Found in Recycle Bin: " + std::to_string(items);
}

std::string SizeText(std::int64_t bytes)
{
    char megabytes[64];
    // 1572864 bytes give "1.50"; the point is then swapped for the user's sign.
    std::snprintf(megabytes, sizeof megabytes, "%.2f", static_cast<double>(bytes) / 1024.0 / 1024.0);
    std::string text = megabytes;
    text.replace(text.find('.'), 1, DecimalSign());
    return "Size of the Recycle Bin is: " + text + " MB";
}

}  // namespace tools
