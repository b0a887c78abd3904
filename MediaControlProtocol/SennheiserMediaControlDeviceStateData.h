#pragma once

// A media-control device's configuration as the client last heard it: a
// plain record passed and stored by value; its owner's locking applies.
#include <cstdint>
#include <string>

struct sSennheiserMediaControlDeviceStateData
{
    std::string mDeviceName;
    uint64_t mFrequency = 0;
    uint32_t mBank = 0;
    uint32_t mChannel = 0;
    bool mMute = false;
    std::string mFirmwareRevision;
    uint32_t mEMSquelch = 0;
    int32_t mEMAFOut = -24;
    uint32_t mEMEqualiserSetting = 0;
    int32_t mSRSensitivity = 0;
    bool mSREqualiserOn = false;
    int32_t mSREqualiserLow = 0;
    int32_t mSREqualiserLowMid = 0;
    int32_t mSREqualiserMid = 0;
    int32_t mSREqualiserMidHigh = 0;
    int32_t mSREqualiserHigh = 0;
    bool mSRStereoMode = false;

    bool operator==(const sSennheiserMediaControlDeviceStateData& other) const;
    bool operator!=(const sSennheiserMediaControlDeviceStateData& other) const { return !(*this == other); }
    void ResetState() { *this = sSennheiserMediaControlDeviceStateData(); }
};
