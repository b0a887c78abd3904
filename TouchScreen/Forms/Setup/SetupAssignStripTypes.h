#pragma once

// What the talkback and signal generator assign grids share: the mix types they offer, in the
// order the grid shows them (auxes, matrices, groups, then the mains), and the loading of their
// pages. GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QList>

namespace nSetupAssign
{
inline QList<eChannelStripType> StripTypes()
{
    return {MONO_AUX_CHANNEL,   STEREO_AUX_CHANNEL,   MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL,
            MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MAIN_CHANNEL};
}
// The talkback and signal generator pages, for loading by URL; once.
void EnsurePageResources();
} // namespace nSetupAssign
