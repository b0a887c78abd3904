#pragma once

// The processing board's fan driver: the PWM value of each of the three fans
// and their tachometer readings (0: the fan does not turn). The frames that
// would carry them are not defined yet, so it writes and reads nothing; the
// readings are set where those frames would land. Registered with its USB
// manager while it lives (never kicked); owned by the fan manager; its values
// are touched on the syscall thread only.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cUSBManager;

class cStageBoxFanUSBDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 32;
    static constexpr int kNumberOfFans = 3;

    explicit cStageBoxFanUSBDriver(cUSBManager* usb);
    ~cStageBoxFanUSBDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override {}

    void SetAllFans(UBYTE pwm);
    // An index beyond the three fans is traced and ignored.
    void SetFan(int index, UBYTE pwm);
    bool FanIsStalled(int index) const { return GetTachometerReading(index) == 0; }

    UBYTE GetPWM(int index) const { return IsFan(index) ? mPWM[index] : 0; }
    UWORD GetTachometerReading(int index) const { return IsFan(index) ? mTachometer[index] : 0; }
    void SetTachometerReading(int index, UWORD reading);
    bool IsChanged() const { return mChanged; }

private:
    static bool IsFan(int index) { return index >= 0 && index < kNumberOfFans; }

    bool mChanged = false;
    UBYTE mPWM[kNumberOfFans] = {};
    UWORD mTachometer[kNumberOfFans] = {};
};
