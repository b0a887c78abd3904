/*
 * Adds one byte, mPAFLNumber, to the shared fields and includes it in writing, reading and
 * comparison.
 */
#include "Common/SoftSettings/SurfacePAFLNumberSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cSurfacePAFLNumberSoftSetting::cSurfacePAFLNumberSoftSetting(UBYTE paflNumber, eRGBLEDColours colour)
    : cSoftSetting(nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION, colour), mPAFLNumber(paflNumber)
{
}

cSoftSetting* cSurfacePAFLNumberSoftSetting::CreateNewCopy() const
{
    return new cSurfacePAFLNumberSoftSetting(*this);
}

bool cSurfacePAFLNumberSoftSetting::operator==(const cSoftSetting& other) const
{
    // The cast gives null for a setting of an unrelated class, which then compares unequal even
    // with the same function and colour.
    const auto* same = dynamic_cast<const cSurfacePAFLNumberSoftSetting*>(&other);
    return same != nullptr && cSoftSetting::operator==(other) && mPAFLNumber == same->mPAFLNumber;
}

// Number 2 gives the message bytes 31, 1, colour, 1, 2 and the image bytes 31, colour, 2;
// ReadFields has to follow the same order.
void cSurfacePAFLNumberSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
    writer.Byte(mPAFLNumber);
}

void cSurfacePAFLNumberSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, SURFACE_PAFL_NUMBER_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        // An unexpected version skips this line and leaves the number as it was.
        mPAFLNumber = reader.Byte();
        CheckFunction(nSoftKey::SURFACE_PAFL_NUMBER_FUNCTION);
    }
}
