#pragma once

// The touch-screen side of the wireless receivers of the second make: whether that system is
// enabled, the receiver channels (one device each), and which one feeds which audio source. This
// much is what the overview strips ask; the receiver browser fills it in. Owns its devices.
// GUI thread only; no lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"

#include <QObject>
#include <QVector>

class cUISennheiserMediaControlManager : public QObject
{
    Q_OBJECT
public:
    explicit cUISennheiserMediaControlManager(QObject* parent);

    bool IsSystemEnabled() const { return mEnabled; }
    void SetSystemEnabled(bool enabled);

    // The new device takes the next index.
    cUISennheiserMediaControlDevice* AddExternalDevice();
    // Null past the last device.
    cUISennheiserMediaControlDevice* GetExternalDevice(UBYTE index) const;
    // True when a device feeds the source (never for "no source"); device and index are then set.
    bool FindExternalDevice(sAudioSource source, cUISennheiserMediaControlDevice*& device, UBYTE& index) const;
    // An index past the last device is dropped.
    void SetAudioSource(UBYTE deviceIndex, sAudioSource source);

signals:
    void systemEnabledChanged();
    void AudioSourceChangedSignal(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source);

private:
    struct sDevice
    {
        cUISennheiserMediaControlDevice* mDevice;
        sAudioSource mSource;
    };
    QVector<sDevice> mDevices;
    bool mEnabled = false;
};
