#include "cleaner/FoundFiles.h"

#include <windows.h>

#include <algorithm>

#include "cleaner/VeskLibrary.h"
#include "foundation/Handlers.h"
#include "ui/ListView.h"

namespace cleaner {
namespace {

const std::string& SortText(const FoundFile& file, SortKey key)
{
    return key == SortKey::Size ? file.sizeText : file.name;
}

}  // namespace

std::vector<std::string> FoundFileList::RowOf(const FoundFile& file)
{
    return {file.name, file.folder, file.sizeText};
}

void FoundFileList::Add(FoundFile file)
{
    files_.push_back(std::move(file));
    view_.AddRow(RowOf(files_.back()));
    if (sorted_)
        SortRecords();
}

void FoundFileList::Clear()
{
    files_.clear();
    view_.Clear();
}

void FoundFileList::EmptyThrough(const VeskLibrary& vesk)
{
    if (HWND window = view_.Hwnd())
        foundation::IgnoringErrors([&] { vesk.removethis(window); });
    Clear();
}

void FoundFileList::SetSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted_)
        SortRecords();
}

void FoundFileList::SetOrder(SortKey key, bool ascending)
{
    key_ = key;
    ascending_ = ascending;
    if (sorted_)
        SortRecords();
}

void FoundFileList::SortRecords()
{
    std::stable_sort(files_.begin(), files_.end(), [this](const FoundFile& a, const FoundFile& b) {
        int c = ::lstrcmpiA(SortText(a, key_).c_str(), SortText(b, key_).c_str());
        return ascending_ ? c < 0 : c > 0;
    });
    ShowAll();
}

void FoundFileList::ShowAll()
{
    view_.Clear();
    for (const FoundFile& file : files_)
        view_.AddRow(RowOf(file));
}

}  // namespace cleaner
