/*
 * Adds a lowest and a highest gain to a setting that belongs to one channel strip. Loading from a
 * message or a stored image passes the object to a shared helper, WriteFields and ReadFields set
 * out the layout after the strip part, and Qt gets both gains as read-only int properties.
 */
#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Steps a strip's fader level up or down between a lowest and highest gain.
// A plain value, copied freely; used on its owner's thread.
class cLevelSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int minGain READ GetMinGainProperty)
    Q_PROPERTY(int maxGain READ GetMaxGainProperty)

public:
    static constexpr UBYTE LEVEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LEVEL_SOFT_SETTING_VERSION_1;

    cLevelSoftSetting() = default;
    cLevelSoftSetting(const cLevelSoftSetting&) = default;
    cLevelSoftSetting& operator=(const cLevelSoftSetting&) = default;
    cLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, UWORD minGain, UWORD maxGain,
                      eRGBLEDColours colour);

    cSoftSetting* CreateNewCopy() const override;
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset) override
    {
        return ReadWholeMessage(*this, message, offset);
    }
    bool ReadFromBBSRAM(const UBYTE* slot, UWORD& offset, size_t size) override
    {
        return ReadWholeImage(*this, slot, offset, size);
    }
    bool operator==(const cSoftSetting& other) const override;

    UWORD GetMinGain() const { return mMinGain; }
    UWORD GetMaxGain() const { return mMaxGain; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    // The two gains form a pair, and nothing in this class checks that the first is below the
    // second. A default-built setting has 0 for both, a range with no width.
    UWORD mMinGain = 0;
    UWORD mMaxGain = 0;

private:
    int GetMinGainProperty() const { return mMinGain; }
    int GetMaxGainProperty() const { return mMaxGain; }
};

Q_DECLARE_METATYPE(cLevelSoftSetting)
