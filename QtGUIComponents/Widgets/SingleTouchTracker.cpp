/*
 * Picks the one touch point to follow out of an event, carrying the followed id and the ignored
 * ids from one call to the next.
 */
#include "QtGUIComponents/Widgets/SingleTouchTracker.h"

#include <cmath>

bool cSingleTouchTracker::Follow(const QTouchEvent& event, QPoint& position)
{
    bool found = false;
    QPointF current;
    for (const QTouchEvent::TouchPoint& point : event.touchPoints())
    {
        // Tested before anything else, so a finger still resting after the followed one has lifted
        // is not taken up.
        if (!mIgnoredTouchIds.contains(point.id()))
        {
            if (mTouchActive)
            {
                if (point.id() == mTrackedTouchId)
                {
                    found = true;
                    current = point.pos();
                }
                else
                {
                    mIgnoredTouchIds.append(point.id());
                }
            }
            else if (found)
            {
                mIgnoredTouchIds.append(point.id());
            }
            else
            {
                found = true;
                current = point.pos();
                mTrackedTouchId = point.id();
            }
        }
        if (point.state() == Qt::TouchPointReleased)
        {
            // Only after the lift may the same id be followed as a new finger.
            mIgnoredTouchIds.removeAll(point.id());
        }
    }
    mTouchActive = found;
    // Half away from zero.
    position = QPoint(int(std::lround(current.x())), int(std::lround(current.y())));
    // When nothing was found the position is (0, 0), so callers must look at the result first.
    return found;
}
