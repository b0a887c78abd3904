#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// Solo in place on and off.
// A plain value, copied freely; used on its owner's thread.
class cSoloInPlaceSoftSetting : public cSoftSettingOf<cSoloInPlaceSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE SOLO_IN_PLACE_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SOLO_IN_PLACE_SOFT_SETTING_VERSION_1;

    cSoloInPlaceSoftSetting() = default;
    cSoloInPlaceSoftSetting(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting& operator=(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cSoloInPlaceSoftSetting)
