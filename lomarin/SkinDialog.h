// A dialog with a picture painted behind its controls. The picture is
// tiled from the top-left corner over the client area, composed off-screen
// and copied in one go so that it does not flicker.
#pragma once

#include <windows.h>

#include <optional>

namespace lomarin {

class CSkinDialog {
public:
    CSkinDialog(HINSTANCE resources, int templateId);
    virtual ~CSkinDialog();
    CSkinDialog(const CSkinDialog&) = delete;
    CSkinDialog& operator=(const CSkinDialog&) = delete;

    // Runs the dialog modally; returns the result it ended with.
    INT_PTR RunModal(HWND parent);
    // Creates the dialog without a loop of its own (tests pump its
    // messages); null when it ended during its initialisation.
    HWND Create(HWND parent);

    HWND Window() const { return window_; }
    bool Ended() const { return ended_; }
    INT_PTR Result() const { return result_; }

    // Makes bitmap `id` of the resources the background: 0 when done and
    // also when no bitmap was loaded, 1 when its size cannot be read.
    int SetBitmap(int id);
    // Forgets the picture, deleting it when asked to.
    void FreeSkin(bool deleteIt);

protected:
    HINSTANCE Resources() const { return resources_; }
    // Ends the dialog with `result` (IDOK for the framework's OK, IDCANCEL
    // for its Cancel).
    void End(INT_PTR result);
    // Destroys a dialog made by Create; derived destructors call it so
    // that their handlers are not reached half destroyed.
    void Destroy();

    // The dialog's handling of a message: a value when handled (the
    // dialog procedure's return value), nothing for the default handling.
    virtual std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnInitDialog() { return TRUE; }
    // Sets the message's result for messages whose result is not the
    // dialog procedure's return value.
    INT_PTR Reply(LRESULT result);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void EraseBackground(HDC dc);

    HINSTANCE resources_;
    int templateId_;
    HWND window_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    INT_PTR result_ = 0;

    HBITMAP m_hSkinBitmap = nullptr;
    int m_nSkinWidth = 0;
    int m_nSkinHeight = 0;
};

}  // namespace lomarin
