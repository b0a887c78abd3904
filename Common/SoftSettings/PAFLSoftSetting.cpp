/*
 * Writes and reads a strip's PAFL setting as strip data, class version, bus number and follow
 * flag, in that order both ways.
 */
#include "Common/SoftSettings/PAFLSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cPAFLSoftSetting::cPAFLSoftSetting(sChannelStripKey key, eRGBLEDColours colour, UBYTE paflNumber,
                                   bool followSurface)
    : cSoftSettingOf(nSoftKey::PAFL_FUNCTION, key, colour), mPAFLNumber(paflNumber),
      mFollowSurface(followSurface)
{
}

cSoftSetting* cPAFLSoftSetting::CreateNewCopy() const
{
    // The constructor sets the PAFL function code again, so a differing code in this object would
    // not reach the copy.
    return new cPAFLSoftSetting(mChannelStripKey, mLEDColour, mPAFLNumber, mFollowSurface);
}

bool cPAFLSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLSoftSetting*>(&other);
    // The cast result must be tested first, as the later terms dereference it. The function test
    // looks at the other setting alone.
    return same != nullptr && other.GetFunction() == nSoftKey::PAFL_FUNCTION &&
           IsSameStripKey(mChannelStripKey, same->mChannelStripKey) && mPAFLNumber == same->mPAFLNumber &&
           mFollowSurface == same->mFollowSurface;
}

void cPAFLSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    cChannelBasedSoftSetting::WriteFields(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
}

void cPAFLSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    cChannelBasedSoftSetting::ReadFields(reader);
    if (ReadClassVersion(reader, PAFL_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mPAFLNumber = reader.Byte();
        mFollowSurface = reader.Bool();
    }
}
