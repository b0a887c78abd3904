#pragma once

// The one-finger rule of the scroll areas: the first finger of a touch sequence
// is followed by its id, every finger that lands meanwhile is ignored until it
// lifts, even after the followed one has lifted. Owned by value by the widget
// it serves. GUI thread.
#include <QList>
#include <QPoint>
#include <QTouchEvent>

class cSingleTouchTracker
{
public:
    // Sorts the event's points; true with the followed point's position (rounded, in the
    // receiving widget's coordinates) when the event carries it.
    bool Follow(const QTouchEvent& event, QPoint& position);
    // The followed finger has lifted: the next new finger is followed.
    void End() { mTouchActive = false; }
    // Accepts the event and hands the followed point to the gesture step its type names; a
    // touch end also ends the following. Always true: the event is taken either way.
    template <typename tBegin, typename tUpdate, typename tEnd>
    bool Dispatch(QTouchEvent& event, tBegin begin, tUpdate update, tEnd end)
    {
        QPoint position;
        event.accept();
        if (!Follow(event, position))
        {
            return true;
        }
        switch (event.type())
        {
        case QEvent::TouchBegin:
            begin(position);
            break;
        case QEvent::TouchUpdate:
            update(position);
            break;
        case QEvent::TouchEnd:
            end(position);
            End();
            break;
        default:
            break;
        }
        return true;
    }

private:
    bool mTouchActive = false;
    int mTrackedTouchId = -2;
    QList<int> mIgnoredTouchIds;
};
