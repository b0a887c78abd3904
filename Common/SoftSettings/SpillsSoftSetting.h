#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// DCA spill on the surface.
// A plain value, copied freely; used on its owner's thread.
class cSpillsSoftSetting : public cSoftSettingOf<cSpillsSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE SPILLS_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SPILLS_SOFT_SETTING_VERSION_1;

    cSpillsSoftSetting() = default;
    cSpillsSoftSetting(const cSpillsSoftSetting&) = default;
    cSpillsSoftSetting& operator=(const cSpillsSoftSetting&) = default;
    explicit cSpillsSoftSetting(eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cSpillsSoftSetting)
