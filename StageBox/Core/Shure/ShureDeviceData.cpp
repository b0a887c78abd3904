/*
 * Brings a receiver's model to a known starting state through three nested resets: Initialise sets
 * the identity and runs ResetAssociatedData, which ends with ResetTransientData. When a receiver
 * drops out of its session just the innermost runs, so names, gain and frequency stay.
 */
#include "StageBox/Core/Shure/ShureDeviceData.h"

#include <algorithm>
#include <cstring>

void sShureDeviceSimpleDataModel::Initialise(const unsigned char* cid, const unsigned char* dcid,
                                             DevCategory_t category)
{
    // Both identifiers must point to 16 readable bytes.
    memcpy(mCid.data(), cid, mCid.size());
    memcpy(mDcid.data(), dcid, mDcid.size());
    mCategory = category;
    ResetAssociatedData();
}

void sShureDeviceSimpleDataModel::ResetAssociatedData()
{
    mModelName.clear();
    mDeviceName.clear();
    mChannelCount = 0;
    mQuadversityMode = 0;
    for (std::string& name : mChannelName)
    {
        name.clear();
    }
    mGain.fill(kNoGain);
    mFrequency.fill(kNoFrequency);
    mPowerSource.fill(kNoPowerSource);
    ResetTransientData();
}

void sShureDeviceSimpleDataModel::ResetTransientData()
{
    for (std::string& group : mGroupChannel)
    {
        group.clear();
    }
    // Mute has no value for "no reading": it falls back to 0.
    mMute.fill(0);
    for (auto& antennas : mAntennaLevel)
    {
        antennas.fill(kNoRFLevel);
    }
    mRMSLevel.fill(kNoAudioLevel);
    mPeakLevel.fill(kNoAudioLevel);
    mBatteryBars.fill(kNoBatteryValue);
    mBatteryType.fill(kNoBatteryValue);
    mBatteryMins.fill(kNoBatteryMinutes);
    mActiveAntennas.fill(0);
}
