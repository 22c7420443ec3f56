// The minimize and close buttons painted in the window's title band: a
// press arms the button it lands on, and a release on the armed button acts.
#pragma once

#include <windows.h>

namespace lomarin {

class TitleButtons {
public:
    enum class Press { Close, Minimize, Drag };
    enum class Release { Nothing, Minimize, Close };

    // The buttons' places in client pixels; right and bottom are outside.
    void SetRectangles(const RECT& close, const RECT& minimize)
    {
        m_rcClose = close;
        m_rcMinimize = minimize;
    }

    Press Pressed(POINT p)
    {
        if (Inside(m_rcClose, p)) {
            m_bClosePressed = 1;
            m_bMinimizePressed = 0;
            return Press::Close;
        }
        if (Inside(m_rcMinimize, p)) {
            m_bMinimizePressed = 1;
            m_bClosePressed = 0;
            return Press::Minimize;
        }
        m_bClosePressed = 0;
        m_bMinimizePressed = 0;
        return Press::Drag;
    }

    // The marks stay as they are after a release.
    Release Released(POINT p) const
    {
        if (Inside(m_rcMinimize, p) && m_bMinimizePressed == 1)
            return Release::Minimize;
        if (Inside(m_rcClose, p) && m_bClosePressed == 1)
            return Release::Close;
        return Release::Nothing;
    }

    bool IsHot(POINT p) const { return Inside(m_rcMinimize, p) || Inside(m_rcClose, p); }

private:
    static bool Inside(const RECT& r, POINT p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

    RECT m_rcClose{};
    RECT m_rcMinimize{};
    int m_bClosePressed = 0;
    int m_bMinimizePressed = 0;
};

}  // namespace lomarin
