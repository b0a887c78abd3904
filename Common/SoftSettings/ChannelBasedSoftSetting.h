#pragma once

#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QVariantMap>

// A strip key as QML reads it: "type" and "number".
QVariantMap SoftSettingKeyToVariant(sChannelStripKey key);

// A key that acts on one channel strip: on, mute, mix, talkback assign, mute
// groups, fader on-off and fader start; the base of every strip setting.
// A plain value, copied freely; used on its owner's thread.
class cChannelBasedSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap channelStripKey READ GetChannelStripKeyVariant)

public:
    static constexpr UBYTE CHANNEL_BASED_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CHANNEL_BASED_SOFT_SETTING_VERSION_1;

    cChannelBasedSoftSetting() = default;
    cChannelBasedSoftSetting(const cChannelBasedSoftSetting&) = default;
    cChannelBasedSoftSetting& operator=(const cChannelBasedSoftSetting&) = default;
    // Mute-group functions trace a key that names no mute group, and keep it.
    cChannelBasedSoftSetting(nSoftKey::eFunction function, sChannelStripKey key, eRGBLEDColours colour);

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

    sChannelStripKey GetChannelStripKey() const { return mChannelStripKey; }
    QVariantMap GetChannelStripKeyVariant() const { return SoftSettingKeyToVariant(mChannelStripKey); }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;
    static void WriteKey(cSoftSettingWriter& writer, sChannelStripKey key);
    static sChannelStripKey ReadKey(cSoftSettingReader& reader);

    sChannelStripKey mChannelStripKey;
};

Q_DECLARE_METATYPE(cChannelBasedSoftSetting)
