#pragma once

#include "Common/SoftSettings/SoftSetting.h"

#include <QVariantList>
#include <vector>

// A key that does nothing; also what an unknown code becomes.
// A plain value, copied freely; used on its owner's thread.
class cUnusedSoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    static constexpr UBYTE UNUSED_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = UNUSED_SOFT_SETTING_VERSION_1;

    cUnusedSoftSetting() = default;
    cUnusedSoftSetting(const cUnusedSoftSetting&) = default;
    cUnusedSoftSetting& operator=(const cUnusedSoftSetting&) = default;
    explicit cUnusedSoftSetting(eRGBLEDColours colour);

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

Q_DECLARE_METATYPE(cUnusedSoftSetting)
