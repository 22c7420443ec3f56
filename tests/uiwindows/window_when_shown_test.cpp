// A view whose window waits until it is first shown: until then it keeps its
// state only (a control loaded into it included); shown, it gets its window
// and its controls' windows with that state, lying where a window made with
// the others would lie: over the windows of the controls after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/WindowPixels.h"
#include "ui/CheckBox.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

namespace {

constexpr COLORREF kFirst = RGB(40, 40, 40);
constexpr COLORREF kSecond = RGB(0, 128, 0);

// Two views in one place over a list box; the second waits to be shown.
class FrmViews : public ui::Form {
public:
    FrmViews() : Form("frmviews", 6000, 4500)
    {
        SetShowInTaskbar(false);
        fraFirst.SetBackColor(kFirst);
        fraSecond.SetBackColor(kSecond);
        fraSecond.SetVisible(false);
        fraSecond.MakeWindowWhenShown();
    }
    ui::Frame fraFirst{this, "fraFirst", {150, 150, 3000, 3000}};    // 10,10; 200 x 200
    ui::Frame fraSecond{this, "fraSecond", {150, 150, 3000, 3000}};
    ui::ControlArray<ui::CheckBox> Check1{&fraSecond, "Check1"};
    ui::ListBox List1{this, "List1", {150, 150, 3000, 3000}};
};

std::string WindowText(HWND window)
{
    char text[64] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST(WindowWhenShown, AViewGetsItsWindowsWhenFirstShownInItsPlaceAmongTheOthers)
{
    FrmViews form;
    form.Show();
    ASSERT_TRUE(form.fraFirst.Hwnd() && form.List1.Hwnd());
    EXPECT_EQ(form.fraSecond.Hwnd(), nullptr);
    EXPECT_EQ(support::WindowPixels(form.Hwnd()).At(150, 150), kFirst);

    ui::CheckBox& box = form.Check1.Load(0, {150, 150, 1500, 255});
    box.SetCaption("Kept");
    box.SetValue(ui::CheckBox::kChecked);
    EXPECT_EQ(box.Hwnd(), nullptr);
    form.fraFirst.SetVisible(false);
    EXPECT_EQ(support::WindowPixels(form.Hwnd()).At(150, 150), RGB(255, 255, 255));  // the list beneath

    form.fraSecond.SetVisible(true);
    HWND second = form.fraSecond.Hwnd();
    ASSERT_TRUE(second);
    EXPECT_TRUE(::IsWindowVisible(second));
    ASSERT_TRUE(box.Hwnd());
    EXPECT_EQ(::GetParent(box.Hwnd()), second);
    EXPECT_EQ(WindowText(box.Hwnd()), "Kept");
    EXPECT_EQ(::SendMessageA(box.Hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Over the list, which comes after it; beneath the view before it.
    EXPECT_EQ(support::WindowPixels(form.Hwnd()).At(150, 150), kSecond);
    form.fraFirst.SetVisible(true);
    EXPECT_EQ(support::WindowPixels(form.Hwnd()).At(150, 150), kFirst);

    // Hidden and shown again: the same windows.
    form.fraSecond.SetVisible(false);
    form.fraSecond.SetVisible(true);
    EXPECT_EQ(form.fraSecond.Hwnd(), second);
    form.Unload();
}

}  // namespace
