#pragma once

// The two short lines the advanced controller page shows on each key, output, rotary and fader:
// text1 abbreviates the function, text2 names its target (a channel, a scene, a group, a mode).
// Pure functions of a copy of the control's setting, not translated; a function code past the
// known ones gives an error trace and empty text. Any thread.
#include <QString>

class cIPCtlrContinuousControllerSetting;
class cSoftSetting;

class cIPCtlrControlDescriptions
{
public:
    cIPCtlrControlDescriptions() = delete;

    // Null settings give empty text.
    static QString BuildSwitchDescriptionText1(const cSoftSetting* setting);
    static QString BuildSwitchDescriptionText2(const cSoftSetting* setting);
    static QString BuildCCDescriptionText1(const cIPCtlrContinuousControllerSetting* setting);
    static QString BuildCCDescriptionText2(const cIPCtlrContinuousControllerSetting* setting);
};
