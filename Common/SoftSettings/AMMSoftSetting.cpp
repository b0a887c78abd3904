/*
 * Compares an AMM key's setting and turns it into bytes and back: base data, class version, then
 * mode, AMM number and input number. The bytes carry no field names, so WriteFields and ReadFields
 * must keep the same order. Both numbers are written whatever the mode.
 */
#include "Common/SoftSettings/AMMSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
constexpr UBYTE kHighestAMMNumber = 3;
} // namespace

cAMMSoftSetting::cAMMSoftSetting(eAMMSoftSettingMode mode, eAMMNumber ammNumber, UBYTE inputNumber,
                                 eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::AMM_FUNCTION, colour), mMode(mode), mAMMNumber(ammNumber), mInputNumber(inputNumber)
{
    // A number above 3 is traced, yet it stays in mAMMNumber and construction goes on.
    if (int(ammNumber) > kHighestAMMNumber)
    {
        DEBUG_ERR_TRACE("AMM number exceeds maximum");
    }
}

cSoftSetting* cAMMSoftSetting::CreateNewCopy() const
{
    return new cAMMSoftSetting(mMode, mAMMNumber, mInputNumber, mLEDColour);
}

// Two GLOBAL_BYPASS_MODE settings for AMM_NUMBER_1 with inputs 5 and 9 can be equal; in
// CHANNEL_ACTIVE_MODE they differ.
bool cAMMSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cAMMSoftSetting*>(&other);
    if (same == nullptr || !cSoftSetting::operator==(other) || mMode != same->mMode)
    {
        return false;
    }
    // Each mode compares only the number it acts on.
    return mMode != GLOBAL_BYPASS_MODE ? mInputNumber == same->mInputNumber : mAMMNumber == same->mAMMNumber;
}

void cAMMSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mMode));
    writer.Byte(UBYTE(mAMMNumber));
    writer.Byte(mInputNumber);
}

void cAMMSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // When this returns false, the mode and both numbers keep their earlier values.
    if (ReadClassVersion(reader, AMM_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mMode = eAMMSoftSettingMode(reader.Byte());
        mAMMNumber = eAMMNumber(reader.Byte());
        mInputNumber = reader.Byte();
        CheckFunction(nSoftKey::AMM_FUNCTION);
    }
}
