#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// Solo in place on and off.
// A plain value, copied freely; used on its owner's thread.
class cSoloInPlaceSoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    static constexpr UBYTE SOLO_IN_PLACE_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SOLO_IN_PLACE_SOFT_SETTING_VERSION_1;

    cSoloInPlaceSoftSetting() = default;
    cSoloInPlaceSoftSetting(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting& operator=(const cSoloInPlaceSoftSetting&) = default;
    cSoloInPlaceSoftSetting(nSoftKey::eFunction function, eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
};

Q_DECLARE_METATYPE(cSoloInPlaceSoftSetting)
