/*
 * Writes and reads a peak hold reset setting, which has no fields of its own: base data, then a
 * class version.
 */
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kOneBlank = "Version number mismatch, Version = %d";
} // namespace

cMeterPeakHoldResetSoftSetting::cMeterPeakHoldResetSoftSetting(eRGBLEDColours colour)
    : cSoftSettingOf(nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET, colour)
{
}

void cMeterPeakHoldResetSoftSetting::WriteFields(cSoftSettingWriter& writer) const
{
    WriteBaseData(writer);
    writer.Version(CURRENT_VERSION);
}

void cMeterPeakHoldResetSoftSetting::ReadFields(cSoftSettingReader& reader)
{
    ReadBaseData(reader);
    if (ReadClassVersion(reader, METER_PEAK_RESET_SOFT_SETTING_VERSION_1, kOneBlank))
    {
        // Reached only with an accepted version, so a refused one skips the function check.
        CheckFunction(nSoftKey::GLOBAL_METER_PEAK_HOLD_RESET);
    }
}
