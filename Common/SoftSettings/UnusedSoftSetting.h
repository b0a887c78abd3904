#pragma once

#include "Common/SoftSettings/SoftSettingOf.h"

#include <QVariantList>
#include <vector>

// A key that does nothing; also what an unknown code becomes.
// A plain value, copied freely; used on its owner's thread.
class cUnusedSoftSetting : public cSoftSettingOf<cUnusedSoftSetting>
{
    Q_GADGET

public:
    static constexpr UBYTE UNUSED_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = UNUSED_SOFT_SETTING_VERSION_1;

    cUnusedSoftSetting() = default;
    cUnusedSoftSetting(const cUnusedSoftSetting&) = default;
    cUnusedSoftSetting& operator=(const cUnusedSoftSetting&) = default;
    explicit cUnusedSoftSetting(eRGBLEDColours colour);

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cUnusedSoftSetting)
