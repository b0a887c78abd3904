#pragma once

#include "Common/SoftSettings/LevelSoftSetting.h"
#include "Common/SoftSettings/SoftSettingOf.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// The inherited key is the sending strip, the own key the mix that receives the send.
// A plain value, copied freely; used on its owner's thread.
class cSendLevelSoftSetting : public cSoftSettingOf<cSendLevelSoftSetting, cLevelSoftSetting>
{
    Q_GADGET
    Q_PROPERTY(QVariantMap toChannelStripKey READ GetToChannelStripKeyVariant)

public:
    static constexpr UBYTE SEND_LEVEL_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = SEND_LEVEL_SOFT_SETTING_VERSION_1;

    cSendLevelSoftSetting() = default;
    cSendLevelSoftSetting(const cSendLevelSoftSetting&) = default;
    cSendLevelSoftSetting& operator=(const cSendLevelSoftSetting&) = default;
    cSendLevelSoftSetting(nSoftKey::eFunction function, sChannelStripKey sending, sChannelStripKey receiving,
                          UWORD minGain, UWORD maxGain, eRGBLEDColours colour);

    // Built anew from the fields rather than copied.
    cSoftSetting* CreateNewCopy() const override;
    bool operator==(const cSoftSetting& other) const override;

    sChannelStripKey GetToChannelStripKey() const { return mToChannelStripKey; }
    QVariantMap GetToChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mToChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

    sChannelStripKey mToChannelStripKey;
};

Q_DECLARE_METATYPE(cSendLevelSoftSetting)
