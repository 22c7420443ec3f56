/*
 * Turns a list of drives into a column of check boxes, and later tells from those boxes which
 * drives a search may walk. SetUpDriveBoxes first makes the missing boxes in index order, since
 * each takes its place from the one before, then captions and tags them by drive type. The tag is
 * what ties a box to its drive: DriveOfBox reads it back and SearchesDrive compares it.
 */
#include "cleaner/DriveBoxes.h"

#include "foundation/Handlers.h"

namespace cleaner {
namespace {

constexpr int kDesignBoxes = 2;

std::string PathOf(const foundation::Drive& drive)
{
    return std::string(1, drive.DriveLetter) + ":";
}

void MakeBoxBelow(ui::ControlArray<ui::CheckBox>& boxes, int index)
{
    const ui::CheckBox& design = boxes(0);
    const ui::CheckBox& above = boxes(index - 1);
    ui::CheckBox& box = boxes.Load(index, {above.Left(), above.Top() + above.Height(), design.Width(), design.Height()});
    box.SetVisible(false);
    box.SetFont(design.Font());
    box.SetForeColor(design.ForeColor());
    box.SetBackColor(design.BackColor());
}

}  // namespace

DriveBoxLayout SetUpDriveBoxes(ui::ControlArray<ui::CheckBox>& boxes, const std::vector<foundation::Drive>& drives)
{
    const int n = static_cast<int>(drives.size());
    for (int k = kDesignBoxes; k < n; ++k)
        foundation::IgnoringErrors([&] { MakeBoxBelow(boxes, k); });

    DriveBoxLayout layout;
    for (int k = 0; k < n; ++k) {
        foundation::IgnoringErrors([&] {
            const foundation::Drive& drive = drives[k];
            ui::CheckBox& box = boxes(k);
            const std::string p = PathOf(drive);
            switch (drive.DriveType) {
            case foundation::kDriveRemovable:
                box.SetCaption(p + " Drive " + "(Removeable Drive)");
                ++layout.driveCheckCount;
                // An index plus one, not a count: with C: fixed, D: a CD-ROM and E: fixed it ends
                // at 3, while driveCheckCount ends at 2.
                layout.savedDriveBoxes = k + 1;
                break;
            case foundation::kDriveFixed:
                box.SetCaption(p + " Drive ");
                box.SetValue(ui::CheckBox::kChecked);
                ++layout.driveCheckCount;
                layout.savedDriveBoxes = k + 1;
                box.SetVisible(true);
                break;
            case foundation::kDriveCDRom:
                box.SetCaption("Drive " + p + "(CD-ROM Drive)");
                box.SetValue(ui::CheckBox::kUnchecked);
                break;
            default:
                // Leaves the lambda before the tag is set, so the box still counts as set by no
                // drive.
                return;
            }
            box.SetTag(p);
        });
    }
    for (int k = 0; k < kDesignBoxes; ++k)
        if (boxes.Exists(k) && DriveOfBox(boxes(k)).empty())
            boxes(k).SetVisible(false);
    return layout;
}

std::string DriveOfBox(const ui::CheckBox& box)
{
    return box.Tag();
}

bool SearchesDrive(const ui::CheckBox& box, const std::string& drive)
{
    // A box whose top is at 3254 still counts; one at 3255 does not.
    return DriveOfBox(box) == drive && box.Value() != ui::CheckBox::kUnchecked && box.Visible() &&
           box.Top() < kDriveFrameHeight;
}

}  // namespace cleaner
