// The found-files list: its rows are its records, through sorting too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaner/FileSize.h"
#include "cleaner/FoundFiles.h"
#include "foundation/Error.h"
#include "ui/VirtualListView.h"

using namespace cleaner;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads the three columns back through the view alone, so a comparison with the list's records
// checks the link between the two.
Rows RowsOf(const ui::VirtualListView& view)
{
    Rows rows;
    for (int i = 0; i < view.Count(); ++i)
        rows.push_back({view.Text(i), view.SubItem(i, 1), view.SubItem(i, 2)});
    return rows;
}

// The size text is made from the size, with "." as the decimal mark: 2000 / 1024 = 1.953 gives
// "1.95 KB ", while 999, below 1024, stays in bytes.
FoundFile File(const char* name, std::uint64_t size, const char* folder = "C:\\T\\")
{
    return {name, folder, size, FormatFileSize(size, ".")};
}

TEST(FoundFiles, RowsShowTheRecordsInTheOrderChosen)
{
    // The view is declared first, so it outlives the list that fills it.
    ui::VirtualListView view;
    FoundFileList list(view);
    list.Add(File("b.tmp", 2000));
    list.Add(File("A.tmp", 999, "D:\\"));
    list.Add(File("c.TMP", 1536));
    // Unsorted, rows stay in the order added.
    EXPECT_EQ(RowsOf(view), (Rows{{"b.tmp", "C:\\T\\", "1.95 KB "}, {"A.tmp", "D:\\", "999 Bytes "},
                                  {"c.TMP", "C:\\T\\", "1.50 KB "}}));

    struct Case {
        SortKey key;
        bool ascending;
        std::vector<std::string> names;
    } cases[] = {
        {SortKey::FileName, true, {"A.tmp", "b.tmp", "c.TMP"}},
        {SortKey::FileName, false, {"c.TMP", "b.tmp", "A.tmp"}},
        // Sizes sort by their texts: "1.50 KB " < "1.95 KB " < "999 Bytes ".
        {SortKey::Size, true, {"c.TMP", "b.tmp", "A.tmp"}},
        {SortKey::Size, false, {"A.tmp", "b.tmp", "c.TMP"}},
    };
    // Each SetOrder below must reorder the rows already present, as nothing is added between the
    // cases.
    list.SetSorted(true);
    for (const auto& c : cases) {
        list.SetOrder(c.key, c.ascending);
        // Names are gathered from both sides: a sort that moved only the rows or only the records
        // would fail one of the comparisons.
        std::vector<std::string> shown, recorded;
        for (int i = 0; i < list.Count(); ++i) {
            shown.push_back(view.Text(i));
            recorded.push_back(list.At(i).name);
            EXPECT_EQ(view.SubItem(i, 1), list.At(i).folder);
            EXPECT_EQ(view.SubItem(i, 2), list.At(i).sizeText);
        }
        EXPECT_EQ(shown, c.names);
        EXPECT_EQ(recorded, c.names);
    }
    // While sorted, a file added takes its place.
    list.SetOrder(SortKey::FileName, true);
    // Names compare without regard to case: "b.tmp" comes before "B0.tmp" because "." (0x2E) is
    // below "0" (0x30), whereas by plain bytes "B" would come first.
    list.Add(File("B0.tmp", 1));
    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view.Text(1), "b.tmp");
    EXPECT_EQ(view.Text(2), "B0.tmp");
    EXPECT_EQ(list.At(2).Path(), "C:\\T\\B0.tmp");
    // Four rows have indexes 0 to 3, so the count itself is already out of range.
    EXPECT_THROW(view.Text(4), foundation::Error);

    list.Clear();
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
