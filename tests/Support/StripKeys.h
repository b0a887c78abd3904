#pragma once

#include "Common/StageBox/MixerConfigurationSettings.h"

// A strip key from its type and number, as the tests name strips.
namespace nTestStripKeys
{
inline sChannelStripKey Key(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}
} // namespace nTestStripKeys
