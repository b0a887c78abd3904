/*
 * Holds a processing block and the strip it applies to, as a value that Qt code can read. The
 * strip key is this class's own member, not an inherited one, so the getter and the property for
 * it are declared here. Messages and stored images enter through UnpackMessage and ReadFromBBSRAM,
 * which pass the object itself to shared helpers.
 */
#pragma once

#include "Common/PlaybackMessages.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>
#include <QVariantMap>

// Switches one processing block of one strip (function 35).
// A plain value, copied freely; used on its owner's thread.
class cChannelProcessingSoftSetting : public cSoftSetting
{
    // The properties have READ accessors only, so QML can show the setting but not change it.
    Q_GADGET
    Q_PROPERTY(QVariantMap channelStripKey READ GetChannelStripKeyVariant)
    Q_PROPERTY(int mode READ GetModeProperty)

public:
    static constexpr UBYTE CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1;
    // Which processing block the key switches in or out.
    enum eChannelProcessingMode : UBYTE
    {
        // The mode is written as one byte, so these numbers must stay fixed; GATE_IN, for example,
        // goes out as 4.
        INACTIVE_MODE = 0,
        PREAMP_MODEL_IN = 1,
        LPF_IN = 2,
        HPF_IN = 3,
        GATE_IN = 4,
        INSERT_1_IN = 5,
        INSERT_2_IN = 6,
        COMP_IN = 7,
        PEQ_IN = 8,
        GEQ_IN = 9,
        // One above the last mode, so it has to move up when a mode is added.
        NUMBER_OF_CHANNEL_PROCESSING_MODES = 10,
    };
    // The soft-key set-up page names the modes.
    Q_ENUM(eChannelProcessingMode)

    cChannelProcessingSoftSetting() = default;
    // CreateNewCopy relies on this constructor.
    cChannelProcessingSoftSetting(const cChannelProcessingSoftSetting&) = default;
    cChannelProcessingSoftSetting& operator=(const cChannelProcessingSoftSetting&) = default;
    cChannelProcessingSoftSetting(eChannelProcessingMode mode, sChannelStripKey key, eRGBLEDColours colour);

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

    eChannelProcessingMode GetMode() const { return mMode; }
    sChannelStripKey GetChannelStripKey() const { return mChannelStripKey; }
    QVariantMap GetChannelStripKeyVariant() const;

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    int GetModeProperty() const { return int(mMode); }

    eChannelProcessingMode mMode = INACTIVE_MODE;
    sChannelStripKey mChannelStripKey;
};

// The macro needs the complete class with a public default constructor and copy constructor, so it
// stands after the class.
Q_DECLARE_METATYPE(cChannelProcessingSoftSetting)
