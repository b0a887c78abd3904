#pragma once

// Driver of an input channel's delay: writes the delay length of input n
// into channel n of the FPGA delay unit. It has no mute of its own: the
// delay's muting calls do nothing. Without a delay unit it writes nothing.
// Created and deleted by the input channel under the message-poll lock; its
// calls come on the syscall thread. The delay unit is not owned.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DelayDriver.h"

class cFPGADelayUnit;
class cNonVolatileStorageManager;

class cInputDelayDriver : public cDelayDriver
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;

    // delayUnit may be null.
    cInputDelayDriver(const char* name, cFPGADelayUnit* delayUnit, UBYTE input, cNonVolatileStorageManager& storage);
    ~cInputDelayDriver() override;

    void MuteDelay(SWORD gain) override;
    void UnMuteDelay() override;
    void SetDelay(UWORD samples) override;

    cFPGADelayUnit* GetDelayUnit() const { return mDelayUnit; }

private:
    cFPGADelayUnit* mDelayUnit;
};
