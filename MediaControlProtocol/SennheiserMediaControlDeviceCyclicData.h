#pragma once

// The values a media-control device pushes once per update cycle, as the
// client last heard them: a plain record passed and stored by value.
#include <cstdint>

struct sSennheiserMediaControlDeviceCyclicData
{
    uint32_t mRF1MinOutputPower = 0;
    uint32_t mRF1MaxOutputPower = 0;
    bool mRF1Active = false;
    uint32_t mRF2MinOutputPower = 0;
    uint32_t mRF2MaxOutputPower = 0;
    bool mRF2Active = false;
    bool mRFMuteActiveForCycle = false;
    bool mCycleMute = false;
    bool mTxMute = false;
    bool mRFMute = false;
    bool mRxMute = false;
    uint32_t mPilotSignalActive = 0;
    uint32_t mRFLevel = 0;
    uint32_t mAntennaStatus = 0;
    bool mPilotSignalState = false;
    uint32_t mAudioPeak = 0;
    uint32_t mAudioPeakhold = 0;
    int32_t mBatteryStatus = -1;
    uint32_t mAFPeak1 = 0;
    uint32_t mAFPeak2 = 0;
    uint32_t mAFPeakhold1 = 0;
    uint32_t mAFPeakhold2 = 0;
    bool mRFMuteCurrentState = false;
    uint32_t mRFMuteStateForCycle = 0;

    bool operator==(const sSennheiserMediaControlDeviceCyclicData& other) const;
    bool operator!=(const sSennheiserMediaControlDeviceCyclicData& other) const { return !(*this == other); }
    void ResetData() { *this = sSennheiserMediaControlDeviceCyclicData(); }
};
