/*
 * Builds, compares and serialises the tap-tempo key, with WriteFields and ReadFields handling the
 * same fields in the same order.
 */
#include "Common/SoftSettings/TapTempoSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cTapTempoSoftSetting::cTapTempoSoftSetting(bool globalMode, UBYTE fxUnit, bool leftSide, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::TAP_TEMPO_FUNCTION, colour), mGlobalMode(globalMode), mFXUnit(fxUnit),
      mLeftSide(leftSide)
{
}

cSoftSetting* cTapTempoSoftSetting::CreateNewCopy() const
{
    return new cTapTempoSoftSetting(*this);
}

bool cTapTempoSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cTapTempoSoftSetting*>(&other);
    // The null test comes first, since the later terms go through the pointer.
    return same != nullptr && cSoftSetting::operator==(other) && mGlobalMode == same->mGlobalMode &&
           mFXUnit == same->mFXUnit && mLeftSide == same->mLeftSide;
}

void cTapTempoSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Bool(mGlobalMode);
    writer.Byte(mFXUnit);
    writer.Bool(mLeftSide);
}

void cTapTempoSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // When the version is refused, the three fields keep their earlier values and the function
    // code is not checked.
    if (ReadClassVersion(reader, TAP_TEMPO_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // Every read moves the reader on, so these follow the write order: mode, unit, side.
        mGlobalMode = reader.Bool();
        mFXUnit = reader.Byte();
        mLeftSide = reader.Bool();
        CheckFunction(nSoftKey::TAP_TEMPO_FUNCTION);
    }
}
