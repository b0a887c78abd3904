/*
 * Builds, compares and serialises the talkback key. WriteFields emits the base data, version,
 * group and latching flag, and ReadFields takes them back in that order, so the two must change
 * together.
 */
#include "Common/SoftSettings/TalkbackSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cTalkbackSoftSetting::cTalkbackSoftSetting(UBYTE groupNumber, bool latching, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::TALKBACK_GROUP_FUNCTION, colour), mGroupNumber(groupNumber), mLatching(latching)
{
}

cSoftSetting* cTalkbackSoftSetting::CreateNewCopy() const
{
    return new cTalkbackSoftSetting(*this);
}

bool cTalkbackSoftSetting::operator==(const cSoftSetting& other) const
{
    // The cast gives null for any other kind of setting, so different kinds compare unequal.
    const auto* same = dynamic_cast<const cTalkbackSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mGroupNumber == same->mGroupNumber &&
           mLatching == same->mLatching;
}

void cTalkbackSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mGroupNumber);
    writer.Bool(mLatching);
}

void cTalkbackSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // An image yields no version byte here and is read as the current layout.
    const UBYTE version = reader.IsImage() ? CURRENT_VERSION : reader.Byte();
    // Tested before the version, so a message that ran out is not traced as a mismatch.
    if (reader.IsShort())
    {
        return;
    }
    if (version != TALKBACK_SOFT_SETTING_VERSION_1 && version != TALKBACK_SOFT_SETTING_VERSION_2)
    {
        DEBUG_ERR_TRACE(kTwoBlanks, int(version));
        return;
    }
    mGroupNumber = reader.Byte();
    // Version 1 keys always latched.
    mLatching = version == TALKBACK_SOFT_SETTING_VERSION_1 ? true : reader.Bool();
    CheckFunction(nSoftKey::TALKBACK_GROUP_FUNCTION);
}
