#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// A key whose LED only shows a fixed colour; its form has no version byte of its own.
// A plain value, copied freely; used on its owner's thread.
class cLEDOnlySoftSetting : public cSoftSettingOf<cLEDOnlySoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE LED_ONLY_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LED_ONLY_SOFT_SETTING_VERSION_1;

    cLEDOnlySoftSetting() = default;
    cLEDOnlySoftSetting(const cLEDOnlySoftSetting&) = default;
    cLEDOnlySoftSetting& operator=(const cLEDOnlySoftSetting&) = default;
    cLEDOnlySoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cLEDOnlySoftSetting)
