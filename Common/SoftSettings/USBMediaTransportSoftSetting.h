#pragma once

#include "Common/PlaybackMessages.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QString>
#include <QVariantMap>

// Stop, play/pause, record or stop recording on the USB player (function 36);
// the track name travels as UTF-8 in a 64-byte NUL-terminated field.
// A plain value, copied freely; used on its owner's thread.
class cUSBMediaTransportSoftSetting : public cSoftSetting
{
    Q_GADGET
    Q_PROPERTY(int control READ GetControlProperty)
    Q_PROPERTY(int dir READ GetDirProperty)
    Q_PROPERTY(QString name READ GetName)

public:
    static constexpr UBYTE USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = USB_MEDIA_TRANSPORT_SOFT_SETTING_VERSION_1;
    static constexpr size_t kNameFieldLength = 64;
    // Only the first four act; the others follow the player as a play key does.
    enum eUSBTransportControls : UBYTE
    {
        STOP = 0,
        PLAY_PAUSE = 1,
        STOP_RECORD = 2,
        RECORD = 3,
        REWIND = 4,
        FAST_FORWARD = 5,
        PREVIOUS_TRACK = 6,
        NEXT_TRACK = 7,
        NUMBER_OF_USB_TRANSPORT_CONTROLS = 8,
    };
    // The soft-key set-up page names the controls.
    Q_ENUM(eUSBTransportControls)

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

    eUSBTransportControls mControl = STOP;
    eAudioDirectories mDir = AUDIO_DIRECTORY_TRACKS;
    QString mName;
};

Q_DECLARE_METATYPE(cUSBMediaTransportSoftSetting)
