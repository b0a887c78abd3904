/*
 * Declares a soft setting that adds a version number to the base data but no field, property or
 * equality of its own.
 */
#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// Clears every meter's peak hold.
// A plain value, copied freely; used on its owner's thread.
class cMeterPeakHoldResetSoftSetting : public cSoftSettingOf<cMeterPeakHoldResetSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE METER_PEAK_RESET_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = METER_PEAK_RESET_SOFT_SETTING_VERSION_1;

    // Declared because the other constructors suppress the implicit one; without it no blank
    // setting could be made to read into.
    cMeterPeakHoldResetSoftSetting() = default;
    cMeterPeakHoldResetSoftSetting(const cMeterPeakHoldResetSoftSetting&) = default;
    cMeterPeakHoldResetSoftSetting& operator=(const cMeterPeakHoldResetSoftSetting&) = default;
    explicit cMeterPeakHoldResetSoftSetting(eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cMeterPeakHoldResetSoftSetting)
