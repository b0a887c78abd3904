#pragma once

// The words an IP controller's channel screens show for soft keys: a label of
// at most 5 characters on the key's button, a longer one of at most 8, the
// key's data (its channel, scene or group) and the button image of a key's
// LED colour. Stateless; called on the syscall thread by the screen managers
// and by whoever lists a controller's keys.
#include "Common/SoftControls/IPCtlrLCDScreenTypes.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"

#include <QString>

class cSoftControl;
class cSoftSetting;

class cIPCtlrLCDScreenManagerUtility
{
public:
    // Empty, traced, for a function that has no label; empty, untraced, for no setting or NO_FUNCTION.
    static QString SoftSettingShortText(const cSoftSetting* setting);
    static QString SoftSettingLongText(const cSoftSetting* setting);
    static QString GetSoftFunctionDataText(const cSoftControl* control);
    // Magenta, cyan and white keys have no image of their own and show the green one.
    static eLCDButtonImages LEDColourToButtonImage(eRGBLEDColours colour);
    // The short channel-type word, a blank and the channel's number from 1 ("Ip 1").
    static QString ChannelStripTypeAndNumberString(sChannelStripKey key);
};
