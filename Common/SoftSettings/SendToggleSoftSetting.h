#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Switches the send of one strip to one mix on and off.
// A plain value, copied freely; used on its owner's thread.
class cSendToggleSoftSetting : public cChannelBasedSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap toChannelStripKey READ GetToChannelStripKeyVariant)

public:
    static constexpr UBYTE SEND_TOGGLE_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEND_TOGGLE_SOFT_SETTING_VERSION_1;

    cSendToggleSoftSetting() = default;
    cSendToggleSoftSetting(const cSendToggleSoftSetting&) = default;
    cSendToggleSoftSetting& operator=(const cSendToggleSoftSetting&) = default;
    cSendToggleSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending, sChannelStripKey receiving,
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

    sChannelStripKey GetToChannelStripKey() const { return mToChannelStripKey; }
    QVariantMap GetToChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mToChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    sChannelStripKey mToChannelStripKey;
};

Q_DECLARE_METATYPE(cSendToggleSoftSetting)
