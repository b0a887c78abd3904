#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"

cUIExternalDeviceManager::cUIExternalDeviceManager(QObject* parent) : QObject(parent) {}

void cUIExternalDeviceManager::SetSystemActive(bool active)
{
    if (active != mActive)
    {
        mActive = active;
        emit ShureSystemActiveUpdated();
    }
}

cUIExternalDevice* cUIExternalDeviceManager::AddExternalDevice(UBYTE channels)
{
    auto* const device = new cUIExternalDevice(channels, this);
    mDevices.append({device, QVector<sAudioSource>(channels)});
    return device;
}

cUIExternalDevice* cUIExternalDeviceManager::GetExternalDevice(UBYTE index) const
{
    return index < mDevices.size() ? mDevices[index].mDevice : nullptr;
}

bool cUIExternalDeviceManager::FindExternalDevice(sAudioSource source, cUIExternalDevice*& device,
                                                  UBYTE& deviceIndex, UBYTE& channelIndex) const
{
    if (source.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    for (int d = 0; d < mDevices.size(); ++d)
    {
        for (int c = 0; c < mDevices[d].mSources.size(); ++c)
        {
            if (mDevices[d].mSources[c] == source)
            {
                device = mDevices[d].mDevice;
                deviceIndex = UBYTE(d);
                channelIndex = UBYTE(c);
                return true;
            }
        }
    }
    return false;
}

void cUIExternalDeviceManager::SetAudioSource(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source)
{
    if (deviceIndex >= mDevices.size() || channelIndex >= mDevices[deviceIndex].mSources.size())
    {
        return;
    }
    mDevices[deviceIndex].mSources[channelIndex] = source;
    emit ExternalDeviceAudioSourceChanged(deviceIndex, channelIndex, source);
}
