#pragma once

// Stateless helpers the IP-controller set-up pages share: the display names of the fader and
// rotary functions and the colour shown for an LED colour code. No instances; any thread.
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"

#include <QColor>
#include <QString>

class cIPCtlrUIUtility
{
public:
    cIPCtlrUIUtility() = delete;

    // An unknown function gives an error trace and an empty text.
    static QString GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction function);
    // Any code past white is shown as off.
    static QColor GetQColour(eRGBLEDColours colour);
};
