#pragma once

// The back end of the Setup screen's "SigGen" tab, until its page comes: the screen's control data,
// no drivers. Made on first use by the setup back end, its Qt child; GUI thread only.
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"

#include <QObject>

class cSigGenFormBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    cSigGenFormBackend(const cControlData& controlData, QObject* parent);

    // No screen state belongs to this tab.
    void SetScreenState(cScreen::eScreenState) {}
    void DestroyDrivers() {}
};
