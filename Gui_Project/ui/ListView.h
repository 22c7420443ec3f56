// A list view in report view: columns, rows with sub-items, check marks and
// selection. Many windows keep hidden list views as tables; the rows live
// here, so a table works the same with or without a window handle.
//
// A hidden list view is a table: its window gets the rows when it is shown,
// so filling a hidden table costs no window messages. So does filling a list
// that is not on the screen (its window not shown yet, or its tab not in
// front): its window gets the rows when it comes on the screen.
//
// The window holds the first rows in order: a row added to a list on the
// screen goes into it at once, one row alone; during a BulkFill (see
// ui/BulkFill.h) the rows added wait, and its end puts them all in with the
// window's drawing held.
//
// Rows are counted from 0. Sub-item k (k >= 1) is the text of column k + 1;
// the row's own text is column 1. A row index out of range raises error
// 35600 ("Index out of bounds").
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "ui/Control.h"

namespace ui {

namespace detail {
inline void DestroyImageListFn(HIMAGELIST h) { ::ImageList_Destroy(h); }
}  // namespace detail
using ImageListHandle = foundation::UniqueHandle<foundation::detail::Traits<HIMAGELIST, detail::DestroyImageListFn>>;

enum class Align { Left, Right, Centre };

class ListView : public Control {
public:
    using Control::Control;
    ~ListView() override;

    struct Column {
        std::string text;
        int width = 1440;  // twips
        Align align = Align::Left;
    };
    // Inserts `column` as column `index` of the list view window `list`
    // (the first column is always left-aligned).
    static void InsertColumnInto(HWND list, int index, const Column& column);

    // Columns.
    void AddColumn(std::string text, int width = 1440, Align align = Align::Left);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& GetColumn(int index) const;
    void ClearColumns();

    // Rows.
    int Count() const { return static_cast<int>(rows_.size()); }
    // Adds a row at the end and returns its index.
    int Add(std::string text);
    // Adds a row with its sub-items: {text, sub-item 1, sub-item 2, ...}.
    int AddRow(std::vector<std::string> texts);
    void Remove(int row);
    void Clear();
    const std::string& Text(int row) const;
    void SetText(int row, std::string text);
    // Empty text for a sub-item never set.
    std::string SubItem(int row, int k) const;
    void SetSubItem(int row, int k, std::string text);

    // A row's key, by which it is found again (empty unless set).
    const std::string& Key(int row) const;
    void SetKey(int row, std::string key);
    // The first row with that key, or -1.
    int FindKey(const std::string& key) const;

    // Check marks (shown when Checkboxes() is on; kept either way).
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on);
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);

    // Selection: several rows when MultiSelect() is on, else at most one.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on) { multiSelect_ = on; }
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    // The first selected row, or -1.
    int SelectedIndex() const;

    // A row's text colour; CLR_DEFAULT (the list's own colour) unless set.
    COLORREF ForeColor(int row) const;
    void SetForeColor(int row, COLORREF colour);

    // The list's own colours: its background and its text (CLR_DEFAULT, the
    // system's, unless set).
    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF colour);
    COLORREF ForeColor() const { return textColor_; }
    void SetForeColor(COLORREF colour);

    // The small icons, bitmaps of 16 x 16 pixels by id (a missing one raises
    // error 53), and the one a row shows by its index among them (-1: none).
    const std::vector<int>& SmallIcons() const { return smallIcons_; }
    void SetSmallIcons(std::vector<int> bitmapIds);
    int Icon(int row) const;
    void SetIcon(int row, int index);

    // Scrolls the list so that the row can be seen.
    void EnsureVisible(int row);

    // Sorts the rows by a column (0 = the row text) as text, case-blind.
    void Sort(int column, bool ascending = true);

    // Look.
    bool FullRowSelect() const { return fullRowSelect_; }
    void SetFullRowSelect(bool on);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool on);
    bool HideColumnHeaders() const { return hideHeaders_; }
    void SetHideColumnHeaders(bool on);

    // Events beyond the common ones: a check mark changed by the user, a
    // row clicked, a column header clicked (0-based column).
    std::function<void(int row)> ItemCheck;
    std::function<void(int row)> ItemClick;
    std::function<void(int column)> ColumnClick;

    // Files dropped from the shell (its file-list format) on the list, in
    // the order of the data; only while AcceptFiles() is on. A name the ANSI
    // code page cannot hold exactly comes by its short form, or with "?" for
    // each character it lacks when it has none (foundation::HeldOrShownPath).
    std::function<void(const std::vector<std::string>& paths)> FilesDropped;
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool on);

    // What the user does (window procedure and tests).
    void UserCheck(int row, bool checked);
    void UserDropFiles(const std::vector<std::string>& paths);
    void UserSelect(int row);
    void UserColumnClick(int column);

    void SetVisible(bool visible) override;
    void Shown() override;
    void CreateHandle(HWND parent) override;
    void DestroyHandle() override;
    LRESULT Notify(const NMHDR& header) override;

protected:
    void FillEnded() override;

private:
    struct Row {
        std::vector<std::string> texts;  // [0] is the row text
        std::string key{};
        int icon = -1;
        bool checked = false;
        bool selected = false;
        COLORREF foreColor = CLR_DEFAULT;
    };

    Row& At(int row);
    const Row& At(int row) const;
    // Mirroring to the handle, while the list is on the screen (otherwise
    // the rows wait in rowsPending_ until it is shown or painted).
    bool RowsMirrored();
    // The handle holds this row (rows added during a fill wait).
    bool RowInWindow(int row);
    void MirrorColumns();
    // The handle emptied and given every row, its drawing held.
    void MirrorRows();
    // The handle given the rows it lacks at the end.
    void AppendRows();
    void InsertRow(int row);
    int ImageOf(const Row& r) const;
    UINT StateMask() const;
    UINT StateOf(const Row& r) const;
    void MirrorRow(int row);
    // A row's check mark and selection.
    void MirrorState(int row);
    // One text of a row, or its icon, while the rows are mirrored.
    void MirrorCell(int row, int k);
    void MirrorImage(int row);
    void InsertColumn(int column);
    void MirrorStyle();
    void MirrorColours();
    void MirrorIcons();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    bool checkboxes_ = false;
    bool multiSelect_ = false;
    bool fullRowSelect_ = false;
    bool gridLines_ = false;
    bool hideHeaders_ = false;
    bool acceptFiles_ = false;
    COLORREF backColor_ = CLR_DEFAULT;
    COLORREF textColor_ = CLR_DEFAULT;
    std::vector<int> smallIcons_;
    ImageListHandle imageList_;  // the small icons, made with the window
    bool mirroring_ = false;  // true while state is pushed to the handle
    bool rowsPending_ = false;  // the handle's rows lag behind rows_
    WNDPROC originalProc_ = nullptr;  // the list view's own, behind WindowProc
    int inWindow_ = 0;  // the handle holds rows_[0, inWindow_) unless rowsPending_
};

}  // namespace ui
