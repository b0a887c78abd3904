/*
 * Writes and reads a send toggle setting: strip data for the sender, then a class version and the
 * receiving key.
 */
#include "Common/SoftSettings/SendToggleSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";
} // namespace

cSendToggleSoftSetting::cSendToggleSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending,
                                               sChannelStripKey receiving, eRGBLEDColours colour)
    : cSoftSettingOf(function, sending, colour), mToChannelStripKey(receiving)
{
}

cSoftSetting* cSendToggleSoftSetting::CreateNewCopy() const
{
    // Passes the function code along with both keys, since the constructor takes the code from its
    // caller.
    return new cSendToggleSoftSetting(mFunction, mChannelStripKey, mToChannelStripKey, mLEDColour);
}

bool cSendToggleSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSendToggleSoftSetting*>(&other);
    // The base comparison is called by qualified name; a virtual call would return to this method
    // without end. Two toggles from one strip to different mixes differ in the last term.
    return same != nullptr && cChannelBasedSoftSetting::operator==(other) &&
           IsSameStripKey(mToChannelStripKey, same->mToChannelStripKey);
}

void cSendToggleSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    WriteKey(writer, mToChannelStripKey);
}

void cSendToggleSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, SEND_TOGGLE_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        mToChannelStripKey = ReadKey(reader);
    }
}
