#pragma once

// The left mouse button driven as the one-finger gesture of a touch, and the
// cursor hidden over a relative drag so that it never stops at a screen edge,
// for the leaves that take both. GUI thread.
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QCursor>
#include <QMouseEvent>

namespace nGestureMouse
{
inline void Press(cSingleTouchWidget& widget, const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
    {
        widget.BeginGesture(event.localPos().toPoint());
    }
}

inline void Move(cSingleTouchWidget& widget, const QMouseEvent& event)
{
    if (event.buttons().testFlag(Qt::LeftButton))
    {
        widget.UpdateGesture(event.localPos().toPoint());
    }
}

inline void Release(cSingleTouchWidget& widget, const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
    {
        widget.EndGesture(event.localPos().toPoint());
    }
}

// Remembers where the cursor was and hides it.
inline void HideCursor(QWidget& widget, QPoint& saved)
{
    saved = QCursor::pos();
    widget.setCursor(Qt::BlankCursor);
}

// Puts the cursor back where it was and shows it.
inline void RestoreCursor(QWidget& widget, const QPoint& saved)
{
    QCursor::setPos(saved);
    widget.unsetCursor();
}
} // namespace nGestureMouse
