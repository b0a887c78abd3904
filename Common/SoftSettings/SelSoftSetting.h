/*
 * Adds two selector flags to the strip data of a channel setting. The flags are independent, so
 * either, both or neither can be set. The strip key and colour live in the base class, whose own
 * field methods run before the flags are written or read.
 */
#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Channel select (function 33) on the left and right channel selectors.
// A plain value, copied freely; used on its owner's thread.
class cSelSoftSetting : public cChannelBasedSoftSetting
{
    // Makes the two flags readable by name from Qt without a QObject base, which keeps the class
    // copyable.
    Q_GADGET
    Q_PROPERTY(bool leftSel READ GetLeftSel)
    Q_PROPERTY(bool rightSel READ GetRightSel)

public:
    static constexpr UBYTE SEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEL_SOFT_SETTING_VERSION_1;

    // Leaves both flags false, so a blank setting selects on neither side until it is read into or
    // assigned.
    cSelSoftSetting() = default;
    cSelSoftSetting(const cSelSoftSetting&) = default;
    cSelSoftSetting& operator=(const cSelSoftSetting&) = default;
    cSelSoftSetting(sChannelStripKey key, bool leftSel, bool rightSel, eRGBLEDColours colour);

    // The caller takes ownership of the new object.
    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    // The colour is not compared.
    bool operator==(const cSoftSetting& other) const override;

    bool GetLeftSel() const { return mLeftSel; }
    bool GetRightSel() const { return mRightSel; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    bool mLeftSel = false;
    bool mRightSel = false;
};

Q_DECLARE_METATYPE(cSelSoftSetting)
