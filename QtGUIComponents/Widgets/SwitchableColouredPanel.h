#pragma once

// A pill-shaped panel of two colours that acts as a switch: state 0 shows the
// off colour, any other the on colour. SetState may come from a switch driver
// on the syscall thread; the repaint is posted. GUI thread otherwise.
#include "QtGUIComponents/Widgets/SwitchControlWidget.h"

#include <QColor>
#include <QMutex>

class cSwitchableColouredPanel : public cSwitchControlWidget
{
    Q_OBJECT
public:
    cSwitchableColouredPanel(QWidget* parent, QColor offColour, QColor onColour);

    void SetState(UBYTE state) override;
    QColor GetCurrentColour() const;
    int GetRepaintRequests() const { return mRepaintRequests; }

    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor mOffColour;
    const QColor mOnColour;
    // Written by a driver thread, read by the paint: a colour is not one byte.
    mutable QMutex mColourMutex;
    QColor mCurrentColour;
    std::atomic<int> mRepaintRequests{0};
};
