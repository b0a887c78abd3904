/*
 * Writes and reads a PAFL clear setting in one fixed order: base data, class version, bus number,
 * follow flag.
 */
#include "Common/SoftSettings/PAFLClearSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
// A flag read as any byte other than 0.
bool NonZero(cSoftSettingReader& reader)
{
    return reader.Byte() != 0;
}
} // namespace

cPAFLClearSoftSetting::cPAFLClearSoftSetting(UBYTE paflNumber, bool followSurface, eRGBLEDColours colour)
    : cSoftSettingOf(nSoftKey::PAFL_CLEAR_FUNCTION, colour), mPAFLNumber(paflNumber), mFollowSurface(followSurface)
{
}

bool cPAFLClearSoftSetting::operator==(const cSoftSetting& other) const
{
    const auto* same = dynamic_cast<const cPAFLClearSoftSetting*>(&other);
    // The null test comes first because another type casts to null; the qualified base call avoids
    // virtual dispatch back into this method.
    return same != nullptr && cSoftSetting::operator==(other) && mPAFLNumber == same->mPAFLNumber &&
           mFollowSurface == same->mFollowSurface;
}

void cPAFLClearSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
    writer.Bool(mFollowSurface);
}

void cPAFLClearSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, PAFL_CLEAR_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        mPAFLNumber = reader.Byte();
        // An image byte of 2 reads as true; a message flag is left to the reader's own Bool.
        mFollowSurface = reader.IsImage() ? NonZero(reader) : reader.Bool();
        CheckFunction(nSoftKey::PAFL_CLEAR_FUNCTION);
    }
}
