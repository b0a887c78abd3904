#pragma once

// The strip key a channel soft control acts on: the setting's key through the
// helpers' stereo-pair adjustment (the odd input of a pair acts on the even
// one), or the key as set when there are no helpers.
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

inline sChannelStripKey AdjustedSoftControlKey(const cChannelBasedSoftSetting* setting,
                                               const cSoftControlAssignmentHelpers* helpers)
{
    const sChannelStripKey key = setting != nullptr ? setting->GetChannelStripKey() : sChannelStripKey{};
    return helpers != nullptr ? helpers->AdjustChannelStripKey(key) : key;
}

// Whether a key of this type is rebuilt on a mixer change (every type but inputs) or an input change (inputs).
inline bool IsInputKey(sChannelStripKey key)
{
    return key.mChannelStripType == INPUT_CHANNEL;
}
