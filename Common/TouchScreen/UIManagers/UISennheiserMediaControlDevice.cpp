#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"

cUISennheiserMediaControlDevice::cUISennheiserMediaControlDevice(QObject* parent) : QObject(parent) {}

void cUISennheiserMediaControlDevice::SetBatteryPercentage(UBYTE percentage)
{
    if (percentage != mBatteryPercentage)
    {
        mBatteryPercentage = percentage;
        emit BatteryPercentageChanged(percentage);
    }
}

void cUISennheiserMediaControlDevice::SetRFLevel(SWORD percent)
{
    if (percent != mRFLevel)
    {
        mRFLevel = percent;
        emit RFLevelChanged(percent);
    }
}

void cUISennheiserMediaControlDevice::SetMute(UBYTE mute)
{
    if (mute != mMute)
    {
        mMute = mute;
        emit MuteChangedSignal(mute);
    }
}

void cUISennheiserMediaControlDevice::SetClip(UBYTE clip)
{
    if (clip != mClip)
    {
        mClip = clip;
        emit AudioSourceClipChanged(clip);
    }
}

void cUISennheiserMediaControlDevice::SetConnected(bool connected)
{
    if (connected != mConnected)
    {
        mConnected = connected;
        emit ConnectedChanged(0, connected);
    }
}

void cUISennheiserMediaControlDevice::SetDeviceTypeValid(bool valid)
{
    if (valid != mDeviceTypeValid)
    {
        mDeviceTypeValid = valid;
        emit DeviceTypeValidChanged(valid ? 1 : 0);
    }
}
