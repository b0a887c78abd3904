#pragma once

// Driver of a mix bus's delay: writes the delay length of mix n into channel
// 96 + n of the FPGA delay unit, after the 96 input channels. A mix bus has
// no delay mute: the muting calls do nothing. Without a delay unit it writes
// nothing. Created and deleted by the mix channel under the message-poll
// lock; its calls come on the syscall thread. The delay unit is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DelayDriver.h"

class cFPGADelayUnit;
class cNonVolatileStorageManager;

class cMixDelayDriver : public cDelayDriver
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UWORD kFirstMixDelayChannel = 96;

    // delayUnit may be null; channel is the bus's mix number.
    cMixDelayDriver(const char* name, cFPGADelayUnit* delayUnit, UBYTE channel, cNonVolatileStorageManager& storage,
                    bool forceDefaults);
    ~cMixDelayDriver() override;

    void MuteDelay(SWORD gain) override;
    void UnMuteDelay() override;
    void SetDelay(UWORD samples) override;

    cFPGADelayUnit* GetDelayUnit() const { return mDelayUnit; }
    bool GetForceDefaults() const { return mForceDefaults; }

private:
    cFPGADelayUnit* mDelayUnit;
    bool mForceDefaults;
};
