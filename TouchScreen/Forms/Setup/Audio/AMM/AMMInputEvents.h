#pragma once

// The input assignment, as a widget form or as a QML view, takes every pointer and touch event
// over it, so that nothing behind it may take them. GUI thread.
#include <QEvent>

namespace nAMMInputEvents
{
// Accepts the event and returns true when it is a pointer or touch event.
inline bool SwallowPointerAndTouch(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        event->accept();
        return true;
    default:
        return false;
    }
}
} // namespace nAMMInputEvents
