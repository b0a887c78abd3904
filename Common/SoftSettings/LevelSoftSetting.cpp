/*
 * Writes the strip part, a version, then the lowest and highest gain, and reads them back in that
 * order.
 */
#include "Common/SoftSettings/LevelSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cLevelSoftSetting::cLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, UWORD minGain,
                                     UWORD maxGain, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(function, key, colour), mMinGain(minGain), mMaxGain(maxGain)
{
}

cSoftSetting* cLevelSoftSetting::CreateNewCopy() const
{
    // The caller owns the new object. A field added to the class must also reach this call, or
    // copies would lose it.
    return new cLevelSoftSetting(mFunction, mChannelStripKey, mMinGain, mMaxGain, mLEDColour);
}

bool cLevelSoftSetting::operator==(const cSoftSetting& other) const
{
    // Null for another class; testing it first keeps the gains from being read through it.
    const auto* same = dynamic_cast<const cLevelSoftSetting*>(&other);
    return same != nullptr && cChannelBasedSoftSetting::operator==(other) && mMinGain == same->mMinGain &&
           mMaxGain == same->mMaxGain;
}

void cLevelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Word(mMinGain);
    writer.Word(mMaxGain);
}

void cLevelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    // If the version is not accepted, both gains keep their values, 0 in a fresh object.
    if (ReadClassVersion(reader, LEVEL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMinGain = reader.Word();
        mMaxGain = reader.Word();
    }
}
