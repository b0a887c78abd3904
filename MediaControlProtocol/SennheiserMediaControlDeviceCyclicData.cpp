#include "MediaControlProtocol/SennheiserMediaControlDeviceCyclicData.h"

#include <tuple>

namespace
{
auto Fields(const sSennheiserMediaControlDeviceCyclicData& d)
{
    return std::tie(d.mRF1MinOutputPower, d.mRF1MaxOutputPower, d.mRF1Active, d.mRF2MinOutputPower,
                    d.mRF2MaxOutputPower, d.mRF2Active, d.mRFMuteActiveForCycle, d.mCycleMute, d.mTxMute, d.mRFMute,
                    d.mRxMute, d.mPilotSignalActive, d.mRFLevel, d.mAntennaStatus, d.mPilotSignalState,
                    d.mAudioPeak, d.mAudioPeakhold, d.mBatteryStatus, d.mAFPeak1, d.mAFPeak2, d.mAFPeakhold1,
                    d.mAFPeakhold2, d.mRFMuteCurrentState, d.mRFMuteStateForCycle);
}
} // namespace

bool sSennheiserMediaControlDeviceCyclicData::operator==(const sSennheiserMediaControlDeviceCyclicData& other) const
{
    return Fields(*this) == Fields(other);
}
