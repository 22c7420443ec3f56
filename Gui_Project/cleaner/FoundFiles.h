// The found-files list: one record per file the search found, shown as one
// row of a list view ("File Name", "Directory", "Size"). The records are
// what the deletion acts on; the rows only show them, and the list writes
// the rows itself, so a row and its record never part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {
class ListView;
}

namespace cleaner {

class VeskLibrary;

struct FoundFile {
    std::string name;      // as the folder listing gives it
    std::string folder;    // ending with a backslash
    std::uint64_t size = 0;
    std::string sizeText;  // FormatFileSize(size)

    std::string Path() const { return folder + name; }
};

// The columns a list can be sorted by.
enum class SortKey { FileName, Size };

class FoundFileList {
public:
    // `view` is the window's list view; its columns are the window's.
    explicit FoundFileList(ui::ListView& view) : view_(view) {}
    FoundFileList(const FoundFileList&) = delete;
    FoundFileList& operator=(const FoundFileList&) = delete;

    ui::ListView& View() const { return view_; }
    // Counts and positions are 32-bit: any number of files is listed.
    int Count() const { return static_cast<int>(files_.size()); }
    const FoundFile& At(int row) const { return files_.at(static_cast<std::size_t>(row)); }
    const std::vector<FoundFile>& Files() const { return files_; }

    // Appends a file at the end (or in its place, while sorting is on).
    void Add(FoundFile file);
    // Removes every record and row.
    void Clear();
    // Empties the list before a search: the list view through vesk's
    // `removethis` when it has a window, then the records and rows
    // whatever vesk did (a list that vesk could not empty is emptied all
    // the same). Errors of vesk are passed over.
    void EmptyThrough(const VeskLibrary& vesk);

    // Sorting, as a list view's: while it is on, the rows stay sorted by
    // the key and direction; switching it on or changing either re-sorts.
    // Texts are compared without regard to case; sizes by their text.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    SortKey Key() const { return key_; }
    bool Ascending() const { return ascending_; }
    void SetOrder(SortKey key, bool ascending);

    // The list's files are being deleted (DeleteFoundFiles): no search and
    // no second deletion starts meanwhile.
    bool Deleting() const { return deleting_; }
    void SetDeleting(bool deleting) { deleting_ = deleting; }

private:
    void SortRecords();
    void ShowAll();
    static std::vector<std::string> RowOf(const FoundFile& file);

    ui::ListView& view_;
    std::vector<FoundFile> files_;
    bool sorted_ = false;
    SortKey key_ = SortKey::FileName;
    bool ascending_ = true;
    bool deleting_ = false;
};

}  // namespace cleaner
