#pragma once

// Stateless helpers the IP-controller set-up pages share: the display names of the fader and
// rotary functions, the colour shown for an LED colour code, whether a setting's strips exist in
// the configuration the touch screen last synchronised to, and the level function and default key
// settings of a strip given to a controller. No instances; any thread.
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"

#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QColor>
#include <QString>

class cSoftSetting;

class cIPCtlrUIUtility
{
public:
    cIPCtlrUIUtility() = delete;

    // An unknown function gives an error trace and an empty text.
    static QString GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction function);
    // Any code past white is shown as off.
    static QColor GetQColour(eRGBLEDColours colour);

    // By the channel manager's last configuration (none yet: no buses, mono inputs).
    static bool ChannelIsVisible(sChannelStripKey key);
    static bool ChannelsAreVisibleInSoftSetting(const cSoftSetting* setting);
    static bool ChannelsAreVisibleInCCSetting(const cIPCtlrContinuousControllerSetting* setting);
    // The fader or rotary function of a strip worked on a mix (the empty key: its own level).
    static nIPCtlrContinuousController::eFunction GetChannelLevelFunctionType(sChannelStripKey channel,
                                                                              sChannelStripKey mix);
    // A new key setting for the strip, owned by the caller and never null: an unused one for no
    // strip. Functions without a strip default here are traced and give an unused setting.
    static cSoftSetting* CreateSoftSetting(nSoftKey::eFunction function, sChannelStripKey channel,
                                           sChannelStripKey mix, UBYTE paflNumber);
};
