#include "cleaner/Deletion.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cleaner/FoundFiles.h"
#include "foundation/ErrorLog.h"
#include "foundation/Handlers.h"
#include "foundation/ListedFile.h"
#include "ui/Driver.h"
#include "ui/Label.h"

namespace cleaner {
namespace {

// The number a file left because its path leads elsewhere is logged with
// ("Path/File access error").
constexpr std::int32_t kLeadsElsewhere = 75;

// Deletes one file, through the handle that found it where its walk listed
// it; false when it stays (or is gone already). The system deletes no
// read-only file and opens no folder as a file, so one try tells all. A
// link to a file, or a path that leads through a folder link now (its
// walk's start swapped since included), is never deleted: it would delete
// another file than the one listed. Such a file is logged.
bool DeleteOne(const FoundFile& file)
{
    if (!file.walkStart)
        return false;
    const std::string path = file.Path();
    foundation::ListedFile listed(path, *file.walkStart, DELETE);
    if (listed.Elsewhere())
        foundation::LogError(foundation::Error(kLeadsElsewhere,
                                               "Not deleted: " + path + ": not where the search listed it: it leads to " +
                                                   (listed.LeadsTo().empty() ? std::string("a path the code page cannot hold")
                                                                             : listed.LeadsTo())),
                             "DeleteFoundFiles");
    return listed.Listed() && listed.Delete();
}

}  // namespace

std::string SummaryText(const DeletionSummary& summary)
{
    return "Summary:\r\rTotal file(s):\t" + std::to_string(summary.total) + "\r\rDeleted file(s):\t" +
           std::to_string(summary.deleted) + "\r\rSkipped file(s) (Read Only/Sharing Violation):\t" +
           std::to_string(summary.skipped);
}

DeletionSummary DeleteFoundFiles(FoundFileList& found, ui::Label& totalLabel, HWND owner)
{
    DeletionSummary summary;
    // The records as they are now: rows sorted meanwhile change nothing.
    const std::vector<FoundFile> files = found.Files();
    summary.total = static_cast<int>(files.size());
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        bool deleted = false;
        foundation::IgnoringErrors([&] { deleted = DeleteOne(*file); });
        ++(deleted ? summary.deleted : summary.skipped);
    }
    foundation::IgnoringErrors(
        [&] { ui::MsgBox(SummaryText(summary), MB_OK | MB_ICONINFORMATION, "History Cleaner", owner); });
    totalLabel.SetCaption("");
    found.Clear();
    return summary;
}

}  // namespace cleaner
