// lomarin's main window: the user profiles of the machine with their
// sizes, and the deletion of the chosen one, in a skinned dialog with a
// painted title band.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/Handles.h"
#include "MessageBoxes.h"
#include "ProfileListView.h"
#include "ProfileService.h"
#include "SkinDialog.h"
#include "StartupChecks.h"
#include "TitleButtons.h"

namespace lomarin {

// What the start-up reaches outside the window. The program uses the
// defaults; tests put in their own.
struct Surroundings {
    std::function<bool()> claimOnlyCopy = ClaimOnlyCopy;
    std::function<DWORD()> version = [] { return ::GetVersion(); };
    std::string profileLibrary = SystemProfileLibrary();
    MessageBoxes* boxes = &SystemMessageBoxes();
};

inline constexpr const char* kMinimizedTitle = "Brindoll User Profiles";

class CLomarinDlg : public CSkinDialog {
public:
    explicit CLomarinDlg(HINSTANCE resources, Surroundings surroundings = {});
    ~CLomarinDlg() override;

    ProfileListView& List() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillProfileList();
    void OnDeleteProfile();
    void OnCancelButton() { End(IDOK); }
    void AddAboutItem();

    void OnLButtonDown(POINT p);
    void OnLButtonUp(POINT p);
    void OnMouseMove(POINT p);
    HBRUSH OnCtlColor(HDC dc, HWND control);
    bool OnSysCommand(WPARAM command);
    bool OnPaint();

    Surroundings surroundings_;
    std::optional<ProfileService> profiles_;
    ProfileListView m_list;
    TitleButtons buttons_;
    HICON m_hIcon;
    foundation::GdiObject m_brushBack;
    foundation::GdiObject m_fontLabel;
};

}  // namespace lomarin
