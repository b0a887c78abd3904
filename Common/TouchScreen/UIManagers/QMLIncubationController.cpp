#include "Common/TouchScreen/UIManagers/QMLIncubationController.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

cQMLIncubationController::cQMLIncubationController() : QObject(nullptr) {}

void cQMLIncubationController::timerEvent(QTimerEvent*)
{
    incubateFor(kIncubationSliceMilliseconds);
}

void cQMLIncubationController::incubatingObjectCountChanged(int count)
{
    // A zero-interval timer fires once per pass of the event loop, so other events run between slices.
    if (count > 0 && mTimerId == 0)
    {
        mTimerId = startTimer(0, Qt::CoarseTimer);
    }
    else if (count <= 0 && mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        emit holder->incubationCountChanged();
    }
}
