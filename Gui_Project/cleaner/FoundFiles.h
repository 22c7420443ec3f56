// The found-files list: one record per file the search found, shown as one
// row of a list view whose rows are the records themselves ("File Name",
// "Directory", "Size"): the view holds no texts of its own, so nothing
// shown can differ from what the deletion acts on, and no row can be
// edited.
//
// A shown list is told of the files found at most every half second (each
// telling redraws it), and of all of them when it is sorted or shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ListedFile.h"

namespace ui {
class VirtualListView;
}

namespace cleaner {

class VeskLibrary;

struct FoundFile {
    std::string name;      // as the folder listing gives it
    std::string folder;    // ending with a backslash
    std::uint64_t size = 0;
    std::string sizeText;  // FormatFileSize(size)
    // Where the walk that found it started, as it began (`folder` begins
    // with its folder). Below it the walk entered no link, and so neither
    // does the deletion; a start that leads elsewhere since leads it
    // nowhere. None: a row no walk listed, which is never deleted.
    std::shared_ptr<const foundation::WalkStart> walkStart = {};

    std::string Path() const { return folder + name; }
};

// The columns a list can be sorted by.
enum class SortKey { FileName, Size };

class FoundFileList {
public:
    // `view` is the window's list view, with its columns; the list gives
    // it its rows.
    explicit FoundFileList(ui::VirtualListView& view);
    FoundFileList(const FoundFileList&) = delete;
    FoundFileList& operator=(const FoundFileList&) = delete;

    ui::VirtualListView& View() const { return view_; }
    // Counts and positions are 32-bit: any number of files is listed.
    int Count() const { return static_cast<int>(files_.size()); }
    const FoundFile& At(int row) const { return files_.at(static_cast<std::size_t>(row)); }
    const std::vector<FoundFile>& Files() const { return files_; }

    // Appends a file at the end (or in its place, while sorting is on).
    void Add(FoundFile file);
    // Tells a shown list of the files added since it was last told, when
    // that is half a second ago.
    void ShowPending();
    // Shows the list view with every file.
    void ShowView();
    // Removes every file.
    void Clear();
    // Empties the list before a search: the list view through vesk's
    // `removethis` when it has a window, then the files whatever vesk did
    // (a list that vesk could not empty is emptied all the same). Errors of
    // vesk are passed over.
    void EmptyThrough(const VeskLibrary& vesk);

    // Sorting, as a list view's: while it is on, the rows stay sorted by
    // the key and direction; switching it on or changing either re-sorts.
    // Texts are compared without regard to case; sizes by their text.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    SortKey Key() const { return key_; }
    bool Ascending() const { return ascending_; }
    void SetOrder(SortKey key, bool ascending);
    // A click on column `column` of the list's header, as the cleaner
    // windows take it: "File Name" (0) and "Size" (2) sort by that column,
    // each click turning the one direction they share; "Directory" does
    // nothing.
    void ColumnClick(int column);

private:
    void SortRecords();
    void ShowAll();
    std::string TextOf(int row, int column) const;

    ui::VirtualListView& view_;
    std::vector<FoundFile> files_;
    bool sorted_ = false;
    SortKey key_ = SortKey::FileName;
    bool ascending_ = true;
    unsigned long long lastShown_ = 0;  // GetTickCount64 when the list was last told
};

}  // namespace cleaner
