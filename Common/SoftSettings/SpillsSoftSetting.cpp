/*
 * Fixes the function to SPILL_ACTIVE_FUNCTION and carries just the shared fields, plus a class
 * version byte in messages.
 */
#include "Common/SoftSettings/SpillsSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTwoBlanks = "Version number mismatch, Version  = %d";
} // namespace

cSpillsSoftSetting::cSpillsSoftSetting(eRGBLEDColours colour) : cSoftSettingOf(nSoftKey::SPILL_ACTIVE_FUNCTION, colour)
{
}

void cSpillsSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cSpillsSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    // An image holds no version byte, so there this test passes without reading anything.
    if (ReadClassVersion(reader, SPILLS_SOFT_SETTING_VERSION_1, kTwoBlanks))
    {
        CheckFunction(nSoftKey::SPILL_ACTIVE_FUNCTION);
    }
}
