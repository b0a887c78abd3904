/*
 * Writes and reads a send level setting: the level part first, then a class version and the
 * receiving key.
 */
#include "Common/SoftSettings/SendLevelSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

// Sending and receiving share a type, so swapped arguments compile; sending goes to the base,
// receiving stays here.
cSendLevelSoftSetting::cSendLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending,
                                             sChannelStripKey receiving, UWORD minGain, UWORD maxGain,
                                             eRGBLEDColours colour)
    : cSoftSettingOf(function, sending, minGain, maxGain, colour), mToChannelStripKey(receiving)
{
}

cSoftSetting* cSendLevelSoftSetting::CreateNewCopy() const
{
    // mFunction is passed on because the constructor fixes no code of its own.
    return new cSendLevelSoftSetting(mFunction, mChannelStripKey, mToChannelStripKey, mMinGain, mMaxGain,
                                     mLEDColour);
}

bool cSendLevelSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSendLevelSoftSetting*>(&other);
    return same != nullptr && cLevelSoftSetting::operator==(other) &&
           IsSameStripKey(mToChannelStripKey, same->mToChannelStripKey);
}

void cSendLevelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cLevelSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mToChannelStripKey);
}

void cSendLevelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cLevelSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, SEND_LEVEL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // With a refused version the receiving key keeps its old value, though the level part has
        // already been read.
        mToChannelStripKey = ReadKey(reader);
    }
}
