#pragma once

// The touch-screen side of the wireless receivers of the first make: whether that system is
// active, the receivers, and which receiver channel feeds which audio source. This much is what
// the overview strips ask; the receiver browser fills it in (SetAudioSource, SetSystemActive).
// Owns its devices. GUI thread only; no lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"

#include <QObject>
#include <QVector>

class cUIExternalDeviceManager : public QObject
{
    Q_OBJECT
public:
    explicit cUIExternalDeviceManager(QObject* parent);

    bool GetShureSystemActive() const { return mActive; }
    void SetSystemActive(bool active);

    // The new device takes the next index.
    cUIExternalDevice* AddExternalDevice(UBYTE channels);
    // Null past the last device.
    cUIExternalDevice* GetExternalDevice(UBYTE index) const;
    // True when a receiver channel feeds the source (never for "no source"); device and indexes
    // are then set.
    bool FindExternalDevice(sAudioSource source, cUIExternalDevice*& device, UBYTE& deviceIndex,
                            UBYTE& channelIndex) const;
    // A channel index past the device's channels is dropped.
    void SetAudioSource(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source);

signals:
    void ShureSystemActiveUpdated();
    void ExternalDeviceAudioSourceChanged(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source);

private:
    struct sDevice
    {
        cUIExternalDevice* mDevice;
        QVector<sAudioSource> mSources;
    };
    QVector<sDevice> mDevices;
    bool mActive = false;
};
