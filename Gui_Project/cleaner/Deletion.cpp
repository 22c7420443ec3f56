#include "cleaner/Deletion.h"

#include <string>
#include <vector>

#include "cleaner/FoundFiles.h"
#include "foundation/Handlers.h"
#include "foundation/ListedFile.h"
#include "ui/Driver.h"
#include "ui/Label.h"

namespace cleaner {
namespace {

// Deletes one file, through the handle that found it where its walk listed
// it; false when it stays (or is gone already). The system deletes no
// read-only file and opens no folder as a file, so one try tells all. A
// link to a file, or a path that leads through a folder link now, is never
// deleted: it would delete another file than the one listed.
bool DeleteOne(const FoundFile& file, foundation::WalkStarts& starts)
{
    const std::string path = file.Path();
    foundation::ListedFile listed(path, starts, file.walkStart, DELETE);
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
    foundation::WalkStarts starts;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        bool deleted = false;
        foundation::IgnoringErrors([&] { deleted = DeleteOne(*file, starts); });
        ++(deleted ? summary.deleted : summary.skipped);
    }
    foundation::IgnoringErrors(
        [&] { ui::MsgBox(SummaryText(summary), MB_OK | MB_ICONINFORMATION, "History Cleaner", owner); });
    totalLabel.SetCaption("");
    found.Clear();
    return summary;
}

}  // namespace cleaner
