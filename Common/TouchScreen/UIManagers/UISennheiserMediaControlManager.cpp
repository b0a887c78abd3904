#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"

cUISennheiserMediaControlManager::cUISennheiserMediaControlManager(QObject* parent) : QObject(parent) {}

void cUISennheiserMediaControlManager::SetSystemEnabled(bool enabled)
{
    if (enabled != mEnabled)
    {
        mEnabled = enabled;
        emit systemEnabledChanged();
    }
}

cUISennheiserMediaControlDevice* cUISennheiserMediaControlManager::AddExternalDevice()
{
    auto* const device = new cUISennheiserMediaControlDevice(this);
    mDevices.append({device, sAudioSource{}});
    return device;
}

cUISennheiserMediaControlDevice* cUISennheiserMediaControlManager::GetExternalDevice(UBYTE index) const
{
    return index < mDevices.size() ? mDevices[index].mDevice : nullptr;
}

bool cUISennheiserMediaControlManager::FindExternalDevice(sAudioSource source,
                                                          cUISennheiserMediaControlDevice*& device,
                                                          UBYTE& index) const
{
    if (source.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    for (int d = 0; d < mDevices.size(); ++d)
    {
        if (mDevices[d].mSource == source)
        {
            device = mDevices[d].mDevice;
            index = UBYTE(d);
            return true;
        }
    }
    return false;
}

void cUISennheiserMediaControlManager::SetAudioSource(UBYTE deviceIndex, sAudioSource source)
{
    if (deviceIndex >= mDevices.size())
    {
        return;
    }
    mDevices[deviceIndex].mSource = source;
    emit AudioSourceChangedSignal(deviceIndex, 0, source);
}
