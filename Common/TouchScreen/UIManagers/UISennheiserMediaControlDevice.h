#pragma once

// The touch-screen view of one wireless receiver channel of the second make: battery percentage,
// RF level in percent, mute, clip, connected and device-type-valid. This much is what the overview
// strips read; the receiver browser fills it in. The setters store and announce a changed value.
// GUI thread only; no lock.
#include "JVNet/Core/Types.h"

#include <QObject>

class cUISennheiserMediaControlDevice : public QObject
{
    Q_OBJECT
public:
    explicit cUISennheiserMediaControlDevice(QObject* parent);

    UBYTE GetBatteryPercentage() const { return mBatteryPercentage; }
    SWORD GetRFLevel() const { return mRFLevel; }
    UBYTE GetMute() const { return mMute; }
    UBYTE GetClip() const { return mClip; }
    bool IsConnected() const { return mConnected; }
    bool IsDeviceTypeValid() const { return mDeviceTypeValid; }

    void SetBatteryPercentage(UBYTE percentage);
    void SetRFLevel(SWORD percent);
    void SetMute(UBYTE mute);
    void SetClip(UBYTE clip);
    void SetConnected(bool connected);
    void SetDeviceTypeValid(bool valid);

signals:
    void BatteryPercentageChanged(UBYTE percentage);
    void RFLevelChanged(SWORD percent);
    void MuteChangedSignal(UBYTE mute);
    void AudioSourceClipChanged(UBYTE clip);
    void ConnectedChanged(UBYTE channel, bool connected);
    void DeviceTypeValidChanged(UBYTE valid);

private:
    UBYTE mBatteryPercentage = 0;
    SWORD mRFLevel = 0;
    UBYTE mMute = 0;
    UBYTE mClip = 0;
    bool mConnected = false;
    bool mDeviceTypeValid = false;
};
