#include "MediaControlProtocol/SennheiserMediaControlDeviceStateData.h"

#include <tuple>

namespace
{
auto Fields(const sSennheiserMediaControlDeviceStateData& d)
{
    return std::tie(d.mDeviceName, d.mFrequency, d.mBank, d.mChannel, d.mMute, d.mFirmwareRevision, d.mEMSquelch,
                    d.mEMAFOut, d.mEMEqualiserSetting, d.mSRSensitivity, d.mSREqualiserOn, d.mSREqualiserLow,
                    d.mSREqualiserLowMid, d.mSREqualiserMid, d.mSREqualiserMidHigh, d.mSREqualiserHigh,
                    d.mSRStereoMode);
}
} // namespace

bool sSennheiserMediaControlDeviceStateData::operator==(const sSennheiserMediaControlDeviceStateData& other) const
{
    return Fields(*this) == Fields(other);
}
