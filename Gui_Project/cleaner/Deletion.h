// The deletion of the found files: every listed file that is not read-only
// is deleted, a summary box tells the counts, and the list is emptied.
#pragma once

#include <windows.h>

#include <string>

namespace ui {
class Label;
}

namespace cleaner {

class FoundFileList;

struct DeletionSummary {
    int total = 0;
    int deleted = 0;
    int skipped = 0;  // read-only, gone, in use, a link or not to be deleted
};

// Deletes the listed files, from the last row to the first, each by the
// path of its own record and only where its walk listed it: under the final
// path its walk's start had as the walk began, no folder below the start a
// link, the file no link (foundation/ListedFile.h); a file whose path leads
// elsewhere now is skipped and logged ("DeleteFoundFiles"). Shows
// the summary box (owned by `owner`, titled "History Cleaner"), empties
// `totalLabel` and the list. The list keeps its
// rows until the end. The deletion keeps control until its box: no message
// is handled while it runs, so nothing else starts or ends meanwhile.
DeletionSummary DeleteFoundFiles(FoundFileList& found, ui::Label& totalLabel, HWND owner);

// The summary box's text.
std::string SummaryText(const DeletionSummary& summary);

}  // namespace cleaner
