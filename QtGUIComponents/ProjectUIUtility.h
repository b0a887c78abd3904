#pragma once

// The project's helpers that derive switch looks from the up images of a set,
// and the words shown for a channel-strip type. GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>

class cSwitchImages;

class cProjectUIUtility
{
public:
    cProjectUIUtility() = delete;

    // The down image of every state: the up image shrunk by factor, centred.
    static void SetDownPixmapsFromUpPixmaps(cSwitchImages* images, float factor);
    // The disabled image of every state: the up image greyed and dimmed.
    static void SetDisabledPixmapsFromUpPixmaps(cSwitchImages* images);

    // The translated short name of a strip type ("Ip", "Grp", ...); with stereoPrefix a stereo mix
    // type leads with the short stereo prefix. Empty for a type without strips.
    static QString GetChannelTypeShortName(eChannelStripType type, bool stereoPrefix);
    static QString GetChannelTypeShortStereoPrefix();
};
