#pragma once

// How the safes records walk the buses of a mixer configuration: by strip
// type, once per strip (a stereo strip's right bus is stepped over).
#include "Common/StageBox/MixerConfigurationSettings.h"

namespace nSceneSafeMixWalk
{
inline bool IsGroup(eChannelStripType type)
{
    return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}
// Auxes and FX sends share the send flags.
inline bool IsSend(eChannelStripType type)
{
    return type >= MONO_AUX_CHANNEL && type <= STEREO_FX_SEND_CHANNEL;
}
inline bool IsFXSend(eChannelStripType type)
{
    return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL;
}
inline bool IsMatrix(eChannelStripType type)
{
    return type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}
// Pan flags count only towards these.
inline bool IsStereoTarget(eChannelStripType type)
{
    return type == STEREO_AUX_CHANNEL || type == STEREO_FX_SEND_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Calls f(mix number, key) for each strip's first bus below limit.
template <typename tFunction>
void ForEachStrip(const sMixerConfigurationSettings& configuration, UBYTE limit, tFunction f)
{
    for (UBYTE mix = 0; mix < limit; ++mix)
    {
        // A strip's first bus is the one its key leads back to; a stereo
        // range may start at an odd number, so parity says nothing.
        const sChannelStripKey key = configuration.GetChannelStripKeyFromMixNumber(mix);
        if (configuration.GetChannelStripTypeFromMixNumber(mix) == NO_CHANNEL ||
            configuration.GetNumberOfMixChannel(key) != mix)
        {
            continue;
        }
        f(mix, key);
    }
}

// The three flags of a send into bus b, counted from a family's level, on and
// pan positions; pan only for stereo targets.
template <typename tRecord>
bool AnySend(const tRecord& record, UWORD level, UWORD on, UWORD pan, UBYTE bus, eChannelStripType target)
{
    return record.IsSet(level + bus) || record.IsSet(on + bus) || (IsStereoTarget(target) && record.IsSet(pan + bus));
}

template <typename tRecord>
bool AllSend(const tRecord& record, UWORD level, UWORD on, UWORD pan, UBYTE bus, eChannelStripType target)
{
    return record.IsSet(level + bus) && record.IsSet(on + bus) && (!IsStereoTarget(target) || record.IsSet(pan + bus));
}
} // namespace nSceneSafeMixWalk
