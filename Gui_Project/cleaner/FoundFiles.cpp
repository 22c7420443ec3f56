/*
 * Keeps the records of found files and lets a virtual list view draw its rows straight from them
 * through TextOf. Adding, sorting and clearing change the records first and then tell the view the
 * new count. While sorting is off, a time limit can hold that telling back, so a shown view may
 * lag behind the records.
 */
#include "cleaner/FoundFiles.h"

#include <windows.h>

#include <algorithm>

#include "cleaner/VeskLibrary.h"
#include "foundation/Handlers.h"
#include "ui/VirtualListView.h"

namespace cleaner {
namespace {

// The most time between two tellings of a shown list.
constexpr unsigned long long kShowInterval = 500;

const std::string& SortText(const FoundFile& file, SortKey key)
{
    // Sizes compare as text, so "10.00 KB " sorts before "9.00 KB ".
    return key == SortKey::Size ? file.sizeText : file.name;
}

}  // namespace

FoundFileList::FoundFileList(ui::VirtualListView& view) : view_(view)
{
    // The callback holds this object's address, so the object must stay in place while the view
    // can call it.
    view_.SetRowText([this](int row, int column) { return TextOf(row, column); });
}

std::string FoundFileList::TextOf(int row, int column) const
{
    const FoundFile& file = files_.at(static_cast<std::size_t>(row));
    switch (column) {
    case 0: return file.name;
    case 1: return file.folder;
    case 2: return file.sizeText;
    default: return {};
    }
}

void FoundFileList::Add(FoundFile file)
{
    files_.push_back(std::move(file));
    // Each file added while sorting is on sorts all the records again.
    if (sorted_)
        SortRecords();
    else
        ShowPending();
}

void FoundFileList::ShowPending()
{
    if (view_.Count() == Count())
        return;
    // Telling a hidden or windowless list costs nothing.
    const bool shown = view_.Hwnd() && view_.Visible();
    if (shown && ::GetTickCount64() - lastShown_ < kShowInterval)
        return;
    ShowAll();
}

void FoundFileList::ShowView()
{
    view_.SetVisible(true);
    ShowAll();
}

void FoundFileList::ShowAll()
{
    view_.SetCount(Count());
    view_.Refresh();
    lastShown_ = ::GetTickCount64();
}

void FoundFileList::Clear()
{
    files_.clear();
    view_.SetCount(0);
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

void FoundFileList::ColumnClick(int column)
{
    // From the initial ascending order, a first click on Size sorts descending and a next click on
    // File Name ascending.
    if (column == 0 || column == 2)
        SetOrder(column == 0 ? SortKey::FileName : SortKey::Size, !ascending_);
}

void FoundFileList::SortRecords()
{
    std::stable_sort(files_.begin(), files_.end(), [this](const FoundFile& a, const FoundFile& b) {
        int c = ::lstrcmpiA(SortText(a, key_).c_str(), SortText(b, key_).c_str());
        // Both directions need a strict comparison: std::stable_sort requires that equal texts
        // never count as before each other.
        return ascending_ ? c < 0 : c > 0;
    });
    ShowAll();
}

}  // namespace cleaner
