/*
 * Writes and reads a channel select setting as strip data, class version, left flag and right
 * flag.
 */
#include "Common/SoftSettings/SelSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";
} // namespace

cSelSoftSetting::cSelSoftSetting(sChannelStripKey key, bool leftSel, bool rightSel, eRGBLEDColours colour)
    : cChannelBasedSoftSetting(nSoftKey::SEL_FUNCTION, key, colour), mLeftSel(leftSel), mRightSel(rightSel)
{
}

cSoftSetting* cSelSoftSetting::CreateNewCopy() const
{
    // Rebuilt from key, flags and colour; the function code comes from the constructor, not from
    // this object.
    return new cSelSoftSetting(mChannelStripKey, mLeftSel, mRightSel, mLEDColour);
}

bool cSelSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cSelSoftSetting*>(&other);
    // Left true with right false differs from both true. The null test guards the uses of same
    // that follow.
    return same != nullptr && other.GetFunction() == nSoftKey::SEL_FUNCTION &&
           IsSameStripKey(mChannelStripKey, same->mChannelStripKey) && mLeftSel == same->mLeftSel &&
           mRightSel == same->mRightSel;
}

void cSelSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Bool(mLeftSel);
    writer.Bool(mRightSel);
}

void cSelSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, SEL_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        // Left is read before right, matching WriteFields; both are plain flags, so a swap would
        // go unnoticed.
        mLeftSel = reader.Bool();
        mRightSel = reader.Bool();
    }
}
