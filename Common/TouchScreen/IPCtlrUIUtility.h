#pragma once

// Stateless helpers the IP-controller set-up pages share: the display names of the fader, rotary
// and shift functions, the colour shown for an LED colour code, whether a setting's strips exist in
// the configuration the touch screen last synchronised to, and the level and shift functions and
// default key settings of a strip given to a controller. No instances. The lookups that consult the
// touch screen's channel model (visibility, talkback keys, shift functions) belong to the GUI
// thread; the names and colours to any.
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftKeyTypes.h"

#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QColor>
#include <QString>

class cChannel;
class cSoftSetting;

class cIPCtlrUIUtility
{
public:
    cIPCtlrUIUtility() = delete;

    // An unknown function gives an error trace and an empty text.
    static QString GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction function);
    static QString GetCCShiftFunctionName(nIPCtlrCC::eShiftFunction shift);
    // Any code past white is shown as off.
    static QColor GetQColour(eRGBLEDColours colour);

    // The channel model's channel of a key; null without a channel model or for a key it lacks.
    static const cChannel* FindChannel(sChannelStripKey key);
    // By the channel manager's last configuration; false for every strip without a channel manager.
    static bool ChannelIsVisible(sChannelStripKey key);
    static bool ChannelsAreVisibleInSoftSetting(const cSoftSetting* setting);
    static bool ChannelsAreVisibleInCCSetting(const cIPCtlrContinuousControllerSetting* setting);
    // The fader or rotary function of a strip worked on a mix (the empty key: its own level).
    static nIPCtlrContinuousController::eFunction GetChannelLevelFunctionType(sChannelStripKey channel,
                                                                              sChannelStripKey mix);
    // What a rotary's shift function does for a channel whose level it works (UNUSED where the
    // channel has no such pan, or is not in the channel model).
    static nIPCtlrContinuousController::eFunction GetCCShiftFunctionType(
        sChannelStripKey channel, nIPCtlrContinuousController::eFunction level, nIPCtlrCC::eShiftFunction shift);
    // A new key setting for the strip, owned by the caller and never null: an unused one for no
    // strip, or where the function does not fit the strip or the mix. Functions that have no strip
    // default are traced and give an unused setting.
    static cSoftSetting* CreateSoftSetting(nSoftKey::eFunction function, sChannelStripKey channel,
                                           sChannelStripKey mix, UBYTE paflNumber);
};
