/*
 * Turns a state byte into one of two colours and fills a rounded shape with it. SetState picks the
 * colour under a mutex and requests a repaint, and paintEvent later reads it back through
 * GetCurrentColour.
 */
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>

cSwitchableColouredPanel::cSwitchableColouredPanel(QWidget* parent, QColor offColour, QColor onColour)
    : cSwitchControlWidget(parent), mOffColour(offColour), mOnColour(onColour), mCurrentColour(offColour)
{
}

void cSwitchableColouredPanel::SetState(UBYTE state)
{
    // The states are compared, not the colours: going from 1 to 2 still requests a repaint.
    if (state == mCurrentState.load())
    {
        return;
    }
    mCurrentState.store(state);
    {
        // The inner block releases the mutex before the repaint is requested.
        QMutexLocker locker(&mColourMutex);
        mCurrentColour = state != 0 ? mOnColour : mOffColour;
    }
    ++mRepaintRequests;
    cDrawingUtility::Update(this);
}

QColor cSwitchableColouredPanel::GetCurrentColour() const
{
    QMutexLocker locker(&mColourMutex);
    return mCurrentColour;
}

void cSwitchableColouredPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    QPainterPath path;
    // Half the height makes the ends semicircles: 40 high gives a radius of 20.
    const int radius = height() / 2;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(path);
    painter.fillPath(path, GetCurrentColour());
}
