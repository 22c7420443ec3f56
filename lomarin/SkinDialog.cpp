/*
 * Ties a dialog template to an object and tiles a bitmap over its background. RunModal and Create
 * pass `this` as the init parameter; Procedure stores it with the window at WM_INITDIALOG and
 * sends later messages to the virtual OnMessage until WM_NCDESTROY. An empty answer from OnMessage
 * leaves the message to the default dialog handling. SetBitmap owns one skin at a time, which
 * EraseBackground reads.
 */
#include "SkinDialog.h"

#include "foundation/Handles.h"

namespace lomarin {

CSkinDialog::CSkinDialog(HINSTANCE resources, int templateId) : resources_(resources), templateId_(templateId) {}

CSkinDialog::~CSkinDialog()
{
    Destroy();
    FreeSkin(true);
}

INT_PTR CSkinDialog::RunModal(HWND parent)
{
    modal_ = true;
    return DialogBoxParamA(resources_, MAKEINTRESOURCEA(templateId_), parent, Procedure,
                           reinterpret_cast<LPARAM>(this));
}

HWND CSkinDialog::Create(HWND parent)
{
    modal_ = false;
    HWND window = CreateDialogParamA(resources_, MAKEINTRESOURCEA(templateId_), parent, Procedure,
                                     reinterpret_cast<LPARAM>(this));
    // OnInitDialog may already have called End. EndDialog does not destroy a modeless window, so
    // that is done here.
    if (ended_) {
        Destroy();
        return nullptr;
    }
    return window;
}

void CSkinDialog::End(INT_PTR result)
{
    ended_ = true;
    result_ = result;
    EndDialog(window_, result);
}

void CSkinDialog::Destroy()
{
    // A modal window is left to EndDialog. window_ becomes null at WM_NCDESTROY, so a second call
    // does nothing.
    if (!modal_ && window_)
        DestroyWindow(window_);
}

INT_PTR CSkinDialog::Reply(LRESULT result)
{
    // The return value of a dialog procedure only says that the message was handled; its real
    // result travels in DWLP_MSGRESULT.
    SetWindowLongPtrA(window_, DWLP_MSGRESULT, result);
    return TRUE;
}

int CSkinDialog::SetBitmap(int id)
{
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(resources_, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    // The old skin goes even when loading failed, which leaves the plain brush and still returns
    // 0; 1 means that the size of a loaded bitmap could not be read.
    FreeSkin(true);
    if (bitmap) {
        m_hSkinBitmap = bitmap;
        BITMAP info;
        if (!GetObjectA(bitmap, sizeof info, &info)) {
            FreeSkin(true);
            return 1;
        }
        m_nSkinWidth = info.bmWidth;
        m_nSkinHeight = info.bmHeight;
    }
    InvalidateRect(window_, nullptr, TRUE);
    return 0;
}

void CSkinDialog::FreeSkin(bool deleteIt)
{
    if (deleteIt && m_hSkinBitmap)
        DeleteObject(m_hSkinBitmap);
    m_hSkinBitmap = nullptr;
    m_nSkinWidth = 0;
    m_nSkinHeight = 0;
}

void CSkinDialog::EraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(window_, &client);
    // What the default erasing does: fill with the dialog's own brush.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(window_, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window_)));
    if (brush)
        FillRect(dc, &client, brush);
    // A width or height of 0 would keep the tiling loops from ever advancing.
    if (!m_hSkinBitmap || m_nSkinWidth <= 0 || m_nSkinHeight <= 0)
        return;

    foundation::MemoryDc canvas(CreateCompatibleDC(dc));
    // Made from dc, since a new memory context holds a monochrome bitmap and would give another of
    // that kind.
    foundation::GdiObject canvasBitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    foundation::MemoryDc picture(CreateCompatibleDC(dc));
    if (!canvas || !canvasBitmap || !picture)
        return;
    {
        // The blocks end both selections before the bitmap and contexts are released, as a bitmap
        // cannot be deleted while selected.
        foundation::SelectedObject canvasSelection(canvas.get(), canvasBitmap.get());
        // Uses the background colour that the WM_CTLCOLORDLG handler may have set in dc above.
        foundation::GdiObject back(CreateSolidBrush(GetBkColor(dc)));
        FillRect(canvas.get(), &client, static_cast<HBRUSH>(back.get()));
        {
            foundation::SelectedObject pictureSelection(picture.get(), m_hSkinBitmap);
            // A client 250 wide and a picture of 100 give tiles at x = 0, 100 and 200; the canvas
            // edge cuts the last. Tiling off screen and copying once avoids flicker.
            for (int y = 0; y < client.bottom; y += m_nSkinHeight)
                for (int x = 0; x < client.right; x += m_nSkinWidth)
                    BitBlt(canvas.get(), x, y, m_nSkinWidth, m_nSkinHeight, picture.get(), 0, 0, SRCCOPY);
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, canvas.get(), 0, 0, SRCCOPY);
    }
}

std::optional<INT_PTR> CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        return Reply(TRUE);
    case WM_SIZE:
        if (m_hSkinBitmap)
            InvalidateRect(window_, nullptr, TRUE);
        return std::nullopt;
    case WM_COMMAND:
        // The framework's OK and Cancel: Enter and Escape end the dialog.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            End(LOWORD(wParam));
            return TRUE;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

INT_PTR CALLBACK CSkinDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CSkinDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CSkinDialog*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        // Set before OnInitDialog, which already works with the window.
        self->window_ = window;
        return self->OnInitDialog();
    }
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored
    // yet.
    if (!self)
        return FALSE;
    std::optional<INT_PTR> handled = self->OnMessage(message, wParam, lParam);
    // Detached only after OnMessage has run, so the handler still has its window; afterwards
    // Destroy finds nothing to destroy.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, DWLP_USER, 0);
        self->window_ = nullptr;
    }
    return handled.value_or(FALSE);
}

}  // namespace lomarin
