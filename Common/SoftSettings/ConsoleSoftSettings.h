/*
 * Declares four settings that derive straight from cSoftSetting and do not depend on one another.
 * Each has one constructor that takes its values and a colour but no function code, as the class
 * stands for one function. Data comes in through UnpackMessage or ReadFromBBSRAM, and the
 * protected WriteFields and ReadFields hold the layout of the class's own bytes. QML reads the
 * values through int, string and map properties.
 */
#pragma once

// The settings of the console-wide keys of functions 34 to 37: virtual sound
// check, channel processing on one strip, USB play/record transport and the
// master-section lock. Plain values on their owner's thread.
#include "Common/PlaybackMessages.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>
#include <QVariantMap>

namespace VirtualSoundCheckModes
{
enum eVirtualSoundCheckMode : UBYTE
{
    // The numbers are written as one byte into messages and images, so a new mode needs a new
    // number and the present ones must stay as they are.
    VIRTUAL_SOUNDCHECK_OFF = 0,
    VIRTUAL_SOUNDCHECK_OUTPUTS = 1,
    VIRTUAL_SOUNDCHECK_INPUTS = 2,
};
} // namespace VirtualSoundCheckModes

class cVirtualSoundCheckSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int mode READ GetModeProperty)

public:
    static constexpr UBYTE VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = VIRTUAL_SOUNDCHECK_SOFT_SETTING_VERSION_1;

    cVirtualSoundCheckSoftSetting() = default;
    cVirtualSoundCheckSoftSetting(const cVirtualSoundCheckSoftSetting&) = default;
    cVirtualSoundCheckSoftSetting& operator=(const cVirtualSoundCheckSoftSetting&) = default;
    cVirtualSoundCheckSoftSetting(VirtualSoundCheckModes::eVirtualSoundCheckMode mode, eRGBLEDColours colour);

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

    VirtualSoundCheckModes::eVirtualSoundCheckMode GetMode() const { return mMode; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    // The property is an int, so QML compares the mode with plain numbers, such as 2 for the
    // inputs.
    int GetModeProperty() const { return int(mMode); }

    VirtualSoundCheckModes::eVirtualSoundCheckMode mMode = VirtualSoundCheckModes::VIRTUAL_SOUNDCHECK_OFF;
};

// Holds a strip key of its own and is not a cChannelBasedSoftSetting, so a cast to that class
// fails for it. Code that looks for the keys of one strip has to treat this class as a case of its
// own.
class cChannelProcessingSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(QVariantMap channelStripKey READ GetChannelStripKeyVariant)
    Q_PROPERTY(int mode READ GetModeProperty)

public:
    static constexpr UBYTE CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CHANNEL_PROCESSING_SOFT_SETTING_VERSION_1;
    // Which processing the key acts on; the controls give the numbers their meaning.
    enum eChannelProcessingMode : UBYTE
    {
        // Only the first mode has a name. The fixed underlying type UBYTE makes every byte value a
        // valid value of the enum, so eChannelProcessingMode(3) is well defined without an
        // enumerator.
        FIRST_CHANNEL_PROCESSING_MODE = 0,
    };

    cChannelProcessingSoftSetting() = default;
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
    // Defined in the source file, because SoftSettingKeyToVariant is declared in
    // ChannelStripSoftSettings.h, which this header does not include.
    QVariantMap GetChannelStripKeyVariant() const;

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    int GetModeProperty() const { return int(mMode); }

    eChannelProcessingMode mMode = FIRST_CHANNEL_PROCESSING_MODE;
    sChannelStripKey mChannelStripKey;
};

// The track name travels as UTF-8 in a 64-byte NUL-terminated field.
class cUSBMediaTransportSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int control READ GetControlProperty)
    Q_PROPERTY(int dir READ GetDirProperty)
    Q_PROPERTY(QString name READ GetName)

public:
    static constexpr UBYTE USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1;
    // Part of the stored and sent form: another length would change the size of the layer under
    // the same version number. It leaves 63 bytes for the text, which is 63 ASCII letters but only
    // 31 letters of two bytes each.
    static constexpr size_t kNameFieldLength = 64;
    enum eUSBTransportControls : UBYTE
    {
        FIRST_USB_TRANSPORT_CONTROL = 0,
    };

    cUSBMediaTransportSoftSetting() = default;
    cUSBMediaTransportSoftSetting(const cUSBMediaTransportSoftSetting&) = default;
    cUSBMediaTransportSoftSetting& operator=(const cUSBMediaTransportSoftSetting&) = default;
    // A name longer than the field holds is cut at a character boundary.
    cUSBMediaTransportSoftSetting(eUSBTransportControls control, eAudioDirectories dir, const QString& name,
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

    eUSBTransportControls GetControl() const { return mControl; }
    eAudioDirectories GetDir() const { return mDir; }
    QString GetName() const { return mName; }

protected:
    void WriteFields(cSoftSettingWriter& writer) const override;
    void ReadFields(cSoftSettingReader& reader) override;

private:
    int GetControlProperty() const { return int(mControl); }
    int GetDirProperty() const { return int(mDir); }

    eUSBTransportControls mControl = FIRST_USB_TRANSPORT_CONTROL;
    eAudioDirectories mDir = AUDIO_DIRECTORY_TRACKS;
    // At most 63 bytes long in UTF-8, since the constructor and ReadFields both cut it. An uncut
    // name would come back shorter after a write and a read, and operator== would then call the
    // two settings different.
    QString mName;
};

// Has no fields, and so no operator== of its own: the one inherited from cSoftSetting decides. The
// layer is the version byte alone.
class cLockMasterSoftSetting : public cSoftSetting
{
    Q_GADGET

public:
    static constexpr UBYTE LOCK_MASTER_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = LOCK_MASTER_SOFT_SETTING_VERSION_1;

    cLockMasterSoftSetting() = default;
    cLockMasterSoftSetting(const cLockMasterSoftSetting&) = default;
    cLockMasterSoftSetting& operator=(const cLockMasterSoftSetting&) = default;
    // Marked explicit, as a constructor with a single argument would otherwise turn a bare colour
    // into a lock setting without a cast.
    explicit cLockMasterSoftSetting(eRGBLEDColours colour);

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

// Makes the classes known to QVariant, which is why each has a public default and copy
// constructor.
Q_DECLARE_METATYPE(cVirtualSoundCheckSoftSetting)
Q_DECLARE_METATYPE(cChannelProcessingSoftSetting)
Q_DECLARE_METATYPE(cUSBMediaTransportSoftSetting)
Q_DECLARE_METATYPE(cLockMasterSoftSetting)
