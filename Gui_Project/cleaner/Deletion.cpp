#include "cleaner/Deletion.h"

#include <string>
#include <vector>

#include "cleaner/FoundFiles.h"
#include "foundation/FolderLinks.h"
#include "foundation/Handlers.h"
#include "ui/Driver.h"
#include "ui/Label.h"

namespace cleaner {
namespace {

// Deletes one file; false when it stays (or is gone already). The system
// deletes no read-only file, and no folder, so one call tells all. A link
// to a file is never deleted: DeleteFileA would delete the file it leads to.
bool DeleteOne(const std::string& path)
{
    return foundation::TestFileLink(path).Plain() && ::DeleteFileA(path.c_str()) != 0;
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
    // The paths as the records hold them: rows sorted meanwhile change nothing.
    std::vector<std::string> paths;
    for (const FoundFile& file : found.Files())
        paths.push_back(file.Path());
    summary.total = static_cast<int>(paths.size());
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        bool deleted = false;
        foundation::IgnoringErrors([&] { deleted = DeleteOne(*path); });
        ++(deleted ? summary.deleted : summary.skipped);
    }
    foundation::IgnoringErrors(
        [&] { ui::MsgBox(SummaryText(summary), MB_OK | MB_ICONINFORMATION, "History Cleaner", owner); });
    totalLabel.SetCaption("");
    found.Clear();
    return summary;
}

}  // namespace cleaner
