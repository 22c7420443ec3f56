/*
 * Turns the file dialog's answer or a shell drop into list rows. Both routes end in AddUnlisted,
 * which checks the paths against the rows already there and keys a new row with its file's place
 * at that moment. The dialog route first splits its one packed string in DialogPaths.
 */
#include "tools/FileList.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <unordered_set>

#include "foundation/Handlers.h"
#include "foundation/ListedFile.h"
#include "foundation/PathHelpers.h"
#include "ui/BulkFill.h"
#include "ui/Driver.h"
#include "ui/ErrorBoxes.h"

namespace tools {
namespace {

// Adds the paths in order; at the first one already listed shows `duplicate`
// and stops (the rows before it stay added).
void AddUnlisted(ui::ListView& list, const std::vector<std::string>& paths, const char* duplicate)
{
    std::unordered_set<std::string> listed;
    for (int row = 0; row < list.Count(); ++row)
        listed.insert(list.Text(row));
    bool found = false;
    {
        ui::BulkFill filling(list);
        for (const std::string& path : paths) {
            // The insert both tests and records the path, so a path repeated within the same batch
            // stops the adding just like one already in a row.
            if (!listed.insert(path).second) {
                found = true;
                break;
            }
            list.SetKey(list.Add(path), foundation::FilePlace(path));
        }
    }
    if (found)
        ui::MsgBox(duplicate, MB_ICONINFORMATION, "Select File");
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool TakenExactly(const std::string& row)
{
    return row.find('?') == std::string::npos;
}

std::vector<std::string> DialogPaths(const std::string& fileName)
{
    std::string rest = fileName + std::string(2, '\0');
    std::vector<std::string> pieces;
    for (;;) {
        std::string piece = foundation::GetNextToken(rest, '\0');
        if (piece.empty())
            break;
        pieces.push_back(Lower(std::move(piece)));
    }
    if (pieces.size() <= 1)
        return pieces;
    std::vector<std::string> paths;
    // The first piece is the folder, so names start at 1: "C:\Docs", "A.txt", "B.txt" gives
    // "c:\docs\a.txt" and "c:\docs\b.txt".
    for (size_t i = 1; i < pieces.size(); ++i)
        paths.push_back(pieces[0] + "\\" + pieces[i]);
    return paths;
}

void AddFromDialog(ui::ListView& list, ui::CommonDialog& dialog)
{
    foundation::IgnoringErrors([&] {
        // Makes a cancel raise an error, which leaves the lambda before AddUnlisted and is
        // swallowed by IgnoringErrors.
        dialog.CancelError = true;
        dialog.MaxFileSize = 4096;
        dialog.FileName = "";
        dialog.Filter = "All Files|*.*";
        // The Explorer style separates several names by NUL, which is what DialogPaths splits on.
        dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
        dialog.ShowOpen();
        AddUnlisted(list, DialogPaths(dialog.FileName), "Selected File is already Existing");
    });
}

void AddDropped(ui::ListView& list, const std::vector<std::string>& paths)
{
    ui::ShowingErrorBox([&] { AddUnlisted(list, paths, "This File is already Existing"); });
}

}  // namespace tools
