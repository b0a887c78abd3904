#pragma once

// The back end of a screen's Bank page ("MainMultiChannelWidget.qml"): the overview grid of the
// screen's bank, strips 1 to 8. Made lazily by the screen's user-interface dialog with its control
// data; DestroyDrivers before deletion. GUI thread only; no lock.
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cMultiChannelWidget;

class cMainMultiChannelForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cMultiChannelWidget* multiChannelWidget READ GetMultiChannelWidget CONSTANT)
public:
    cMainMultiChannelForm(const cControlData& controlData, QObject* parent);

    cMultiChannelWidget* GetMultiChannelWidget() const { return mMultiChannelWidget; }

    // Makes the grid again; the one it replaces goes first, drivers and all, so that no driver
    // name is taken twice.
    void Setup();
    void DestroyDrivers();
    bool AreDriversDestroyed() const { return mDriversDestroyed; }

private:
    cMultiChannelWidget* MakeWidget();

    cMultiChannelWidget* mMultiChannelWidget = nullptr;
    bool mDriversDestroyed = false;
};
