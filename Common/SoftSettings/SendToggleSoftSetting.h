#pragma once

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/SoftSettingOf.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// Switches the send of one strip to one mix on and off.
// A plain value, copied freely; used on its owner's thread.
class cSendToggleSoftSetting : public cSoftSettingOf<cSendToggleSoftSetting, cChannelBasedSoftSetting>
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

Q_DECLARE_METATYPE(cSendToggleSoftSetting)
